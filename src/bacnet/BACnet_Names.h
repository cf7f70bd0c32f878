// Names of the BACnet object table file: file, root, lists and the attributes of a row in file order.
#pragma once

#include <array>

namespace tessaro {

inline constexpr const char* BACnet_File_Name = "BACnet_Slave.xml";
inline constexpr const char* BACnet_Root_Name = "BACnet_to_Modbus";
inline constexpr const char* BACnet_Read_List_Name = "BACnet_in_Read";
inline constexpr const char* BACnet_Write_List_Name = "BACnet_in_Write";

// A row of either list: 7 attributes in this order.
inline constexpr std::array<const char*, 7> BACnet_Attributes = {
    "Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "Mnemonic"};

} // namespace tessaro
