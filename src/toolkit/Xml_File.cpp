#include "toolkit/Xml_File.h"

#include <sstream>

#include "toolkit/File_Io.h"

namespace tessaro {

namespace fs = std::filesystem;

Xml_Load_Result Parse_Xml_Text(std::string_view text, pugi::xml_document& doc, std::string_view source) {
    doc.reset();
    Xml_Load_Result result;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (parsed) {
        result.state = Xml_Load_State::Loaded;
        return result;
    }
    doc.reset();
    result.state = Xml_Load_State::Malformed;
    result.message = "\"" + std::string(source) + "\" is not a valid XML file: " + parsed.description() +
                     " (at byte " + std::to_string(parsed.offset) + ")";
    return result;
}

Xml_Load_Result Load_Xml_File(const fs::path& path, pugi::xml_document& doc) {
    doc.reset();
    const File_Read_Result file = Read_Input_File(path);
    switch (file.state) {
    case File_Read_State::Missing:
        return {};
    case File_Read_State::Unusable:
        return {Xml_Load_State::Malformed, file.message};
    case File_Read_State::Read:
        break;
    }
    return Parse_Xml_Text(file.bytes, doc, Path_Text(path));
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

std::string Xml_To_Text(const pugi::xml_document& doc) {
    String_Writer writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

Status Save_Xml_File(const pugi::xml_document& doc, const fs::path& path) {
    return Write_File_Atomic(path, Xml_To_Text(doc));
}

} // namespace tessaro
