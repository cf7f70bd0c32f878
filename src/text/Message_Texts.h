// Text ids of the messages the core builds (file, XML, image build and export errors) and of the
// fixed captions of the shell windows and message boxes. %1, %2, ... in a text stand for the run-time
// values of the message (Text_Message fills them in); code uses these names, never the bare numbers.
#pragma once

namespace tessaro {

inline constexpr int Text_Unknown_Error = 1650;

// XML files
inline constexpr int Text_Xml_Not_Valid = 1651;         // "%1" is not a valid XML file: %2
inline constexpr int Text_Xml_Not_Valid_At_Byte = 1652; // ... %2 (at byte %3)
inline constexpr int Text_Xml_Nul_Character = 1653;
inline constexpr int Text_Xml_Two_Roots = 1654;
inline constexpr int Text_Xml_Text_Outside_Root = 1655;
inline constexpr int Text_Xml_Cdata_Outside_Root = 1656;
inline constexpr int Text_Out_Of_Memory = 1657;
// The parser's own reasons, in the order of its status codes from "File was not found" (1) on.
inline constexpr int Text_Xml_Parser_Status_First = 1720;
inline constexpr int Text_Xml_Parser_Status_Last = 1735;

// Reading and writing files
inline constexpr int Text_Cannot_Read = 1658;               // Cannot read "%1": %2
inline constexpr int Text_It_Is_A_Folder_Not_A_File = 1659; // it is a folder, not a file
inline constexpr int Text_Cannot_Write = 1660;              // Cannot write "%1": %2
inline constexpr int Text_Cannot_Replace = 1661;            // Cannot replace "%1": %2
inline constexpr int Text_Cannot_Write_Into = 1662;         // Cannot write into "%1": %2
inline constexpr int Text_It_Is_A_Folder = 1663;
inline constexpr int Text_It_Is_Not_A_Regular_File_Fifo = 1664;
inline constexpr int Text_Folder_Not_Synced = 1665;
inline constexpr int Text_It_Is_A_Symbolic_Link = 1666;
inline constexpr int Text_It_Is_Not_A_Folder = 1667;
inline constexpr int Text_It_Is_Not_A_Regular_File = 1668;
inline constexpr int Text_It_Is_Larger_Than = 1669; // it is larger than %1
inline constexpr int Text_Size_Megabytes = 1670;    // %1 MB
inline constexpr int Text_Size_Bytes = 1671;        // %1 bytes
inline constexpr int Text_Cannot_Read_For_Copy = 1672;

// Table files with too many rows
inline constexpr int Text_Rows_Not_Loaded = 1673;    // %1 holds more than %2 rows in a list; ...
inline constexpr int Text_Rows_Not_Loaded_In = 1674; // %1 in %2
inline constexpr int Text_Pair_In_List = 1675;       // %1, %2
inline constexpr int Text_List_Over_Limit = 1676;    // in %1, the list %2 holds %3 rows; ...
inline constexpr int Text_Lists_Over_Limit = 1677;   // %1 holds %2 rows in its two lists; ...

// Image build and EDE export
inline constexpr int Text_Cannot_Build_Images = 1678; // Cannot build the device images: %1
inline constexpr int Text_Row_Attribute_Missing = 1679;
inline constexpr int Text_Row_Attribute_Empty = 1680;
inline constexpr int Text_Row_Attribute_Not_Number = 1681;
inline constexpr int Text_Too_Many_S7_Rules = 1682;
inline constexpr int Text_Too_Many_Objects_32 = 1683;
inline constexpr int Text_Too_Many_Objects_16 = 1684;
inline constexpr int Text_File_Refusal = 1685; // %1: %2
inline constexpr int Text_Images_Not_Built = 1686;
inline constexpr int Text_Cannot_Export_EDE = 1687; // Cannot export the EDE file: %1
inline constexpr int Text_Unknown_Update_Option = 1688;
inline constexpr int Text_Names_Do_Not_Fit = 1689; // the names of the BACnet objects do not fit ...

// Message box titles and buttons
inline constexpr int Text_Box_Error = 1690;
inline constexpr int Text_Box_Warning = 1691;
inline constexpr int Text_Box_Information = 1692;
inline constexpr int Text_Box_Confirm = 1693;
inline constexpr int Text_Box_Ok = 1694;
inline constexpr int Text_Box_Yes = 1695;
inline constexpr int Text_Box_No = 1696;
inline constexpr int Text_Box_Cancel = 1697;

// Fixed captions of the main window and the About window
inline constexpr int Text_Converter_Description = 1700;
inline constexpr int Text_Main_Window_Title = 1701;
inline constexpr int Text_Set_BACnet_Access = 1702;
inline constexpr int Text_BACnet_EDE_File = 1703;
inline constexpr int Text_About_Title = 1704;
inline constexpr int Text_About_First_Line = 1705;
inline constexpr int Text_About_Software_Code = 1706;
inline constexpr int Text_About_Version = 1707;
inline constexpr int Text_About_Document_Code = 1708;
inline constexpr int Text_About_Ok = 1709;
// The EDE export's file types in the save dialog
inline constexpr int Text_Ede_Type_Classic = 1710;
inline constexpr int Text_Ede_Type_Standard = 1711;

} // namespace tessaro
