// The field table of the S7comm access table: every field of a rule, in the order of a Write row, with
// its file attribute, the member of TS7_Rule that holds it, the value a row read from the file takes
// when the attribute is absent, how its grid cell is edited (and the items of a drop-down), whether the
// Read list carries it, the text ids of its column header and header hint in each list, and the
// narrowest its column starts at. The reader, the writer, the grids, the editor and the image
// compiler walk this table; nothing else lists the columns.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "s7/S7_Items.h"
#include "s7/S7_Rule.h"

namespace tessaro {

// How a grid cell of the column is edited.
enum class S7_Cell_Editor {
    Row_Number, // column 0: fixed, not editable, not stored
    Check_Box,  // "Y" / "N"
    Free_Text,  // any text
    Drop_Down,  // one of the column's items only
};

// Text ids of a column's header and header hint in one list (0: the list has no such column).
struct S7_Column_Texts {
    int header;
    int hint;
};

struct S7_Field_Info {
    S7_Field field;
    const char* attribute;              // the file's attribute name
    std::string TS7_Rule::*member;      // where a rule holds it
    const char* missing_value;          // a row read from the file that lacks the attribute
    S7_Cell_Editor editor;              // Check_Box, Free_Text or Drop_Down
    std::span<const char* const> items; // the fixed items of a drop-down (Position: see S7_Position_Items)
    bool in_read_list;                  // OnChange and OnCMD belong to the Write list only
    S7_Column_Texts read_texts;         // header and hint in the Read grid
    S7_Column_Texts write_texts;        // header and hint in the Write grid
    int min_width;                      // pixels a column starts at, before it is widened to its header
};

// clang-format off
inline constexpr std::array<S7_Field_Info, S7_Field_Count> S7_Fields = {{
    // field                    attribute          member                     absent editor                     items                     in Read  Read texts  Write texts  width
    {S7_Field::Enable,          "Enable",          &TS7_Rule::Enable,          "Y", S7_Cell_Editor::Check_Box, {},                       true,  {1217, 1244}, {1230, 1256}, 40},
    {S7_Field::PLC_Address,     "PLC_Address",     &TS7_Rule::PLC_Address,     "",  S7_Cell_Editor::Free_Text, {},                       true,  {1218, 1245}, {1231, 1257}, 112},
    {S7_Field::PLC_Port,        "PLC_Port",        &TS7_Rule::PLC_Port,        "",  S7_Cell_Editor::Free_Text, {},                       true,  {1219, 1246}, {1232, 1258}, 40},
    {S7_Field::PLC_Type,        "PLC_Type",        &TS7_Rule::PLC_Type,        "",  S7_Cell_Editor::Drop_Down, S7_PLC_Type_Items,        true,  {1220, 1247}, {1233, 1259}, 64},
    {S7_Field::Rack,            "Rack",            &TS7_Rule::Rack,            "0", S7_Cell_Editor::Free_Text, {},                       true,  {1313, 1317}, {1315, 1319}, 40},
    {S7_Field::Slot,            "Slot",            &TS7_Rule::Slot,            "0", S7_Cell_Editor::Free_Text, {},                       true,  {1314, 1318}, {1316, 1320}, 40},
    {S7_Field::Data_Type,       "Data_Type",       &TS7_Rule::Data_Type,       "",  S7_Cell_Editor::Drop_Down, S7_Data_Type_Items,       true,  {1221, 1248}, {1234, 1260}, 64},
    {S7_Field::Data_Identifier, "Data_Identifier", &TS7_Rule::Data_Identifier, "",  S7_Cell_Editor::Drop_Down, S7_Data_Identifier_Items, true,  {1222, 1249}, {1235, 1261}, 40},
    {S7_Field::DB_Number,       "DB_Number",       &TS7_Rule::DB_Number,       "",  S7_Cell_Editor::Free_Text, {},                       true,  {1289, 1297}, {1293, 1301}, 40},
    {S7_Field::PLC_Area,        "PLC_Area",        &TS7_Rule::PLC_Area,        "",  S7_Cell_Editor::Drop_Down, S7_PLC_Area_Items,        true,  {1290, 1298}, {1294, 1302}, 150},
    {S7_Field::PLC_Add,         "PLC_Add",         &TS7_Rule::PLC_Add,         "",  S7_Cell_Editor::Free_Text, {},                       true,  {1291, 1299}, {1295, 1303}, 40},
    {S7_Field::PLC_Bit,         "PLC_Bit",         &TS7_Rule::PLC_Bit,         "",  S7_Cell_Editor::Drop_Down, S7_Bit_Items,             true,  {1292, 1300}, {1296, 1304}, 40},
    {S7_Field::PollTime,        "PollTime",        &TS7_Rule::PollTime,        "",  S7_Cell_Editor::Free_Text, {},                       true,  {1223, 1250}, {1236, 1262}, 40},
    {S7_Field::OnChange,        "OnChange",        &TS7_Rule::OnChange,        "",  S7_Cell_Editor::Check_Box, {},                       false, {0, 0},       {1237, 1263}, 40},
    {S7_Field::OnCMD,           "OnCMD",           &TS7_Rule::OnCMD,           "",  S7_Cell_Editor::Check_Box, {},                       false, {0, 0},       {1238, 1264}, 40},
    {S7_Field::Position,        "Position",        &TS7_Rule::Position,        "",  S7_Cell_Editor::Drop_Down, {},                       true,  {1224, 1251}, {1239, 1265}, 40},
    {S7_Field::Bit,             "Bit",             &TS7_Rule::Bit,             "",  S7_Cell_Editor::Drop_Down, S7_Bit_Items,             true,  {1225, 1252}, {1240, 1266}, 40},
    {S7_Field::Swap,            "Swap",            &TS7_Rule::Swap,            "",  S7_Cell_Editor::Check_Box, {},                       true,  {1226, 1253}, {1241, 1267}, 40},
    {S7_Field::SwapWord,        "SwapWord",        &TS7_Rule::SwapWord,        "",  S7_Cell_Editor::Check_Box, {},                       true,  {1227, 1254}, {1242, 1268}, 40},
    {S7_Field::Mnemonic,        "Mnemonic",        &TS7_Rule::Mnemonic,        "",  S7_Cell_Editor::Free_Text, {},                       true,  {1228, 1255}, {1243, 1269}, 130},
}};
// clang-format on

// The header text of the row-number column ("N") of each grid.
inline constexpr int S7_Read_Number_Header = 1216;
inline constexpr int S7_Write_Number_Header = 1229;

// The entry of a field.
constexpr const S7_Field_Info& S7_Field_Of(S7_Field field) {
    return S7_Fields[static_cast<std::size_t>(field)];
}

// Whether the list's rows carry the field.
constexpr bool S7_List_Has(S7_List list, S7_Field field) {
    return list == S7_List::Write || S7_Field_Of(field).in_read_list;
}

namespace s7_fields_detail {
template <std::size_t N> constexpr std::array<S7_Field, N> List_Fields(S7_List list) {
    std::array<S7_Field, N> fields{};
    std::size_t n = 0;
    for (const S7_Field_Info& info : S7_Fields)
        if (S7_List_Has(list, info.field))
            fields[n++] = info.field;
    return fields;
}
template <std::size_t N>
constexpr std::array<const char*, N> Attributes(const std::array<S7_Field, N>& fields) {
    std::array<const char*, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = S7_Field_Of(fields[i]).attribute;
    return names;
}
constexpr bool Fields_In_Enum_Order() {
    for (std::size_t i = 0; i < S7_Fields.size(); ++i)
        if (static_cast<std::size_t>(S7_Fields[i].field) != i)
            return false;
    return true;
}
static_assert(Fields_In_Enum_Order(), "S7_Fields is indexed by S7_Field");
} // namespace s7_fields_detail

// The fields a row of each list carries, in file and column order (18 for Read, 20 for Write).
inline constexpr std::array<S7_Field, 18> S7_Read_Fields = s7_fields_detail::List_Fields<18>(S7_List::Read);
inline constexpr std::array<S7_Field, 20> S7_Write_Fields = s7_fields_detail::List_Fields<20>(S7_List::Write);

// The attribute names of a row of each list, in file order.
inline constexpr std::array<const char*, 18> S7_Read_Attributes =
    s7_fields_detail::Attributes(S7_Read_Fields);
inline constexpr std::array<const char*, 20> S7_Write_Attributes =
    s7_fields_detail::Attributes(S7_Write_Fields);

// The fields a row of the list carries, in file and column order.
constexpr std::span<const S7_Field> S7_List_Fields(S7_List list) {
    if (list == S7_List::Read)
        return S7_Read_Fields;
    return S7_Write_Fields;
}

// The file attribute of a field ("PLC_Address", ...).
constexpr const char* S7_Field_Attribute(S7_Field field) {
    return S7_Field_Of(field).attribute;
}

} // namespace tessaro
