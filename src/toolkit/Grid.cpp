/*
 * Builds and compares the editors' fixed-size text grids. The cells are stored row by row in one
 * vector, with hidden and check-box flags kept per column. Clearing and comparing touch only data
 * cells, those from row 1 and column 1 on.
 */
#include "toolkit/Grid.h"

namespace tessaro {

Grid::Grid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows),
      hidden_(static_cast<std::size_t>(columns), false),
      check_box_(static_cast<std::size_t>(columns), false) {
    // Starting at row 1 leaves the header row's number cell empty, so row 1 shows "1".
    for (int row = 1; row < rows_; ++row)
        Cell(0, row) = std::to_string(row);
}

int Grid::Visible_Column_Count() const {
    int visible = 0;
    for (int column = 0; column < columns_; ++column)
        if (!Is_Hidden(column))
            ++visible;
    return visible;
}

void Grid::Clear_Data() {
    for (int row = 1; row < rows_; ++row)
        for (int column = 1; column < columns_; ++column)
            Cell(column, row).clear();
}

bool Grid::Same_Data(const Grid& other) const {
    if (columns_ != other.columns_ || rows_ != other.rows_)
        return false;
    for (int row = 1; row < rows_; ++row)
        for (int column = 1; column < columns_; ++column)
            if (Cell(column, row) != other.Cell(column, row))
                return false;
    return true;
}

} // namespace tessaro
