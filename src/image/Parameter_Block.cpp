/*
 * Fills the parameter block that becomes bank1.bin. Clear zeroes every byte, then writes the fixed
 * values and the two table addresses that serve as defaults. The Put_ methods write little-endian
 * numbers, octets and low-byte text at given offsets. Read_ParGen_Into_Block reads ParGen.xml keys
 * through ParGen_Reader with fallbacks, writes them over those defaults according to BACnet_Type,
 * and returns the long-names flag for the bank2 layout. Sum covers every byte before Checksum, so
 * it is right only once all other fields are written, which is why Build_Images puts the checksum
 * last.
 */
#include "image/Parameter_Block.h"

#include <string>

#include "image/Le_Bytes.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace O = Block_Offset;

// Zeroing first means no field from an earlier fill survives. The values written here are what a
// build keeps when ParGen.xml is missing.
void TParameter_Block::Clear() {
    bytes_.fill(0);
    Put_U32(O::Fixed_250000_A, 250000);
    Put_U32(O::Fixed_250000_B, 250000);
    Put_U32(O::Fixed_9600, 9600);
    Put_Octets(O::Main_Address, {192, 168, 2, 205});
    Put_Octets(O::Main_Mask, {255, 255, 255, 0});
    Put_Octets(O::Main_Gateway, {255, 255, 255, 255});
    Put_U16(O::Fixed_10000, 10000);
    Put_U16(O::Fixed_10001_A, 10001);
    Put_U16(O::Fixed_10001_B, 10001);
    // Each of the eight Fixed_Eights bytes holds 8.
    for (std::size_t k = 0; k < 8; ++k)
        Put_U8(O::Fixed_Eights + k, 8);
    Put_U32(O::Bank2_Address, Bank2_Base_Address);
    Put_U32(O::S7_Table_Address, S7_Rule_Table_Address);
}

void TParameter_Block::Put_U16(std::size_t offset, std::uint16_t value) {
    Put_Le16(bytes_, offset, value);
}

void TParameter_Block::Put_U32(std::size_t offset, std::uint32_t value) {
    Put_Le32(bytes_, offset, value);
}

void TParameter_Block::Put_Octets(std::size_t offset, const std::array<std::uint8_t, 4>& octets) {
    for (std::size_t k = 0; k < 4; ++k)
        bytes_[offset + k] = octets[k];
}

void TParameter_Block::Put_Text(std::size_t offset, std::size_t field_size, std::string_view text) {
    // One byte per UTF-16 unit, so field_size - 1 characters leave at least one terminating zero.
    const std::string encoded = Low_Byte_Encode(First_Chars(text, field_size - 1));
    // Every byte of the field is written, so shorter text fully replaces longer text, e.g.
    // Device_Name gets at most 15 characters followed by zeros up to 16 bytes.
    for (std::size_t k = 0; k < field_size; ++k)
        bytes_[offset + k] = k < encoded.size() ? static_cast<std::uint8_t>(encoded[k]) : 0;
}

// Writes the counters in Block_Count_Types order, with the Octet String count at its own offset;
// Decode_Block reads them back the same way.
void TParameter_Block::Put_Object_Counters(const std::array<std::uint32_t, Bank_Type_Count>& counters) {
    for (std::size_t k = 0; k < Block_Count_Types.size(); ++k)
        Put_U32(O::Object_Counts + 4 * k, counters[Block_Count_Types[k]]);
    Put_U32(O::Octet_String_Count, counters[Octet_String_Type]);
}

// Bytes from Checksum onward are not summed; the uint32_t sum wraps on overflow.
std::uint32_t TParameter_Block::Sum() const {
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < O::Checksum; ++k)
        sum += bytes_[k];
    return sum;
}

namespace {

// The values of one ParGen.xml key group with the image build's fallbacks.
class ParGen_Reader {
public:
    // Keeps a reference, so the lookup must outlive the reader; here both live only within
    // Read_ParGen_Into_Block.
    explicit ParGen_Reader(const ParGen_Lookup& pargen) : pargen_(pargen) {}

    // The key as a decimal integer, or the fallback; callers keep the low-order bytes.
    int Number(std::string_view key, int fallback) const { return pargen_.Int_Or(key, fallback); }

    bool Flag(std::string_view key) const { return pargen_.Flag(key); }

    // The text of the key, or the fallback when the element is missing.
    std::string Text(std::string_view key, std::string_view fallback) const {
        return pargen_.Text(key).value_or(std::string(fallback));
    }

    // The four keys prefix1 .. prefix4, each as an octet (low-order byte kept).
    std::array<std::uint8_t, 4> Octets(std::string_view prefix, const std::array<int, 4>& fallback) const {
        // Keys are prefix plus "1" to "4", e.g. "BACnet_IP1" to "BACnet_IP4". Each value keeps
        // only its low byte, so 300 becomes 44.
        std::array<std::uint8_t, 4> octets{};
        for (std::size_t k = 0; k < 4; ++k)
            octets[k] =
                static_cast<std::uint8_t>(Number(std::string(prefix) + std::to_string(k + 1), fallback[k]));
        return octets;
    }

    // A gateway, or 255.255.255.255 when its flag is not on.
    std::array<std::uint8_t, 4> Gateway(std::string_view prefix, const std::array<int, 4>& fallback,
                                        std::string_view enable_key) const {
        // With the flag off, neither the keys nor the fallback are read.
        if (!Flag(enable_key))
            return {255, 255, 255, 255};
        return Octets(prefix, fallback);
    }

private:
    const ParGen_Lookup& pargen_;
};

// Index 0 to 5 selects a rate, and any other index gives 9600; the caller's fallback index 3 gives
// 57600.
std::uint32_t Baud_Rate(int index) {
    static constexpr std::array<std::uint32_t, 6> rates = {9600, 19200, 38400, 57600, 76800, 115200};
    return index >= 0 && index < static_cast<int>(rates.size()) ? rates[static_cast<std::size_t>(index)]
                                                                : 9600;
}

} // namespace

