// One edit of a grid as the cells it changed, so it can be undone and done again: what an editor's
// undo history holds for every cell edit, row operation, paste, clearing and fill.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Grid.h"

namespace tessaro {

struct Cell_Change {
    int column;
    int row;
    std::string before;
    std::string after;
};

// The data rows first_row..last_row of a grid as they stand (columns 1..), to compare after an edit.
struct Grid_Rows_Copy {
    int first_row = 0;
    std::vector<std::string> cells; // row by row, columns 1 .. Column_Count() - 1
};
Grid_Rows_Copy Copy_Grid_Rows(const Grid& grid, int first_row, int last_row);

// The cells of those rows that differ between the copy and the grid now.
std::vector<Cell_Change> Changes_Since(const Grid_Rows_Copy& copy, const Grid& grid);

// Puts the "before" (undo) or the "after" (redo) texts of the changes back into the grid; returns the
// first and last row touched (0, -1 for none).
std::pair<int, int> Apply_Changes(Grid& grid, const std::vector<Cell_Change>& changes, bool undo);

} // namespace tessaro
