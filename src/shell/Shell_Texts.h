// Text ids of the application shell: the main window, the new and open configuration dialogs, the
// options dialog and the EDE file question. Windows and core use these names, never the bare numbers.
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

// Main window captions and hints.
inline constexpr int Text_Begin = 0;
inline constexpr int Text_Step_1 = 1; // the step labels are ids 1 to 6
inline constexpr int Text_Info_Hint = 12;
inline constexpr int Text_Options_Hint = 13;
inline constexpr int Text_Close_Hint = 14;
inline constexpr int Text_New_Configuration = 15;
inline constexpr int Text_Open_Configuration = 16;
inline constexpr int Text_Update_Device = 17;
inline constexpr int Text_New_Version_Link = 19;
inline constexpr int Text_Set_Communication = 20;
inline constexpr int Text_S7comm_Access = 21;
inline constexpr int Text_New_Hint = 22;
inline constexpr int Text_Open_Hint = 23;
inline constexpr int Text_Communication_Hint = 24;
inline constexpr int Text_S7comm_Hint = 25;
inline constexpr int Text_Update_Device_Hint = 26;

// Options dialog.
inline constexpr int Text_Options_Title = 300;
inline constexpr int Text_Options_Heading = 301;
inline constexpr int Text_Tab_Language = 302;
inline constexpr int Text_Tab_Connection = 303;
inline constexpr int Text_Selected_Language = 304;
inline constexpr int Text_Page = 305;
inline constexpr int Text_Page_Separator = 306;
inline constexpr int Text_Previous = 307;
inline constexpr int Text_Next = 308;
inline constexpr int Text_Enable_Internet = 309;
inline constexpr int Text_Check_Update_At_Start = 310;
inline constexpr int Text_Check_Available_Update = 311;
inline constexpr int Text_Options_Ok = 312;
inline constexpr int Text_Options_Cancel = 313;
inline constexpr int Text_Manual_New_Version_Link = 314;
inline constexpr int Text_No_Update_Available = 315;
inline constexpr int Text_Change_Language_From = 316;
inline constexpr int Text_Change_Language_To = 317;
inline constexpr int Text_Change_Language_End = 318;
inline constexpr int Text_Tab_Software_Settings = 319;
inline constexpr int Text_Jump_Enter_Key = 320;
inline constexpr int Text_Double_Click_Auto_Size = 321;

// The EDE export file dialog: the question before overwriting an existing file, and the targets it
// refuses (each message is followed by the target's path).
inline constexpr int Text_Ede_File_Exists = 1103;
inline constexpr int Text_Ede_Target_Not_A_File = 1104;   // a folder, a FIFO, a device, a link to one
inline constexpr int Text_Ede_Target_Project_File = 1105; // a project file or image of the configuration

// Confirmations in the main window's status area; %1, %2 mark the run-time values (text/Text_Fill.h).
inline constexpr int Text_Ede_Written = 1620; // %1 number of objects, %2 the file
inline constexpr int Text_Open_Folder = 1621; // the button beside the EDE confirmation
inline constexpr int Text_Open_Folder_Hint = 1622;
inline constexpr int Text_File_Saved = 1623; // %1 the file's name, %2 the time

// The version check's outcomes, told apart.
inline constexpr int Text_Version_Checking = 1624;   // while the query runs
inline constexpr int Text_Version_Up_To_Date = 1625; // %1 text 315, %2 this configurator's version
inline constexpr int Text_Server_Unreachable = 1626; // %1 one of the reasons below
inline constexpr int Text_Reason_No_Answer = 1627;   // %1 seconds
inline constexpr int Text_Reason_Http_Status = 1628; // %1 status
inline constexpr int Text_Reason_Not_A_Version = 1629;
inline constexpr int Text_Reason_No_Connection = 1630; // %1 the HTTP client's words

} // namespace tessaro
