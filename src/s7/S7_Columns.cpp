/*
 * Maps the columns of the S7comm editor's grids to fields, cell editors, drop-down items and
 * header text ids. Column 0 is the row-number column, and data column n shows the list's field n -
 * 1.
 */
#include "s7/S7_Columns.h"

namespace tessaro {

S7_Field S7_Column_Field(S7_List list, int column) {
    // Column must be at least 1; the functions below handle column 0 before calling this.
    return S7_List_Fields(list)[static_cast<std::size_t>(column - 1)];
}

S7_Cell_Editor S7_Column_Editor(S7_List list, int column) {
    if (column <= 0)
        return S7_Cell_Editor::Row_Number;
    return S7_Field_Of(S7_Column_Field(list, column)).editor;
}

std::vector<std::string> S7_Column_Items(S7_List list, int column) {
    if (column <= 0)
        return {};
    const S7_Field_Info& info = S7_Field_Of(S7_Column_Field(list, column));
    if (info.field == S7_Field::Position)
        return S7_Position_Items(list == S7_List::Read ? NByte_IN : NByte_OUT);
    return std::vector<std::string>(info.items.begin(), info.items.end());
}

S7_Column_Texts S7_Column_Text_Ids(S7_List list, int column) {
    if (column <= 0)
        return {list == S7_List::Read ? S7_Read_Number_Header : S7_Write_Number_Header, 0};
    const S7_Field_Info& info = S7_Field_Of(S7_Column_Field(list, column));
    return list == S7_List::Read ? info.read_texts : info.write_texts;
}

} // namespace tessaro
