// The S7comm access editor's grids and the rule lists: building a grid, loading rules into it and
// reading the rules back for saving, so the window only shows the grids.
#pragma once

#include <filesystem>
#include <vector>

#include "s7/S7_Protocol.h"
#include "s7/S7_Rule.h"
#include "toolkit/Grid.h"

namespace tessaro {

// A grid of the list's layout: S7_Column_Count(list) columns, S7_Grid_Rows rows, check-box columns
// marked, every data row reset (Reset_S7_Grid). Headers are left to the window (they follow the language).
Grid Make_S7_Grid(S7_List list);

// Resets every data row as a showing of the editor starts: Enable "Y", every other data cell empty.
void Reset_S7_Grid(Grid& grid);

// Resets the grid, then puts rule n into data row n + 1, each field into its column. Rules beyond the
// grid's data rows are not shown (the loader never gives more than S7_Max_Rules).
void Load_S7_Grid(Grid& grid, S7_List list, const std::vector<TS7_Rule>& rules);

// True when every field of the data row but Enable is empty after trimming: a row left blank (a fresh
// row is enabled by default), which OK leaves out of the saved list.
bool S7_Row_Is_Empty(const Grid& grid, S7_List list, int row);

// The rows OK saves: every data row that is not empty, row 1 first, so blank rows between filled ones
// lose nothing below them. (The check has refused any such row without a PLC_Address, at which the
// file's list would end.)
std::vector<TS7_Rule> S7_Grid_Rules(const Grid& grid, S7_List list);

// The editor's two grids as a showing fills them from a configuration's saved S7_Protocol.xml, and
// what the loading found (dropped rows, a file that is not well-formed XML).
struct S7_Editor_Tables {
    Grid read = Make_S7_Grid(S7_List::Read);
    Grid write = Make_S7_Grid(S7_List::Write);
    S7_Protocol_Load load;
};

// Loads <folder>/S7_Protocol.xml the editor's way (Load_S7_Protocol) into freshly reset grids.
S7_Editor_Tables Load_S7_Editor_Tables(const std::filesystem::path& folder);

} // namespace tessaro
