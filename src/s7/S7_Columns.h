// Column layout of the S7comm access editor's two grids, from the field table (S7_Fields.h): column 0
// holds the row number, row 0 the headers, and the fields of the list follow in file order. Each grid
// has one header row and S7_Max_Rules data rows. The Write grid carries OnChange and OnCMD after
// PollTime, so its later columns are two further right than the Read grid's.
#pragma once

#include <string>
#include <vector>

#include "s7/S7_Fields.h"

namespace tessaro {

// Rows of either grid: the header row and one row per possible rule.
inline constexpr int S7_Grid_Rows = S7_Max_Rules + 1;

// Number of columns of the list's grid, including the row-number column.
constexpr int S7_Column_Count(S7_List list) {
    return static_cast<int>(S7_List_Fields(list).size()) + 1;
}

// The grid column of a field, or -1 when the list has no such field (OnChange, OnCMD in Read).
constexpr int S7_Column(S7_List list, S7_Field field) {
    const std::span<const S7_Field> fields = S7_List_Fields(list);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field)
            return static_cast<int>(i) + 1;
    return -1;
}

// The field shown in a data column (1 to S7_Column_Count - 1).
S7_Field S7_Column_Field(S7_List list, int column);

// How a cell of the column is edited (column 0: Row_Number).
S7_Cell_Editor S7_Column_Editor(S7_List list, int column);

// The items of a drop-down column (Position: "0" to "1499"); empty for every other column.
std::vector<std::string> S7_Column_Items(S7_List list, int column);

// The text ids of a column's header (column 0 included) and of its header hint (0 for column 0).
S7_Column_Texts S7_Column_Text_Ids(S7_List list, int column);

} // namespace tessaro
