// The S7comm access table in memory: one rule (TS7_Rule) per row of the Read or Write list, every
// field held as text exactly as the editor, the file and the readers hold it, and the limits of the table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "image/Exchange_Areas.h" // NByte_IN (Read list), NByte_OUT (Write list)

namespace tessaro {

// Limits of the S7comm access table.
inline constexpr int S7_Max_Rules = 512;           // rows per list (the editor's grids hold 512 data rows)
inline constexpr int S7_Max_Connections = 10;      // distinct (PLC_Address, PLC_Port) pairs, both lists
inline constexpr int S7_Max_Poll_Time = 100000000; // milliseconds
inline constexpr int S7_Read_Min_Poll_Time = 1;    // a read rule must poll
inline constexpr int S7_Write_Min_Poll_Time = 0;   // a write rule may rely on OnChange / OnCMD alone
inline constexpr int S7_Max_Port = 65535;          // PLC_Port, DB_Number and PLC_Add share this range
inline constexpr int S7_Max_Rack = 3;
inline constexpr int S7_Max_Slot = 31;

// The two lists of the table.
enum class S7_List { Read, Write };

// The fields of a rule, in the order of a Write row (a Read row lacks OnChange and OnCMD); S7_Fields.h
// holds what is known about each.
enum class S7_Field {
    Enable,
    PLC_Address,
    PLC_Port,
    PLC_Type,
    Rack,
    Slot,
    Data_Type,
    Data_Identifier,
    DB_Number,
    PLC_Area,
    PLC_Add,
    PLC_Bit,
    PollTime,
    OnChange,
    OnCMD,
    Position,
    Bit,
    Swap,
    SwapWord,
    Mnemonic,
};
inline constexpr int S7_Field_Count = 20;

// One S7comm rule. Field names are the file's attribute names. "Y" is the only ticked check-box text.
struct TS7_Rule {
    std::string Enable;
    std::string PLC_Address;
    std::string PLC_Port;
    std::string PLC_Type;
    std::string Rack;
    std::string Slot;
    std::string Data_Type;
    std::string Data_Identifier;
    std::string DB_Number;
    std::string PLC_Area;
    std::string PLC_Add;
    std::string PLC_Bit;
    std::string PollTime;
    std::string OnChange; // Write list only
    std::string OnCMD;    // Write list only
    std::string Position;
    std::string Bit;
    std::string Swap;
    std::string SwapWord;
    std::string Mnemonic;

    std::string& Field(S7_Field field);
    const std::string& Field(S7_Field field) const;

    bool operator==(const TS7_Rule&) const = default;
};

// The two lists of the table, in list order (row 1 first).
struct S7_Protocol_Lists {
    std::vector<TS7_Rule> read;  // S7_Protocol_Read
    std::vector<TS7_Rule> write; // S7_Protocol_Write

    std::vector<TS7_Rule>& List(S7_List list) { return list == S7_List::Read ? read : write; }
    const std::vector<TS7_Rule>& List(S7_List list) const { return list == S7_List::Read ? read : write; }
};

} // namespace tessaro
