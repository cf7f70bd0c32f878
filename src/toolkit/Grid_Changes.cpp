/*
 * Records an edit as a list of cell changes. The caller copies the affected rows before the edit
 * and diffs the copy against the grid afterwards. Apply_Changes then writes the before texts for
 * undo or the after texts for redo. Changes_Since rebuilds coordinates from the grid's current
 * column count, so the grid must have the same columns as when copied.
 */
#include "toolkit/Grid_Changes.h"

#include <algorithm>

namespace tessaro {

Grid_Rows_Copy Copy_Grid_Rows(const Grid& grid, int first_row, int last_row) {
    Grid_Rows_Copy copy;
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid.Row_Count() - 1);
    copy.first_row = first_row;
    for (int row = first_row; row <= last_row; ++row)
        for (int column = 1; column < grid.Column_Count(); ++column)
            copy.cells.push_back(grid.Cell(column, row));
    return copy;
}

std::vector<Cell_Change> Changes_Since(const Grid_Rows_Copy& copy, const Grid& grid) {
    std::vector<Cell_Change> changes;
    const int columns = grid.Column_Count() - 1;
    if (columns <= 0)
        return changes;
    for (std::size_t i = 0; i < copy.cells.size(); ++i) {
        // Maps the flat index back to a cell. With 4 data columns, i = 9 is row first_row + 2 and
        // column 2.
        const int row = copy.first_row + static_cast<int>(i) / columns;
        const int column = 1 + static_cast<int>(i) % columns;
        if (grid.Cell(column, row) != copy.cells[i])
            changes.push_back({column, row, copy.cells[i], grid.Cell(column, row)});
    }
    return changes;
}

std::pair<int, int> Apply_Changes(Grid& grid, const std::vector<Cell_Change>& changes, bool undo) {
    int first = 0, last = -1;
    for (const Cell_Change& change : changes) {
        grid.Set_Cell(change.column, change.row, undo ? change.before : change.after);
        // first can use 0 as "nothing yet" because the rows Copy_Grid_Rows records are always 1 or
        // more.
        first = first == 0 ? change.row : std::min(first, change.row);
        last = std::max(last, change.row);
    }
    return {first, last};
}

} // namespace tessaro
