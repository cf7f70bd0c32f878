/*
 * Recognises control characters in UTF-8 text. Control_Char_Length tests one offset for a
 * single-byte control, a two-byte C1 sequence or a three-byte line or paragraph separator.
 * Has_Control_Char and Blank_Control_Chars scan with it, one to test and one to copy with each
 * match replaced by a single blank.
 */
#include "toolkit/Control_Chars.h"

namespace tessaro {

std::size_t Control_Char_Length(std::string_view utf8, std::size_t at) {
    if (at >= utf8.size())
        return 0;
    const auto byte = [&utf8](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char first = byte(at);
    if (first < 0x20 || first == 0x7F)
        return 1;
    // U+0080 .. U+009F: C2 80 .. C2 9F.
    if (first == 0xC2 && at + 1 < utf8.size() && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F)
        return 2;
    // U+2028, U+2029: E2 80 A8, E2 80 A9.
    if (first == 0xE2 && at + 2 < utf8.size() && byte(at + 1) == 0x80 &&
        (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9))
        return 3;
    return 0;
}

bool Has_Control_Char(std::string_view utf8) {
    // Stepping one byte at a time misses nothing, since no continuation byte (0x80..0xBF) can
    // match.
    for (std::size_t at = 0; at < utf8.size(); ++at)
        if (Control_Char_Length(utf8, at) != 0)
            return true;
    return false;
}

std::string Blank_Control_Chars(std::string_view utf8, std::string_view also) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (const std::size_t length = Control_Char_Length(utf8, at)) {
            out += ' ';
            at += length;
        } else {
            out += also.find(utf8[at]) != std::string_view::npos ? ' ' : utf8[at];
            ++at;
        }
    }
    return out;
}

} // namespace tessaro
