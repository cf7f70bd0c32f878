/*
 * One constant table of nineteen types backs every lookup: name matching, the Length fill and
 * instance numbering all return or use pointers into it, so a type's identity is its position in
 * Types. The drop-down name lists are separate arrays with their own order, which differs from the
 * table's. Number_BACnet_Objects relies on Find_BACnet_Type to map each row to an entry of Types
 * and then counts per entry.
 */
#include "bacnet/BACnet_Types.h"

#include <array>

#include "bacnet/BACnet_Text_Ids.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

using namespace BACnet_Text;

// The Read list fills Length too, with the same texts as the Write list for the types both offer.
constexpr std::array<BACnet_Type, 19> Types = {{
    // name, BACnet type, offered, Read, Write, binary, Length min..max, fill, Read message, Write message
    {"Analog Input", 0, true, true, false, false, 1, 4, "4", Read_Length_Analog_Input, 0},
    {"Analog Out", 1, true, false, true, false, 1, 4, "4", 0, Write_Length_Analog_Out},
    {"Analog Value", 2, true, true, true, false, 1, 4, "4", Read_Length_Analog_Value,
     Write_Length_Analog_Value},
    {"Binary Input", 3, true, true, false, true, 0, 0, "1", 0, 0},
    {"Binary Out", 4, true, false, true, true, 0, 0, "1", 0, 0},
    {"Binary Value", 5, true, true, true, true, 0, 0, "1", 0, 0},
    {"Multi State Input", 13, true, true, false, false, 1, 4, "4", Read_Length_Multi_State_Input, 0},
    {"Multi State Output", 14, true, false, true, false, 1, 4, "4", 0, Write_Length_Multi_State_Output},
    {"Multi State Value", 19, true, true, true, false, 1, 4, "4", Read_Length_Multi_State_Value,
     Write_Length_Multi_State_Value},
    {"Life Safety Point", 21, true, true, false, false, 1, 2, "2", Read_Length_Life_Safety_Point, 0},
    {"Life Safety Zone", 22, true, true, false, false, 1, 2, "2", Read_Length_Life_Safety_Zone, 0},
    {"Accumulator", 23, true, true, false, false, 1, 4, "4", Read_Length_Accumulator, 0},
    {"Access Door", 30, true, true, true, false, 1, 1, "1", Read_Length_Access_Door,
     Write_Length_Access_Door},
    // The Read list has no Length rule for Integer Value.
    {"Integer Value", 45, true, true, true, false, 1, 4, "4", 0, Write_Length_Integer_Value},
    {"Large Analog Value", 46, true, true, true, false, 1, 8, "8", Read_Length_Large_Analog_Value,
     Write_Length_Large_Analog_Value},
    {"Positive Integer Value", 48, true, true, true, false, 1, 4, "4", Read_Length_Positive_Integer_Value,
     Write_Length_Positive_Integer_Value},
    // Recognised by the readers only; the editor never offers them.
    {"CHARACTERSTRING VALUE", 40, false, false, false, false, 0, 0, "", 0, 0},
    {"DATETIME VALUE", 44, false, false, false, false, 0, 0, "", 0, 0},
    {"OCTET STRING", -1, false, false, false, false, 0, 0, "", 0, 0},
}};

// The order is that of the editor's drop-down, not of Types. Each name must equal an entry of
// Types exactly, because the editor's check uses the Exact match and would otherwise reject a type
// chosen from the list.
constexpr std::array<std::string_view, 13> Read_Names = {
    "Analog Input",       "Analog Value",  "Binary Input",      "Binary Value",      "Positive Integer Value",
    "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value", "Life Safety Point",
    "Life Safety Zone",   "Access Door",   "Accumulator"};

constexpr std::array<std::string_view, 10> Write_Names = {
    "Analog Out",    "Analog Value",           "Binary Out",
    "Binary Value",  "Positive Integer Value", "Large Analog Value",
    "Integer Value", "Multi State Output",     "Multi State Value",
    "Access Door"};

} // namespace

std::span<const BACnet_Type> BACnet_Types() {
    return Types;
}

std::span<const std::string_view> BACnet_Type_Names(BACnet_List list) {
    if (list == BACnet_List::Read)
        return Read_Names;
    return Write_Names;
}

const BACnet_Type* Find_BACnet_Type(std::string_view text, BACnet_Type_Match match) {
    // trimmed is declared outside the if so that text, which is pointed at it, stays valid until
    // the function returns.
    std::string trimmed;
    if (match == BACnet_Type_Match::Ignore_Case_And_Blanks) {
        trimmed = Trim(text);
        text = trimmed;
    }
    // Exact skips the three types the editor does not offer, so a row naming "OCTET STRING" fails
    // the editor's check but is still found by the two other matches.
    if (match == BACnet_Type_Match::Exact) {
        for (const BACnet_Type& type : Types)
            if (type.offered && type.name == text)
                return &type;
        return nullptr;
    }
    // The names differ from each other even ignoring case, so a name written exactly (as the editor
    // writes it) is found by the quick comparison; only other spellings need the slower one.
    for (const BACnet_Type& type : Types)
        if (type.name == text)
            return &type;
    for (const BACnet_Type& type : Types)
        if (Equal_Ignore_Ascii_Case(type.name, text))
            return &type;
    return nullptr;
}

// For example, "binary value" gives "1" and "Large Analog Value" gives "8". "DATETIME VALUE" is
// found but has an empty fill, and an unknown text finds no type; both give no value, so the
// caller leaves the Length cell as it is.
std::optional<std::string_view> Length_Fill(std::string_view type_text) {
    const BACnet_Type* type = Find_BACnet_Type(type_text, BACnet_Type_Match::Ignore_Case);
    if (type == nullptr || type->length_fill.empty())
        return std::nullopt;
    return type->length_fill;
}

BACnet_Instances Number_BACnet_Objects(const TBACnet_Object_Table& table, BACnet_Type_Match match) {
    // There is one counter per entry of Types, shared by both lists, so Write numbering continues
    // from Read's. Read rows "Analog Value", "Analog Value" and a Write row "Analog Value" get 0,
    // 1 and 2, while a "Binary Value" row among them starts its own counter at 0.
    std::array<int, Types.size()> counters{};
    const auto number = [&](const std::vector<TBACnet_Object>& list,
                            std::vector<BACnet_Object_Instance>& out) {
        out.reserve(list.size());
        for (const TBACnet_Object& object : list) {
            BACnet_Object_Instance numbered;
            numbered.type = Find_BACnet_Type(object.Data_Type, match);
            if (numbered.type != nullptr)
                numbered.instance = counters[static_cast<std::size_t>(numbered.type - Types.data())]++;
            out.push_back(numbered);
        }
    };
    BACnet_Instances instances;
    number(table.BACnet_in_Read, instances.read);
    number(table.BACnet_in_Write, instances.write);
    return instances;
}

} // namespace tessaro
