// Text ids of the messages the table editors' shared frame shows (both editors ask them alike).
#pragma once

namespace tessaro::Editor_Text {

inline constexpr int Discard_Changes = 2592; // Cancel, Escape or the close box with edits made
inline constexpr int Table_Full = 2593;      // Insert Row refused: the last row holds data
// A refused paste (Paste_Refusal_Message).
inline constexpr int Nothing_Pasted = 2594;     // the first line
inline constexpr int Value_Does_Not_Fit = 2595; // after "Row 3, PLC Type: "Float""
inline constexpr int Rows_Beyond = 2596;        // then the number of rows
inline constexpr int Columns_Beyond = 2597;     // then the number of columns
inline constexpr int More_Values = 2598;        // then how many more values were refused
inline constexpr int Row = 2599;                // "Row " before a row number
// The grids' context menu.
inline constexpr int Menu_Undo = 2563;
inline constexpr int Menu_Redo = 2564;
inline constexpr int Menu_Cut = 2565;
inline constexpr int Menu_Copy = 2566;
inline constexpr int Menu_Paste = 2567;
inline constexpr int Menu_Clear = 2568;
inline constexpr int Menu_Fill_Down = 2569;
inline constexpr int Filter_Hint = 2570; // the empty filter field

} // namespace tessaro::Editor_Text
