#include "toolkit/Xml_File.h"

#include "text/Message_Texts.h"

#include <algorithm>
#include <cstring>

#include "toolkit/File_Io.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// parse_fragment makes the parser keep text and CDATA found outside the root element as nodes of the
// document (without it, such text is dropped without a word), so that a document holding them can be
// refused; parse_ws_pcdata_single keeps blank-only text only where it is an element's whole content.
unsigned Parse_Options(Xml_Blank_Text blank_text) {
    unsigned options = pugi::parse_default | pugi::parse_fragment;
    if (blank_text == Xml_Blank_Text::Keep_Value)
        options |= pugi::parse_ws_pcdata_single;
    return options;
}

// The width in bytes of the characters of bytes, as the parser tells the encoding: 1 for UTF-8 and
// other byte encodings, 2 for UTF-16, 4 for UTF-32. The parser decides from the first four bytes (a
// byte-order mark or "<" in one of the encodings), so a parse of those alone tells.
std::size_t Unit_Width(std::string_view bytes) {
    pugi::xml_document probe;
    const pugi::xml_parse_result parsed =
        probe.load_buffer(bytes.data(), std::min<std::size_t>(bytes.size(), 4), pugi::parse_minimal);
    switch (parsed.encoding) {
    case pugi::encoding_utf16:
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be:
        return 2;
    case pugi::encoding_utf32:
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
        return 4;
    default:
        return 1;
    }
}

// The offset of the first NUL character (a whole character of width zero bytes), or npos. The parser
// takes a NUL for the end of the document, so whatever follows one would be ignored without a word.
std::size_t First_Nul(std::string_view bytes, std::size_t width) {
    if (std::memchr(bytes.data(), 0, bytes.size()) == nullptr)
        return std::string_view::npos; // no zero byte: no NUL in any width
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        bool zero = true;
        for (std::size_t k = 0; k < width && zero; ++k)
            zero = bytes[at + k] == '\0';
        if (zero)
            return at;
    }
    return std::string_view::npos;
}

