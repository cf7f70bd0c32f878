// Names of the S7comm access table file: file, root, lists and the attributes of a row in file order.
#pragma once

#include <array>

namespace tessaro {

inline constexpr const char* S7_File_Name = "S7_Protocol.xml";
inline constexpr const char* S7_Root_Name = "S7_Protocol";
inline constexpr const char* S7_Read_List_Name = "S7_Protocol_Read";
inline constexpr const char* S7_Write_List_Name = "S7_Protocol_Write";

// A row of S7_Protocol_Read: 18 attributes in this order.
inline constexpr std::array<const char*, 18> S7_Read_Attributes = {
    "Enable",  "PLC_Address", "PLC_Port", "PLC_Type", "Rack",     "Slot",
    "Data_Type", "Data_Identifier", "DB_Number", "PLC_Area", "PLC_Add", "PLC_Bit",
    "PollTime", "Position", "Bit", "Swap", "SwapWord", "Mnemonic"};

// A row of S7_Protocol_Write: 20 attributes in this order.
inline constexpr std::array<const char*, 20> S7_Write_Attributes = {
    "Enable",  "PLC_Address", "PLC_Port", "PLC_Type", "Rack",     "Slot",  "Data_Type",
    "Data_Identifier", "DB_Number", "PLC_Area", "PLC_Add", "PLC_Bit", "PollTime", "OnChange",
    "OnCMD", "Position", "Bit", "Swap", "SwapWord", "Mnemonic"};

} // namespace tessaro
