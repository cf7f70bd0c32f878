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

// Column headers, indexed by column (column 0 is "N").
inline constexpr std::array<int, 19> S7_Read_Header_Ids = {1216, 1217, 1218, 1219, 1220, 1313, 1314,
                                                           1221, 1222, 1289, 1290, 1291, 1292, 1223,
                                                           1224, 1225, 1226, 1227, 1228};
inline constexpr std::array<int, 21> S7_Write_Header_Ids = {1229, 1230, 1231, 1232, 1233, 1315, 1316,
                                                            1234, 1235, 1293, 1294, 1295, 1296, 1236,
                                                            1237, 1238, 1239, 1240, 1241, 1242, 1243};

// Header hints: entry k is the hint of column k + 1.
inline constexpr std::array<int, 18> S7_Read_Hint_Ids = {1244, 1245, 1246, 1247, 1317, 1318,
                                                         1248, 1249, 1297, 1298, 1299, 1300,
                                                         1250, 1251, 1252, 1253, 1254, 1255};
inline constexpr std::array<int, 20> S7_Write_Hint_Ids = {1256, 1257, 1258, 1259, 1319, 1320, 1260,
                                                          1261, 1301, 1302, 1303, 1304, 1262, 1263,
                                                          1264, 1265, 1266, 1267, 1268, 1269};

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
