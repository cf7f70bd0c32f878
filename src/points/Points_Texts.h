// Text ids of the point-list import and export: the editors' buttons, the file dialogs' filters,
// the questions and the messages of an import. Texts are fetched from the text table by these ids.
#pragma once

namespace tessaro::Points_Text {

inline constexpr int Import_Button = 1325;      // "Import..."
inline constexpr int Export_Button = 1326;      // "Export..."
inline constexpr int Import_Hint = 1327;        // hint of Import…
inline constexpr int Export_Hint = 1328;        // hint of Export…
inline constexpr int Filter_Point_Lists = 1329; // the open dialog's filter of both formats
inline constexpr int Filter_Csv = 1330;
inline constexpr int Filter_Xlsx = 1331;
inline constexpr int Filter_All = 1332;
inline constexpr int Append_Question = 1333;   // Yes appends, No replaces, Cancel imports nothing
inline constexpr int Refused = 1334;           // above the list of problems of a refused import
inline constexpr int Unknown_Column = 1335;    // a column no field answers to
inline constexpr int No_List_Column = 1336;    // the point list lacks the List column
inline constexpr int Bad_List = 1337;          // a List cell other than Read or Write
inline constexpr int Duplicate_Column = 1338;  // two columns of one field
inline constexpr int Write_Only_Column = 1339; // a Read row with a value in a Write-only column
inline constexpr int Too_Many_Read = 1340;     // followed by the count, At_Most and the limit
inline constexpr int Too_Many_Write = 1341;
inline constexpr int Too_Many_Both = 1342;
inline constexpr int At_Most = 1343;
inline constexpr int Not_Check_Box = 1344;        // a check-box cell other than Y or N
inline constexpr int Not_An_Item = 1345;          // after the value in quotes; followed by the choices
inline constexpr int No_Header = 1346;            // an empty file
inline constexpr int Imported = 1347;             // after the number of rows imported into the editor
inline constexpr int Exported = 1348;             // after the number of rows, followed by the file
inline constexpr int Read_Failed = 1349;          // followed by the reason
inline constexpr int Unknown_Columns_Note = 1350; // above the unknown columns of an import that passed
inline constexpr int File_Exists = 1351;          // the export's target exists
inline constexpr int Table_Not_Loaded = 1352;     // the project file cannot be read; followed by the reason
inline constexpr int Menu_Button = 1353;          // the editors' point-list menu

} // namespace tessaro::Points_Text
