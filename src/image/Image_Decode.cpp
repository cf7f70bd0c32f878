/*
 * Reads bank1.bin and bank2.bin back into named values without changing them. Decode_Block walks
 * the Fields table, reads each field by its kind and marks the bytes it covered. It then reads the
 * object counters, the rule count and the stored checksum, recomputes the sum and lists the
 * non-zero bytes that no field covers. Decode_Bank2 infers the name layout from the first record's
 * name address, reads object records up to the first one with Name_Add 0 and rule records up to
 * the first all-zero one, and warns about non-zero bytes where the build leaves zeros. Given the
 * bank1 counts, it also assigns each object a type and an instance.
 */
#include "image/Image_Decode.h"

#include <algorithm>

#include "bacnet/BACnet_Types.h"
#include "image/Le_Bytes.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

namespace O = Block_Offset;
using K = Block_Field_Kind;

// Kept in offset order, each name matching its Block_Offset constant. Decode_Block reads exactly
// these fields, so a block field missing from this table, the counters and Octet_String_Count
// shows up as stray bytes.
constexpr Block_Field Fields[] = {
    {"Fixed_250000_A", O::Fixed_250000_A, 4, K::Number},
    {"Fixed_250000_B", O::Fixed_250000_B, 4, K::Number},
    {"Fixed_9600", O::Fixed_9600, 4, K::Number},
    {"Main_Address", O::Main_Address, 4, K::Octets},
    {"Main_Mask", O::Main_Mask, 4, K::Octets},
    {"Main_Gateway", O::Main_Gateway, 4, K::Octets},
    {"Fixed_10000", O::Fixed_10000, 2, K::Number},
    {"Fixed_10001_A", O::Fixed_10001_A, 2, K::Number},
    {"Fixed_10001_B", O::Fixed_10001_B, 2, K::Number},
    {"BACnet_Port", O::BACnet_Port, 2, K::Number},
    {"Device_Name", O::Device_Name, 16, K::Text},
    {"Bank2_Address", O::Bank2_Address, 4, K::Number},
    {"Mstp_Mac", O::Mstp_Mac, 1, K::Number},
    {"Mstp_Max_Master", O::Mstp_Max_Master, 1, K::Number},
    {"Mstp_Max_Info", O::Mstp_Max_Info, 1, K::Number},
    {"Mstp_Network", O::Mstp_Network, 2, K::Number},
    {"Mstp_Instance", O::Mstp_Instance, 4, K::Number},
    {"Ip_Instance", O::Ip_Instance, 4, K::Number},
    {"S7_Address", O::S7_Address, 4, K::Octets},
    {"S7_Mask", O::S7_Mask, 4, K::Octets},
    {"S7_Gateway", O::S7_Gateway, 4, K::Octets},
    {"Baud", O::Baud, 4, K::Number},
    {"Baud_Again", O::Baud_Again, 4, K::Number},
    {"Parity", O::Parity, 1, K::Number},
    {"Parity_Again", O::Parity_Again, 1, K::Number},
    {"Fixed_Eights", O::Fixed_Eights, 8, K::Bytes},
    {"Dhcp", O::Dhcp, 2, K::Number},
    {"Host_Name", O::Host_Name, 32, K::Text},
    {"Secondary_Dns", O::Secondary_Dns, 4, K::Octets},
    {"Primary_Dns", O::Primary_Dns, 4, K::Octets},
    {"S7_Timeout", O::S7_Timeout, 2, K::Number},
    {"S7_Table_Address", O::S7_Table_Address, 4, K::Number},
    {"S7_Rule_Count", O::S7_Rule_Count, 4, K::Number},
    {"Version", O::Version, 8, K::Text},
    {"Checksum", O::Checksum, 4, K::Number},
};

// Four bytes per Block_Count_Types entry, starting at Object_Counts; Octet_String_Count lies
// elsewhere and is marked on its own.
constexpr std::size_t Object_Counts_Size = 4 * Block_Count_Types.size();

// Text stored one byte per character: each byte is the low 8 bits of a UTF-16 unit, read back as the
// character of that value (the build cannot keep more).
std::string Low_Byte_Text(std::span<const std::uint8_t> bytes) {
    // Each byte is widened to one UTF-16 unit before conversion, so a byte above 0x7F becomes a
    // two-byte UTF-8 character. A field without a zero byte is read to its end.
    std::u16string units;
    for (std::uint8_t byte : bytes) {
        if (byte == 0)
            break;
        units += static_cast<char16_t>(byte);
    }
    return Utf16_To_Utf8(units);
}

