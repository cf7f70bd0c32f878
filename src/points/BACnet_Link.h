// BACnet objects made from S7comm rules: each rule gets the object of the same direction that shows
// (Read) or fills (Write) its bytes, at the rule's Position and Bit, with the data type's size as its
// Length and the rule's Mnemonic as its name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "s7/S7_Rule.h"
#include "toolkit/Grid.h"

namespace tessaro {

// The engineering unit of the objects made: "no units".
inline constexpr const char* BACnet_Link_Unit = "95";

// The object list of the rule list's direction.
constexpr BACnet_List BACnet_List_Of(S7_List list) {
    return list == S7_List::Read ? BACnet_List::Read : BACnet_List::Write;
}

// The object for a rule of the list: Read Bit -> "Binary Input", other Read types -> "Analog Input",
// Write Bit -> "Binary Out", other Write types -> "Analog Out". No value when the rule's Data_Type is
// none of the S7comm types or its Position is no number.
std::optional<TBACnet_Object> BACnet_Object_For_Rule(const TS7_Rule& rule, S7_List list);

// Whether an object of the list uses a byte (or, for a Bit rule, the bit) the rule's value occupies.
bool Rule_Covered_By(const TS7_Rule& rule, const std::vector<TBACnet_Object>& objects);

// One rule and the object it gives.
struct BACnet_Link {
    S7_List list = S7_List::Read;
    int rule_index = 0; // 0-based index in its rule list
    TBACnet_Object object;
};

// The objects for the enabled rules of both lists whose bytes no object of their direction uses yet,
// Read list first, each in rule order. Rules without an object (BACnet_Object_For_Rule) are left out.
std::vector<BACnet_Link> Links_For_Uncovered_Rules(const S7_Protocol_Lists& rules,
                                                   const TBACnet_Object_Table& objects);

// Puts objects into the data rows after the last row of the grid that holds data. False, with the
// grid unchanged, when the grid has too few rows left.
bool Append_BACnet_Objects(Grid& grid, const std::vector<TBACnet_Object>& objects);

} // namespace tessaro
