/*
 * Reads dotted IPv4 text at three levels of strictness. All three split on dots with Next_IP_Part
 * and check each part with Octet. Split_IP_Text keeps the trimmed parts and sets valid only when
 * all four parse. IP_Text_To_Bytes fills every byte it can and flags an error for the rest.
 * Parse_IPv4 accepts only four parts of one to three digits.
 */
#include "toolkit/Ip_Text.h"

#include "toolkit/Legacy_String.h"

#include <algorithm>

namespace tessaro {

namespace {
// A part as the stored formats read it: a strict decimal number (see Read_Int) from 0 to 255.
std::optional<std::uint8_t> Octet(std::string_view part) {
    const auto value = Read_Int(part);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}
} // namespace

// Consumes the part and its dot from rest. Without a dot, rest is left as it is and no value is
// returned.
std::optional<std::string_view> Next_IP_Part(std::string_view& rest) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view part = rest.substr(0, dot);
    rest.remove_prefix(dot + 1);
    return part;
}

Split_IP_Result Split_IP_Text(std::string_view text) {
    Split_IP_Result result;
    std::string rest = Trim(text);
    for (std::size_t k = 0; k < 3; ++k) {
        std::string_view view = rest;
        const std::optional<std::string_view> part = Next_IP_Part(view);
        if (!part) {
            // Without its dot the remaining text cannot be split further; what is there becomes this part.
            result.parts[k] = Trim(rest);
            return result;
        }
        result.parts[k] = Trim(*part);
        rest = Trim(view);
    }
    result.parts[3] = rest;
    result.valid = std::all_of(result.parts.begin(), result.parts.end(),
                               [](const std::string& part) { return Octet(part).has_value(); });
    return result;
}

IP_Bytes_Result IP_Text_To_Bytes(std::string_view text, std::array<std::uint8_t, 4> previous) {
    IP_Bytes_Result result;
    result.bytes = previous;
    if (text.empty()) {
        result.error = true;
        return result;
    }
    std::string_view rest = text;
    for (std::size_t k = 0; k < 4; ++k) {
        // A missing dot yields an empty part, which Octet refuses, so that byte becomes 0 and
        // error is set. The previous bytes survive only when the text is empty.
        const std::string_view part = k < 3 ? Next_IP_Part(rest).value_or(std::string_view()) : rest;
        const std::optional<std::uint8_t> octet = Octet(part);
        result.bytes[k] = octet.value_or(0);
        result.error = result.error || !octet;
    }
    return result;
}

std::optional<std::array<std::uint8_t, 4>> Parse_IPv4(std::string_view text) {
    std::array<std::uint8_t, 4> bytes{};
    std::string_view rest = text;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::optional<std::string_view> part = k < 3 ? Next_IP_Part(rest) : std::optional(rest);
        // Before Octet runs, each part must be 1 to 3 ASCII digits. This refuses signs, blanks and
        // empty parts, whatever Read_Int itself would accept.
        if (!part || part->empty() || part->size() > 3 ||
            !std::all_of(part->begin(), part->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const std::optional<std::uint8_t> octet = Octet(*part);
        if (!octet)
            return std::nullopt;
        bytes[k] = *octet;
    }
    return bytes;
}

} // namespace tessaro
