// The BACnet object types the image build knows, in the order of the compiled object table.
//
// This is the image build's own copy of the type table; it is to be unified with the BACnet
// subsystem's type table (src/bacnet), which serves the editor and the EDE export.
// Besides the editor's 16 types the build knows "CHARACTERSTRING VALUE", "DATETIME VALUE" and
// "OCTET STRING" (the last one has no BACnet type number: only the image knows it).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tessaro {

struct Bank_Type {
    const char* upper_name; // the name the build compares against, upper case
    int bacnet_type;        // object type number of the BACnet standard; -1 when there is none
    bool binary;            // the value is one bit (Bit of the byte at Position)
};

inline constexpr std::size_t Bank_Type_Count = 19;

// Index = position in the object table's type order (and in Object_Counters).
inline constexpr std::array<Bank_Type, Bank_Type_Count> Bank_Types = {{
    {"ANALOG INPUT", 0, false},
    {"ANALOG OUT", 1, false},
    {"BINARY INPUT", 3, true},
    {"BINARY OUT", 4, true},
    {"LARGE ANALOG VALUE", 46, false},
    {"DATETIME VALUE", 44, false},
    {"POSITIVE INTEGER VALUE", 48, false},
    {"CHARACTERSTRING VALUE", 40, false},
    {"INTEGER VALUE", 45, false},
    {"MULTI STATE INPUT", 13, false},
    {"MULTI STATE OUTPUT", 14, false},
    {"MULTI STATE VALUE", 19, false},
    {"ANALOG VALUE", 2, false},
    {"BINARY VALUE", 5, true},
    {"LIFE SAFETY POINT", 21, false},
    {"LIFE SAFETY ZONE", 22, false},
    {"ACCESS DOOR", 30, false},
    {"ACCUMULATOR", 23, false},
    {"OCTET STRING", -1, false},
}};

inline constexpr std::size_t Octet_String_Type = 18;

// The type index of a Data_Type text: ASCII letters compared without case, nothing trimmed
// (" Analog Input" is no type). No value for a text that names none of the 19 types.
std::optional<std::size_t> Find_Bank_Type(std::string_view data_type);

} // namespace tessaro
