// PLC tag import: the rows of a tag table exported by a PLC engineering tool (or a plain symbol list)
// become S7comm rules. Each row names a tag, its data type and its address; the address gives the
// rule's area or block and byte/bit, the data type its Data_Type, and the tag's place in the exchange
// area is allocated after the highest byte the list already uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "s7/S7_Rule.h"
#include "toolkit/Grid.h"

namespace tessaro {

// A PLC address read from a tag row, in the terms of an S7comm rule.
struct Tag_Address {
    std::string plc_area;        // an item of S7_PLC_Area_Items
    std::string data_identifier; // an item of S7_Data_Identifier_Items
    int db_number = 0;           // the data block, 0 outside data blocks
    int byte = 0;                // PLC_Add
    int bit = 0;                 // PLC_Bit (0 unless a bit address)
    int size = 0;                // bytes the address spans: 0 for a bit, else 1, 2 or 4

    bool operator==(const Tag_Address&) const = default;
};

// The address, or the text id of why it cannot be read (Unreadable_Address, Address_Out_Of_Range).
struct Tag_Address_Result {
    std::optional<Tag_Address> address;
    int error_text = 0;
};

// Reads "I0.0", "%IW4", "DB5.DBX2.3", "M 10.0", "DB5.DBD 12", the German E/A for I/Q, and the
// peripheral forms "PIW256" / "PEW256" / "PQB4" / "PAB4". Letter case, "%" and blanks are ignored.
Tag_Address_Result Parse_Tag_Address(std::string_view text);

// The S7comm Data_Type of a tag's data type (Bool -> "Bit", UInt -> "Word", ...), or the text id of
// why it has none (Unknown_Data_Type, Structured_Type, No_Data_Type).
struct Tag_Type_Result {
    std::string data_type;
    int error_text = 0;
};
Tag_Type_Result Map_Tag_Data_Type(std::string_view text);

// What the user gives once for every imported tag.
struct Tag_Import_Options {
    std::string plc_address;
    std::string plc_port = "102";
    std::string plc_type; // any letter case; Check_Tag_Import_Options makes it the item text
    std::string rack = "0";
    std::string slot = "1";
    S7_List list = S7_List::Read;
    std::string poll_time = "1000";
};

// Checks the options against the rules of the S7comm check and writes the PLC type as the editor's
// item. No value when they are usable; else the text id of the first bad one.
std::optional<int> Check_Tag_Import_Options(Tag_Import_Options& options);

// A row that was not read (row: 1-based row of the sheet, the header being row 1 in a tag table).
struct Tag_Problem {
    int row = 0;
    int text_id = 0;
    std::string detail; // the cell's text, shown after the message

    bool operator==(const Tag_Problem&) const = default;
};

// A tag that was read, with the rule made of it.
struct Imported_Tag {
    int row = 0;
    std::string name;
    std::string address;
    std::string type;
    TS7_Rule rule;
};

struct Tag_Import_Result {
    std::vector<Imported_Tag> tags;      // rows read, in sheet order, with Position and Bit allocated
    std::vector<Tag_Problem> unreadable; // rows not read
    std::optional<Tag_Problem> refusal;  // stops the whole import (missing columns, area overflow)
};

// The first byte after every byte the list's rules and the same direction's BACnet objects use (0
// when none is used). Values that are not numbers use no byte.
int First_Free_Byte(const std::vector<TS7_Rule>& rules, const std::vector<TBACnet_Object>& objects);

// Reads the tag rows (rows[0] may be the header; a headerless list of name, address, type is taken
// too) into rules of the options' list, allocating from first_free_byte: bit tags eight to a byte in
// row order, other tags at the next multiple of their size. A tag that would pass the area
// (NByte_IN / NByte_OUT) refuses the import.
Tag_Import_Result Read_PLC_Tags(const std::vector<std::vector<std::string>>& rows,
                                const Tag_Import_Options& options, int first_free_byte);

// Puts rules into the data rows after the last row of the grid that holds data. False, with the grid
// unchanged, when the grid has too few rows left.
bool Append_S7_Rules(Grid& grid, S7_List list, const std::vector<TS7_Rule>& rules);

} // namespace tessaro
