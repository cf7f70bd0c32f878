#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "toolkit/Json_Writer.h"

using namespace tessaro;

TEST(Json_Writer, Strings_Are_Escaped_To_Plain_Ascii) {
    // The forward slash is left unescaped; only the quote and the backslash are escaped among
    // printable characters.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Room temp", "\"Room temp\""},
        {"say \"hi\" \\ / x", "\"say \\\"hi\\\" \\\\ / x\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"S\xC3\xBC"
         "d \xC2\xB6",
         "\"S\\u00fcd \\u00b6\""},                  // Latin-1 letters
        {"\xE2\x82\xAC", "\"\\u20ac\""},            // the euro sign
        {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""}, // beyond U+FFFF: a surrogate pair
        {"bad \xFF byte", "\"bad \\ufffd byte\""},  // invalid UTF-8
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Json_String(text), expected) << expected;
}

// Writing into a fresh writer and then reading Text() shows the layout rules in the expected text
// below.
TEST(Json_Writer, Builds_An_Indented_Document) {
    Json_Writer json;
    json.Begin_Object();
    json.Key("name");
    json.String("bank1.bin");
    json.Key("size");
    json.Number(2048);
    json.Key("counts");
    json.Begin_Array();
    json.Number(-1);
    json.Begin_Object();
    json.Key("ok");
    json.Bool(true);
    json.Key("none");
    json.Null();
    json.End_Object();
    json.End_Array();
    json.Key("empty");
    json.Begin_Array();
    json.End_Array();
    json.Key("nothing");
    json.Begin_Object();
    json.End_Object();
    json.End_Object();
    // Each nesting level is indented by two spaces and each key is followed by ": ". Siblings are
    // separated by commas, empty containers collapse to [] or {}, and the text ends with a
    // newline.
    EXPECT_EQ(json.Text(), "{\n"
                           "  \"name\": \"bank1.bin\",\n"
                           "  \"size\": 2048,\n"
                           "  \"counts\": [\n"
                           "    -1,\n"
                           "    {\n"
                           "      \"ok\": true,\n"
                           "      \"none\": null\n"
                           "    }\n"
                           "  ],\n"
                           "  \"empty\": [],\n"
                           "  \"nothing\": {}\n"
                           "}\n");
}
