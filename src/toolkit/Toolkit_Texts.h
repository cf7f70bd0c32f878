// Text ids of the messages the table-editing helpers and the EDE export dialog show. Windows and
// helpers use these names, never the bare numbers.
#pragma once

namespace tessaro {

// "Row Already used. Do you want to overwrite the values?" (confirmation, Yes/No)
inline constexpr int Text_Row_Already_Used = 1100;
// "Error in the Copy values!!! ..." (the copied row has another number of columns than the grid)
inline constexpr int Text_Copy_Values_Invalid = 1101;
// "Error!!! Copy a valid row before Paste it" (nothing was copied from this grid)
inline constexpr int Text_Copy_Row_First = 1102;
// "File already exists! Do you want to overwrite the file?" (confirmation, Yes/No/Cancel)
inline constexpr int Text_File_Already_Exists = 1103;

} // namespace tessaro
