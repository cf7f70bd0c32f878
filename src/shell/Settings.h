// The program's own settings, kept from one run to the next in Tessaro.xml in the base folder:
//
//   <Conf_Settings>
//     <lastproj><projectname>name</projectname></lastproj>
//     <lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>
//     <lastlang><language>English</language></lastlang>
//     <lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>
//       <enable_jump_field_tables>0</enable_jump_field_tables>
//       <Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>
//     <lastpoints><folder>/home/me/lists</folder></lastpoints>   (only once a point list was used)
//   </Conf_Settings>
//
// written without declaration or indentation. Reading accepts any root name, and every value has its
// own fallback, so a missing, partial or unreadable file never stops the program.
#pragma once

#include <filesystem>
#include <string>

#include "toolkit/Status.h"

namespace tessaro {

inline constexpr const char* Settings_File_Name = "Tessaro.xml";
inline constexpr const char* Default_Ip_Address = "192.168.2.205";
inline constexpr const char* Default_Language = "English";

// The values of Tessaro.xml; the member initialisers are the fallbacks of a missing file or element.
struct Application_Settings {
    std::string project_name;                    // projectname: the configuration active at the last save
    std::string ip_address = Default_Ip_Address; // ipaddress: the converter address last reached
    std::string language = Default_Language;     // language: base name of a language file
    bool enable_internet = false;                // the program may use the internet
    bool enable_update = false;                  // check for a newer version at start
    bool enable_jump_field_tables = false;       // Enter walks through the table cells
    bool double_click_auto_size = false;         // double click on a column header sizes the column
    bool ede_standard_layout = false;            // lastede/layout "standard": the EDE export's last layout
    std::string point_list_folder; // lastpoints/folder: where a point list was last imported or exported
};

// Reads base_folder/Tessaro.xml. A missing file, or one that is not well-formed XML, gives the
// fallbacks; a missing element gives only its own value's fallback; an element present but empty gives
// the empty text. A flag is on only when its text is exactly "1".
Application_Settings Read_Settings(const std::filesystem::path& base_folder);

// Writes base_folder/Tessaro.xml whole, replacing any previous content, through a temporary file.
// A failure is returned (the previous file stays as it was), never thrown.
Status Save_Setting(const std::filesystem::path& base_folder, const Application_Settings& settings);

} // namespace tessaro
