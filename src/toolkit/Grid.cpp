#include "toolkit/Grid.h"

namespace tessaro {

Grid::Grid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows),
      hidden_(static_cast<std::size_t>(columns), false), check_box_(static_cast<std::size_t>(columns), false) {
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

} // namespace tessaro
