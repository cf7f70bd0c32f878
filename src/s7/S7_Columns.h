// Column layout of the S7comm access editor's two grids. Column 0 holds the row number, row 0 the
// headers; each grid has one header row and S7_Max_Rules data rows. The Write grid carries OnChange
// and OnCMD after PollTime, so its later columns are two further right than the Read grid's.
#pragma once

#include <string>
#include <vector>

#include "s7/S7_Rule.h"

namespace tessaro {

namespace S7_Read_Column {
inline constexpr int Number = 0;
inline constexpr int Enable = 1;
inline constexpr int PLC_Address = 2;
inline constexpr int PLC_Port = 3;
inline constexpr int PLC_Type = 4;
inline constexpr int Rack = 5;
inline constexpr int Slot = 6;
inline constexpr int Data_Type = 7;
inline constexpr int Data_Identifier = 8;
inline constexpr int DB_Number = 9;
inline constexpr int PLC_Area = 10;
inline constexpr int PLC_Add = 11;
inline constexpr int PLC_Bit = 12;
inline constexpr int PollTime = 13;
inline constexpr int Position = 14;
inline constexpr int Bit = 15;
inline constexpr int Swap = 16;
inline constexpr int SwapWord = 17;
inline constexpr int Mnemonic = 18;
inline constexpr int Count = 19; // including the row-number column
} // namespace S7_Read_Column

namespace S7_Write_Column {
inline constexpr int Number = 0;
inline constexpr int Enable = 1;
inline constexpr int PLC_Address = 2;
inline constexpr int PLC_Port = 3;
inline constexpr int PLC_Type = 4;
inline constexpr int Rack = 5;
inline constexpr int Slot = 6;
inline constexpr int Data_Type = 7;
inline constexpr int Data_Identifier = 8;
inline constexpr int DB_Number = 9;
inline constexpr int PLC_Area = 10;
inline constexpr int PLC_Add = 11;
inline constexpr int PLC_Bit = 12;
inline constexpr int PollTime = 13;
inline constexpr int OnChange = 14;
inline constexpr int OnCMD = 15;
inline constexpr int Position = 16;
inline constexpr int Bit = 17;
inline constexpr int Swap = 18;
inline constexpr int SwapWord = 19;
inline constexpr int Mnemonic = 20;
inline constexpr int Count = 21; // including the row-number column
} // namespace S7_Write_Column

// Rows of either grid: the header row and one row per possible rule.
inline constexpr int S7_Grid_Rows = S7_Max_Rules + 1;

// Number of columns of the list's grid, including the row-number column.
int S7_Column_Count(S7_List list);

// The grid column of a field, or -1 when the list has no such field (OnChange, OnCMD in Read).
int S7_Column(S7_List list, S7_Field field);

// The field shown in a data column (1 to S7_Column_Count - 1).
S7_Field S7_Column_Field(S7_List list, int column);

// How a cell of the column is edited.
enum class S7_Cell_Editor {
    Row_Number, // column 0: fixed, not editable, not stored
    Check_Box,  // "Y" / "N"
    Free_Text,  // any text
    Drop_Down,  // one of S7_Column_Items only
};
S7_Cell_Editor S7_Column_Editor(S7_List list, int column);

// The items of a drop-down column (Position: "0" to "1499"); empty for every other column.
std::vector<std::string> S7_Column_Items(S7_List list, int column);

} // namespace tessaro
