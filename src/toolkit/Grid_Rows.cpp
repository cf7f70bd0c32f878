#include "toolkit/Grid_Rows.h"

#include <utility>

#include "toolkit/Legacy_String.h"
#include "toolkit/Toolkit_Texts.h"

namespace tessaro {

namespace {

bool Is_Data_Row(const Grid& grid, int row) {
    return row >= 1 && row < grid.Row_Count();
}

// Exchanges the data cells of two rows. Swapping moves the strings' buffers instead of copying their
// texts, so shifting every row of a 2000-row grid stays cheap.
void Swap_Data_Cells(Grid& grid, int row_a, int row_b) {
    for (int column = 1; column < grid.Column_Count(); ++column)
        std::swap(grid.Cell(column, row_a), grid.Cell(column, row_b));
}

void Blank_Data_Cells(Grid& grid, int row) {
    for (int column = 1; column < grid.Column_Count(); ++column)
        grid.Cell(column, row).clear();
}

// A row is in use when a cell outside the check-box columns holds more than blanks; the check boxes
// always hold "Y" or "N" and so say nothing about use.
bool Row_In_Use(const Grid& grid, int row) {
    for (int column = 1; column < grid.Column_Count(); ++column)
        if (!grid.Is_Check_Box(column) && !Trim(grid.Cell(column, row)).empty())
            return true;
    return false;
}

} // namespace

void Delete_Grid_Row(Grid& grid, int row) {
    if (!Is_Data_Row(grid, row))
        return;
    // Bubble the deleted row down to the last row, each row below moving up one on the way.
    for (int i = row; i < grid.Row_Count() - 1; ++i)
        Swap_Data_Cells(grid, i, i + 1);
    Blank_Data_Cells(grid, grid.Row_Count() - 1);
}

void Insert_Grid_Row(Grid& grid, int row, bool mark) {
    if (!Is_Data_Row(grid, row))
        return;
    // Bubble the last row up to the insert position, each row from there moving down one on the way;
    // the last row's content then sits at the insert position and is blanked (it is lost).
    for (int i = grid.Row_Count() - 2; i >= row; --i)
        Swap_Data_Cells(grid, i, i + 1);
    Blank_Data_Cells(grid, row);
    if (mark && grid.Column_Count() > 1)
        grid.Set_Cell(1, row, "Y");
}

void Copy_Grid_Row(const Grid& grid, int row, Row_Copy_Buffer& buffer) {
    if (!Is_Data_Row(grid, row))
        return;
    buffer.clear();
    for (int column = 1; column < grid.Column_Count(); ++column)
        buffer.push_back(grid.Cell(column, row));
}

bool Paste_Grid_Row(Grid& grid, int row, bool copied, const Row_Copy_Buffer& buffer,
                    Message_Box_Service& message_box, const Text_Table& texts) {
    if (!Is_Data_Row(grid, row))
        return false;
    if (!copied) {
        message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                texts.Get_Text(Text_Copy_Row_First));
        return false;
    }
    if (static_cast<std::size_t>(grid.Column_Count()) != buffer.size() + 1) {
        message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                texts.Get_Text(Text_Copy_Values_Invalid));
        return false;
    }
    if (Row_In_Use(grid, row) &&
        message_box.Message_Box(Message_Kind::Confirmation, Message_Buttons::Yes_No,
                                texts.Get_Text(Text_Row_Already_Used)) != Message_Answer::Yes)
        return false;
    for (int column = 1; column < grid.Column_Count(); ++column)
        grid.Cell(column, row) = buffer[static_cast<std::size_t>(column - 1)];
    return true;
}

Enter_Key_Move Enter_Key_Jump(int visible_column_count, int row_count, int current_column, int current_row,
                              bool jump_enabled, bool key_is_enter) {
    Enter_Key_Move move{current_column, current_row, false};
    if (!jump_enabled || !key_is_enter)
        return move;
    move.swallow_key = true;
    // A grid without a visible data cell has nowhere to go.
    if (current_column <= 0 || current_row <= 0 || visible_column_count < 2 || row_count < 2)
        return move;
    if (current_column < visible_column_count - 1) {
        move.column = current_column + 1;
    } else {
        move.column = 1;
        move.row = current_row < row_count - 1 ? current_row + 1 : 1;
    }
    return move;
}

bool Enter_Key_Jump(Grid& grid, bool jump_enabled, bool key_is_enter) {
    // Real column -> display column: the number of visible columns before it.
    int display_column = 0;
    for (int column = 0; column < grid.current_column && column < grid.Column_Count(); ++column)
        if (!grid.Is_Hidden(column))
            ++display_column;
    const Enter_Key_Move move = Enter_Key_Jump(grid.Visible_Column_Count(), grid.Row_Count(), display_column,
                                               grid.current_row, jump_enabled, key_is_enter);
    if (move.column != display_column) {
        // Display column -> real column: the move.column-th visible column, counted from 0.
        int seen = -1;
        for (int column = 0; column < grid.Column_Count(); ++column) {
            if (!grid.Is_Hidden(column) && ++seen == move.column) {
                grid.current_column = column;
                break;
            }
        }
    }
    grid.current_row = move.row;
    return move.swallow_key;
}

} // namespace tessaro
