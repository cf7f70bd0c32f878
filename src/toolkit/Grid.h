// A fixed-size rectangle of text cells, as the table editors hold their tables: row 0 holds the
// column headers, column 0 the row numbers, every other cell a value. Columns may be hidden or show a
// check box ("Y"/"N"); to the rules here every cell is text. Coordinates are (column, row).
#pragma once

#include <string>
#include <vector>

namespace tessaro {

class Grid {
public:
    Grid() = default;
    // columns and rows include the row-number column and the header row. Column 0 is filled with
    // the row numbers 1, 2, ... (row 0 stays empty).
    Grid(int columns, int rows);

    int Column_Count() const { return columns_; } // including hidden columns
    int Row_Count() const { return rows_; }       // including the header row
    int Visible_Column_Count() const;             // including the row-number column

    const std::string& Cell(int column, int row) const {
        return cells_[static_cast<std::size_t>(row) * columns_ + column];
    }
    std::string& Cell(int column, int row) {
        return cells_[static_cast<std::size_t>(row) * columns_ + column];
    }
    void Set_Cell(int column, int row, std::string text) { Cell(column, row) = std::move(text); }

    bool Is_Hidden(int column) const { return hidden_[static_cast<std::size_t>(column)]; }
    void Set_Hidden(int column, bool hidden) { hidden_[static_cast<std::size_t>(column)] = hidden; }
    bool Is_Check_Box(int column) const { return check_box_[static_cast<std::size_t>(column)]; }
    void Set_Check_Box(int column, bool check_box) {
        check_box_[static_cast<std::size_t>(column)] = check_box;
    }

    // Sets every data cell (columns 1.., rows 1..) to the empty text.
    void Clear_Data();

    // True when both grids have the same size and the same text in every data cell (the headers and
    // row numbers aside): whether a table was edited since a copy was taken.
    bool Same_Data(const Grid& other) const;

    // The current (selected) cell.
    int current_column = 1;
    int current_row = 1;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;
    std::vector<bool> hidden_;
    std::vector<bool> check_box_;
};

} // namespace tessaro
