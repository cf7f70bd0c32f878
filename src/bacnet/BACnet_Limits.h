// Limits of the BACnet object table, in one place: exchange areas, object counts, name lengths.
#pragma once

#include <cstddef>

namespace tessaro {

// Size in bytes of the input area (shown by the Read list) and of the output area (filled by the
// Write list). A Position is a byte index 0 .. size - 1 within the area of its list.
inline constexpr int NByte_IN = 1500;
inline constexpr int NByte_OUT = 1500;

// Objects in both lists together, and the data rows each editor table offers: 2000, or 1000 with the
// long-names option (BACnet_Desc_Chars_Limit) on.
inline constexpr int BACnet_Object_Limit = 2000;
inline constexpr int BACnet_Object_Limit_Long_Names = 1000;

// Characters of a Mnemonic that the EDE export and the image build use as the object's name.
inline constexpr std::size_t BACnet_Name_Chars = 16;
inline constexpr std::size_t BACnet_Name_Chars_Long_Names = 32;

// The ParGen.xml key of the long-names option.
inline constexpr const char* BACnet_Long_Names_Key = "BACnet_Desc_Chars_Limit";

inline constexpr int BACnet_Object_Limit_For(bool long_names) {
    return long_names ? BACnet_Object_Limit_Long_Names : BACnet_Object_Limit;
}
inline constexpr std::size_t BACnet_Name_Chars_For(bool long_names) {
    return long_names ? BACnet_Name_Chars_Long_Names : BACnet_Name_Chars;
}

} // namespace tessaro
