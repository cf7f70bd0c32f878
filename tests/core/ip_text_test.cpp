/*
 * Runs two IP address text parsers against tables of cases. Split_IP_Text cuts text into four text
 * parts with a validity flag, and IP_Text_To_Bytes turns it into four bytes with an error flag.
 * Each row is checked in a loop, and every failure is tagged with its input text.
 */
#include <gtest/gtest.h>

#include "toolkit/Ip_Text.h"

using namespace tessaro;

TEST(Ip_Text, Split_IP_Text_Cases) {
    struct Case {
        const char* text;
        std::array<const char*, 4> parts;
        bool valid;
    };
    // Blanks around each part are trimmed. Text after the third dot stays whole in part four
    // ("4.5"). Parts that are missing come back empty. A value over 255 or a part with no digits
    // is still split into parts, but the result is not valid.
    const Case cases[] = {
        {" 192 . 168 . 2 . 205 ", {"192", "168", "2", "205"}, true},
        {"0.0.0.0", {"0", "0", "0", "0"}, true},
        {"192.168.2", {"192", "168", "2", ""}, false},
        {"1.2.3.4.5", {"1", "2", "3", "4.5"}, false},
        {"10.0.0.300", {"10", "0", "0", "300"}, false},
        {"a.b.c.d", {"a", "b", "c", "d"}, false},
        {"", {"", "", "", ""}, false},
        {"192168", {"192168", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        const Split_IP_Result r = Split_IP_Text(c.text);
        EXPECT_EQ(r.valid, c.valid) << c.text;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(r.parts[k], c.parts[k]) << c.text << " part " << k + 1;
    }
}

TEST(Ip_Text, IP_Text_To_Bytes_Cases) {
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
        bool error;
    };
    // A part that fails to convert gives 0 while the other parts still convert, and three parts
    // put "2" in the fourth byte. The untrimmed " 192" fails here even though Split_IP_Text would
    // accept it.
    const Case cases[] = {
        {"192.168.2.205", {192, 168, 2, 205}, false},
        {"192.168.2", {192, 168, 0, 2}, true},
        {"192.168.2.300", {192, 168, 2, 0}, true},
        {" 192.168.2.1", {0, 168, 2, 1}, true}, // parts are not trimmed
        {"1.2.3.4.5", {1, 2, 3, 0}, true},
    };
    for (const Case& c : cases) {
        const IP_Bytes_Result r = IP_Text_To_Bytes(c.text);
        EXPECT_EQ(r.bytes, c.bytes) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // The second argument is the starting value of the bytes, and it comes back unchanged with the
    // error flag when the text is empty.
    const IP_Bytes_Result empty = IP_Text_To_Bytes("", {9, 8, 7, 6});
    EXPECT_TRUE(empty.error);
    EXPECT_EQ(empty.bytes, (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
}
