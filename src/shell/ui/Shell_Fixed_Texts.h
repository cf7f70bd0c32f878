// Texts of the shell windows that do not come from the text table: they read the same in every
// language.
#pragma once

namespace tessaro::fixed_text {

inline constexpr const char* Converter_Description = "BACnet Slave / S7comm - Converter";
inline constexpr const char* Main_Window_Title = "Quellon - Configurator SW48215 - BACnet Slave / S7comm ";
inline constexpr const char* Set_BACnet_Access = "Set BACnet Access";
inline constexpr const char* BACnet_EDE_File = "BACnet EDE File";

// The About window.
inline constexpr const char* About_Title = "About";
inline constexpr const char* About_First_Line = "Software Tessaro ";
inline constexpr const char* About_Software_Code = "Software Code : ";
inline constexpr const char* About_Version = "Version :";
inline constexpr const char* About_Document_Code = "Document Code :";
inline constexpr const char* About_Ok = "OK";

} // namespace tessaro::fixed_text
