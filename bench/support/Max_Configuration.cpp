/*
 * Builds the largest configuration the benchmarks measure, both in memory and on disk, plus
 * helpers for the disk work around it. Names are padded to the name limit, positions wrap so every
 * entry stays inside the exchange area, and types, connections and data blocks cycle through fixed
 * sets while each list fills to its maximum count. Write_Max_Configuration saves the three
 * generated parts into a folder, which Temporary_Folder can create and remove again. While it
 * lives, Without_Disk_Sync swaps the file-system sync call for one that does nothing.
 */
#include "bench/support/Max_Configuration.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Slave_File.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "toolkit/Legacy_String.h"

namespace tessaro::bench {

namespace fs = std::filesystem;

namespace {

// A name of exactly Max_Name_Chars characters (UTF-16 units), unique by list and number, with a
// character beyond ASCII so the name encoders take their slower paths.
std::string Object_Name(std::string_view lead, int number) {
    char digits[16];
    // Four digits with leading zeros: 7 gives "0007".
    std::snprintf(digits, sizeof digits, "%04d", number);
    std::string name = std::string(lead) + " Fühler Nr. " + digits + " Kesselhaus";
    // The padding counts UTF-16 units, so "ü" counts as one; First_Chars then cuts a name that
    // came out longer than Max_Name_Chars.
    while (Utf16_Length(name) < static_cast<std::size_t>(Max_Name_Chars))
        name += 'x';
    return First_Chars(name, Max_Name_Chars);
}

// One object of the given type at the n-th place of its list, inside the 1500-byte exchange area.
TBACnet_Object Object_Of(std::string_view type, bool binary, int length, int n, std::string_view lead) {
    TBACnet_Object object;
    object.Data_Type = std::string(type);
    object.Eng_Unit = std::to_string(n % 256);
    if (binary) {
        // A binary object takes one bit: n = 1503 gives byte 3, bit 7.
        object.Position = std::to_string(n % 1500);
        object.Bit = std::to_string(n % 8);
        object.Length = "1";
    } else {
        // Steps of 4 wrap at 1492, so the highest position is 1488, and even a Length of 8 still
        // ends inside the 1500 bytes: n = 400 gives 1600 % 1492 = 108.
        object.Position = std::to_string((n * 4) % (1500 - 8));
        object.Bit = "0";
        object.Length = std::to_string(length);
    }
    object.Swap = "N";
    object.Mnemonic = Object_Name(lead, n);
    return object;
}

// Max_BACnet_Table picks entry n modulo the table size, so with 13 read types, object 14 gets
// "Analog Value".
struct Type_Use {
    std::string_view name;
    bool binary;
    int length; // within the check's Length rule of the type
};

// Every type each list offers, with a Length the check accepts.
constexpr std::array<Type_Use, 13> Read_Types = {{{"Analog Input", false, 4},
                                                  {"Analog Value", false, 4},
                                                  {"Binary Input", true, 1},
                                                  {"Binary Value", true, 1},
                                                  {"Positive Integer Value", false, 4},
                                                  {"Large Analog Value", false, 8},
                                                  {"Integer Value", false, 4},
                                                  {"Multi State Input", false, 2},
                                                  {"Multi State Value", false, 2},
                                                  {"Life Safety Point", false, 2},
                                                  {"Life Safety Zone", false, 2},
                                                  {"Access Door", false, 1},
                                                  {"Accumulator", false, 4}}};
constexpr std::array<Type_Use, 10> Write_Types = {{{"Analog Out", false, 4},
                                                   {"Analog Value", false, 4},
                                                   {"Binary Out", true, 1},
                                                   {"Binary Value", true, 1},
                                                   {"Positive Integer Value", false, 4},
                                                   {"Large Analog Value", false, 8},
                                                   {"Integer Value", false, 4},
                                                   {"Multi State Output", false, 2},
                                                   {"Multi State Value", false, 2},
                                                   {"Access Door", false, 1}}};

TS7_Rule Rule_Of(S7_List list, int n) {
    // Rule n uses connection n % Max_PLC_Connections, and its address ends in 20 plus that number;
    // DB numbers cycle through 100 to 149.
    const int connection = n % Max_PLC_Connections;
    TS7_Rule rule;
    rule.Enable = "Y";
    rule.PLC_Address = "192.168.10." + std::to_string(20 + connection);
    rule.PLC_Port = "102";
    rule.PLC_Type = "S71500";
    rule.Rack = "0";
    rule.Slot = "1";
    rule.Data_Type = "Word";
    rule.Data_Identifier = "DB";
    rule.DB_Number = std::to_string(100 + n % 50);
    rule.PLC_Area = "Flags (M) (Merker)";
    rule.PLC_Add = std::to_string(n * 2);
    rule.PLC_Bit = "0";
    rule.PollTime = "1000";
    // Only write rules set OnChange and OnCMD; read rules leave them at their defaults.
    if (list == S7_List::Write) {
        rule.OnChange = "Y";
        rule.OnCMD = "N";
    }
    // Word rules step 2 bytes and wrap at 1498, so the highest position, 1496, still holds two
    // bytes: n = 749 gives 1498 % 1498 = 0.
    rule.Position = std::to_string((n * 2) % 1498);
    rule.Bit = "0";
    rule.Swap = "N";
    rule.SwapWord = "Y";
    rule.Mnemonic = Object_Name(list == S7_List::Read ? "PLC read" : "PLC write", n);
    return rule;
}

// The text of one language line: about the length of a caption or a short message.
std::string Language_Line(int id) {
    std::string line = "STR" + std::to_string(id) + " = ";
    // The last digit of id picks the variant: ids ending in 3 get the first, ids ending in 7 the
    // second and all others the plain sentence, so id 13 gives "STR13 = " followed by the first
    // variant.
    switch (id % 10) {
    case 3:
        line += "\xC2\xB6 Zeile " + std::to_string(id) + " mit Leerzeichen am Rand \xC2\xB6";
        break;
    case 7:
        line += "Meldung " + std::to_string(id) + ": Eingabe prüfen /#/ Übersetzer-Hinweis";
        break;
    default:
        line += "Übersetzter Text Nummer " + std::to_string(id) + " des Konfigurators";
        break;
    }
    return line;
}

// Turns a failed save into an exception whose message starts with the file's name, which stops the
// benchmark setup at the first failure.
void Require(const Status& status, const char* what) {
    if (!status)
        throw std::runtime_error(std::string(what) + ": " + status.message());
}

} // namespace

ParGenParameters Max_ParGen() {
    ParGenParameters parameters;
    // Every parameter of Name form is filled with 'N' up to its max_chars, so each name sits at
    // its length limit.
    for (std::size_t k = 0; k < ParGen_Key_Count; ++k) {
        const ParGen_Key_Info& key = ParGen_Keys[k];
        if (key.form == ParGen_Form::Name)
            parameters.Set_Value(k, std::string(static_cast<std::size_t>(key.max_chars), 'N'));
    }
    parameters.Set("S7_Protocol_EN_GAT", "1");
    parameters.Set("BACnet_EN_GAT", "1");
    parameters.Set("Eth_Conn_Enable_DNS", "1");
    parameters.Set("BACnet_DEV_IDE", "4194302");
    parameters.Set_Flag(BACnet_Long_Names_Key, false);
    return parameters;
}

TBACnet_Object_Table Max_BACnet_Table() {
    TBACnet_Object_Table table;
    // Reserving avoids regrowth while Max_Objects_Per_List objects are appended to each list; one
    // loop fills read and write with the same n, so both end equally long.
    table.BACnet_in_Read.reserve(Max_Objects_Per_List);
    table.BACnet_in_Write.reserve(Max_Objects_Per_List);
    for (int n = 0; n < Max_Objects_Per_List; ++n) {
        const Type_Use& read = Read_Types[static_cast<std::size_t>(n) % Read_Types.size()];
        table.BACnet_in_Read.push_back(Object_Of(read.name, read.binary, read.length, n, "Eingang"));
        const Type_Use& write = Write_Types[static_cast<std::size_t>(n) % Write_Types.size()];
        table.BACnet_in_Write.push_back(Object_Of(write.name, write.binary, write.length, n, "Ausgang"));
    }
    return table;
}

S7_Protocol_Lists Max_S7_Lists() {
    S7_Protocol_Lists lists;
    for (int n = 0; n < Max_Rules_Per_List; ++n) {
        lists.read.push_back(Rule_Of(S7_List::Read, n));
        lists.write.push_back(Rule_Of(S7_List::Write, n));
    }
    return lists;
}

std::string Max_Language_File(Language_Encoding encoding) {
    std::string text;
    for (int id = 0; id < Max_Language_Lines; ++id)
        text += Language_Line(id) + "\r\n";
    // Windows_1252 returns the converted text as it is. Any other encoding gives the two leading
    // bytes followed by each UTF-16 unit, low byte first, and the reserve covers exactly those 2 +
    // 2 × units bytes.
    if (encoding == Language_Encoding::Windows_1252)
        return Utf8_To_Cp1252(text);
    const std::u16string units = Utf8_To_Utf16(text);
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + units.size() * 2);
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

namespace {
int No_Sync(int) {
    return 0;
}
} // namespace

// Keeps the calls that were in place and restores exactly those on destruction, so guards in
// nested scopes restore in reverse order.
Without_Disk_Sync::Without_Disk_Sync() {
    File_System_Calls calls;
    calls.sync = No_Sync;
    previous_ = Set_File_System_Calls(calls);
}

Without_Disk_Sync::~Without_Disk_Sync() {
    Set_File_System_Calls(previous_);
}

Temporary_Folder::Temporary_Folder() {
    std::string pattern = (fs::temp_directory_path() / "tessaro-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder, so path_
    // is set only for a folder that exists.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

Temporary_Folder::~Temporary_Folder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void Write_Max_Configuration(const fs::path& folder) {
    // The saves run in order, and Require throws on the first failure, so the later files are not
    // written.
    fs::create_directories(folder);
    Require(Save_ParGen(folder, Max_ParGen()), "ParGen.xml");
    Require(Save_S7_Protocol(folder / S7_File_Name, Max_S7_Lists()), "S7_Protocol.xml");
    Require(Save_BACnet_Objects(folder, Max_BACnet_Table()), "BACnet_Slave.xml");
}

} // namespace tessaro::bench
