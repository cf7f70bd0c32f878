// Worst-case input files at the size limit, for the tests that measure peak memory: the shapes of
// well-formed XML that make a parser build the most (one node for every few bytes, attributes packed
// as tightly as the syntax allows, nesting as deep as the bytes allow) or that carry one value as long
// as the file, and a language file of the same kinds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro::test {

// Whether this build runs under AddressSanitizer, whose own bookkeeping multiplies the memory used:
// the memory tests then run the programs but do not judge their peaks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

enum class Worst_Kind {
    Tiny_Rows,         // "<r/>" after "<r/>": an element every four bytes
    Text_Between_Rows, // "x<r/>": a text node and an element every five bytes, each a row of a list
    Many_Attributes,   // one row of attributes ' a=""' packed one after the other
    Deep_Nesting,      // "<r>" inside "<r>" down to half the file, then all the end tags
    Long_Value,        // one value as long as the file: a table row's Mnemonic, a ParGen.xml text
};

inline constexpr Worst_Kind Worst_Kinds[] = {Worst_Kind::Tiny_Rows, Worst_Kind::Text_Between_Rows,
                                             Worst_Kind::Many_Attributes, Worst_Kind::Deep_Nesting,
                                             Worst_Kind::Long_Value};

inline const char* Worst_Kind_Name(Worst_Kind kind) {
    switch (kind) {
    case Worst_Kind::Tiny_Rows:
        return "tiny rows";
    case Worst_Kind::Text_Between_Rows:
        return "text between rows";
    case Worst_Kind::Many_Attributes:
        return "many attributes";
    case Worst_Kind::Deep_Nesting:
        return "deep nesting";
    case Worst_Kind::Long_Value:
        return "a long value";
    }
    return "";
}

// Where the bulk of a worst file goes: root element, the list element inside it (empty: the root
// itself holds the bulk, as ParGen.xml's keys are the root's children), and what a long value is.
struct Worst_File_Shape {
    std::string_view root;
    std::string_view list;
    std::string_view value_element;   // Long_Value: the element holding the value (text, or one attribute)
    std::string_view value_attribute; // empty: the value is the element's text
};

inline constexpr Worst_File_Shape ParGen_Shape{"Par_Gen", "", "Eth_Conn_Device_Name", ""};
inline constexpr Worst_File_Shape S7_Shape{"S7_Protocol", "S7_Protocol_Read", "row", "Mnemonic"};
inline constexpr Worst_File_Shape BACnet_Shape{"BACnet_to_Modbus", "BACnet_in_Read", "row", "Mnemonic"};
inline constexpr Worst_File_Shape Settings_Shape{"Conf_Settings", "", "Project", ""};

// A well-formed document of exactly size bytes (blanks after the root fill what the pattern leaves).
inline std::string Worst_File(Worst_Kind kind, const Worst_File_Shape& shape, std::size_t size) {
    std::string head = "<" + std::string(shape.root) + ">";
    std::string tail = "</" + std::string(shape.root) + ">";
    if (!shape.list.empty()) {
        head += "<" + std::string(shape.list) + ">";
        tail.insert(0, "</" + std::string(shape.list) + ">");
    }
    if (kind == Worst_Kind::Long_Value) {
        const std::string element(shape.value_element);
        if (shape.value_attribute.empty()) {
            head += "<" + element + ">";
            tail.insert(0, "</" + element + ">");
        } else {
            head +=
                "<" + element + " Data_Type=\"Analog Input\" " + std::string(shape.value_attribute) + "=\"";
            tail.insert(0, "\"/>");
        }
    } else if (kind == Worst_Kind::Many_Attributes) {
        head += "<row";
        tail.insert(0, "/>");
    }
    const std::size_t room = size - head.size() - tail.size();
    std::string body;
    body.reserve(room);
    switch (kind) {
    case Worst_Kind::Tiny_Rows:
        while (body.size() + 4 <= room)
            body += "<r/>";
        break;
    case Worst_Kind::Text_Between_Rows:
        while (body.size() + 5 <= room)
            body += "x<r/>";
        break;
    case Worst_Kind::Many_Attributes:
        while (body.size() + 5 <= room)
            body += " a=\"\"";
        break;
    case Worst_Kind::Deep_Nesting: {
        const std::size_t levels = room / 7;
        for (std::size_t n = 0; n < levels; ++n)
            body += "<r>";
        for (std::size_t n = 0; n < levels; ++n)
            body += "</r>";
        break;
    }
    case Worst_Kind::Long_Value:
        body.assign(room, 'x');
        break;
    }
    std::string text = head + body + tail;
    text.append(size - text.size(), ' ');
    return text;
}

// A language file of exactly size bytes (Windows-1252): many short lines, or one line whose text is as
// long as the file, in characters that each take three bytes once decoded to UTF-8.
inline std::string Worst_Language_File(bool one_long_line, std::size_t size) {
    std::string text;
    text.reserve(size);
    if (one_long_line) {
        text = "STR0 = ";
        text.append(size - text.size(), '\x80'); // the euro sign
        return text;
    }
    for (int id = 0; text.size() + 16 <= size; id = (id + 1) % 2900)
        text += "STR" + std::to_string(id) + " = \x80\r\n";
    text.append(size - text.size(), '\n');
    return text;
}

} // namespace tessaro::test
