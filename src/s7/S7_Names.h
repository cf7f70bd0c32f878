// Names of the S7comm access table file: file, root and lists (the attributes of a row are in S7_Fields.h).
#pragma once

namespace tessaro {

inline constexpr const char* S7_File_Name = "S7_Protocol.xml";
inline constexpr const char* S7_Root_Name = "S7_Protocol";
inline constexpr const char* S7_Read_List_Name = "S7_Protocol_Read";
inline constexpr const char* S7_Write_List_Name = "S7_Protocol_Write";

} // namespace tessaro
