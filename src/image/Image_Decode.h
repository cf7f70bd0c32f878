// Reading the device images back: the named fields of a parameter block (bank1.bin) and the records
// of a table bank (bank2.bin), through the same layout constants the build writes them with. Support
// staff use it to see what an image holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/Bank_Types.h"
#include "image/Parameter_Block.h"
#include "image/Table_Bank.h"

namespace tessaro {

// How a field of the parameter block is read.
enum class Block_Field_Kind {
    Number, // little-endian unsigned integer of 1, 2 or 4 bytes
    Octets, // an IPv4 address, four octets in dotted order
    Text,   // one byte per character, ended by the first zero byte
    Bytes,  // raw bytes
};

// A named field of the parameter block: its name is the name of its Block_Offset constant.
struct Block_Field {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
    Block_Field_Kind kind;
};

// Every named field of the parameter block in offset order, except the object counters (Object_Counts,
// 18 x 4 bytes, and Octet_String_Count), which Decode_Block gives by type.
std::span<const Block_Field> Block_Fields();

// The value of one field.
struct Block_Value {
    const Block_Field* field = nullptr;
    std::uint32_t number = 0;        // Number
    std::string text;                // Octets as dotted text, Text as UTF-8
    std::vector<std::uint8_t> bytes; // Bytes
};

struct Decoded_Block {
    std::vector<Block_Value> values;                              // one per Block_Fields entry, same order
    std::array<std::uint32_t, Bank_Type_Count> object_counters{}; // Bank_Type_Order, Octet String last
    std::uint32_t s7_rule_count = 0;
    std::uint32_t stored_checksum = 0;
    std::uint32_t computed_checksum = 0;  // the sum the build would store
    std::vector<std::size_t> stray_bytes; // offsets of non-zero bytes outside every named field

    bool Checksum_Right() const { return stored_checksum == computed_checksum; }
};

// Decodes a parameter block of TParameter_Block::Size bytes.
Decoded_Block Decode_Block(std::span<const std::uint8_t, TParameter_Block::Size> bytes);

// A compiled BACnet object read back.
struct Decoded_Object {
    TBACnet_Bank_Object record;
    std::optional<std::string> name; // from the name table (UTF-8); no value when Name_Add lies outside it
    std::optional<std::size_t> type; // Bank_Type_Order index, when the counters are known
    std::optional<std::uint32_t> instance; // place within its type: the BACnet object instance
};

struct Decoded_Bank2 {
    // The BACnet layout: long names (1023 records, 32 characters) or not (2047, 16). No value when the
    // image cannot tell: without objects both layouts are the same bytes, and a first record whose name
    // address fits neither means a foreign image. Records are then read in the layout without long names.
    std::optional<bool> long_names;
    Bank_Layout layout = Layout_For(false);
    std::vector<Decoded_Object> objects; // the records up to the first unused one (Name_Add 0)
    std::vector<TS7_Bank_Rule> s7_rules; // the records up to the first unused one (all zero)
    bool types_known = false;            // types and instances come from the counters given
    std::vector<std::string> warnings;   // what does not fit together, in plain words
};

// The counts that bank1.bin gives for reading a bank2.bin.
struct Bank2_Counts {
    std::array<std::uint32_t, Bank_Type_Count> object_counters{}; // Bank_Type_Order
    std::uint32_t s7_rule_count = 0;
};

// Decodes a table bank of Bank2_Size bytes. With the counts of the matching bank1.bin, every object
// gets its type and instance, and the numbers of objects and rules are compared with the counts.
Decoded_Bank2 Decode_Bank2(std::span<const std::uint8_t, Bank2_Size> bytes,
                           const std::optional<Bank2_Counts>& counts);

// The texts of an S7comm rule's codes; no value for a code that no text has.
std::optional<std::string_view> PLC_Type_Text(std::uint8_t code);
std::optional<std::string_view> Data_Type_Text(std::uint8_t code);
std::optional<std::string_view> Data_Identifier_Text(std::uint8_t code);
std::optional<std::string_view> PLC_Area_Text(std::uint8_t code);

// A rule's PLC_Address as dotted text ("192.168.0.20").
std::string PLC_Address_Text(std::uint32_t address);

// The rack and the slot of a rule's Rack_Slot byte.
inline unsigned Rack_Of(std::uint8_t rack_slot) {
    return rack_slot / Rack_Slot_Rack_Factor;
}
inline unsigned Slot_Of(std::uint8_t rack_slot) {
    return rack_slot % Rack_Slot_Rack_Factor;
}

// The name of the type at a Bank_Type_Order index as the editor spells it ("Analog Input"); the types
// the editor does not offer with each word capitalised ("Octet String").
std::string Bank_Type_Name(std::size_t type_index);

} // namespace tessaro
