// Text ids of the BACnet access editor and the engineering unit picker (captions, hints, column
// headers and the messages of the editor's check).
#pragma once

namespace tessaro {

namespace BACnet_Text {
// Editor window.
inline constexpr int Caption = 2500;    // "BACnet Set Access"
inline constexpr int Title = 2501;      // "BACnet Set Access"
inline constexpr int Ok = 2502;         // "OK"
inline constexpr int Cancel = 2503;     // "Cancel"
inline constexpr int Delete_Row = 2504; // "Delete Row"
inline constexpr int Insert_Row = 2505; // "Insert Row"
inline constexpr int Copy_Row = 2506;   // "Copy Row"
inline constexpr int Paste_Row = 2507;  // "Paste Row"
inline constexpr int Tab_Read = 2508;   // "BACnet in Read"
inline constexpr int Tab_Write = 2509;  // "BACnet in Write"
inline constexpr int Hint_Ok = 2510;
inline constexpr int Hint_Cancel = 2511;
inline constexpr int Hint_Delete_Row = 2512;
inline constexpr int Hint_Insert_Row = 2513;
inline constexpr int Hint_Copy_Row = 2514;
inline constexpr int Hint_Paste_Row = 2515;
inline constexpr int Read_Headers_First = 2516;  // "N" .. "Mnemonic" of the Read table (2516 .. 2523)
inline constexpr int Write_Headers_First = 2524; // "N" .. "Mnemonic" of the Write table (2524 .. 2531)

// Messages of the check. Row messages are Error_Row, the row number and one of these.
inline constexpr int Error_Row = 2532; // "Error row "
inline constexpr int Read_Eng_Unit = 2533;
inline constexpr int Read_Position = 2534; // followed by NByte_IN - 1
inline constexpr int Read_Length_Analog_Input = 2535;
inline constexpr int Read_Length_Positive_Integer_Value = 2536;
inline constexpr int Read_Length_Large_Analog_Value = 2537;
inline constexpr int Read_Length_Analog_Value = 2538;
inline constexpr int Read_Length_Multi_State_Input = 2539;
inline constexpr int Read_Length_Multi_State_Value = 2540;
inline constexpr int Read_Length_Life_Safety_Point = 2541;
inline constexpr int Read_Length_Life_Safety_Zone = 2542;
inline constexpr int Read_Length_Access_Door = 2543;
inline constexpr int Read_Length_Accumulator = 2544;
inline constexpr int Read_Bit = 2545;
inline constexpr int Read_Last_Byte = 2546;
inline constexpr int Write_Eng_Unit = 2547;
inline constexpr int Write_Position = 2548; // followed by NByte_OUT - 1
inline constexpr int Write_Length_Analog_Out = 2549;
inline constexpr int Write_Length_Analog_Value = 2550;
inline constexpr int Write_Length_Positive_Integer_Value = 2551;
inline constexpr int Write_Length_Large_Analog_Value = 2552;
inline constexpr int Write_Length_Integer_Value = 2553;
inline constexpr int Write_Length_Multi_State_Output = 2554;
inline constexpr int Write_Length_Multi_State_Value = 2555;
inline constexpr int Write_Length_Access_Door = 2556;
inline constexpr int Write_Bit = 2557;
inline constexpr int Write_Last_Byte = 2558;
inline constexpr int Name_Cut_First = 2561;     // "Only the first ", then the limit
inline constexpr int Name_Cut_Kept = 2562;      // " characters are kept ...: ", then the kept name
inline constexpr int Read_No_Type = 2590;       // a Read row with data but no Data_Type
inline constexpr int Write_No_Type = 2591;      // a Write row with data but no Data_Type
inline constexpr int Too_Many_Objects = 2559;   // "Error!! Too many Requests. Max requests ", then the limit
inline constexpr int Confirm_Delete_Row = 2560; // "Are you sure to delete the Row number ", then the row

// Engineering unit picker.
inline constexpr int Unit_Caption = 2600; // "Select the BACnet Engineering Unit"
inline constexpr int Unit_Title = 2601;
inline constexpr int Unit_Ok = 2602;
inline constexpr int Unit_Cancel = 2603;
inline constexpr int Unit_Selected = 2604;    // "Selected BACnet Engineering Unit"
inline constexpr int Unit_Select_New = 2605;  // "Select a New BACnet Engineering Unit"
inline constexpr int Unit_Select_Type = 2606; // "Select the Type"
inline constexpr int Unit_Select_Unit = 2607; // "Select Unit"
inline constexpr int Unit_Take = 2608;        // "Select Engineering Unit"
inline constexpr int Unit_Search = 2609;      // the empty search field
} // namespace BACnet_Text

} // namespace tessaro
