// bank2.bin: the compiled BACnet object table with its name table, and the compiled S7comm rule
// table, read from BACnet_Slave.xml and S7_Protocol.xml of a configuration folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "image/Bank_Types.h"
#include "image/Image_Build_Error.h"
#include "toolkit/Table_Rows_Limit.h" // Max_Table_File_Rows

namespace tessaro {

inline constexpr std::size_t S7_Bank_Rule_Size = 28;
inline constexpr std::size_t S7_Rule_Table_Records = 1024;
inline constexpr std::size_t BACnet_Bank_Object_Size = 16;
inline constexpr std::size_t BACnet_Name_Table_Size = 34816;
inline constexpr std::size_t BACnet_Part_Size = 67584; // object records + name table + padding
inline constexpr std::size_t Bank2_Size = BACnet_Part_Size + S7_Rule_Table_Records * S7_Bank_Rule_Size;

// Byte offsets of the fields inside a compiled S7comm rule (28 bytes). Bytes 16, 17, 22 and 27 are
// reserved and zero.
namespace S7_Rule_Offset {
inline constexpr std::size_t PLC_Address = 0;      // 4
inline constexpr std::size_t PollTime = 4;         // 4
inline constexpr std::size_t PLC_Add = 8;          // 2
inline constexpr std::size_t DB_Number = 10;       // 2
inline constexpr std::size_t PLC_Port = 12;        // 2
inline constexpr std::size_t Position = 14;        // 2
inline constexpr std::size_t Bit = 18;             // 1
inline constexpr std::size_t PLC_Type = 19;        // 1
inline constexpr std::size_t Data_Type = 20;       // 1
inline constexpr std::size_t Data_Identifier = 21; // 1
inline constexpr std::size_t Flags = 23;           // 1
inline constexpr std::size_t PLC_Bit = 24;         // 1
inline constexpr std::size_t PLC_Area = 25;        // 1
inline constexpr std::size_t Rack_Slot = 26;       // 1
} // namespace S7_Rule_Offset

// Bits of a compiled rule's Flags.
namespace S7_Rule_Flag {
inline constexpr std::uint8_t OnChange = 0x01;
inline constexpr std::uint8_t Swap = 0x04;
inline constexpr std::uint8_t SwapWord = 0x08;
inline constexpr std::uint8_t OnCMD = 0x10;
inline constexpr std::uint8_t Write_Rule = 0x20;
} // namespace S7_Rule_Flag

// Rack_Slot holds Rack * 32 + Slot: the slot in the low five bits, the rack above them.
inline constexpr unsigned Rack_Slot_Rack_Factor = 32;

// The code of an S7comm rule's text field in the image. The texts are compared exactly; a missing or
// unknown text gives the table's fallback.
struct S7_Code {
    std::string_view text;
    std::uint8_t code;
};
inline constexpr std::array<S7_Code, 6> PLC_Type_Codes = {
    {{"S7200", 0}, {"Logo0BA8", 1}, {"S7300", 10}, {"S7400", 20}, {"S71200", 30}, {"S71500", 40}}};
inline constexpr std::uint8_t PLC_Type_Fallback = 0;
inline constexpr std::array<S7_Code, 8> Data_Type_Codes = {
    {{"Bit", 1}, {"Byte", 2}, {"Char", 3}, {"Word", 4}, {"Int", 5}, {"DWord", 6}, {"DInt", 7}, {"Real", 8}}};
inline constexpr std::uint8_t Data_Type_Fallback = 1;
inline constexpr std::array<S7_Code, 7> Data_Identifier_Codes = {
    {{"OB", 8}, {"DB", 10}, {"SDB", 11}, {"FC", 12}, {"SFC", 13}, {"FB", 14}, {"SFB", 15}}};
inline constexpr std::uint8_t Data_Identifier_Fallback = 8;
inline constexpr std::array<S7_Code, 4> PLC_Area_Codes = {{{"Direct peripheral access (P)", 0x80},
                                                           {"Inputs (I)", 0x81},
                                                           {"Output (Q)", 0x82},
                                                           {"Flags (M) (Merker)", 0x83}}};
inline constexpr std::uint8_t PLC_Area_Fallback = 0x80;

// Byte offsets of the fields inside a compiled BACnet object (16 bytes). Byte 15 is reserved and zero.
namespace BACnet_Object_Offset {
inline constexpr std::size_t Position = 0;    // 4
inline constexpr std::size_t Eng_Unit = 4;    // 2
inline constexpr std::size_t Length = 6;      // 1
inline constexpr std::size_t Direction = 7;   // 1
inline constexpr std::size_t Name_Add = 8;    // 4
inline constexpr std::size_t Row_Number = 12; // 2
inline constexpr std::size_t Bit = 14;        // 1
} // namespace BACnet_Object_Offset

// A compiled S7comm rule (28 bytes in the image).
struct TS7_Bank_Rule {
    std::uint32_t PLC_Address = 0; // a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d
    std::uint32_t PollTime = 0;
    std::uint16_t PLC_Add = 0;
    std::uint16_t DB_Number = 0;
    std::uint16_t PLC_Port = 0;
    std::uint16_t Position = 0;
    std::uint8_t Bit = 0;
    std::uint8_t PLC_Type = 0;
    std::uint8_t Data_Type = 0;
    std::uint8_t Data_Identifier = 0;
    std::uint8_t Flags = 0; // 0x01 OnChange, 0x04 Swap, 0x08 SwapWord, 0x10 OnCMD, 0x20 write rule
    std::uint8_t PLC_Bit = 0;
    std::uint8_t PLC_Area = 0;
    std::uint8_t Rack_Slot = 0; // Rack * 32 + Slot, low 8 bits
};

// A compiled BACnet object (16 bytes in the image). Its type is its place in the table.
struct TBACnet_Bank_Object {
    std::uint32_t Position = 0;
    std::uint16_t Eng_Unit = 0;
    std::uint8_t Length = 0;
    std::uint8_t Direction = 0;   // 0 BACnet_in_Read, 1 BACnet_in_Write
    std::uint32_t Name_Add = 0;   // converter address of the name in the name table
    std::uint16_t Row_Number = 0; // Read: its row; Write: rows of the Read list + its row
    std::uint8_t Bit = 0;
};

// The layout of the BACnet part of bank2.bin, chosen by the long-names flag.
struct Bank_Layout {
    std::size_t records;    // N: object records written (2047, or 1023 with long names)
    std::size_t name_chars; // D: characters kept per name (16, or 32)
};
Bank_Layout Layout_For(bool long_names);

// The tables of one build. A default-constructed bank is the cleared state.
struct Table_Bank {
    std::vector<TS7_Bank_Rule> s7_rules;      // compiled rules, Read list first; at most 1024
    std::vector<TBACnet_Bank_Object> objects; // in type order, then instance order; at most N
    std::array<std::uint8_t, BACnet_Name_Table_Size> name_table{}; // byte 0 always 0
    std::array<std::uint32_t, Bank_Type_Count> Object_Counters{};  // Bank_Types order
    Bank_Layout layout = Layout_For(false);
};

// What a compile step did: the number of compiled records, or the error that stops the build.
struct Compile_Outcome {
    std::size_t count = 0;
    std::optional<Image_Build_Error> error;
};

// Compiles the rules of S7_Protocol.xml whose Enable is exactly "Y" into bank.s7_rules, each field
// with its own fallback. A missing file compiles nothing. Stops on a malformed file and on more
// than 1024 enabled rules.
Compile_Outcome Compile_S7_Rules(const std::filesystem::path& configuration_folder, Table_Bank& bank);

// Compiles the objects of BACnet_Slave.xml of a known type into bank.objects, the name table and
// the counters, in the layout of the long-names flag; names are addressed from base_address.
// Stops on a malformed file, a conversion error of a row, or more objects or names than fit.
Compile_Outcome Compile_BACnet_Objects(const std::filesystem::path& configuration_folder, bool long_names,
                                       std::uint32_t base_address, Table_Bank& bank);

// The 96256 bytes of bank2.bin: N object records, the name table, zero padding up to 67584, then
// the 1024 S7comm rule records.
std::vector<std::uint8_t> Emit_Bank2(const Table_Bank& bank);

} // namespace tessaro
