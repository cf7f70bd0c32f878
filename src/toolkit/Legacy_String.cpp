#include "toolkit/Legacy_String.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <limits>

namespace tessaro {

bool Is_Blank(std::string_view text) {
    // Characters up to U+0020 are single bytes, and no byte of a longer UTF-8 sequence is that small.
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x20)
            return false;
    return true;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20)
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Upper_Ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Lower_Ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {
unsigned char Fold(char c) {
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
}
} // namespace

bool Equal_Ignore_Ascii_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

bool Less_Ignore_Ascii_Case(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

namespace {

// Decodes one code point starting at text[i]; advances i. Invalid sequences yield U+FFFD and
// consume one byte.
char32_t Next_Code_Point(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

void Append_Utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void Append_Utf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

} // namespace

std::u16string Utf8_To_Utf16(std::string_view text) {
    // Every byte gives at most one unit (a four-byte sequence gives two), so the text's size bounds
    // the result: write into that room, then cut it to what was written.
    std::u16string out(text.size(), u'\0');
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out[n++] = byte;
            ++i;
            continue;
        }
        const char32_t cp = Next_Code_Point(text, i);
        if (cp < 0x10000) {
            out[n++] = static_cast<char16_t>(cp);
        } else {
            out[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    out.resize(n);
    return out;
}

std::string Utf16_To_Utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            // A run of ASCII units: one byte each, appended in one step.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] < 0x80)
                ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            for (std::size_t k = i; k < end; ++k)
                out[at + (k - i)] = static_cast<char>(text[k]);
            i = end - 1;
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            Append_Utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            Append_Utf8(out, 0xFFFD);
        } else {
            Append_Utf8(out, u);
        }
    }
    return out;
}

std::size_t Utf16_Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();)
        units += Next_Code_Point(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

std::string First_Chars(std::string_view text, std::size_t n) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i;
        const std::size_t width = Next_Code_Point(text, next) >= 0x10000 ? 2 : 1;
        if (units + width > n)
            break;
        units += width;
        i = next;
    }
    return std::string(text.substr(0, i));
}

std::string Low_Byte_Encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Append_Low_Bytes_Of_First_Chars(out, text, std::numeric_limits<std::size_t>::max());
    return out;
}

void Append_Low_Bytes_Of_First_Chars(std::string& out, std::string_view text, std::size_t n) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size() && units < n;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) { // a run of ASCII: one byte per unit, as it is
            std::size_t end = i + 1;
            while (end < text.size() && end - i < n - units && static_cast<unsigned char>(text[end]) < 0x80)
                ++end;
            out.append(text, i, end - i);
            units += end - i;
            i = end;
            continue;
        }
        char32_t cp = Next_Code_Point(text, i);
        if (cp < 0x10000) {
            out += static_cast<char>(cp & 0xFF);
            ++units;
        } else if (units + 2 <= n) { // the low bytes of the two units of the surrogate pair
            cp -= 0x10000;
            out += static_cast<char>((0xD800 + (cp >> 10)) & 0xFF);
            out += static_cast<char>((0xDC00 + (cp & 0x3FF)) & 0xFF);
            units += 2;
        } else {
            break; // a pair that would be cut in half is dropped
        }
    }
}

namespace {

// Converts between two encodings that both hold ASCII as it is (UTF-8 and Windows-1252): runs of
// ASCII bytes are copied, the runs between them go through iconv. On a byte or character the target
// cannot take, calls on_invalid(out, rest of the run), which appends a replacement and returns how many
// input bytes to skip. Splitting at ASCII bytes changes nothing: an ASCII byte is never part of a
// multi-byte UTF-8 sequence, and a sequence cut short by one is invalid either way.
template <typename On_Invalid>
std::string Convert(const char* to, const char* from, std::string_view input, On_Invalid on_invalid) {
    std::string out;
    out.reserve(input.size() + input.size() / 4 + 16);
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    const auto is_ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t i = 0;
    while (i < input.size()) {
        std::size_t end = i;
        while (end < input.size() && is_ascii(input[end]))
            ++end;
        out.append(input, i, end - i);
        i = end;
        if (i == input.size())
            break;
        while (end < input.size() && !is_ascii(input[end]))
            ++end;
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            cd = iconv_open(to, from);
            if (cd == reinterpret_cast<iconv_t>(-1))
                return std::string(input);
        }
        char* in_ptr = const_cast<char*>(input.data() + i);
        std::size_t in_left = end - i;
        char buffer[4096];
        while (in_left > 0) {
            char* out_ptr = buffer;
            std::size_t out_left = sizeof buffer;
            const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
            out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut short at the end of the run): replace and step over.
            const std::size_t skip = std::min(in_left, on_invalid(out, std::string_view(in_ptr, in_left)));
            in_ptr += skip;
            in_left -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        i = end;
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return out;
}

} // namespace

std::string Cp1252_To_Utf8(std::string_view bytes) {
    return Convert("UTF-8", "WINDOWS-1252", bytes, [](std::string& out, std::string_view rest) {
        Append_Utf8(out, static_cast<unsigned char>(rest[0]));
        return std::size_t{1};
    });
}

std::string Utf8_To_Cp1252(std::string_view text) {
    return Convert("WINDOWS-1252", "UTF-8", text, [](std::string& out, std::string_view rest) {
        out += '?';
        std::size_t i = 0;
        Next_Code_Point(rest, i);
        return i;
    });
}

} // namespace tessaro
