// What the report window and step 6 look at: the report of a configuration together with the
// configuration and its exchange map, made from the project files on disk or with one table file's
// lists replaced by an editor's tables as they stand (not saved). In the latter case the rows of the
// findings and of the map are the editor's own row numbers, blank rows between filled ones counted, so
// that a finding leads to the row the user sees.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "report/Configuration_Report.h"
#include "s7/S7_Rule.h"
#include "text/Text_Table.h"
#include "toolkit/Grid.h"

namespace tessaro {

// Where a finding or a rule or object of the map lies: the project file, the list within it as the
// report names lists, the 1-based data row (0: none) and the attribute of the column ("" when none).
struct Table_Location {
    std::string file;
    std::string list;
    int row = 0;
    std::string column;

    bool operator==(const Table_Location&) const = default;
};

// The entries of one list of an editor's table with the row each stands in (ascending).
template <typename Item> struct Numbered_Items {
    std::vector<Item> items;
    std::vector<int> rows;
};
using Numbered_Rules = Numbered_Items<TS7_Rule>;
using Numbered_Objects = Numbered_Items<TBACnet_Object>;

// The rules of a table as OK would save them (every row that is not empty), with their row numbers.
Numbered_Rules Numbered_S7_Rules(const Grid& grid, S7_List list);
// The objects of a table as OK would save them, with their row numbers.
Numbered_Objects Numbered_BACnet_Objects(const Grid& grid);

struct Configuration_Review {
    Loaded_Configuration config;
    Configuration_Report report;
    Exchange_Map map;
    // The row of each entry of a list when an editor's table stands in for the file (by S7_List and
    // BACnet_List); empty: entry n is row n + 1, as in the file.
    std::array<std::vector<int>, 2> s7_rows;
    std::array<std::vector<int>, 2> bacnet_rows;
};

// The configuration in folder, its report (in the table's language) and its map.
Configuration_Review Review_Configuration(const std::filesystem::path& folder, const Text_Table& texts);
// The same with S7_Protocol.xml's lists replaced by the editor's tables.
Configuration_Review Review_With_S7_Tables(const std::filesystem::path& folder, const Text_Table& texts,
                                           Numbered_Rules read, Numbered_Rules write);
// The same with BACnet_Slave.xml's lists replaced by the editor's tables.
Configuration_Review Review_With_BACnet_Tables(const std::filesystem::path& folder, const Text_Table& texts,
                                               Numbered_Objects read, Numbered_Objects write);

// The names the report gives the lists: "S7comm_Read", "S7comm_Write", "BACnet_in_Read", "BACnet_in_Write".
const char* Rule_List_Name(S7_List list);
const char* Object_List_Name(BACnet_List list);

// The rule or object a map entry names (its row as the review numbers it), or null when there is none.
const TS7_Rule* Rule_Of(const Configuration_Review& review, const Rule_Ref& rule);
const TBACnet_Object* Object_Of(const Configuration_Review& review, const Object_Ref& object);

Table_Location Location_Of(const Finding& finding);
Table_Location Location_Of(const Rule_Ref& rule);
Table_Location Location_Of(const Object_Ref& object);

// The name of a severity in the table's language.
std::string Severity_Name(Finding_Severity severity, const Text_Table& texts);
// One finding on one line: "Error: S7_Protocol.xml, S7comm_Read, row 3, Position: <message>" (the
// parts a finding has not left out).
std::string Finding_Line(const Finding& finding, const Text_Table& texts);

// What step 6 does with a report: update (nothing found but notes), ask (warnings) or stop (errors).
enum class Report_Verdict { Go, Ask, Stop };
Report_Verdict Update_Verdict(const Configuration_Report& report);

// Findings listed in a message box: at most this many lines, then how many more there are.
inline constexpr std::size_t Message_Finding_Lines = 12;

// The error box of step 6: the errors, one a line, and where to see them all.
std::string Update_Stopped_Message(const Configuration_Report& report, const Text_Table& texts);
// The question of step 6: the warnings, one a line, then "Update anyway?".
std::string Update_Anyway_Message(const Configuration_Report& report, const Text_Table& texts);

} // namespace tessaro
