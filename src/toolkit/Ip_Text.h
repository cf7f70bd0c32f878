// The one reader of dotted IPv4 address text. Three callers read it with different strictness, on
// purpose, and all split it the same way (Next_IP_Part):
//   Split_IP_Text      what a user types into four fields: trimmed, checked part by part;
//   IP_Text_To_Bytes   a stored address text, read part by part as the device image needs it;
//   Parse_IPv4         an address to send to: exactly four parts of one to three digits, nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// The text before the next dot of rest, and rest moved past that dot. No value (rest unchanged) when
// rest holds no dot.
std::optional<std::string_view> Next_IP_Part(std::string_view& rest);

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

// Reads an address strictly: exactly four parts of one to three decimal digits, each 0 to 255
// (leading zeros are decimal, as a technician means them). No value for anything else, so a host
// name is never taken for an address.
std::optional<std::array<std::uint8_t, 4>> Parse_IPv4(std::string_view text);

} // namespace tessaro
