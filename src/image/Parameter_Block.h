// bank1.bin: the 2048-byte parameter block with the converter's own settings, and its filling from
// ParGen.xml. All integers little-endian; texts one byte per character, zero-padded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comm/ParGen_Lookup.h"
#include "image/Bank_Types.h"

namespace tessaro {

// Offsets of the fields of the parameter block. Every byte not named here stays zero.
namespace Block_Offset {
inline constexpr std::size_t Fixed_250000_A = 0x000;     // 4 bytes
inline constexpr std::size_t Fixed_250000_B = 0x004;     // 4
inline constexpr std::size_t Fixed_9600 = 0x00C;         // 4
inline constexpr std::size_t Main_Address = 0x028;       // 4 octets in dotted order
inline constexpr std::size_t Main_Mask = 0x02C;          // 4 octets
inline constexpr std::size_t Main_Gateway = 0x030;       // 4 octets
inline constexpr std::size_t Fixed_10000 = 0x034;        // 2
inline constexpr std::size_t Fixed_10001_A = 0x036;      // 2
inline constexpr std::size_t Fixed_10001_B = 0x038;      // 2
inline constexpr std::size_t BACnet_Port = 0x03A;        // 2, BACnet/IP build
inline constexpr std::size_t Device_Name = 0x050;        // 16: BACnet device name, 15 characters
inline constexpr std::size_t Bank2_Address = 0x0F8;      // 4
inline constexpr std::size_t Mstp_Mac = 0x100;           // 1, MS/TP build
inline constexpr std::size_t Mstp_Max_Master = 0x101;    // 1
inline constexpr std::size_t Mstp_Max_Info = 0x102;      // 1
inline constexpr std::size_t Mstp_Network = 0x10E;       // 2
inline constexpr std::size_t Mstp_Instance = 0x12C;      // 4
inline constexpr std::size_t Ip_Instance = 0x134;        // 4, BACnet/IP build
inline constexpr std::size_t Object_Counts = 0x138;      // 18 x 4, in Block_Count_Types order
inline constexpr std::size_t S7_Address = 0x184;         // 4 octets, BACnet/IP build
inline constexpr std::size_t S7_Mask = 0x188;            // 4 octets
inline constexpr std::size_t S7_Gateway = 0x18C;         // 4 octets
inline constexpr std::size_t Baud = 0x190;               // 4, MS/TP build
inline constexpr std::size_t Baud_Again = 0x19C;         // 4
inline constexpr std::size_t Parity = 0x1A8;             // 1, MS/TP build
inline constexpr std::size_t Parity_Again = 0x1AB;       // 1
inline constexpr std::size_t Fixed_Eights = 0x1B4;       // 8 bytes of 8
inline constexpr std::size_t Dhcp = 0x4E8;               // 2: bit 0 cable, bit 1 Wi-Fi
inline constexpr std::size_t Host_Name = 0x514;          // 32: host name, 31 characters
inline constexpr std::size_t Secondary_Dns = 0x53C;      // 4 octets
inline constexpr std::size_t Primary_Dns = 0x58C;        // 4 octets
inline constexpr std::size_t S7_Timeout = 0x59A;         // 2
inline constexpr std::size_t S7_Table_Address = 0x654;   // 4
inline constexpr std::size_t S7_Rule_Count = 0x658;      // 4
inline constexpr std::size_t Version = 0x66C;            // 8: "1.003"
inline constexpr std::size_t Octet_String_Count = 0x700; // 4
inline constexpr std::size_t Checksum = 0x7FC;           // 4
} // namespace Block_Offset

// Converter addresses of bank2.bin and of the S7comm rule table inside it.
inline constexpr std::uint32_t Bank2_Base_Address = 0x00080000;
inline constexpr std::uint32_t S7_Rule_Table_Address = 0x00090800;

// The type indices (Bank_Types) of the 18 counters at 0x138, in the block's order: Analog Input,
// Analog Out, Analog Value, Binary Input, Binary Out, Binary Value, Large Analog Value, Datetime
// Value, Positive Integer Value, Characterstring Value, Integer Value, Multi State Input, Multi State
// Output, Multi State Value, Life Safety Point, Life Safety Zone, Access Door, Accumulator.
// The Octet String counter goes to 0x700.
inline constexpr std::array<std::size_t, 18> Block_Count_Types = {0, 1, 12, 2,  3,  13, 4,  5,  6,
                                                                  7, 8, 9,  10, 11, 14, 15, 16, 17};

class TParameter_Block {
public:
    static constexpr std::size_t Size = 2048;

    // The cleared block: the fixed values, 192.168.2.205 / 255.255.255.0 / 255.255.255.255 in the
    // main address fields, zero elsewhere.
    TParameter_Block() { Clear(); }
    void Clear();

    void Put_U8(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }
    void Put_U16(std::size_t offset, std::uint16_t value);
    void Put_U32(std::size_t offset, std::uint32_t value);
    void Put_Octets(std::size_t offset, const std::array<std::uint8_t, 4>& octets);
    // The first field_size - 1 characters of text, one byte per character, zero-padded to field_size.
    void Put_Text(std::size_t offset, std::size_t field_size, std::string_view text);

    // Copies the counters of the compiled BACnet objects (Bank_Types order) into 0x138 and 0x700.
    void Put_Object_Counters(const std::array<std::uint32_t, Bank_Type_Count>& counters);

    // The sum of the bytes 0x000 to 0x7FB, and storing it at 0x7FC. Storing it comes last.
    std::uint32_t Sum() const;
    void Put_Checksum() { Put_U32(Block_Offset::Checksum, Sum()); }

    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

// Reads a loaded ParGen.xml into the block with the image build's own fallbacks (they apply to a
// missing or unreadable element only). Returns the long-names flag (BACnet_Desc_Chars_Limit).
bool Read_ParGen_Into_Block(const ParGen_Lookup& pargen, TParameter_Block& block);

} // namespace tessaro
