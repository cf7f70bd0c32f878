#include "toolkit/Xml_Table.h"

#include "toolkit/File_Io.h"

namespace tessaro {

namespace {

// Stores one attribute into the row if it is requested and the first of its name (the names asked
// for are distinct). The search starts after the previous match, so a row in the requested order
// (every row this program writes) costs one comparison per attribute; any other order is found all
// the same, at most one comparison per requested name.
template <typename Place>
void Take_Attribute(Xml_Table_Field* fields, const std::vector<std::string>& names, std::size_t& next,
                    const pugi::xml_attribute& attribute, Place& place) {
    const std::size_t count = names.size();
    const char* const name = attribute.name();
    std::size_t k = next < count ? next : 0;
    for (std::size_t tried = 0; tried < count; ++tried, k = k + 1 < count ? k + 1 : 0) {
        if (names[k] != name)
            continue;
        if (fields[k].length == Xml_Table_Field::Absent)
            fields[k] = place(attribute.value());
        next = k + 1;
        return;
    }
}

// Reads the requested lists of a parsed document into the table. place(value) gives where a value
// lies in the text the fields view.
template <typename Place>
void Read_Document(const pugi::xml_document& doc, const std::vector<Xml_Table_Spec>& specs,
                   std::size_t max_rows, Xml_Table& table, Place& place) {
    const pugi::xml_node root = Xml_Root(doc);
    for (std::size_t l = 0; l < specs.size(); ++l) {
        Xml_Table_List& out = table.lists[l];
        const pugi::xml_node list = Xml_Child(root, specs[l].list_name);
        // The first list of a name counts; a second request of the same name finds the same element.
        out.present = static_cast<bool>(list);
        std::size_t rows = 0;
        for (pugi::xml_node row = list.first_child(); row; row = row.next_sibling())
            ++rows;
        out.row_count = std::min(rows, max_rows);
        out.dropped_rows = rows - out.row_count;
        out.fields.assign(out.row_count * out.width, Xml_Table_Field{});
        const std::vector<std::string>& names = specs[l].attributes;
        std::size_t r = 0;
        for (pugi::xml_node row = list.first_child(); row && r < out.row_count;
             row = row.next_sibling(), ++r) {
            Xml_Table_Field* fields = out.fields.data() + r * out.width;
            std::size_t next = 0;
            for (pugi::xml_attribute attribute = row.first_attribute(); attribute;
                 attribute = attribute.next_attribute())
                Take_Attribute(fields, names, next, attribute, place);
        }
    }
}

// Places values that lie in the file's own bytes, as an in-place parse of a UTF-8 file leaves them
// (each ends at a NUL the parser wrote after it). Notes any value elsewhere.
struct In_File_Bytes {
    const char* begin;
    const char* end;
    bool elsewhere = false;

    Xml_Table_Field operator()(const char* value) {
        if (value < begin || value >= end) {
            elsewhere = true;
            return {};
        }
        return {static_cast<std::uint32_t>(value - begin),
                static_cast<std::uint32_t>(std::char_traits<char>::length(value))};
    }
};

// Places values by copying them into one text: for a file the parser converted from another encoding.
struct Copied_Values {
    std::string& text;

    Xml_Table_Field operator()(const char* value) {
        const std::size_t length = std::char_traits<char>::length(value);
        const Xml_Table_Field field{static_cast<std::uint32_t>(text.size()),
                                    static_cast<std::uint32_t>(length)};
        text.append(value, length);
        return field;
    }
};

} // namespace

Xml_Table Read_Xml_Table(const std::filesystem::path& path, const std::vector<Xml_Table_Spec>& specs,
                         std::size_t max_rows) {
    Xml_Table table;
    table.lists.resize(specs.size());
    for (std::size_t l = 0; l < specs.size(); ++l)
        table.lists[l].width = specs[l].attributes.size();
    table.text = std::make_unique<std::string>();
    // As Load_Xml_File: a file that is there but cannot be read is Malformed, not Missing.
    File_Read_Result file = Read_Input_File(path);
    if (file.state == File_Read_State::Unusable)
        table.load = {Xml_Load_State::Malformed, file.message};
    if (file.state == File_Read_State::Read) {
        *table.text = std::move(file.bytes);
        // Parsed in place: the values the rows view stay in the file's bytes, which the table keeps.
        pugi::xml_document doc;
        table.load = Parse_Xml_In_Place(*table.text, doc, Path_Text(path));
        if (table.load.state == Xml_Load_State::Loaded) {
            In_File_Bytes in_file{table.text->data(), table.text->data() + table.text->size()};
            Read_Document(doc, specs, max_rows, table, in_file);
            if (in_file.elsewhere) {
                auto values = std::make_unique<std::string>();
                Copied_Values copied{*values};
                Read_Document(doc, specs, max_rows, table, copied);
                table.text = std::move(values);
            }
        }
        if (table.load.state != Xml_Load_State::Loaded)
            table.text->clear();
    }
    for (Xml_Table_List& list : table.lists)
        list.text = table.text->data();
    return table;
}

Xml_Table_Writer::Xml_Table_Writer(std::string_view root_name, std::size_t expected_bytes)
    : expected_bytes_(expected_bytes) {
    root_ = doc_.append_child(std::string(root_name).c_str());
}

void Xml_Table_Writer::Begin_List(std::string_view name) {
    list_ = root_.append_child(std::string(name).c_str());
}

void Xml_Table_Writer::End_List() {
    list_ = {};
}

void Xml_Table_Writer::Begin_Row() {
    row_ = list_.append_child("row");
}

void Xml_Table_Writer::Attribute(std::string_view name, std::string_view value) {
    name_.assign(name);
    row_.append_attribute(name_.c_str()).set_value(value.data(), value.size());
}

void Xml_Table_Writer::End_Row() {
    row_ = {};
}

std::string Xml_Table_Writer::Finish(std::string_view comment) {
    doc_.append_child(pugi::node_comment).set_value(comment.data(), comment.size());
    return Xml_To_Text(doc_, expected_bytes_);
}

} // namespace tessaro
