// Writing JSON text for tools and scripts: an indented document built value by value, with every string
// escaped so the output is valid JSON whatever the text holds (control characters, quotes, non-ASCII).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The text as a JSON string literal, quotes included. Quotes, backslashes and control characters are
// escaped, and so is every character beyond ASCII (as \uXXXX, with surrogate pairs above U+FFFF), so the
// literal is plain ASCII. Invalid UTF-8 becomes U+FFFD.
std::string Json_String(std::string_view utf8);

// Builds one JSON document, indented by two blanks per level. Inside an object every value follows a
// Key; the caller keeps Begin_ and End_ calls paired.
class Json_Writer {
public:
    void Begin_Object();
    void End_Object();
    void Begin_Array();
    void End_Array();
    void Key(std::string_view key);
    void String(std::string_view utf8);
    void Number(std::int64_t value);
    void Bool(bool value);
    void Null();

    // The document so far, ended by a line break once the outermost object or array is closed.
    const std::string& Text() const { return text_; }

private:
    void Before_Value();
    void Open(char bracket);
    void Close(char bracket);
    void Line_Break();

    struct Level {
        bool empty = true;
    };
    std::string text_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

} // namespace tessaro
