// The BACnet object lists as the editor's tables hold them, and the editor's rules that work on
// the tables: the Length filled on a type choice and the check run by OK before saving.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Object.h"
#include "bacnet/BACnet_Slave_File.h"
#include "toolkit/Grid.h"
#include "toolkit/Status.h"

namespace tessaro {

class Text_Table;

// An empty table for one list: header row, 2000 data rows (1000 with the long-names option), the
// row-number column and the fields of BACnet_Fields.h, hidden and check-box columns as it says.
Grid Make_BACnet_Grid(bool long_names);

// The items of a field's drop-down in the table of a list (types of the list, the positions of its
// exchange area, or the bits "0" to "7"); empty for a column that is not a drop-down.
std::vector<std::string> BACnet_Column_Items(BACnet_List list, BACnet_Field field);

// What the Eng. Unit column shows for a cell: the number and its unit ("62 degrees-Celsius") when the
// cell holds a unit number of the catalogue, the text as it stands otherwise. The cell keeps the number.
std::string Eng_Unit_Shown(std::string_view cell);

// The hint for a Mnemonic the EDE file and the device cut (longer than 16 characters, 32 with the
// long-names option): texts 2561 and 2562 with the limit and what is kept. No value for a name that
// is kept whole.
std::optional<std::string> Mnemonic_Cut_Hint(std::string_view mnemonic, bool long_names,
                                             const Text_Table& texts);

// Writes the column headers of a list's table into row 0 from the text table.
void Set_BACnet_Headers(Grid& grid, BACnet_List list, const Text_Table& texts);

// Empties the data rows, then puts object n into data row n + 1 (columns 1 to 7). Objects beyond the
// table's rows are not shown (the loader already bounds the lists and reports what it dropped).
void Objects_To_Grid(const std::vector<TBACnet_Object>& objects, Grid& grid);

// True when every field of the data row is empty after trimming: a row left blank, which OK leaves out.
bool BACnet_Row_Is_Empty(const Grid& grid, int row);

// The list as it is saved: every data row that is not empty, row 1 first, columns 1 to 7, texts as
// they stand (blank rows between filled ones lose nothing below them).
std::vector<TBACnet_Object> Grid_To_Objects(const Grid& grid);

// A type was chosen in the Data_Type cell of a row (either table): sets the row's Length to the
// type's Length fill, replacing what was there; a type without one leaves Length as it is.
void Fill_Length_On_Type_Choice(Grid& grid, int row);

// The first failure the check finds: the message's text id, the row in its table (0 for the
// table-wide object limit, whose message carries no row) and the text that follows the message.
struct BACnet_Check_Error {
    int text_id = 0;
    int row = 0;
    std::string suffix;

    bool operator==(const BACnet_Check_Error&) const = default;
};

// The editor's check before saving: the Read table, then the Write table, each over every row that
// is not empty (a row with data but no Data_Type is refused), then the number of objects against the
// limit (1000 with the long-names option, 2000 otherwise). No value when everything passes.
std::optional<BACnet_Check_Error> Check_BACnet_Grids(const Grid& read, const Grid& write, bool long_names);

// One refusal of the check with the table and the field (the cell) it concerns; neither for the
// object limit, which concerns the whole table.
struct BACnet_Check_Finding {
    std::optional<BACnet_List> list;
    std::optional<BACnet_Field> field;
    BACnet_Check_Error error;
};

// Every refusal of the check instead of the first: each row of both tables on its own, every failing
// field of a row in the order Check_BACnet_Grids tests them, then the object limit. The first entry is
// what Check_BACnet_Grids returns.
std::vector<BACnet_Check_Finding> Check_BACnet_Grids_All(const Grid& read, const Grid& write,
                                                         bool long_names);

// The text of the error box: "Error row ", the row and the message, then the suffix; for the object
// limit the message and the limit only.
std::string BACnet_Check_Message(const BACnet_Check_Error& error, const Text_Table& texts);

// The editor's two tables as a showing fills them from a configuration's saved files, and what the
// loading found.
struct BACnet_Editor_Tables {
    bool long_names = false; // the long-names option of ParGen.xml (Long_Names_Option)
    Grid read;
    Grid write;
    BACnet_Load_Result load; // the lists as loaded, rows left out, a file that is not well-formed
};

// Reads the long-names option, makes both tables in its size and loads <folder>/BACnet_Slave.xml into
// them (at most as many rows per list as a table offers), as a showing of the editor does.
BACnet_Editor_Tables Load_BACnet_Editor_Tables(const std::filesystem::path& folder);

// The editor's save check on the saved files: the tables loaded as above, then Check_BACnet_Grids.
// Ok when it passes; otherwise the first message the editor would show: the parser's error for a file
// that is not well-formed XML, the warning about rows beyond the tables (a save would lose them), or
// BACnet_Check_Message of the check's refusal.
Status Check_Saved_BACnet_Objects(const std::filesystem::path& folder, const Text_Table& texts);

} // namespace tessaro
