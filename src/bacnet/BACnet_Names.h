// Names of the BACnet object table file: file, root and lists (the attributes of a row are in
// BACnet_Fields.h).
#pragma once

namespace tessaro {

inline constexpr const char* BACnet_File_Name = "BACnet_Slave.xml";
inline constexpr const char* BACnet_Root_Name = "BACnet_to_Modbus";
inline constexpr const char* BACnet_Read_List_Name = "BACnet_in_Read";
inline constexpr const char* BACnet_Write_List_Name = "BACnet_in_Write";

} // namespace tessaro
