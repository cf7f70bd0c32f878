// The stepping rules of "Fill down", shared by both tables: the next number at the end of a name and
// the next place of a value in an exchange area or PLC memory, counted in bytes or in bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// The text with the number at its end moved on by step ("Pump 1" and 2 give "Pump 3"; "AI07" and 1
// give "AI08", keeping the leading zeros' width). A text without a number at its end stays as it is.
std::string Step_Trailing_Number(std::string_view text, int step);

// A place as a byte number and a bit number (0..7), both texts, moved on by bits bits. No value when
// either is not a decimal number or the bit is not 0..7.
struct Byte_Bit {
    std::string byte;
    std::string bit;
};
std::optional<Byte_Bit> Step_Bits(std::string_view byte, std::string_view bit, long long bits);

// A byte number text moved on by bytes. No value when it is not a decimal number.
std::optional<std::string> Step_Bytes(std::string_view byte, long long bytes);

} // namespace tessaro
