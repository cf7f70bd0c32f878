// Text ids of the S7comm access editor: captions, column headers, header hints and the messages of
// its check. Texts are fetched from the text table by these ids; no other number is used.
#pragma once

#include <array>

namespace tessaro {

// Window, buttons and tabs.
inline constexpr int Txt_S7_Caption = 1200;     // window caption
inline constexpr int Txt_S7_Description = 1201; // L_SW_Desc
inline constexpr int Txt_S7_OK = 1202;
inline constexpr int Txt_S7_Cancel = 1203;
inline constexpr int Txt_S7_Delete_Row = 1204;
inline constexpr int Txt_S7_Insert_Row = 1205;
inline constexpr int Txt_S7_Copy_Row = 1206;
inline constexpr int Txt_S7_Paste_Row = 1207;
inline constexpr int Txt_S7_OK_Hint = 1208;
inline constexpr int Txt_S7_Cancel_Hint = 1209;
inline constexpr int Txt_S7_Delete_Row_Hint = 1210;
inline constexpr int Txt_S7_Insert_Row_Hint = 1211;
inline constexpr int Txt_S7_Copy_Row_Hint = 1212;
inline constexpr int Txt_S7_Paste_Row_Hint = 1213;
inline constexpr int Txt_S7_Read_Tab = 1214;
inline constexpr int Txt_S7_Write_Tab = 1215;
inline constexpr int Txt_S7_Delete_Row_Question = 2560; // followed by the row number

// Column headers and their hints are in the field table (S7_Fields.h).

// Messages of the check. Each is shown after "Error row " and the row number.
inline constexpr int Txt_S7_Error_Row = 1270; // "Error row "

// The check's message ids of one list.
struct S7_Check_Text_Ids {
    int address;         // PLC_Address is not a valid IPv4 address
    int port;            // PLC_Port outside 0..65535
    int connection;      // an eleventh distinct connection
    int plc_type;        // PLC_Type empty
    int rack;            // Rack outside 0..3
    int slot;            // Slot outside 0..31
    int data_type;       // Data_Type empty
    int data_identifier; // Data_Identifier empty
    int db_number;       // DB_Number outside 0..65535
    int plc_area;        // PLC_Area empty
    int plc_add;         // PLC_Add outside 0..65535
    int plc_bit;         // PLC_Bit empty
    int poll_time;       // PollTime outside its range
    int position;        // Position outside the exchange area; followed by the last position
    int start_bit;       // Bit (Start Bit) empty
};

inline constexpr S7_Check_Text_Ids S7_Read_Check_Texts = {1271, 1272, 1287, 1273, 1321, 1322, 1274, 1275,
                                                          1305, 1306, 1307, 1308, 1276, 1277, 1278};
inline constexpr S7_Check_Text_Ids S7_Write_Check_Texts = {1279, 1280, 1288, 1281, 1323, 1324, 1282, 1283,
                                                           1309, 1310, 1311, 1312, 1284, 1285, 1286};

} // namespace tessaro
