// The shared reader of the table files (S7_Protocol.xml, BACnet_Slave.xml): a root holding named
// list elements, each list holding one child per row whose fields are attributes.
//
// Reading rule, common to every reader of these files: the root is the first top-level node whatever
// its name; each list is the root's first child element of the exact list name; the rows are all
// child nodes of the list element in document order, whatever their name (row n + 1 is child n);
// each field is the attribute of that exact name. Whether a missing attribute means empty text, a
// default or a fallback is the caller's rule, so fields come back as optional.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Xml_File.h"

namespace tessaro {

// One row: the values of the requested attributes, in the requested order; no value = attribute absent.
using Xml_Table_Row = std::vector<std::optional<std::string>>;

struct Xml_Table_List {
    bool present = false;            // the list element exists
    std::vector<Xml_Table_Row> rows; // at most max_rows rows
    std::size_t dropped_rows = 0;    // rows beyond max_rows that were not read
};

struct Xml_Table_Spec {
    std::string list_name;                // e.g. "S7_Protocol_Read"
    std::vector<std::string> attributes;  // the fields to read, in this order
};

struct Xml_Table {
    Xml_Load_Result load;               // Missing: every list empty; Malformed: message set, lists empty
    std::vector<Xml_Table_List> lists;  // one per requested list, in the requested order
};

// Reads the lists of a table file. max_rows bounds each list; further rows are counted, not read.
Xml_Table Read_Xml_Table(const std::filesystem::path& path, const std::vector<Xml_Table_Spec>& specs,
                         std::size_t max_rows);

} // namespace tessaro
