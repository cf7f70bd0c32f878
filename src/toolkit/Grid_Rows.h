// Row operations shared by the table editors: delete, insert, copy and paste of a grid row through the
// one program-wide copy buffer, and the Enter-key walk through the cells.
//
// The helpers work on data cells only (columns 1 to Column_Count() - 1, hidden ones included, rows 1
// to Row_Count() - 1): the header row and the row-number column are never changed, and no row is
// ever added or removed. A row outside 1 .. Row_Count() - 1 is ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/Message_Box.h"
#include "text/Text_Table.h"
#include "toolkit/Grid.h"

namespace tessaro {

// The data cells of the last copied row, column 1 first. Created empty at start, replaced by every
// copy and never cleared otherwise; shared by every grid of the program.
using Row_Copy_Buffer = std::vector<std::string>;

// Removes the row: the rows below move up one and the last row becomes blank. Deleting the last row
// only blanks it. Asks nothing (the editors ask their own confirmation first).
void Delete_Grid_Row(Grid& grid, int row);

// Inserts a blank row at row: that row and the rows below move down one and the content of the last
// row is lost, without a question. With mark set, column 1 of the new row is "Y" (a new S7comm rule
// starts enabled).
void Insert_Grid_Row(Grid& grid, int row, bool mark);

// Replaces the buffer with the row's data cells (Column_Count() - 1 entries). The caller then sets its
// copied flag for this grid and clears it for its other grid.
void Copy_Grid_Row(const Grid& grid, int row, Row_Copy_Buffer& buffer);

// Replaces the row's data cells from the buffer, after these checks in order:
//   copied clear                                   -> error text 1102, nothing changes;
//   Column_Count() != buffer size + 1               -> error text 1101, nothing changes;
//   row in use (a non-empty trimmed data cell outside the check-box columns)
//                                                  -> confirmation text 1100, Yes/No; No changes nothing.
// Returns true when the row was pasted. The buffer is left as it is, so it can be pasted again.
bool Paste_Grid_Row(Grid& grid, int row, bool copied, const Row_Copy_Buffer& buffer,
                    Message_Box_Service& message_box, const Text_Table& texts);

// Where the current cell goes when a key is pressed in a grid, and whether the key is swallowed.
struct Enter_Key_Move {
    int column = 0;
    int row = 0;
    bool swallow_key = false;
};

// The Enter-key walk in display columns (hidden columns not counted): with the jump setting on and
// the key Enter, a current cell inside the data area moves one column right, or from the last
// visible column to column 1 of the next row, from the last row back to row 1; the key is swallowed
// (also when the current cell is in the header row or row-number column and so does not move).
// Otherwise the cell stays and the key goes on to the grid.
Enter_Key_Move Enter_Key_Jump(int visible_column_count, int row_count, int current_column, int current_row,
                              bool jump_enabled, bool key_is_enter);

// The same walk on a grid whose current_column is a real column index: hidden columns are skipped.
// Moves grid.current_column / current_row and returns whether the key is swallowed.
bool Enter_Key_Jump(Grid& grid, bool jump_enabled, bool key_is_enter);

} // namespace tessaro
