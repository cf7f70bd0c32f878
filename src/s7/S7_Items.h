// The fixed item lists of the S7comm access editor's drop-down cells. They are the same in every
// language (none of them comes from the text table) and are stored in the file as their full item text.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tessaro {

// PLC_Type: the PLC families.
inline constexpr std::array<const char*, 6> S7_PLC_Type_Items = {"Logo0BA8", "S7200",  "S7300",
                                                                 "S7400",    "S71200", "S71500"};

// Data_Type: the types of a PLC variable.
inline constexpr std::array<const char*, 8> S7_Data_Type_Items = {"Bit", "Byte",  "Char", "Word",
                                                                  "Int", "DWord", "DInt", "Real"};

// Data_Identifier: the S7 block types.
inline constexpr std::array<const char*, 7> S7_Data_Identifier_Items = {"OB",  "DB", "SDB", "FC",
                                                                        "SFC", "FB", "SFB"};

// PLC_Area: the memory areas of the PLC.
inline constexpr std::array<const char*, 4> S7_PLC_Area_Items = {"Direct peripheral access (P)", "Inputs (I)",
                                                                 "Output (Q)", "Flags (M) (Merker)"};

// PLC_Bit and Bit (Start Bit): the bits of a byte.
inline constexpr std::array<const char*, 8> S7_Bit_Items = {"0", "1", "2", "3", "4", "5", "6", "7"};

// Position: one item per byte of the list's exchange area, "0" to area_bytes - 1.
std::vector<std::string> S7_Position_Items(int area_bytes);

} // namespace tessaro