std::string Dotted(std::span<const std::uint8_t> octets) {
    return std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) +
           "." + std::to_string(octets[3]);
}

// Any size other than 1 or 2 is read as four bytes; the Number fields in the table use only 1, 2
// and 4.
std::uint32_t Number_At(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    switch (size) {
    case 1:
        return bytes[offset];
    case 2:
        return Get_Le16(bytes, offset);
    default:
        return Get_Le32(bytes, offset);
    }
}

// The first non-zero byte in [begin, end), if any.
std::optional<std::size_t> First_Non_Zero(std::span<const std::uint8_t> bytes, std::size_t begin,
                                          std::size_t end) {
    // No value for an empty range or an all-zero one. Decode_Bank2 uses this both to find the end
    // of the rule table and to check the ranges the build leaves zero.
    for (std::size_t k = begin; k < end; ++k)
        if (bytes[k] != 0)
            return k;
    return std::nullopt;
}

// Linear search; if a code appeared twice, the first entry would win.
template <std::size_t Count>
std::optional<std::string_view> Text_Of(const std::array<S7_Code, Count>& table, std::uint8_t code) {
    for (const S7_Code& entry : table)
        if (entry.code == code)
            return entry.text;
    return std::nullopt;
}

// The converter address of the name table in a layout.
std::uint32_t Names_Address(const Bank_Layout& layout) {
    // The name table starts right after the layout's object records, so its address differs
    // between the two layouts.
    return Bank2_Base_Address + static_cast<std::uint32_t>(layout.records * BACnet_Bank_Object_Size);
}

// Reads each field at its BACnet_Object_Offset, little-endian by width, mirroring how the build
// lays out a record.
TBACnet_Bank_Object Read_Object(std::span<const std::uint8_t> bytes, std::size_t at) {
    namespace B = BACnet_Object_Offset;
    TBACnet_Bank_Object o;
    o.Position = Get_Le32(bytes, at + B::Position);
    o.Eng_Unit = Get_Le16(bytes, at + B::Eng_Unit);
    o.Length = bytes[at + B::Length];
    o.Direction = bytes[at + B::Direction];
    o.Name_Add = Get_Le32(bytes, at + B::Name_Add);
    o.Row_Number = Get_Le16(bytes, at + B::Row_Number);
    o.Bit = bytes[at + B::Bit];
    return o;
}

TS7_Bank_Rule Read_Rule(std::span<const std::uint8_t> bytes, std::size_t at) {
    namespace R = S7_Rule_Offset;
    TS7_Bank_Rule r;
    r.PLC_Address = Get_Le32(bytes, at + R::PLC_Address);
    r.PollTime = Get_Le32(bytes, at + R::PollTime);
    r.PLC_Add = Get_Le16(bytes, at + R::PLC_Add);
    r.DB_Number = Get_Le16(bytes, at + R::DB_Number);
    r.PLC_Port = Get_Le16(bytes, at + R::PLC_Port);
    r.Position = Get_Le16(bytes, at + R::Position);
    r.Bit = bytes[at + R::Bit];
    r.PLC_Type = bytes[at + R::PLC_Type];
    r.Data_Type = bytes[at + R::Data_Type];
    r.Data_Identifier = bytes[at + R::Data_Identifier];
    r.Flags = bytes[at + R::Flags];
    r.PLC_Bit = bytes[at + R::PLC_Bit];
    r.PLC_Area = bytes[at + R::PLC_Area];
    r.Rack_Slot = bytes[at + R::Rack_Slot];
    return r;
}

// "0x" and at least five hexadecimal digits (every offset of bank2.bin, every address near it).
std::string Hex_Offset(std::size_t offset) {
    // Digits are taken from the lowest nibble and inserted at the front; the do-while makes 0
    // yield "0". Padding then gives, e.g., 0x1234 -> "0x01234", while 0x80000 stays "0x80000".
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[offset & 0xF]);
        offset >>= 4;
    } while (offset != 0);
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), '0');
    return "0x" + text;
}

} // namespace

// The span views a static array, so the field pointers kept in Block_Value stay valid for the life
// of the program.
std::span<const Block_Field> Block_Fields() {
    return Fields;
}

