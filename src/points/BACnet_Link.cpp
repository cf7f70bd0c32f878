/*
 * Turns S7comm rules into BACnet objects and finds the rules that no object covers yet. Rules and
 * objects are both reduced to Spans of byte positions, plus a bit for single-bit values, and two
 * spans are compared for overlap. Links_For_Uncovered_Rules searches each direction in turn
 * against a growing copy of that direction's objects, so each object it makes covers the later
 * rules as well. Append_BACnet_Objects then writes chosen objects into an editor grid.
 */
#include "points/BACnet_Link.h"

#include <algorithm>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Types.h"
#include "s7/S7_Fill.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// The first and last byte of a value and, for a single bit, its bit.
struct Span {
    int first = 0;
    int last = 0;
    int bit = -1; // -1: whole bytes
};

// A type of size 0 is a single bit: Position 5 with Bit 3 gives bytes 5..5, bit 3, and a Bit that
// is no number counts as bit 0. A 4-byte type at Position 10 gives bytes 10..13.
std::optional<Span> Rule_Span(const TS7_Rule& rule) {
    const auto position = Read_Int(rule.Position);
    const auto size = S7_Data_Type_Bytes(rule.Data_Type);
    if (!position || !size)
        return std::nullopt;
    if (*size == 0)
        return Span{*position, *position, Read_Int(rule.Bit).value_or(0)};
    return Span{*position, *position + *size - 1, -1};
}

std::optional<Span> Object_Span(const TBACnet_Object& object) {
    const auto position = Read_Int(object.Position);
    if (!position || Is_Blank(object.Data_Type))
        return std::nullopt;
    const BACnet_Type* type = Find_BACnet_Type(object.Data_Type, BACnet_Type_Match::Ignore_Case);
    // An unknown type counts as whole bytes; a missing Length, or one below 1, counts as a single
    // byte.
    if (type != nullptr && type->binary)
        return Span{*position, *position, Read_Int(object.Bit).value_or(0)};
    const int length = std::max(Read_Int(object.Length).value_or(1), 1);
    return Span{*position, *position + length - 1, -1};
}

bool Overlap(const Span& a, const Span& b) {
    if (a.last < b.first || b.last < a.first)
        return false;
    // Two single bits of one byte overlap only when they are the same bit.
    return a.bit < 0 || b.bit < 0 || a.bit == b.bit;
}

} // namespace

std::optional<TBACnet_Object> BACnet_Object_For_Rule(const TS7_Rule& rule, S7_List list) {
    const auto size = S7_Data_Type_Bytes(rule.Data_Type);
    // Position must parse as a number here, but the object keeps the trimmed text rather than the
    // parsed value.
    if (!size || !Read_Int(rule.Position))
        return std::nullopt;
    const bool bit = *size == 0;
    TBACnet_Object object;
    if (list == S7_List::Read)
        object.Data_Type = bit ? "Binary Input" : "Analog Input";
    else
        object.Data_Type = bit ? "Binary Out" : "Analog Out";
    object.Eng_Unit = BACnet_Link_Unit;
    object.Position = Trim(rule.Position);
    // A byte-sized object gets Bit "0" and a Length equal to the type's byte count, for example
    // "4" for a 4-byte type.
    object.Bit = bit ? Trim(rule.Bit) : "0";
    object.Length = std::to_string(bit ? 1 : *size);
    object.Swap = "N";
    object.Mnemonic = rule.Mnemonic;
    return object;
}

bool Rule_Covered_By(const TS7_Rule& rule, const std::vector<TBACnet_Object>& objects) {
    const std::optional<Span> span = Rule_Span(rule);
    if (!span)
        return false;
    return std::any_of(objects.begin(), objects.end(), [&](const TBACnet_Object& object) {
        const std::optional<Span> used = Object_Span(object);
        return used && Overlap(*span, *used);
    });
}

std::vector<BACnet_Link> Links_For_Uncovered_Rules(const S7_Protocol_Lists& rules,
                                                   const TBACnet_Object_Table& objects) {
    std::vector<BACnet_Link> links;
    for (const S7_List list : {S7_List::Read, S7_List::Write}) {
        const std::vector<TS7_Rule>& list_rules = rules.List(list);
        // Objects made earlier in this run count as used too: two rules on one byte get one object.
        std::vector<TBACnet_Object> used = objects.List(BACnet_List_Of(list));
        for (std::size_t i = 0; i < list_rules.size(); ++i) {
            const TS7_Rule& rule = list_rules[i];
            // Only an Enable of exactly "Y" counts. rule_index still counts the disabled rules, so
            // it is the rule's place in the whole list.
            if (rule.Enable != "Y" || Rule_Covered_By(rule, used))
                continue;
            if (auto object = BACnet_Object_For_Rule(rule, list)) {
                used.push_back(*object);
                links.push_back({list, static_cast<int>(i), std::move(*object)});
            }
        }
    }
    return links;
}

bool Append_BACnet_Objects(Grid& grid, const std::vector<TBACnet_Object>& objects) {
    // Row 0 is the header. last_used stays 0 when no data row holds data, so the objects then
    // start at row 1; empty rows above the last used row stay empty.
    int last_used = 0;
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (!BACnet_Row_Is_Empty(grid, row))
            last_used = row;
    // For example, with Row_Count 11 (10 data rows) and data ending at row 8, three objects would
    // need rows 9 to 11, so they are refused before anything is written.
    if (last_used + static_cast<int>(objects.size()) > grid.Row_Count() - 1)
        return false;
    int row = last_used;
    for (const TBACnet_Object& object : objects) {
        ++row;
        for (const BACnet_Field_Info& field : BACnet_Fields)
            grid.Set_Cell(BACnet_Column(field.field), row, object.*field.member);
    }
    return true;
}

} // namespace tessaro
