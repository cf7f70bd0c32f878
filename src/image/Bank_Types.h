// The BACnet object types the image build knows, in the order of the compiled object table.
//
// Besides the editor's 16 types the build knows "CHARACTERSTRING VALUE", "DATETIME VALUE" and
// "OCTET STRING" (the last one has no BACnet type number: only the image knows it).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tessaro {

inline constexpr std::size_t Bank_Type_Count = 19;

// The type names in the order of the compiled object table (index = position in that order and in
// Object_Counters). Numbers, binary flags and name matching come from the BACnet type table.
inline constexpr std::array<std::string_view, Bank_Type_Count> Bank_Type_Order = {
    "ANALOG INPUT",      "ANALOG OUT",        "BINARY INPUT",          "BINARY OUT",
    "LARGE ANALOG VALUE", "DATETIME VALUE",   "POSITIVE INTEGER VALUE", "CHARACTERSTRING VALUE",
    "INTEGER VALUE",     "MULTI STATE INPUT", "MULTI STATE OUTPUT",    "MULTI STATE VALUE",
    "ANALOG VALUE",      "BINARY VALUE",      "LIFE SAFETY POINT",     "LIFE SAFETY ZONE",
    "ACCESS DOOR",       "ACCUMULATOR",       "OCTET STRING",
};

inline constexpr std::size_t Octet_String_Type = 18;

// The type index of a Data_Type text: ASCII letters compared without case, nothing trimmed
// (" Analog Input" is no type). No value for a text that names none of the 19 types.
std::optional<std::size_t> Find_Bank_Type(std::string_view data_type);

// Whether objects of the type at this index are one bit (Bit of the byte at Position).
bool Bank_Type_Binary(std::size_t type_index);

} // namespace tessaro
