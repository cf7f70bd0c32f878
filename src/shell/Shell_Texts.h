// Text ids of the application shell: the main window's status lines and gate message, and the new
// and open configuration dialogs. Windows and core use these names, never the bare numbers.
#pragma once

namespace tessaro {

// Main window status lines and the gate of the step buttons.
inline constexpr int Text_None_Configuration_Opened = 9; // status line 1, no configuration active
inline constexpr int Text_Use_Step1 = 10;                // status line 2, no configuration active
inline constexpr int Text_Opened_Configuration = 11;     // status line 1, a configuration is active
inline constexpr int Text_Project_Not_Valid = 18;        // a step chosen with no configuration active

// New configuration dialog.
inline constexpr int Text_New_Title = 100;
inline constexpr int Text_New_Heading = 101;
inline constexpr int Text_New_Name_Label = 102;
inline constexpr int Text_New_Ok = 103;
inline constexpr int Text_New_Cancel = 104;
inline constexpr int Text_New_Name_Refused = 105; // the folder cannot be created under that name
inline constexpr int Text_New_Name_Exists = 106;  // a folder of that name already exists
inline constexpr int Text_New_Name_Empty = 107;   // nothing was typed
inline constexpr int Text_New_Name_Hint = 108;
inline constexpr int Text_New_Ok_Hint = 109;
inline constexpr int Text_New_Cancel_Hint = 110;

// Open configuration dialog.
inline constexpr int Text_Open_Title = 200;
inline constexpr int Text_Open_Heading = 201;
inline constexpr int Text_Open_List_Label = 202;
inline constexpr int Text_Open_Ok = 203;
inline constexpr int Text_Open_Cancel = 204;
inline constexpr int Text_Open_List_Hint = 205;
inline constexpr int Text_Open_Ok_Hint = 206;
inline constexpr int Text_Open_Cancel_Hint = 207;

} // namespace tessaro
