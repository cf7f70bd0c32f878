// The shared reader of the table files (S7_Protocol.xml, BACnet_Slave.xml): a root holding named
// list elements, each list holding one child per row whose fields are attributes.
//
// Reading rule, common to every reader of these files: the root is the first top-level node whatever
// its name; each list is the root's first child element of the exact list name; the rows are all
// child nodes of the list element in document order, whatever their name (row n + 1 is child n);
// each field is the attribute of that exact name. Whether a missing attribute means empty text, a
// default or a fallback is the caller's rule, so fields come back as optional.
//
// The fields are views into text the Xml_Table owns: they stay valid as long as the table (moving it
// keeps them valid). Copy what must outlive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Xml_File.h"

namespace tessaro {

// Where the value of one requested attribute lies in the table's text; no length when it is absent.
struct Xml_Table_Field {
    static constexpr std::uint32_t Absent = 0xFFFFFFFF;
    std::uint32_t offset = 0;
    std::uint32_t length = Absent;
};

// One row: the fields of the requested attributes, in the requested order.
class Xml_Table_Row {
public:
    Xml_Table_Row(const Xml_Table_Field* fields, std::size_t width, const char* text)
        : fields_(fields), width_(width), text_(text) {}

    std::size_t size() const { return width_; }
    // The value of field k (a view into the table's text); no value when the attribute is absent.
    std::optional<std::string_view> operator[](std::size_t k) const {
        const Xml_Table_Field& field = fields_[k];
        if (field.length == Xml_Table_Field::Absent)
            return std::nullopt;
        return std::string_view(text_ + field.offset, field.length);
    }

private:
    const Xml_Table_Field* fields_;
    std::size_t width_;
    const char* text_;
};

struct Xml_Table_List {
    bool present = false;                // the list element exists
    std::size_t width = 0;               // fields per row: the number of attributes requested
    std::size_t row_count = 0;           // rows read: at most max_rows
    std::size_t dropped_rows = 0;        // rows beyond max_rows that were not read
    std::vector<Xml_Table_Field> fields; // the rows' fields in one block, row after row (8 bytes each:
                                         // a maximal table is read without a megabyte of fields)
    const char* text = nullptr;          // the text the fields lie in (the table's)

    Xml_Table_Row Row(std::size_t row) const { return {fields.data() + row * width, width, text}; }
};

struct Xml_Table_Spec {
    std::string list_name;               // e.g. "S7_Protocol_Read"
    std::vector<std::string> attributes; // the fields to read, in this order
};

struct Xml_Table {
    Xml_Load_Result load;              // Missing: every list empty; Malformed: message set, lists empty
    std::vector<Xml_Table_List> lists; // one per requested list, in the requested order
    // The text the rows view: the file's own bytes, parsed in place (a UTF-8 file), else the values
    // copied out of the parsed document. Held apart so that moving the table keeps the views valid.
    std::unique_ptr<std::string> text;
};

// Reads the lists of a table file through pugixml, parsing the file's bytes in place (Load_Xml_File's
// rules, so a file that is not well-formed is Malformed). max_rows bounds each list; further rows are
// counted, not read. Memory: the file's bytes, the parsed document while reading, and 8 bytes per
// requested field of the rows read.
Xml_Table Read_Xml_Table(const std::filesystem::path& path, const std::vector<Xml_Table_Spec>& specs,
                         std::size_t max_rows);

// Writes a table file as pugixml's raw UTF-8 output of the document (Xml_To_Text), built element by
// element. Attribute values are escaped as pugixml escapes them ("&amp;", "&lt;", "&quot;", control
// characters as "&#NN;", ">" and "'" as they are) and end at a NUL character.
//
//     Xml_Table_Writer writer("Root");
//     writer.Begin_List("List");
//     writer.Begin_Row();
//     writer.Attribute("name", value);
//     writer.End_Row();
//     writer.End_List();
//     std::string text = writer.Finish("SW_VERSION = 1.003");
class Xml_Table_Writer {
public:
    // expected_bytes: about the size of the text, reserved at once.
    explicit Xml_Table_Writer(std::string_view root_name, std::size_t expected_bytes = 0);

    // A list element under the root; an empty list is written as <Name/> (an empty root as <Root/>).
    void Begin_List(std::string_view name);
    void End_List();
    // A row element "row" in the current list, and its attributes in the order given.
    void Begin_Row();
    void Attribute(std::string_view name, std::string_view value);
    void End_Row();

    // Appends the comment node after the root and gives the whole text.
    std::string Finish(std::string_view comment);

private:
    pugi::xml_document doc_;
    pugi::xml_node root_;
    pugi::xml_node list_;
    pugi::xml_node row_;
    std::string name_; // the attribute name, NUL-terminated for the document
    std::size_t expected_bytes_;
};

} // namespace tessaro
