/*
 * Tests the string helpers used for stored formats. They cover ASCII-only trimming and case
 * handling, strict 32-bit decimal parsing, counting and cutting in UTF-16 units, UTF-8 and UTF-16
 * conversion, keeping the low byte of each UTF-16 unit, and Windows-1252 conversion. Bytes above
 * 0x7F are never touched by trimming or case changes, and invalid UTF-8 becomes U+FFFD or '?'.
 */
#include <gtest/gtest.h>

#include "toolkit/Legacy_String.h"

using namespace tessaro;

TEST(Legacy_String, Trim_Drops_Blanks_And_Controls_At_Both_Ends_Only) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    // Control bytes such as 0x01 and 0x1F are trimmed like blanks, so this text trims to nothing.
    EXPECT_EQ(Trim(" \x01\x1f "), "");
    EXPECT_EQ(Trim("\xC2\xB6x\xC2\xB6"), "\xC2\xB6x\xC2\xB6"); // non-ASCII is never trimmed
}

TEST(Legacy_String, Ascii_Case_Touches_Only_Ascii_Letters) {
    EXPECT_EQ(Upper_Ascii("abz\xC3\xA4-1"), "ABZ\xC3\xA4-1");
    EXPECT_EQ(Lower_Ascii("ABZ\xC3\x84-1"), "abz\xC3\x84-1");
    EXPECT_TRUE(Equal_Ignore_Ascii_Case("Plant-A", "pLANT-a"));
    EXPECT_FALSE(Equal_Ignore_Ascii_Case("\xC3\xA4", "\xC3\x84"));
    EXPECT_TRUE(Less_Ignore_Ascii_Case("A", "b"));
    // Case is folded before comparing, so "b" sorts before "C" even though 'C' comes first in
    // ASCII.
    EXPECT_TRUE(Less_Ignore_Ascii_Case("b", "C"));
}

TEST(Legacy_String, Read_Int_Is_Strict_Decimal_In_32_Bit_Range) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Only an optional leading minus and digits are accepted, and leading zeros are allowed.
    // Signs, blanks, dots, hex, '$' and exponents are rejected, as is any value outside int32.
    const Case cases[] = {
        {"0", 0},          {"08", 8},         {"-1", -1},
        {"2147483647", 2147483647},           {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},         {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1.0", std::nullopt}, {"0x10", std::nullopt},
        {"$10", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read_Int(c.text), c.value) << "text: \"" << c.text << "\"";
}

TEST(Legacy_String, Utf16_Units_Count_And_Cut_Like_The_Stored_Formats) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    // a, é and € are one unit each, 😀 is a surrogate pair of two, and z is one: 1+1+1+2+1 = 6.
    EXPECT_EQ(Utf16_Length(text), 6u);
    EXPECT_EQ(First_Chars(text, 3), "a\xC3\xA9\xE2\x82\xAC");
    // With a limit of 4 units, the cut would split the pair, so only the first 3 units are kept.
    EXPECT_EQ(First_Chars(text, 4), "a\xC3\xA9\xE2\x82\xAC"); // half a surrogate pair is dropped
    EXPECT_EQ(First_Chars(text, 5), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(First_Chars(text, 100), text);
    EXPECT_EQ(Utf16_To_Utf8(Utf8_To_Utf16(text)), text);
    EXPECT_EQ(Utf8_To_Utf16("\xFF"), u"\uFFFD");
    // The two bytes of a truncated three-byte sequence each become one U+FFFD.
    EXPECT_EQ(Utf8_To_Utf16("\xE2\x82"), u"\uFFFD\uFFFD"); // truncated sequence
    // A lone high surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Utf16_To_Utf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(Legacy_String, Low_Byte_Encode_Keeps_Low_Eight_Bits_Of_Each_Unit) {
    EXPECT_EQ(Low_Byte_Encode("AZ"), "AZ");
    EXPECT_EQ(Low_Byte_Encode("\xC3\xA9"), "\xE9");     // U+00E9
    EXPECT_EQ(Low_Byte_Encode("\xE2\x82\xAC"), "\xAC"); // U+20AC
    // 😀 is D83D DE00 in UTF-16, whose low bytes are 3D and 00. The explicit length 2 keeps the 00
    // byte.
    EXPECT_EQ(Low_Byte_Encode("\xF0\x9F\x98\x80"), std::string("\x3D\x00", 2)); // D83D DE00
}

// The image's name encoder in one step must equal its two steps, at every cut, invalid bytes included.
TEST(Legacy_String, Low_Bytes_Of_First_Chars_Equal_The_Two_Steps) {
    // The cuts run past the 6 units of the first text. The second text has an invalid byte and a
    // truncated sequence, and the empty text covers the bare case.
    for (const std::string text : {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", "x\xFFy\xE2\x82", ""}) {
        for (std::size_t n = 0; n <= 8; ++n) {
            std::string out = "lead";
            Append_Low_Bytes_Of_First_Chars(out, text, n);
            EXPECT_EQ(out, "lead" + Low_Byte_Encode(First_Chars(text, n))) << n;
        }
    }
}

TEST(Legacy_String, Windows_1252_Both_Ways) {
    EXPECT_EQ(Cp1252_To_Utf8("\x80\xB6\xE9"), "\xE2\x82\xAC\xC2\xB6\xC3\xA9");
    // 0x81 has no Windows-1252 character, so it maps to U+0081.
    EXPECT_EQ(Cp1252_To_Utf8("\x81"), "\xC2\x81"); // undefined byte keeps its value
    EXPECT_EQ(Utf8_To_Cp1252("\xE2\x82\xAC\xC2\xB6\xC3\xA9"), "\x80\xB6\xE9");
    // Each character with no Windows-1252 byte becomes one '?', whether it takes three or four
    // UTF-8 bytes.
    EXPECT_EQ(Utf8_To_Cp1252("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c"), "a?b?c");
    EXPECT_EQ(Utf8_To_Cp1252("x\xFFy"), "x?y"); // invalid UTF-8
}
