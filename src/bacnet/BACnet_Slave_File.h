// BACnet_Slave.xml, the file of the object table, and the long-names option that bounds the table.
//
// Layout: root BACnet_to_Modbus holding BACnet_in_Read then BACnet_in_Write (both always), one row
// element per object with the seven attributes Data_Type, Eng_Unit, Position, Bit, Length, Swap,
// Mnemonic in this order, then the comment "SW_VERSION = 1.003" after the root; no declaration,
// no indentation, UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "bacnet/BACnet_Object.h"
#include "toolkit/Status.h"
#include "toolkit/Table_Rows_Limit.h"

namespace tessaro {

struct BACnet_Load_Result {
    TBACnet_Object_Table table;    // empty lists when the file is missing or not well-formed
    std::size_t dropped_read = 0;  // rows of BACnet_in_Read beyond max_rows, not loaded
    std::size_t dropped_write = 0; // rows of BACnet_in_Write beyond max_rows, not loaded
    Status status;                 // error (the parser's message) when the file is not well-formed XML
};

// Reads <folder>/BACnet_Slave.xml: the root is the first node whatever its name, each list the root's
// child element of its exact name, its rows all child nodes in document order whatever their name,
// and each field the attribute of its name (missing = empty text). Nothing is checked or converted.
// A missing file gives empty lists and no error. At most max_rows rows per list are loaded.
BACnet_Load_Result Load_BACnet_Objects(const std::filesystem::path& folder,
                                       std::size_t max_rows = std::numeric_limits<std::size_t>::max());

// A warning for the user when a load bounded to max_rows rows per list left rows out (a save would
// lose them); empty when none were left out.
Text_Message BACnet_Dropped_Rows_Message(const BACnet_Load_Result& load, std::size_t max_rows);

// Why the image build refuses a table whose lists hold read_rows and write_rows rows (every row of the
// file, loaded or not): a list beyond Max_Table_File_Rows, or both together beyond it, since the image
// numbers the rows of both lists in 16 bits. No value when the build takes it. The EDE export refuses
// the same tables with the same words.
std::optional<Table_Rows_Refusal> BACnet_Rows_Over_Limit(std::size_t read_rows, std::size_t write_rows);

// Rewrites <folder>/BACnet_Slave.xml whole. Each list is written from its first row down to the row
// before the first whose Data_Type is empty after trimming; the texts are written as they stand.
Status Save_BACnet_Objects(const std::filesystem::path& folder, const TBACnet_Object_Table& table);

// The long-names option: on when BACnet_Desc_Chars_Limit of <folder>/ParGen.xml is exactly "1";
// off otherwise, also when the file or the element is missing or the file cannot be read.
bool Long_Names_Option(const std::filesystem::path& folder);

} // namespace tessaro
