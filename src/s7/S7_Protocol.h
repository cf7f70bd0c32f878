// S7_Protocol.xml as the S7comm access editor reads and writes it.
//
// Reading (the editor's way): the lists are found by the shared table-file rule (first node as root,
// list element by exact name, every child node a row, fields by attribute name). Texts load as they
// stand; a missing Enable loads as "Y", a missing Rack or Slot as "0", any other missing attribute as
// the empty text. Each list loads at most S7_Max_Rules rows; further rows are counted, not loaded.
//
// Writing: root S7_Protocol with both list elements always, one row element per rule carrying its
// 18 (Read) or 20 (Write) attributes in file order, every value exactly as it stands; each list ends
// at its first rule whose PLC_Address is empty after trimming. The version comment follows the root.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "s7/S7_Rule.h"
#include "toolkit/Status.h"

namespace tessaro {

// The comment written after the root element.
inline constexpr const char* S7_Version_Comment = "SW_VERSION = 1.003";

struct S7_Protocol_Load {
    S7_Protocol_Lists lists;       // each list at most S7_Max_Rules rules
    std::size_t read_dropped = 0;  // rows of S7_Protocol_Read beyond S7_Max_Rules, not loaded
    std::size_t write_dropped = 0; // rows of S7_Protocol_Write beyond S7_Max_Rules, not loaded
    Status status;                 // error: the file is not well-formed XML (parser's message); lists empty

    std::size_t Dropped(S7_List list) const { return list == S7_List::Read ? read_dropped : write_dropped; }
};

// Loads the file the editor's way. A missing file gives two empty lists and no error.
S7_Protocol_Load Load_S7_Protocol(const std::filesystem::path& file);

// A warning for the user when rows were not loaded (a save would lose them); empty when none were.
Text_Message S7_Dropped_Rows_Message(const S7_Protocol_Load& load);

// The rules of a list that a save writes: from the first downwards, up to the first rule whose
// PLC_Address is empty after trimming.
std::size_t S7_Rules_To_Write(const std::vector<TS7_Rule>& rules);

// The whole document as Save_S7_Protocol writes it.
std::string S7_Protocol_Text(const S7_Protocol_Lists& lists);

// Rewrites the file whole (through a temporary file). Returns the error in plain words.
Status Save_S7_Protocol(const std::filesystem::path& file, const S7_Protocol_Lists& lists);

} // namespace tessaro
