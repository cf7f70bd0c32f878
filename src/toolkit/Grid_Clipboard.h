// Cells in and out of the clipboard as a spreadsheet holds them: tab-separated text, one line per
// row, and the plan of a paste that is taken whole or not at all.
//
// Text format (what spreadsheets put on the clipboard and read back): cells separated by tabs, rows by
// line ends (LF or CR LF); a cell holding a tab, a line end or a double quote is written in double
// quotes with its quotes doubled, and such a cell is read back the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Grid.h"

namespace tessaro {

// A rectangle of cell texts, row by row (rows may differ in length).
using Cell_Block = std::vector<std::vector<std::string>>;

// The cells of the grid in rows first_row..last_row and the given columns, as tab-separated text
// with a line end after every row.
std::string To_Tab_Separated(const Grid& grid, int first_row, int last_row, const std::vector<int>& columns);

// Reads tab-separated text into rows of cells. A line end at the very end ends the last row and adds
// no empty row; empty text gives no rows.
Cell_Block Parse_Tab_Separated(std::string_view text);

// What a cell of a column takes from a paste.
struct Paste_Column_Rule {
    enum class Kind { Read_Only, Free_Text, Check_Box, Items };
    Kind kind = Kind::Free_Text;
    std::vector<std::string> items; // Items: the only texts the cell takes, matched case-insensitively
};

// The value a cell of the column stores for a pasted text: free text as it is; a check box "Y" for
// Y/yes/1/true and "N" for N/no/0/false or an empty text, case-insensitively and trimmed; an item
// list the item itself (its own spelling) when the text names one case-insensitively, and an empty
// text as empty. No value: the cell does not take the text.
std::optional<std::string> Pasted_Cell_Value(const Paste_Column_Rule& rule, std::string_view text);

// A pasted text that its cell does not take. Grid coordinates.
struct Paste_Problem {
    int column;
    int row;
    std::string text;
};

// The plan of a paste: every cell it writes with its stored value, or why it must not be done.
struct Paste_Plan {
    struct Cell {
        int column;
        int row;
        std::string value;
    };
    std::vector<Cell> cells;
    std::vector<Paste_Problem> problems; // values their cells refuse, in block order
    int rows_beyond_table = 0;           // block rows that would fall below the last row
    int columns_beyond_table = 0;        // block columns right of the last visible column
    bool Can_Paste() const { return problems.empty() && rows_beyond_table == 0 && columns_beyond_table == 0; }
};

// Whether any visible data cell of the row holds needle, ASCII letters compared without their case
// (the filter of the editors). An empty needle is held by every row.
bool Row_Contains(const Grid& grid, int row, std::string_view needle);

class Text_Table;

// The message of a refused paste, in the table's language: text 2594, then one line per value its
// cell refuses ("Row 3, PLC Type: "Float"" and text 2595; the first ten, then text 2598 and how many
// more), then the rows (2596) and columns (2597) that would fall outside the table. Headers come from
// the grid's row 0.
std::string Paste_Refusal_Message(const Paste_Plan& plan, const Grid& grid, const Text_Table& texts);

// Plans a paste of the block with its first cell at (first_column, first_row): the block's columns go
// into the visible columns from first_column on (hidden columns are passed over), its rows into the
// rows below. rules[c] belongs to grid column c. Nothing is written here.
Paste_Plan Plan_Paste(const Grid& grid, int first_column, int first_row, const Cell_Block& block,
                      const std::vector<Paste_Column_Rule>& rules);

} // namespace tessaro
