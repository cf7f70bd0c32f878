// Column layout of the two tables of the BACnet access editor (ACG_BACnet_in_Read and
// ACG_BACnet_in_Write): the same eight columns in both, Swap hidden.
#pragma once

#include <array>

#include "bacnet/BACnet_Object.h"
#include "bacnet/BACnet_Text_Ids.h"

namespace tessaro {

namespace BACnet_Column {
inline constexpr int N = 0;         // row number, fixed column, not stored
inline constexpr int Data_Type = 1; // drop-down of the list's type names
inline constexpr int Eng_Unit = 2;  // free text; double-click opens the unit picker
inline constexpr int Position = 3;  // drop-down "0" .. area size - 1
inline constexpr int Bit = 4;       // drop-down "0" .. "7"
inline constexpr int Length = 5;    // free text
inline constexpr int Swap = 6;      // check box "Y"/"N", hidden
inline constexpr int Mnemonic = 7;  // free text
inline constexpr int Count = 8;     // including the row-number column and the hidden column
} // namespace BACnet_Column

// Initial column widths in pixels, by column.
inline constexpr std::array<int, BACnet_Column::Count> BACnet_Column_Widths = {40, 150, 100, 64,
                                                                               64, 64,  40,  250};

inline constexpr int BACnet_Row_Height = 22;

// Bit numbers offered by the Start Bit column.
inline constexpr int BACnet_Bit_Count = 8;

// Text id of the header of a column (row 0) in the table of a list.
inline constexpr int BACnet_Header_Text(BACnet_List list, int column) {
    return (list == BACnet_List::Read ? BACnet_Text::Read_Headers_First : BACnet_Text::Write_Headers_First) +
           column;
}

} // namespace tessaro