Decoded_Block Decode_Block(std::span<const std::uint8_t, TParameter_Block::Size> bytes) {
    Decoded_Block block;
    // One flag per byte of the block, set for every byte a field or counter covers; the unflagged
    // non-zero bytes become stray_bytes.
    std::array<bool, TParameter_Block::Size> named{};
    const auto mark = [&](std::size_t offset, std::size_t size) {
        std::fill(named.begin() + static_cast<std::ptrdiff_t>(offset),
                  named.begin() + static_cast<std::ptrdiff_t>(offset + size), true);
    };
    for (const Block_Field& field : Block_Fields()) {
        Block_Value value;
        value.field = &field;
        const auto span = bytes.subspan(field.offset, field.size);
        switch (field.kind) {
        case K::Number:
            value.number = Number_At(bytes, field.offset, field.size);
            break;
        case K::Octets:
            value.text = Dotted(span);
            break;
        case K::Text:
            value.text = Low_Byte_Text(span);
            break;
        case K::Bytes:
            value.bytes.assign(span.begin(), span.end());
            break;
        }
        block.values.push_back(std::move(value));
        mark(field.offset, field.size);
    }
    // Counter k of the block is stored at index Block_Count_Types[k], the inverse of
    // Put_Object_Counters; the Octet String count comes from its own offset.
    for (std::size_t k = 0; k < Block_Count_Types.size(); ++k)
        block.object_counters[Block_Count_Types[k]] = Get_Le32(bytes, O::Object_Counts + 4 * k);
    block.object_counters[Octet_String_Type] = Get_Le32(bytes, O::Octet_String_Count);
    mark(O::Object_Counts, Object_Counts_Size);
    mark(O::Octet_String_Count, 4);

    block.s7_rule_count = Get_Le32(bytes, O::S7_Rule_Count);
    block.stored_checksum = Get_Le32(bytes, O::Checksum);
    // Sums the same bytes as TParameter_Block::Sum, all bytes before Checksum, in uint32_t, which
    // wraps on overflow.
    for (std::size_t k = 0; k < O::Checksum; ++k)
        block.computed_checksum += bytes[k];
    for (std::size_t k = 0; k < bytes.size(); ++k)
        if (!named[k] && bytes[k] != 0)
            block.stray_bytes.push_back(k);
    return block;
}

