/*
 * Builds JSON text by appending to one string. Each value call first runs Before_Value, which
 * writes the comma and line break its level needs; a Key sets after_key_ so the value after it
 * stays on the key's line. Open pushes a level whose empty flag Close reads to decide whether the
 * closing bracket gets its own line.
 */
#include "toolkit/Json_Writer.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

std::string Json_String(std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char16_t unit : Utf8_To_Utf16(utf8)) {
        switch (unit) {
        case u'"':
            out += "\\\"";
            continue;
        case u'\\':
            out += "\\\\";
            continue;
        case u'\b':
            out += "\\b";
            continue;
        case u'\f':
            out += "\\f";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(unit >> shift) & 0xF];
    }
    return out + "\"";
}

void Json_Writer::Line_Break() {
    text_ += '\n';
    text_.append(2 * levels_.size(), ' ');
}

void Json_Writer::Before_Value() {
    // The key already wrote the comma and line break, so its value follows on the same line.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty())
        return;
    // The first value of a level gets no comma; every later one is preceded by one.
    if (!levels_.back().empty)
        text_ += ',';
    levels_.back().empty = false;
    Line_Break();
}

void Json_Writer::Open(char bracket) {
    Before_Value();
    text_ += bracket;
    levels_.push_back({});
}

void Json_Writer::Close(char bracket) {
    // A level that got no value closes on its own line, so an empty object is written as {}.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty)
        Line_Break();
    text_ += bracket;
    if (levels_.empty())
        text_ += '\n';
}

void Json_Writer::Begin_Object() {
    Open('{');
}
void Json_Writer::End_Object() {
    Close('}');
}
void Json_Writer::Begin_Array() {
    Open('[');
}
void Json_Writer::End_Array() {
    Close(']');
}

void Json_Writer::Key(std::string_view key) {
    Before_Value();
    text_ += Json_String(key);
    text_ += ": ";
    after_key_ = true;
}

void Json_Writer::String(std::string_view utf8) {
    Before_Value();
    text_ += Json_String(utf8);
}

void Json_Writer::Number(std::int64_t value) {
    Before_Value();
    text_ += std::to_string(value);
}

void Json_Writer::Bool(bool value) {
    Before_Value();
    text_ += value ? "true" : "false";
}

void Json_Writer::Null() {
    Before_Value();
    text_ += "null";
}

} // namespace tessaro
