// The string rules of the stored formats, in one place. Every subsystem uses these; nothing else
// re-implements trimming, number reading, code-page conversion or the one-byte-per-character encoding.
//
// Strings are std::string holding UTF-8. "Characters" in the stored formats are UTF-16 code units,
// so lengths and truncation are counted in UTF-16 units here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// Drops every character up to U+0020 (blanks and control characters) at both ends.
std::string Trim(std::string_view text);
// True when Trim would leave nothing: every character is U+0020 or below (the empty text included).
bool Is_Blank(std::string_view text);

// Upper-cases a-z only; every other character stays as it is.
std::string Upper_Ascii(std::string_view text);

// Lower-cases A-Z only; every other character stays as it is.
std::string Lower_Ascii(std::string_view text);

// Case-insensitive comparison for a-z / A-Z only (other characters compare by their bytes).
bool Equal_Ignore_Ascii_Case(std::string_view a, std::string_view b);
// Less-than for sorting names without regard to ASCII case; ties are broken by the exact bytes.
bool Less_Ignore_Ascii_Case(std::string_view a, std::string_view b);

// UTF-8 to UTF-16 code units; an invalid UTF-8 sequence becomes U+FFFD.
std::u16string Utf8_To_Utf16(std::string_view text);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16_To_Utf8(std::u16string_view text);

// Number of UTF-16 code units the text takes (its "length" in the stored formats).
std::size_t Utf16_Length(std::string_view text);

// The first n UTF-16 code units of the text. A surrogate pair that would be cut in half is dropped.
std::string First_Chars(std::string_view text, std::size_t n);

// One byte per character: the low 8 bits of each UTF-16 code unit (the binary images' text fields).
std::string Low_Byte_Encode(std::string_view text);
// Low_Byte_Encode(First_Chars(text, n)), appended to out without the texts between.
void Append_Low_Bytes_Of_First_Chars(std::string& out, std::string_view text, std::size_t n);

// Strict decimal reading: an optional '-', then one or more digits 0-9, nothing else, and the value
// inside the signed 32-bit range. Anything else is "not a number" (no value).
// Inline: the image build reads some fifteen thousand numbers, and a call returning an optional
// through memory stalls on every one.
inline std::optional<std::int32_t> Read_Int(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the C1 control
// characters of the same value, as Windows does.
std::string Cp1252_To_Utf8(std::string_view bytes);
// UTF-8 to Windows-1252 bytes; a character the code page lacks becomes "?".
std::string Utf8_To_Cp1252(std::string_view text);

} // namespace tessaro
