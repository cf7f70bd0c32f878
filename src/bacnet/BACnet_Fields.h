// The field table of the BACnet object table: every field of an object, in the file's attribute order,
// which is also the order of the editor's columns 1 to 7, with its attribute name, the member of
// TBACnet_Object that holds it, how its grid cell is edited and what its drop-down offers, whether its
// column is hidden and the width the column starts at. The reader, the writer, the grids, the editor
// and the image compiler walk this table; nothing else lists the columns.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "bacnet/BACnet_Object.h"
#include "bacnet/BACnet_Text_Ids.h"

namespace tessaro {

enum class BACnet_Field { Data_Type, Eng_Unit, Position, Bit, Length, Swap, Mnemonic };
inline constexpr std::size_t BACnet_Field_Count = 7;

// How a grid cell of the column is edited, and what a drop-down offers.
enum class BACnet_Cell_Editor {
    Free_Text,
    Check_Box,      // "Y" / "N"
    Type_Items,     // drop-down of the list's type names (BACnet_Type_Names)
    Position_Items, // drop-down "0" .. the list's exchange area size - 1
    Bit_Items,      // drop-down "0" .. "7"
};

struct BACnet_Field_Info {
    BACnet_Field field;
    const char* attribute;               // the file's attribute name
    std::string TBACnet_Object::*member; // where an object holds it
    BACnet_Cell_Editor editor;
    bool hidden; // Swap: carried through, never shown
    int width;   // pixels the column starts at
};

// clang-format off
inline constexpr std::array<BACnet_Field_Info, BACnet_Field_Count> BACnet_Fields = {{
    // field                  attribute    member                      editor                              hidden width
    {BACnet_Field::Data_Type, "Data_Type", &TBACnet_Object::Data_Type, BACnet_Cell_Editor::Type_Items,     false, 150},
    {BACnet_Field::Eng_Unit,  "Eng_Unit",  &TBACnet_Object::Eng_Unit,  BACnet_Cell_Editor::Free_Text,      false, 150},
    {BACnet_Field::Position,  "Position",  &TBACnet_Object::Position,  BACnet_Cell_Editor::Position_Items, false, 64},
    {BACnet_Field::Bit,       "Bit",       &TBACnet_Object::Bit,       BACnet_Cell_Editor::Bit_Items,      false, 64},
    {BACnet_Field::Length,    "Length",    &TBACnet_Object::Length,    BACnet_Cell_Editor::Free_Text,      false, 64},
    {BACnet_Field::Swap,      "Swap",      &TBACnet_Object::Swap,      BACnet_Cell_Editor::Check_Box,      true,  40},
    {BACnet_Field::Mnemonic,  "Mnemonic",  &TBACnet_Object::Mnemonic,  BACnet_Cell_Editor::Free_Text,      false, 250},
}};
// clang-format on

namespace bacnet_fields_detail {
constexpr bool Fields_In_Enum_Order() {
    for (std::size_t i = 0; i < BACnet_Fields.size(); ++i)
        if (static_cast<std::size_t>(BACnet_Fields[i].field) != i)
            return false;
    return true;
}
static_assert(Fields_In_Enum_Order(), "BACnet_Fields is indexed by BACnet_Field");
} // namespace bacnet_fields_detail

// The entry of a field.
constexpr const BACnet_Field_Info& BACnet_Field_Of(BACnet_Field field) {
    return BACnet_Fields[static_cast<std::size_t>(field)];
}

// The position of a field's attribute in a row of the file, in BACnet_Attributes.
constexpr std::size_t BACnet_Attribute_Index(BACnet_Field field) {
    return static_cast<std::size_t>(field);
}

// The attribute names of a row, in file order.
inline constexpr std::array<const char*, BACnet_Field_Count> BACnet_Attributes = [] {
    std::array<const char*, BACnet_Field_Count> names{};
    for (std::size_t i = 0; i < BACnet_Fields.size(); ++i)
        names[i] = BACnet_Fields[i].attribute;
    return names;
}();

// The editor's columns: the row number in column 0, then the fields in file order.
inline constexpr int BACnet_Column_Count = static_cast<int>(BACnet_Field_Count) + 1;
inline constexpr int BACnet_Number_Column_Width = 40;
constexpr int BACnet_Column(BACnet_Field field) {
    return static_cast<int>(field) + 1;
}
// The field of a data column (1 to BACnet_Column_Count - 1).
constexpr BACnet_Field BACnet_Column_Field(int column) {
    return static_cast<BACnet_Field>(column - 1);
}

inline constexpr int BACnet_Row_Height = 22;

// Bit numbers offered by the Start Bit column.
inline constexpr int BACnet_Bit_Count = 8;

// Text id of the header of a column (row 0, the row-number column included) in the table of a list.
constexpr int BACnet_Header_Text(BACnet_List list, int column) {
    return (list == BACnet_List::Read ? BACnet_Text::Read_Headers_First : BACnet_Text::Write_Headers_First) +
           column;
}

} // namespace tessaro
