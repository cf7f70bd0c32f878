// Limits of the BACnet object table, in one place: object counts, name lengths (the exchange areas
// are the converter's, in Exchange_Areas.h).
#pragma once

#include <cstddef>

#include "image/Exchange_Areas.h" // NByte_IN, NByte_OUT

namespace tessaro {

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
