// The editors' tables as point lists: one spreadsheet row per table row, a first column List ("Read"
// or "Write"), then one column per attribute of the table file, in file order, headed by the
// attribute names. An import finds its columns by header, fills what a list leaves out with the
// editor's defaults for a new row, and checks the whole table with the editor's own rules, reporting
// every problem at once; a table with any problem left is never saved.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "points/Sheet.h"
#include "s7/S7_Rule.h"
#include "toolkit/Status.h"

namespace tessaro {

class Text_Table;

// The two tables a point list can fill.
enum class Point_Table { S7, BACnet };

// The header of the first column, and its values.
inline constexpr const char* Point_List_Column = "List";
inline constexpr const char* Point_List_Read = "Read";
inline constexpr const char* Point_List_Write = "Write";

// One problem (or, among the notes, one remark) of an import.
struct Import_Problem {
    // Where it lies: a row of the point list, or a row the table held already (an append).
    enum class Origin { Point_List, Table };
    Origin origin = Origin::Point_List;
    std::size_t row = 0; // point list: the file's row (1 the header row), 0 the file as a whole;
                         // table: the row of its list, 1 first
    bool write = false;  // table: the Write list
    std::string column;  // the column as the file heads it (the attribute when it has none); may be empty
    std::string message;

    bool operator==(const Import_Problem&) const = default;
};

// What an import found. problems empty: the table is ready to be saved (or shown).
struct Point_List_Report {
    std::vector<Import_Problem> problems; // nothing is saved while any is left
    std::vector<Import_Problem> notes;    // columns no field answers to, ignored
    std::size_t read_rows = 0;            // rows the point list gives each list
    std::size_t write_rows = 0;
};

struct S7_Point_List_Import {
    Point_List_Report report;
    S7_Protocol_Lists lists; // the table as the editor's OK would save it (when there are no problems)
};

struct BACnet_Point_List_Import {
    Point_List_Report report;
    TBACnet_Object_Table table; // the table as the editor's OK would save it (when there are no problems)
};

// The point list of each table, both lists, Read rows first.
Sheet S7_Point_List(const S7_Protocol_Lists& lists);
Sheet BACnet_Point_List(const TBACnet_Object_Table& table);

// Reads the point list into the table: its rows after those of base (an empty base replaces the
// table), then the editor's check on every row. Headers are matched without regard to ASCII case,
// by attribute name or by the editor's column header in English or in the language of texts, which
// also gives the messages.
S7_Point_List_Import Import_S7_Point_List(const Sheet& sheet, const S7_Protocol_Lists& base,
                                          const Text_Table& texts);
// long_names: the configuration's long-names option, which bounds the table.
BACnet_Point_List_Import Import_BACnet_Point_List(const Sheet& sheet, const TBACnet_Object_Table& base,
                                                  bool long_names, const Text_Table& texts);

// A problem as one line: "FILE:ROW: COLUMN: message" for a row of the point list, "FILE: message" for
// the file as a whole, and "TABLE_FILE:LIST ROW: COLUMN: message" for a row the table held already.
std::string Import_Problem_Line(const std::string& file_name, Point_Table table,
                                const Import_Problem& problem);

// ---- whole operations on a configuration folder (the command line) ------------------------------

// Writes the table of the configuration in folder, as the editor shows it, to file (CSV or XLSX by
// its extension). rows: how many rows were written.
Status Export_Point_List(const std::filesystem::path& folder, Point_Table table,
                         const std::filesystem::path& file, std::size_t& rows);

struct Point_List_File_Import {
    Status status;            // the point list or the project file could not be read, or the save failed
    Point_List_Report report; // problems: nothing was saved
    bool saved = false;
};

// Imports file into the table of the configuration in folder (after its rows with append) and saves
// the table through the project file's own writer when the whole table passes the check.
Point_List_File_Import Import_Point_List(const std::filesystem::path& folder, Point_Table table,
                                         const std::filesystem::path& file, bool append,
                                         const Text_Table& texts);

} // namespace tessaro
