#include "image/Table_Bank.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Types.h"
#include "image/Le_Bytes.h"
#include "s7/S7_Fields.h"
#include "s7/S7_Names.h"
#include "text/Message_Texts.h"
#include "toolkit/Ip_Text.h"
#include "toolkit/Legacy_String.h"
#include "toolkit/Table_Rows_Limit.h"
#include "toolkit/Xml_Table.h"

namespace tessaro {

namespace fs = std::filesystem;

// ---- BACnet types in the object table's order -----------------------------------------------

std::optional<std::size_t> Find_Bank_Type(std::string_view data_type) {
    const BACnet_Type* type = Find_BACnet_Type(data_type, BACnet_Type_Match::Ignore_Case);
    if (!type)
        return std::nullopt;
    // The place in the table order of every known type, found once.
    static const std::vector<std::optional<std::size_t>> places = [] {
        const std::span<const BACnet_Type> types = BACnet_Types();
        std::vector<std::optional<std::size_t>> found(types.size());
        for (std::size_t k = 0; k < types.size(); ++k)
            for (std::size_t t = 0; t < Bank_Type_Order.size(); ++t)
                if (Equal_Ignore_Ascii_Case(types[k].name, Bank_Type_Order[t]))
                    found[k] = t;
        return found;
    }();
    return places[static_cast<std::size_t>(type - BACnet_Types().data())];
}

bool Bank_Type_Binary(std::size_t type_index) {
    const BACnet_Type* type = Find_BACnet_Type(Bank_Type_Order[type_index], BACnet_Type_Match::Ignore_Case);
    return type && type->binary;
}

Bank_Layout Layout_For(bool long_names) {
    return long_names ? Bank_Layout{1023, 32} : Bank_Layout{2047, 16};
}

namespace {

// ---- errors in plain words ------------------------------------------------------------------

Image_Build_Error File_Error(std::string file, Text_Message what) {
    Image_Build_Error error;
    error.file = std::move(file);
    error.words = Text_Message(Text_Cannot_Build_Images, {std::move(what)});
    return error;
}

// The offending text as the message quotes it: a hand-edited file can hold a megabyte in one
// attribute, which a message box must not try to show. error.text keeps the whole text.
std::string Quoted_Excerpt(const std::string& text) {
    constexpr std::size_t Max_Quoted_Chars = 40;
    if (Utf16_Length(text) <= Max_Quoted_Chars)
        return text;
    return First_Chars(text, Max_Quoted_Chars) + "...";
}

Image_Build_Error Row_Error(std::string file, std::string list, int row, std::string attribute,
                            std::optional<std::string> text) {
    Image_Build_Error error;
    std::vector<Text_Message> values = {file, list, std::to_string(row), attribute};
    Text_Message what;
    if (!text) {
        what = Text_Message(Text_Row_Attribute_Missing, std::move(values));
    } else if (text->empty()) {
        what = Text_Message(Text_Row_Attribute_Empty, std::move(values));
    } else {
        values.emplace_back(Quoted_Excerpt(*text));
        what = Text_Message(Text_Row_Attribute_Not_Number, std::move(values));
    }
    error.file = std::move(file);
    error.list = std::move(list);
    error.row = row;
    error.attribute = std::move(attribute);
    error.text = std::move(text);
    error.words = Text_Message(Text_Cannot_Build_Images, {std::move(what)});
    return error;
}

// The build's error for a table file refused for its size.
Image_Build_Error Too_Many_Rows(const char* file, Table_Rows_Refusal refusal) {
    Image_Build_Error error = File_Error(file, std::move(refusal.text));
    error.list = std::move(refusal.list);
    return error;
}

// The rows each list holds, those loaded and those counted beyond the bound.
std::size_t All_Rows(const Xml_Table_List& list) {
    return list.row_count + list.dropped_rows;
}

template <std::size_t Count> std::vector<std::string> Names(const std::array<const char*, Count>& names) {
    return {names.begin(), names.end()};
}

// A decimal attribute, or the fallback when it is missing or not a whole number.
std::int32_t Number(const std::optional<std::string_view>& text, std::int32_t fallback) {
    return text ? Read_Int(*text).value_or(fallback) : fallback;
}

bool Is_Y(const std::optional<std::string_view>& text) {
    return text && *text == "Y";
}

// ---- S7comm rules -------------------------------------------------------------------------

// The position of a field's attribute in a row: both lists are read with the Write row's attributes
// (S7_Write_Attributes, in S7_Field order); a read rule ignores OnChange and OnCMD.
constexpr std::size_t At(S7_Field field) {
    return static_cast<std::size_t>(field);
}

// The code of a text, compared exactly; a missing or unknown text gives the fallback.
template <std::size_t Count>
std::uint8_t Code_Of(const std::array<S7_Code, Count>& table, const std::optional<std::string_view>& text,
                     std::uint8_t fallback) {
    if (text)
        for (const S7_Code& entry : table)
            if (entry.text == *text)
                return entry.code;
    return fallback;
}

// One enabled rule; every field is converted by itself with its own fallback.
TS7_Bank_Rule Compile_S7_Rule(Xml_Table_Row row, bool write_rule) {
    TS7_Bank_Rule rule;
    if (row[At(S7_Field::PLC_Address)]) {
        const IP_Bytes_Result address = IP_Text_To_Bytes(*row[At(S7_Field::PLC_Address)]);
        if (!address.error)
            rule.PLC_Address = std::uint32_t{address.bytes[0]} << 24 | std::uint32_t{address.bytes[1]} << 16 |
                               std::uint32_t{address.bytes[2]} << 8 | address.bytes[3];
    }
    rule.PollTime = static_cast<std::uint32_t>(Number(row[At(S7_Field::PollTime)], 1000));
    rule.PLC_Add = static_cast<std::uint16_t>(Number(row[At(S7_Field::PLC_Add)], 0));
    rule.DB_Number = static_cast<std::uint16_t>(Number(row[At(S7_Field::DB_Number)], 0));
    rule.PLC_Port = static_cast<std::uint16_t>(Number(row[At(S7_Field::PLC_Port)], 0));
    rule.Position = static_cast<std::uint16_t>(Number(row[At(S7_Field::Position)], 0));
    rule.Bit = static_cast<std::uint8_t>(Number(row[At(S7_Field::Bit)], 0));
    rule.PLC_Bit = static_cast<std::uint8_t>(Number(row[At(S7_Field::PLC_Bit)], 0));
    rule.PLC_Type = Code_Of(PLC_Type_Codes, row[At(S7_Field::PLC_Type)], PLC_Type_Fallback);
    rule.Data_Type = Code_Of(Data_Type_Codes, row[At(S7_Field::Data_Type)], Data_Type_Fallback);
    rule.Data_Identifier =
        Code_Of(Data_Identifier_Codes, row[At(S7_Field::Data_Identifier)], Data_Identifier_Fallback);
    rule.PLC_Area = Code_Of(PLC_Area_Codes, row[At(S7_Field::PLC_Area)], PLC_Area_Fallback);
    // Unsigned arithmetic: hand-edited values far out of range wrap instead of overflowing.
    const auto rack = static_cast<std::uint32_t>(Number(row[At(S7_Field::Rack)], 0));
    const auto slot = static_cast<std::uint32_t>(Number(row[At(S7_Field::Slot)], 0));
    rule.Rack_Slot = static_cast<std::uint8_t>(rack * Rack_Slot_Rack_Factor + slot);

    std::uint8_t flags = write_rule ? S7_Rule_Flag::Write_Rule : 0x00;
    if (Is_Y(row[At(S7_Field::Swap)]))
        flags |= S7_Rule_Flag::Swap;
    if (Is_Y(row[At(S7_Field::SwapWord)]))
        flags |= S7_Rule_Flag::SwapWord;
    if (write_rule && Is_Y(row[At(S7_Field::OnChange)]))
        flags |= S7_Rule_Flag::OnChange;
    if (write_rule && Is_Y(row[At(S7_Field::OnCMD)]))
        flags |= S7_Rule_Flag::OnCMD;
    rule.Flags = flags;
    return rule;
}

// ---- BACnet objects -------------------------------------------------------------------------

// The position of a field's attribute in a row (BACnet_Attributes order).
constexpr std::size_t At(BACnet_Field field) {
    return BACnet_Attribute_Index(field);
}

// A row of a known type, converted and waiting for its place in the type order.
struct Known_Object {
    std::size_t type;
    TBACnet_Bank_Object record; // Name_Add still open
    std::string_view mnemonic;  // a view into the table file read
};

// Converts one row. No value and no error: the row names no known type and compiles nothing.
// list_row is the row's place in its list (for messages), row_number the image's Row_Number.
std::optional<Image_Build_Error> Convert_BACnet_Row(Xml_Table_Row row, const char* list, int list_row,
                                                    std::size_t row_number,
                                                    std::optional<Known_Object>& out) {
    out.reset();
    const auto error = [&](std::size_t field, std::optional<std::string> text) {
        return Row_Error(BACnet_File_Name, list, list_row, BACnet_Attributes[field], std::move(text));
    };
    if (!row[At(BACnet_Field::Data_Type)])
        return error(At(BACnet_Field::Data_Type), std::nullopt);
    const std::optional<std::size_t> type = Find_Bank_Type(*row[At(BACnet_Field::Data_Type)]);
    if (!type)
        return std::nullopt;
    for (std::size_t field : {At(BACnet_Field::Position), At(BACnet_Field::Eng_Unit), At(BACnet_Field::Bit),
                              At(BACnet_Field::Length), At(BACnet_Field::Mnemonic)})
        if (!row[field])
            return error(field, std::nullopt);

    std::array<std::int32_t, 3> values{};
    const std::array<std::size_t, 3> number_fields = {At(BACnet_Field::Position), At(BACnet_Field::Eng_Unit),
                                                      At(BACnet_Field::Length)};
    for (std::size_t k = 0; k < number_fields.size(); ++k) {
        const std::string_view text = *row[number_fields[k]];
        // The editor asks no length of a binary object (its value is one bit), so an empty one is 1.
        if (number_fields[k] == At(BACnet_Field::Length) && text.empty() && Bank_Type_Binary(*type)) {
            values[k] = 1;
            continue;
        }
        const std::optional<std::int32_t> value = Read_Int(text);
        if (!value)
            return error(number_fields[k], std::string(text));
        values[k] = *value;
    }

    Known_Object object{*type, {}, *row[At(BACnet_Field::Mnemonic)]};
    object.record.Position = static_cast<std::uint32_t>(values[0]);
    object.record.Eng_Unit = static_cast<std::uint16_t>(values[1]);
    object.record.Length = static_cast<std::uint8_t>(values[2]);
    object.record.Bit = static_cast<std::uint8_t>(Number(row[At(BACnet_Field::Bit)], 0));
    object.record.Row_Number = static_cast<std::uint16_t>(row_number);
    out = std::move(object);
    return std::nullopt;
}

} // namespace

Compile_Outcome Compile_S7_Rules(const fs::path& configuration_folder, Table_Bank& bank) {
    bank.s7_rules.clear();
    const std::vector<std::string> fields = Names(S7_Write_Attributes);
    const Xml_Table table =
        Read_Xml_Table(configuration_folder / S7_File_Name,
                       {{S7_Read_List_Name, fields}, {S7_Write_List_Name, fields}}, Max_Table_File_Rows);
    if (table.load.state == Xml_Load_State::Malformed)
        return {0, File_Error(S7_File_Name, table.load.message)};
    const Table_List_Rows rows[] = {{S7_Read_List_Name, All_Rows(table.lists[0])},
                                    {S7_Write_List_Name, All_Rows(table.lists[1])}};
    if (auto refusal = Table_Rows_Over_Limit(S7_File_Name, rows, false))
        return {0, Too_Many_Rows(S7_File_Name, std::move(*refusal))};
    std::size_t enabled = 0;
    for (std::size_t l = 0; l < 2; ++l)
        for (std::size_t r = 0; r < table.lists[l].row_count; ++r)
            enabled += Is_Y(table.lists[l].Row(r)[At(S7_Field::Enable)]) ? 1 : 0;
    if (enabled > S7_Rule_Table_Records)
        return {0, File_Error(S7_File_Name,
                              Text_Message(Text_Too_Many_S7_Rules, {S7_File_Name, std::to_string(enabled),
                                                                    std::to_string(S7_Rule_Table_Records)}))};
    for (std::size_t l = 0; l < 2; ++l)
        for (std::size_t r = 0; r < table.lists[l].row_count; ++r)
            if (const Xml_Table_Row row = table.lists[l].Row(r); Is_Y(row[At(S7_Field::Enable)]))
                bank.s7_rules.push_back(Compile_S7_Rule(row, l == 1));
    return {bank.s7_rules.size(), std::nullopt};
}

Compile_Outcome Compile_BACnet_Objects(const fs::path& configuration_folder, bool long_names,
                                       std::uint32_t base_address, Table_Bank& bank) {
    bank.objects.clear();
    bank.name_table.fill(0);
    bank.Object_Counters.fill(0);
    bank.layout = Layout_For(long_names);

    const std::vector<std::string> fields = Names(BACnet_Attributes);
    const Xml_Table table = Read_Xml_Table(
        configuration_folder / BACnet_File_Name,
        {{BACnet_Read_List_Name, fields}, {BACnet_Write_List_Name, fields}}, Max_Table_File_Rows);
    if (table.load.state == Xml_Load_State::Malformed)
        return {0, File_Error(BACnet_File_Name, table.load.message)};
    const std::array<const char*, 2> list_names = {BACnet_Read_List_Name, BACnet_Write_List_Name};
    const std::size_t read_rows = table.lists[0].row_count;
    const std::size_t all_rows = read_rows + table.lists[1].row_count;
    if (auto refusal = BACnet_Rows_Over_Limit(All_Rows(table.lists[0]), All_Rows(table.lists[1])))
        return {0, Too_Many_Rows(BACnet_File_Name, std::move(*refusal))};

    // Convert every row first, in file order, so the first faulty row of the file is the one reported.
    std::vector<Known_Object> known;
    known.reserve(all_rows);
    for (std::size_t l = 0; l < 2; ++l) {
        const std::size_t row_offset = l == 0 ? 0 : read_rows;
        for (std::size_t r = 0; r < table.lists[l].row_count; ++r) {
            std::optional<Known_Object> object;
            if (auto error = Convert_BACnet_Row(table.lists[l].Row(r), list_names[l], static_cast<int>(r + 1),
                                                row_offset + r + 1, object))
                return {0, std::move(error)};
            if (object) {
                object->record.Direction = static_cast<std::uint8_t>(l);
                known.push_back(std::move(*object));
            }
        }
    }
    const Bank_Layout layout = bank.layout;
    if (known.size() > layout.records)
        return {0, File_Error(BACnet_File_Name,
                              Text_Message(long_names ? Text_Too_Many_Objects_32 : Text_Too_Many_Objects_16,
                                           {BACnet_File_Name, std::to_string(known.size()),
                                            std::to_string(layout.records)}))};

    // Type order; within a type the Read objects, then the Write objects, each in row order (the order
    // of known). The types are few, so the objects are counted per type and placed, which keeps that
    // order without comparing them.
    std::array<std::size_t, Bank_Type_Count + 1> type_start{};
    for (const Known_Object& object : known)
        ++type_start[object.type + 1];
    for (std::size_t t = 0; t < Bank_Type_Count; ++t)
        type_start[t + 1] += type_start[t];
    std::vector<const Known_Object*> ordered(known.size());
    for (const Known_Object& object : known)
        ordered[type_start[object.type]++] = &object;
    bank.objects.reserve(ordered.size());
    const std::uint32_t names_address = base_address + static_cast<std::uint32_t>(layout.records * 16);
    std::size_t next_name = 1;
    std::string name;
    for (const Known_Object* known_object : ordered) {
        const Known_Object& object = *known_object;
        const std::size_t t = object.type;
        TBACnet_Bank_Object record = object.record;
        name.clear();
        Append_Low_Bytes_Of_First_Chars(name, object.mnemonic, layout.name_chars);
        if (name.empty()) {
            record.Name_Add = names_address;
        } else {
            if (next_name + name.size() + 1 > BACnet_Name_Table_Size)
                return {0,
                        File_Error(BACnet_File_Name, Text_Message(Text_Names_Do_Not_Fit,
                                                                  {std::to_string(BACnet_Name_Table_Size)}))};
            record.Name_Add = names_address + static_cast<std::uint32_t>(next_name);
            std::copy(name.begin(), name.end(),
                      bank.name_table.begin() + static_cast<std::ptrdiff_t>(next_name));
            next_name += name.size() + 1; // the terminating zero is already there
        }
        bank.objects.push_back(record);
        ++bank.Object_Counters[t];
    }
    return {bank.objects.size(), std::nullopt};
}

std::vector<std::uint8_t> Emit_Bank2(const Table_Bank& bank) {
    const Bank_Layout layout = bank.layout;
    // The compile steps refuse what does not fit; a bank built otherwise must not write past a table.
    if (bank.objects.size() > layout.records || bank.s7_rules.size() > S7_Rule_Table_Records)
        throw std::length_error("Emit_Bank2: more records than the tables hold");

    std::vector<std::uint8_t> bytes(Bank2_Size, 0);
    const std::span<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bank.objects.size(); ++i) {
        const TBACnet_Bank_Object& o = bank.objects[i];
        const std::size_t at = i * BACnet_Bank_Object_Size;
        namespace B = BACnet_Object_Offset;
        Put_Le32(out, at + B::Position, o.Position);
        Put_Le16(out, at + B::Eng_Unit, o.Eng_Unit);
        out[at + B::Length] = o.Length;
        out[at + B::Direction] = o.Direction;
        Put_Le32(out, at + B::Name_Add, o.Name_Add);
        Put_Le16(out, at + B::Row_Number, o.Row_Number);
        out[at + B::Bit] = o.Bit;
    }
    std::copy(bank.name_table.begin(), bank.name_table.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(layout.records * BACnet_Bank_Object_Size));
    for (std::size_t i = 0; i < bank.s7_rules.size(); ++i) {
        const TS7_Bank_Rule& r = bank.s7_rules[i];
        const std::size_t at = BACnet_Part_Size + i * S7_Bank_Rule_Size;
        namespace R = S7_Rule_Offset;
        Put_Le32(out, at + R::PLC_Address, r.PLC_Address);
        Put_Le32(out, at + R::PollTime, r.PollTime);
        Put_Le16(out, at + R::PLC_Add, r.PLC_Add);
        Put_Le16(out, at + R::DB_Number, r.DB_Number);
        Put_Le16(out, at + R::PLC_Port, r.PLC_Port);
        Put_Le16(out, at + R::Position, r.Position);
        out[at + R::Bit] = r.Bit;
        out[at + R::PLC_Type] = r.PLC_Type;
        out[at + R::Data_Type] = r.Data_Type;
        out[at + R::Data_Identifier] = r.Data_Identifier;
        out[at + R::Flags] = r.Flags;
        out[at + R::PLC_Bit] = r.PLC_Bit;
        out[at + R::PLC_Area] = r.PLC_Area;
        out[at + R::Rack_Slot] = r.Rack_Slot;
    }
    return bytes;
}

} // namespace tessaro