bool Read_ParGen_Into_Block(const ParGen_Lookup& pargen, TParameter_Block& block) {
    const ParGen_Reader in(pargen);
    // 0 selects the BACnet/IP fields and 1 the serial ones. Any other value fills neither branch
    // below, and the S7comm interface values go into the main fields.
    const int type = in.Number("BACnet_Type", 0);

    // The version text is fixed and does not come from ParGen.xml.
    block.Put_Text(O::Version, 8, "1.003");
    block.Put_Text(O::Host_Name, 32, in.Text("Eth_Conn_Device_Name", ""));

    // Bit 0 is for cable and bit 1 for WiFi; both on give 3.
    std::uint16_t dhcp = 0;
    if (in.Flag("Eth_Conn_DHCP_Cable"))
        dhcp |= 0x01;
    if (in.Flag("Eth_Conn_DHCP_WiFi"))
        dhcp |= 0x02;
    block.Put_U16(O::Dhcp, dhcp);

    // With DNS off, both DNS fields keep the zeros written by Clear.
    if (in.Flag("Eth_Conn_Enable_DNS")) {
        block.Put_Octets(O::Primary_Dns, in.Octets("Eth_Conn_Primary_DNS", {8, 8, 8, 8}));
        block.Put_Octets(O::Secondary_Dns, in.Octets("Eth_Conn_Secondary_DNS", {8, 8, 4, 4}));
    }

    // The S7comm interface has its own fields in a BACnet/IP build; otherwise it is the main interface.
    const auto s7_address = in.Octets("S7_Protocol_IP", {192, 168, 0, 10});
    const auto s7_mask = in.Octets("S7_Protocol_SM", {255, 255, 255, 0});
    const auto s7_gateway = in.Gateway("S7_Protocol_GAT", {192, 168, 0, 1}, "S7_Protocol_EN_GAT");
    // In a BACnet/IP build the main fields get the BACnet_IP values below instead, so the two
    // interfaces never share fields.
    const bool ip_build = type == 0;
    block.Put_Octets(ip_build ? O::S7_Address : O::Main_Address, s7_address);
    block.Put_Octets(ip_build ? O::S7_Mask : O::Main_Mask, s7_mask);
    block.Put_Octets(ip_build ? O::S7_Gateway : O::Main_Gateway, s7_gateway);

    // The cast keeps the low 16 bits of the timeout.
    block.Put_U16(O::S7_Timeout, static_cast<std::uint16_t>(in.Number("S7_Protocol_TimeOut", 100)));
    // Not stored in the block: it is returned so the caller can choose the name-table layout for
    // bank2.
    const bool long_names = in.Flag("BACnet_Desc_Chars_Limit");

    if (type == 0) {
        block.Put_Octets(O::Main_Address, in.Octets("BACnet_IP", {192, 168, 0, 5}));
        block.Put_Octets(O::Main_Mask, in.Octets("BACnet_SM", {255, 255, 255, 0}));
        block.Put_Octets(O::Main_Gateway, in.Gateway("BACnet_GAT", {192, 168, 0, 1}, "BACnet_EN_GAT"));
        block.Put_U16(O::BACnet_Port, static_cast<std::uint16_t>(in.Number("BACnet_PORT", 47808)));
        block.Put_Text(O::Device_Name, 16, in.Text("BACnet_NAME_STA", "devicename1"));
        block.Put_U32(O::Ip_Instance, static_cast<std::uint32_t>(in.Number("BACnet_DEV_IDE", 1)));
    } else if (type == 1) {
        // Baud and Baud_Again get the same rate.
        const std::uint32_t baud = Baud_Rate(in.Number("BACnet_Ser_Baudrate", 3));
        block.Put_U32(O::Baud_Again, baud);
        block.Put_U32(O::Baud, baud);
        // The form offers NONE, ODD, EVEN as 0, 1, 2; the converter is given 2 for ODD as well.
        int parity = in.Number("BACnet_Ser_Parity", 0);
        if (parity == 1)
            parity = 2;
        block.Put_U8(O::Parity_Again, static_cast<std::uint8_t>(parity));
        block.Put_U8(O::Parity, static_cast<std::uint8_t>(parity));
        // Each cast keeps only the low byte, e.g. an ID of 300 is stored as 44.
        block.Put_U8(O::Mstp_Mac, static_cast<std::uint8_t>(in.Number("BACnet_Ser_ID", 0)));
        block.Put_Text(O::Device_Name, 16, in.Text("BACnet_Ser_NAME_STA", "devicename1"));
        block.Put_U8(O::Mstp_Max_Master, static_cast<std::uint8_t>(in.Number("BACnet_Ser_Max_Master", 1)));
        block.Put_U8(O::Mstp_Max_Info, static_cast<std::uint8_t>(in.Number("BACnet_Ser_Max_Info_Frames", 1)));
        block.Put_U32(O::Mstp_Instance, static_cast<std::uint32_t>(in.Number("BACnet_Ser_DEV_IDE", 0)));
        block.Put_U16(O::Mstp_Network, static_cast<std::uint16_t>(in.Number("BACnet_Ser_Network", 1)));
    }
    return long_names;
}

} // namespace tessaro
