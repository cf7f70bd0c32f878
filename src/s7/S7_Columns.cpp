#include "s7/S7_Columns.h"

#include "s7/S7_Items.h"

namespace tessaro {

namespace {

template <std::size_t N> std::vector<std::string> Items(const std::array<const char*, N>& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

} // namespace

int S7_Column_Count(S7_List list) {
    return list == S7_List::Read ? S7_Read_Column::Count : S7_Write_Column::Count;
}

// The columns follow the fields of the list in file order, right after the row-number column.
int S7_Column(S7_List list, S7_Field field) {
    const std::span<const S7_Field> fields = S7_List_Fields(list);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field)
            return static_cast<int>(i) + 1;
    return -1;
}

S7_Field S7_Column_Field(S7_List list, int column) {
    return S7_List_Fields(list)[static_cast<std::size_t>(column - 1)];
}

S7_Cell_Editor S7_Column_Editor(S7_List list, int column) {
    if (column <= 0)
        return S7_Cell_Editor::Row_Number;
    switch (S7_Column_Field(list, column)) {
    case S7_Field::Enable:
    case S7_Field::OnChange:
    case S7_Field::OnCMD:
    case S7_Field::Swap:
    case S7_Field::SwapWord:
        return S7_Cell_Editor::Check_Box;
    case S7_Field::PLC_Type:
    case S7_Field::Data_Type:
    case S7_Field::Data_Identifier:
    case S7_Field::PLC_Area:
    case S7_Field::PLC_Bit:
    case S7_Field::Position:
    case S7_Field::Bit:
        return S7_Cell_Editor::Drop_Down;
    default:
        return S7_Cell_Editor::Free_Text;
    }
}

std::vector<std::string> S7_Column_Items(S7_List list, int column) {
    if (column <= 0)
        return {};
    switch (S7_Column_Field(list, column)) {
    case S7_Field::PLC_Type:
        return Items(S7_PLC_Type_Items);
    case S7_Field::Data_Type:
        return Items(S7_Data_Type_Items);
    case S7_Field::Data_Identifier:
        return Items(S7_Data_Identifier_Items);
    case S7_Field::PLC_Area:
        return Items(S7_PLC_Area_Items);
    case S7_Field::PLC_Bit:
    case S7_Field::Bit:
        return Items(S7_Bit_Items);
    case S7_Field::Position:
        return S7_Position_Items(S7_Exchange_Area_Bytes);
    default:
        return {};
    }
}

} // namespace tessaro
