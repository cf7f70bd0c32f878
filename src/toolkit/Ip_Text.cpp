#include "toolkit/Ip_Text.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {
bool Is_Octet(const std::string& part) {
    const auto value = Read_Int(part);
    return value && *value >= 0 && *value <= 255;
}
} // namespace

Split_IP_Result Split_IP_Text(std::string_view text) {
    Split_IP_Result result;
    std::string rest = Trim(text);
    for (int k = 0; k < 3; ++k) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string::npos) {
            // Without its dot the remaining text cannot be split further; what is there becomes this part.
            result.parts[static_cast<std::size_t>(k)] = Trim(rest);
            return result;
        }
        result.parts[static_cast<std::size_t>(k)] = Trim(std::string_view(rest).substr(0, dot));
        rest = Trim(std::string_view(rest).substr(dot + 1));
    }
    result.parts[3] = rest;
    result.valid = true;
    for (const std::string& part : result.parts)
        result.valid = result.valid && Is_Octet(part);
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
        std::string_view part;
        const std::size_t dot = rest.find('.');
        if (k < 3)
            part = dot == std::string_view::npos ? std::string_view() : rest.substr(0, dot);
        else
            part = rest;
        if (dot != std::string_view::npos)
            rest = rest.substr(dot + 1);
        const auto value = Read_Int(part);
        if (value && *value >= 0 && *value <= 255) {
            result.bytes[k] = static_cast<std::uint8_t>(*value);
        } else {
            result.bytes[k] = 0;
            result.error = true;
        }
    }
    return result;
}

} // namespace tessaro
