// "Fill down" in the S7comm editor, and the size of each S7 data type.
#pragma once

#include <optional>
#include <string_view>

#include "s7/S7_Rule.h"
#include "toolkit/Grid.h"

namespace tessaro {

// The bytes a value of the data type takes: Byte and Char 1, Word and Int 2, DWord, DInt and Real 4;
// 0 for Bit (one bit); no value for any other text.
std::optional<int> S7_Data_Type_Bytes(std::string_view data_type);

// Copies data row first_row into rows first_row + 1 .. last_row, each k rows below it stepped on by k
// values: PLC_Add and Position by the data type's size (a Bit rule steps PLC_Bit and Bit through 0..7
// and then the byte), and a number at the end of the Mnemonic by k. A field that cannot be stepped
// (not a number, an unknown data type) is copied as it stands.
void S7_Fill_Down(Grid& grid, S7_List list, int first_row, int last_row);

} // namespace tessaro