bool Is_Blank(const char* text) {
    for (; *text != '\0'; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

Xml_Load_Result Not_Valid(std::string_view source, Text_Message what, std::ptrdiff_t offset) {
    if (offset < 0)
        return {Xml_Load_State::Malformed,
                Text_Message(Text_Xml_Not_Valid, {std::string(source), std::move(what)})};
    return {Xml_Load_State::Malformed,
            Text_Message(Text_Xml_Not_Valid_At_Byte,
                         {std::string(source), std::move(what), std::to_string(offset)})};
}

// The parser's reason for refusing a document, in words of the text table.
Text_Message Parser_Reason(pugi::xml_parse_status status) {
    const int id = Text_Xml_Parser_Status_First + static_cast<int>(status) - 1;
    if (status == pugi::status_ok || id > Text_Xml_Parser_Status_Last) {
        pugi::xml_parse_result result;
        result.status = status;
        return Text_Message(result.description());
    }
    return Text_Message(id);
}

// Parses size bytes at data, followed by one more byte that is NUL. A UTF-8 text is parsed in place
// with that NUL as its end, so that no last character is lost when the document ends outside the root
// element (a text in another encoding is converted into memory of the document's, which the parser
// ends itself). The document takes data over when own is set; otherwise data must outlive it.
// A well-formed document has exactly one element at its top level, with nothing but blanks, comments,
// processing instructions and a declaration around it, and no NUL character.
Xml_Load_Result Parse_Buffer(char* data, std::size_t size, bool own, pugi::xml_document& doc,
                             std::string_view source, Xml_Blank_Text blank_text) {
    doc.reset();
    const std::size_t width = Unit_Width(std::string_view(data, size));
    const std::size_t nul = First_Nul(std::string_view(data, size), width);
    const std::size_t length = width == 1 ? size + 1 : size;
    const unsigned options = Parse_Options(blank_text);
    const pugi::xml_parse_result parsed = own ? doc.load_buffer_inplace_own(data, length, options)
                                              : doc.load_buffer_inplace(data, length, options);
    Xml_Load_Result result;
    if (!parsed) {
        result = Not_Valid(source, Parser_Reason(parsed.status), parsed.offset);
    } else if (nul != std::string_view::npos) {
        result = Not_Valid(source, Text_Message(Text_Xml_Nul_Character), static_cast<std::ptrdiff_t>(nul));
    } else {
        std::size_t elements = 0;
        for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling())
            elements += node.type() == pugi::node_element ? 1 : 0;
        if (elements == 0) {
            result = Not_Valid(source, Parser_Reason(pugi::status_no_document_element),
                               static_cast<std::ptrdiff_t>(size));
        }
        elements = 0;
        for (pugi::xml_node node = doc.first_child(); node && result.state != Xml_Load_State::Malformed;) {
            const pugi::xml_node next = node.next_sibling();
            switch (node.type()) {
            case pugi::node_element:
                if (++elements > 1)
                    result = Not_Valid(source, Text_Message(Text_Xml_Two_Roots), node.offset_debug());
                break;
            case pugi::node_pcdata:
                if (!Is_Blank(node.value()))
                    result = Not_Valid(source, Text_Message(Text_Xml_Text_Outside_Root), node.offset_debug());
                else
                    doc.remove_child(node); // blanks between the top-level nodes carry no meaning
                break;
            default: // CDATA: the parse options drop every other kind of node at the top level
                result = Not_Valid(source, Text_Message(Text_Xml_Cdata_Outside_Root), node.offset_debug());
                break;
            }
            node = next;
        }
        if (result.state != Xml_Load_State::Malformed)
            result.state = Xml_Load_State::Loaded;
    }
    if (result.state == Xml_Load_State::Malformed)
        doc.reset();
    return result;
}

// A copy of text, followed by a NUL, in memory the document can take over; null when there is no memory.
char* Document_Copy(std::string_view text) {
    auto* copy = static_cast<char*>(pugi::get_memory_allocation_function()(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }
    return copy;
}

} // namespace

Xml_Load_Result Parse_Xml_Text(std::string_view text, pugi::xml_document& doc, std::string_view source,
                               Xml_Blank_Text blank_text) {
    doc.reset();
    char* copy = Document_Copy(text);
    if (copy == nullptr)
        return Not_Valid(source, Text_Message(Text_Out_Of_Memory), -1);
    return Parse_Buffer(copy, text.size(), true, doc, source, blank_text);
}

Xml_Load_Result Parse_Xml_In_Place(std::string& bytes, pugi::xml_document& doc, std::string_view source,
                                   Xml_Blank_Text blank_text) {
    const std::size_t size = bytes.size();
    bytes.push_back('\0');
    const Xml_Load_Result result = Parse_Buffer(bytes.data(), size, false, doc, source, blank_text);
    bytes.pop_back();
    return result;
}

Xml_Load_Result Load_Xml_File(const fs::path& path, pugi::xml_document& doc, Xml_Blank_Text blank_text) {
    doc.reset();
    File_Read_Result file = Read_Input_File(path);
    switch (file.state) {
    case File_Read_State::Missing:
        return {};
    case File_Read_State::Unusable:
        return {Xml_Load_State::Malformed, file.message};
    case File_Read_State::Read:
        break;
    }
    // The document takes a copy it owns; the bytes read go before the parse, so that the file is held
    // once while its nodes are made.
    const std::size_t size = file.bytes.size();
    char* copy = Document_Copy(file.bytes);
    std::string().swap(file.bytes);
    if (copy == nullptr)
        return Not_Valid(Path_Text(path), Text_Message(Text_Out_Of_Memory), -1);
    return Parse_Buffer(copy, size, true, doc, Path_Text(path), blank_text);
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) {
    const pugi::xml_node first = doc.first_child();
    return first.type() == pugi::node_element ? first : pugi::xml_node();
}

pugi::xml_node Xml_Child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && name == child.name())
            return child;
    return {};
}

std::optional<std::string> Xml_Text(pugi::xml_node element) {
    if (!element)
        return std::nullopt;
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            return std::nullopt;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

std::optional<std::string> Xml_Child_Text(pugi::xml_node root, std::string_view name) {
    return Xml_Text(Xml_Child(root, name));
}

namespace {
struct String_Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
} // namespace

std::string Xml_To_Text(const pugi::xml_document& doc, std::size_t expected_bytes) {
    String_Writer writer;
    writer.out.reserve(expected_bytes);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

Status Save_Xml_File(const pugi::xml_document& doc, const fs::path& path) {
    return Write_File_Atomic(path, Xml_To_Text(doc));
}

} // namespace tessaro
