/*
 * Builds, resets, loads and reads back the S7comm editor's grids, and loads a saved protocol file
 * into a fresh pair of grids. Make_S7_Grid and Load_S7_Grid both go through Reset_S7_Grid, so
 * every data row starts enabled and otherwise empty. S7_Row_Is_Empty ignores that default Enable,
 * so S7_Grid_Rules and the save check skip the same rows.
 */
#include "s7/S7_Grid.h"

#include <algorithm>

#include "s7/S7_Columns.h"
#include "s7/S7_Names.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// Enable stands in the same column of both grids.
constexpr int Enable_Column = S7_Column(S7_List::Read, S7_Field::Enable);
// Lets Reset_S7_Grid set Enable without knowing which list the grid belongs to.
static_assert(Enable_Column == S7_Column(S7_List::Write, S7_Field::Enable));

// Columns of the list that the grid really has (a grid of another layout is never indexed beyond its width).
int Usable_Columns(const Grid& grid, S7_List list) {
    // Example: a Read grid passed with S7_List::Write yields the Read grid's 19 columns, so no
    // cell beyond them is touched.
    return std::min(grid.Column_Count(), S7_Column_Count(list));
}

} // namespace

Grid Make_S7_Grid(S7_List list) {
    Grid grid(S7_Column_Count(list), S7_Grid_Rows);
    for (int column = 1; column < grid.Column_Count(); ++column)
        grid.Set_Check_Box(column, S7_Column_Editor(list, column) == S7_Cell_Editor::Check_Box);
    Reset_S7_Grid(grid);
    return grid;
}

void Reset_S7_Grid(Grid& grid) {
    grid.Clear_Data();
    // A grid too narrow to hold Enable is left cleared.
    if (grid.Column_Count() <= Enable_Column)
        return;
    for (int row = 1; row < grid.Row_Count(); ++row)
        grid.Set_Cell(Enable_Column, row, "Y");
}

void Load_S7_Grid(Grid& grid, S7_List list, const std::vector<TS7_Rule>& rules) {
    Reset_S7_Grid(grid);
    const int columns = Usable_Columns(grid, list);
    // Clamped to the grid's data rows; the max with 0 covers a grid without even a header row.
    const std::size_t rows =
        std::min(rules.size(), static_cast<std::size_t>(std::max(grid.Row_Count() - 1, 0)));
    for (std::size_t r = 0; r < rows; ++r)
        for (int column = 1; column < columns; ++column)
            grid.Set_Cell(column, static_cast<int>(r) + 1, rules[r].Field(S7_Column_Field(list, column)));
}

bool S7_Row_Is_Empty(const Grid& grid, S7_List list, int row) {
    const int columns = Usable_Columns(grid, list);
    for (int column = 1; column < columns; ++column)
        if (column != Enable_Column && !Is_Blank(grid.Cell(column, row)))
            return false;
    return true;
}

std::vector<TS7_Rule> S7_Grid_Rules(const Grid& grid, S7_List list) {
    const int columns = Usable_Columns(grid, list);
    std::vector<TS7_Rule> rules;
    for (int row = 1; row < grid.Row_Count(); ++row) {
        // Empty rows are skipped, so the rules come out packed: with rows 1 and 4 filled, the
        // result holds two rules.
        if (S7_Row_Is_Empty(grid, list, row))
            continue;
        TS7_Rule& rule = rules.emplace_back();
        for (int column = 1; column < columns; ++column)
            rule.Field(S7_Column_Field(list, column)) = grid.Cell(column, row);
    }
    return rules;
}

S7_Editor_Tables Load_S7_Editor_Tables(const std::filesystem::path& folder) {
    S7_Editor_Tables tables;
    // The load result is kept whole. The grids are filled from its lists, and its status is left
    // for the caller to check.
    tables.load = Load_S7_Protocol(folder / S7_File_Name);
    Load_S7_Grid(tables.read, S7_List::Read, tables.load.lists.read);
    Load_S7_Grid(tables.write, S7_List::Write, tables.load.lists.write);
    return tables;
}

} // namespace tessaro
