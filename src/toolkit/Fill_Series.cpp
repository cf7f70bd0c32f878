/*
 * Computes the next value of a fill series. One case is a name whose trailing decimal number moves
 * on while its zero-padded width is kept. The other is a memory place that moves on in bits or in
 * bytes. When a step cannot apply, each function returns its input unchanged or returns no value.
 */
#include "toolkit/Fill_Series.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

std::string Step_Trailing_Number(std::string_view text, int step) {
    std::size_t digits_start = text.size();
    while (digits_start > 0 && text[digits_start - 1] >= '0' && text[digits_start - 1] <= '9')
        --digits_start;
    const std::size_t width = text.size() - digits_start;
    // Only 1 to 9 trailing digits are stepped, so stoll and the added int stay well inside long
    // long. A longer number, or no number at all, leaves the text unchanged.
    if (width == 0 || width > 9)
        return std::string(text);
    const long long value = std::stoll(std::string(text.substr(digits_start))) + step;
    if (value < 0)
        return std::string(text);
    std::string number = std::to_string(value);
    // Pads back to the old width: "AI07" plus 1 gives "8", padded to "08". A number that outgrows
    // the width, such as "99" plus 1, keeps all three digits.
    if (number.size() < width)
        number.insert(0, width - number.size(), '0');
    return std::string(text.substr(0, digits_start)) + number;
}

std::optional<Byte_Bit> Step_Bits(std::string_view byte, std::string_view bit, long long bits) {
    const std::optional<std::int32_t> byte_number = Read_Int(byte);
    const std::optional<std::int32_t> bit_number = Read_Int(bit);
    if (!byte_number || !bit_number || *byte_number < 0 || *bit_number < 0 || *bit_number > 7)
        return std::nullopt;
    // Counts in bits from place 0. Byte 3 bit 6 moved on by 5 bits is 3*8+6+5 = 35, which gives
    // byte 4 bit 3.
    const long long place = static_cast<long long>(*byte_number) * 8 + *bit_number + bits;
    if (place < 0)
        return std::nullopt;
    return Byte_Bit{std::to_string(place / 8), std::to_string(place % 8)};
}

std::optional<std::string> Step_Bytes(std::string_view byte, long long bytes) {
    const std::optional<std::int32_t> byte_number = Read_Int(byte);
    // The int32 byte number is promoted to long long before bytes is added, so the sum and its
    // sign test cannot overflow int.
    if (!byte_number || *byte_number < 0 || *byte_number + bytes < 0)
        return std::nullopt;
    return std::to_string(*byte_number + bytes);
}

} // namespace tessaro
