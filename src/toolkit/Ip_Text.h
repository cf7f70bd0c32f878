// Checks of dotted IPv4 address text, shared by the update window, the S7comm editor's check and
// the image compiler. The two differ on purpose: Split_IP_Text trims and validates what a user types
// into four fields; IP_Text_To_Bytes reads a stored address text strictly, part by part.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

struct Split_IP_Result {
    std::array<std::string, 4> parts; // the four part texts, returned in any case
    bool valid = false;               // every part a decimal number from 0 to 255
};

// Splits a dotted address into four trimmed parts; a fifth part ends up inside part 4 (so 1.2.3.4.5
// is invalid). A text without the three dots is invalid.
Split_IP_Result Split_IP_Text(std::string_view text);

struct IP_Bytes_Result {
    std::array<std::uint8_t, 4> bytes{}; // a part outside 0..255 gives byte 0
    bool error = false;                  // empty text, or a part that is not 0..255
};

// Reads a stored address text: parts 1 to 3 are the texts before successive dots (empty when there
// is none), part 4 the remaining text; parts are not trimmed. An empty text is an error and leaves
// the bytes as passed in.
IP_Bytes_Result IP_Text_To_Bytes(std::string_view text, std::array<std::uint8_t, 4> previous = {});

} // namespace tessaro
