// Text ids of the configuration report's findings. A text may hold %1, %2, %3: the run-time values
// joined in (byte ranges, row numbers, names, limits), so a translation can place them where its
// language needs them.
#pragma once

namespace tessaro::report_text {

inline constexpr int Input_Two_Rules = 1475;     // %1 bytes, %2 the other rule's row
inline constexpr int Output_Two_Rules = 1476;    // %1 bytes, %2 the other rule's row
inline constexpr int Output_Two_Objects = 1477;  // %1 bytes, %2 the other object's row
inline constexpr int Input_Not_Filled = 1478;    // %1 bytes
inline constexpr int Output_Not_Sent = 1479;     // %1 bytes
inline constexpr int Input_Not_Shown = 1480;     // %1 bytes
inline constexpr int Output_Not_Written = 1481;  // %1 bytes
inline constexpr int Part_Of_Rule = 1482;        // %1 bytes covered, %2 rule row, %3 the rule's bytes
inline constexpr int Parts_Of_Two_Rules = 1483;  // %1 and %2 the rules' rows
inline constexpr int Real_Not_Four_Bytes = 1484; // %1 rule row, %2 the object's Length
inline constexpr int Binary_On_Value = 1485;     // %1 rule row, %2 the rule's data type
inline constexpr int Binary_Other_Bit = 1486;    // %1 the object's bit, %2 rule row, %3 the rule's bit
inline constexpr int Value_Past_Area = 1487;     // %1 bytes inside the area, %2 the area's last byte
inline constexpr int Mnemonic_Empty = 1488;
inline constexpr int Mnemonic_Cut = 1489;  // %1 characters kept, %2 what is kept
inline constexpr int Mnemonic_Same = 1490; // %1 the name kept, %2 list, %3 row
inline constexpr int Parameter_Cut = 1491; // %1 characters kept, %2 what is kept
inline constexpr int Parameter_Changed_Chars = 1492;
inline constexpr int Summary = 1493; // %1 errors, %2 warnings, %3 notes

} // namespace tessaro::report_text
