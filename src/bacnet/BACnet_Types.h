// The BACnet object types the table knows: their names, the lists that offer them, the Length rules
// of the editor's check, the Length filled on a type choice, their BACnet object type numbers, and
// the numbering of object instances.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bacnet/BACnet_Object.h"

namespace tessaro {

struct BACnet_Type {
    std::string_view name; // as the editor offers it; the three extra types in upper case
    int bacnet_type;       // number of BACnet's object-type enumeration; -1 = unknown to the EDE export
    bool offered;          // one of the 16 types the editor offers (and its check knows)
    bool in_read;          // offered in the Read list
    bool in_write;         // offered in the Write list
    bool binary;           // the value is the single bit Bit of the byte at Position
    int min_length;        // Length rule of the check (0 when there is none)
    int max_length;
    std::string_view length_fill; // Length text put into the row when the type is chosen; empty = none
    int read_length_text;         // message of the Length rule in the Read list; 0 = the rule does not apply
    int write_length_text;        // message of the Length rule in the Write list; 0 = the rule does not apply
};

// How a Data_Type text is compared with the names.
enum class BACnet_Type_Match {
    Exact,                  // the editor's check: exact text, the 16 offered types only
    Ignore_Case,            // the image build: ASCII case ignored, nothing trimmed; the extra types too
    Ignore_Case_And_Blanks, // the EDE export: as Ignore_Case, leading/trailing blanks and controls dropped
};

// Every type the program knows: the 16 offered types, then "CHARACTERSTRING VALUE", "DATETIME VALUE"
// and "OCTET STRING", which only the readers recognise.
std::span<const BACnet_Type> BACnet_Types();

// The type names the editor offers in its drop-down lists, in their order (13 Read, 10 Write).
std::span<const std::string_view> BACnet_Type_Names(BACnet_List list);

// The type a Data_Type text names, or null when it names none under the given match.
const BACnet_Type* Find_BACnet_Type(std::string_view text, BACnet_Type_Match match);

// The Length text filled when the type text is chosen in either list (ASCII case ignored); no value
// when the type fills nothing (then the Length cell keeps its text).
std::optional<std::string_view> Length_Fill(std::string_view type_text);

// Object instance: per type, objects are numbered 0, 1, 2, ... over the Read list from its first row,
// then the Write list. A row whose type is unknown under the match has no type and no instance and
// advances no counter.
struct BACnet_Object_Instance {
    const BACnet_Type* type = nullptr;
    int instance = -1;
};

struct BACnet_Instances {
    std::vector<BACnet_Object_Instance> read;  // one per row of BACnet_in_Read
    std::vector<BACnet_Object_Instance> write; // one per row of BACnet_in_Write
};

BACnet_Instances Number_BACnet_Objects(const TBACnet_Object_Table& table, BACnet_Type_Match match);

} // namespace tessaro