Decoded_Bank2 Decode_Bank2(std::span<const std::uint8_t, Bank2_Size> bytes,
                           const std::optional<Bank2_Counts>& counts) {
    Decoded_Bank2 bank;
    // The first record names either the start of the name table (an object without a name) or the
    // byte after it (the first name), which lies where the layout puts the table.
    const std::uint32_t first_name = Get_Le32(bytes, BACnet_Object_Offset::Name_Add);
    // Tests the first record's name address against both layouts. An image without objects has
    // first_name 0, matches neither and leaves long_names without a value and gives no warning.
    for (const bool long_names : {false, true}) {
        const std::uint32_t table = Names_Address(Layout_For(long_names));
        if (first_name == table || first_name == table + 1)
            bank.long_names = long_names;
    }
    if (!bank.long_names && first_name != 0)
        bank.warnings.push_back("the first object record names the address " + Hex_Offset(first_name) +
                                ", which starts the name table of neither layout");
    // When the layout cannot be told, records are read in the layout without long names.
    bank.layout = Layout_For(bank.long_names.value_or(false));

    const std::size_t names_offset = bank.layout.records * BACnet_Bank_Object_Size;
    const std::uint32_t names_address = Names_Address(bank.layout);
    const auto name_table = bytes.subspan(names_offset, BACnet_Name_Table_Size);
    // Stops at the first record with Name_Add 0. Non-zero records after it are not decoded but are
    // reported by the unused-range check below.
    for (std::size_t i = 0; i < bank.layout.records; ++i) {
        const TBACnet_Bank_Object record = Read_Object(bytes, i * BACnet_Bank_Object_Size);
        if (record.Name_Add == 0)
            break;
        Decoded_Object object;
        object.record = record;
        // A name is read only when Name_Add lies inside the table; checking >= first keeps the
        // subtraction from wrapping. The read ends at a zero byte or at the end of the table.
        if (record.Name_Add >= names_address && record.Name_Add - names_address < BACnet_Name_Table_Size)
            object.name = Low_Byte_Text(name_table.subspan(record.Name_Add - names_address));
        bank.objects.push_back(std::move(object));
    }
    // The rule table starts at BACnet_Part_Size, and the first all-zero record ends it.
    for (std::size_t i = 0; i < S7_Rule_Table_Records; ++i) {
        const std::size_t at = BACnet_Part_Size + i * S7_Bank_Rule_Size;
        if (!First_Non_Zero(bytes, at, at + S7_Bank_Rule_Size))
            break;
        bank.s7_rules.push_back(Read_Rule(bytes, at));
    }

    // Bytes the build leaves zero: records after the last object, the padding after the name table,
    // the rule records after the last rule.
    const std::array<std::pair<std::size_t, std::size_t>, 3> unused = {{
        {bank.objects.size() * BACnet_Bank_Object_Size, names_offset},
        {names_offset + BACnet_Name_Table_Size, BACnet_Part_Size},
        {BACnet_Part_Size + bank.s7_rules.size() * S7_Bank_Rule_Size, Bank2_Size},
    }};
    // Only the first non-zero offset of each range is reported. The first range begins right after
    // the last decoded object, so leftover records past a Name_Add 0 record show up here.
    for (const auto& [begin, end] : unused)
        if (const auto offset = First_Non_Zero(bytes, begin, end))
            bank.warnings.push_back("non-zero byte at offset " + Hex_Offset(*offset) +
                                    ", where the layout holds only zero bytes");

    // The counters are summed in uint32_t and compared with the number of records actually
    // decoded.
    if (counts) {
        bank.types_known = true;
        std::uint32_t total = 0;
        for (std::uint32_t count : counts->object_counters)
            total += count;
        if (total != bank.objects.size())
            bank.warnings.push_back("the counters of bank1.bin add up to " + std::to_string(total) +
                                    " BACnet objects, bank2.bin holds " +
                                    std::to_string(bank.objects.size()));
        // Objects take types in Bank_Type_Order, with instances numbered from 0 within each type.
        // E.g. counters {2, 0, 1, ...} give objects 0 and 1 type 0 (instances 0 and 1) and object
        // 2 type 2 (instance 0). The next < size guard stops early when the counters exceed the
        // objects, and objects beyond the counters keep no type.
        std::size_t next = 0;
        for (std::size_t t = 0; t < Bank_Type_Count; ++t)
            for (std::uint32_t instance = 0;
                 instance < counts->object_counters[t] && next < bank.objects.size(); ++instance, ++next) {
                bank.objects[next].type = t;
                bank.objects[next].instance = instance;
            }
        if (counts->s7_rule_count != bank.s7_rules.size())
            bank.warnings.push_back("bank1.bin counts " + std::to_string(counts->s7_rule_count) +
                                    " S7comm rules, bank2.bin holds " + std::to_string(bank.s7_rules.size()));
    }
    return bank;
}

// The four lookups search their code tables from Bank_Types.h by exact code; an unknown code gives
// no value.
std::optional<std::string_view> PLC_Type_Text(std::uint8_t code) {
    return Text_Of(PLC_Type_Codes, code);
}
std::optional<std::string_view> Data_Type_Text(std::uint8_t code) {
    return Text_Of(Data_Type_Codes, code);
}
std::optional<std::string_view> Data_Identifier_Text(std::uint8_t code) {
    return Text_Of(Data_Identifier_Codes, code);
}
std::optional<std::string_view> PLC_Area_Text(std::uint8_t code) {
    return Text_Of(PLC_Area_Codes, code);
}

std::string PLC_Address_Text(std::uint32_t address) {
    const std::array<std::uint8_t, 4> octets = {
        static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
        static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
    return Dotted(octets);
}

// type_index indexes Bank_Type_Order, so it must be below Bank_Type_Count. Offered types take the
// editor's spelling, found by a case-insensitive match.
std::string Bank_Type_Name(std::size_t type_index) {
    const BACnet_Type* type = Find_BACnet_Type(Bank_Type_Order[type_index], BACnet_Type_Match::Ignore_Case);
    if (type && type->offered)
        return std::string(type->name);
    // The types the editor does not offer have no spelling of their own: each word capitalised.
    std::string name = Lower_Ascii(Bank_Type_Order[type_index]);
    // After Lower_Ascii, the first character and each character following a space is shifted to
    // upper case, e.g. "octet string" becomes "Octet String".
    for (std::size_t k = 0; k < name.size(); ++k)
        if (k == 0 || name[k - 1] == ' ')
            name[k] = static_cast<char>(name[k] - 'a' + 'A');
    return name;
}

} // namespace tessaro
