// Text ids of the PLC tag import and of the BACnet objects made from S7comm rules: the captions of
// their windows and the messages of both, in the editors and in tessaro-cli alike.
#pragma once

namespace tessaro::Tag_Text {

// Tag import window ("Import PLC tags…" in the S7comm editor).
inline constexpr int Import_Button = 1375;  // button of the S7comm editor
inline constexpr int Import_Caption = 1376; // window caption
inline constexpr int File_Label = 1377;     // the tag file
inline constexpr int Browse = 1378;         // choose the tag file
inline constexpr int PLC_Address = 1379;
inline constexpr int PLC_Port = 1380;
inline constexpr int PLC_Type = 1381;
inline constexpr int Rack = 1382;
inline constexpr int Slot = 1383;
inline constexpr int List = 1384; // the list the rules join
inline constexpr int Read_List = 1385;
inline constexpr int Write_List = 1386;
inline constexpr int Poll_Time = 1387;
inline constexpr int Skip_Unreadable = 1388; // check box: leave unreadable rows out
inline constexpr int Import = 1389;          // applies the import
inline constexpr int Cancel = 1390;
inline constexpr int Column_Name = 1391; // preview columns
inline constexpr int Column_Address = 1392;
inline constexpr int Column_Type = 1393;
inline constexpr int Column_Position = 1394;
inline constexpr int File_Filter = 1395;   // open-file dialog filter name
inline constexpr int Preview_Count = 1396; // followed by the number of rules

// Reasons a tag row is not read; each follows "ROW: " and may be followed by the cell's text.
inline constexpr int Unknown_Data_Type = 1397;
inline constexpr int Structured_Type = 1398;
inline constexpr int Unreadable_Address = 1399;
inline constexpr int Address_Out_Of_Range = 1400;
inline constexpr int Address_Type_Mismatch = 1401;
inline constexpr int No_Address = 1402;
inline constexpr int No_Data_Type = 1403;

// Refusals of the whole import.
inline constexpr int Missing_Columns = 1404; // no Name / Data Type / Logical Address header
inline constexpr int Area_Overflow = 1405;   // followed by the row that would not fit
inline constexpr int Too_Many_Rules = 1406;  // followed by the number of rules the list would hold
inline constexpr int Rows_Unreadable = 1407; // followed by the number of rows; nothing imported
inline constexpr int Bad_PLC_Address = 1408;
inline constexpr int Bad_PLC_Port = 1409;
inline constexpr int Bad_PLC_Type = 1410;
inline constexpr int Bad_Rack = 1411;
inline constexpr int Bad_Slot = 1412;
inline constexpr int Bad_Poll_Time = 1413;
inline constexpr int No_Tags = 1414; // the file holds no tag rows

// BACnet objects from S7comm rules ("Create BACnet objects from S7comm rules…" in the BACnet editor).
inline constexpr int Link_Button = 1415;
inline constexpr int Link_Caption = 1416;
inline constexpr int Link_Column_Rule = 1417;   // "Read 3": list and row of the rule
inline constexpr int Link_Column_Object = 1418; // the object type made
inline constexpr int Link_Create = 1419;        // applies the mapping
inline constexpr int Link_Nothing = 1420;       // no rule without its object
inline constexpr int Link_Too_Many = 1421;      // followed by the object limit
inline constexpr int Link_Hint = 1422;          // what the window does
inline constexpr int Link_Covered = 1423;       // a rule whose bytes an object uses already
inline constexpr int Link_Column_Mnemonic = 1424;

} // namespace tessaro::Tag_Text
