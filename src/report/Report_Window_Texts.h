// Text ids of the configuration report's windows: the map window, the "Check all" button of the table
// editors, the main window's report button and the report step of the update (1550-1599).
#pragma once

namespace tessaro::Report_Window_Text {

inline constexpr int Caption = 1550;         // window title of the map window
inline constexpr int Title = 1551;           // heading beside the software code
inline constexpr int Input_Tab = 1552;       // the input area's tab
inline constexpr int Output_Tab = 1553;      // the output area's tab
inline constexpr int Findings = 1554;        // heading over the findings list
inline constexpr int Column_Severity = 1555; // the findings list's six column headers
inline constexpr int Column_File = 1556;
inline constexpr int Column_List = 1557;
inline constexpr int Column_Row = 1558;
inline constexpr int Column_Column = 1559;
inline constexpr int Column_Message = 1560;
inline constexpr int Severity_Error = 1561; // severity names
inline constexpr int Severity_Warning = 1562;
inline constexpr int Severity_Note = 1563;
inline constexpr int Count_Errors = 1564; // summary line pieces, each before its number
inline constexpr int Count_Warnings = 1565;
inline constexpr int Count_Notes = 1566;
inline constexpr int No_Findings = 1567;       // the summary when nothing was found
inline constexpr int Byte = 1568;              // "Byte " before a byte index
inline constexpr int Filled_By = 1569;         // input area: the rules that fill a byte
inline constexpr int Read_By = 1570;           // input area: the objects that read it
inline constexpr int Written_By = 1571;        // output area: the objects that write a byte
inline constexpr int Sent_By = 1572;           // output area: the rules that send it
inline constexpr int Nobody = 1573;            // neither rule nor object
inline constexpr int Row = 1574;               // "row " before a row number
inline constexpr int Legend_Connection = 1575; // "PLC " before a connection's address
inline constexpr int Legend_Object = 1576;     // the mark of a byte an object uses
inline constexpr int Legend_No_Rule = 1577;    // an object's byte no rule serves
inline constexpr int Legend_Error = 1578;      // outline of bytes of an error
inline constexpr int Legend_Warning = 1579;    // outline of bytes of a warning
inline constexpr int Close = 1580;
inline constexpr int Close_Hint = 1581;
inline constexpr int Refresh = 1582;
inline constexpr int Refresh_Hint = 1583;
inline constexpr int Check_All = 1584; // the table editors' button
inline constexpr int Check_All_Hint = 1585;
inline constexpr int Report_Button = 1586; // the main window's button
inline constexpr int Report_Button_Hint = 1587;
inline constexpr int Update_Stopped = 1588;   // step 6: the errors that stop the update
inline constexpr int Update_Warnings = 1589;  // step 6: the warnings shown before the question
inline constexpr int Update_Anyway = 1590;    // step 6: the question after the warnings
inline constexpr int More_Findings = 1591;    // a cut list: before the number of findings left out
inline constexpr int Open_Report_Hint = 1592; // step 6: where to see every finding
inline constexpr int Map_Hint = 1593;         // under the map before a byte is pointed at
inline constexpr int Findings_Hint = 1594;    // tooltip of the findings list
inline constexpr int Selected = 1595;         // heading of the list of a clicked byte's users
inline constexpr int Unsaved_Tables = 1596;   // the report shown from an editor, over unsaved tables

} // namespace tessaro::Report_Window_Text
