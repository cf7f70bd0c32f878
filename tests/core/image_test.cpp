/*
 * Builds device images from configuration folders and checks them byte by byte. Tests put project
 * files (ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml) into a subfolder of dir, run Build_Images,
 * and compare slices of the 2048-byte bank1 and the 96256-byte bank2 with expected bytes. String
 * helpers compose the XML, and Le32, Slice and Sum read numbers and sums back. bank1 ends with a
 * 32-bit sum of its other bytes at 0x7FC. bank2 holds 16-byte object records from offset 0, their
 * names after the record area, and 28-byte S7comm rules from S7_Table to the end. A failed build
 * gives an error and no images.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>

#include "toolkit/Legacy_String.h"
#include <vector>

#include "image/Image_Build.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the text and then pads it with zeros or cuts it to field_size, the same way the image
// stores fixed-width text fields.
Bytes Text_Bytes(std::string_view text, std::size_t field_size) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(field_size, 0);
    return bytes;
}

// Lists the low byte first, the order the images use for multi-byte numbers; Le32(76800) is 00 2C
// 01 00.
Bytes Le32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The caller keeps offset + size within the image; the iterators are not checked.
template <typename Image> Bytes Slice(const Image& image, std::size_t offset, std::size_t size) {
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
                 image.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

// Adds the bytes in [from, to) as unsigned values. It checks the bank1 checksum, and a sum of 0
// proves a region is all zero.
template <typename Image> std::uint32_t Sum(const Image& image, std::size_t from, std::size_t to) {
    std::uint32_t sum = 0;
    for (std::size_t k = from; k < to; ++k)
        sum += image[k];
    return sum;
}

// Attributes of a row; no value leaves the attribute out.
using Attributes = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Writes one self-closing row with the attributes in the given order.
std::string Row(const Attributes& attributes) {
    std::string row = "<row";
    for (const auto& [name, value] : attributes)
        if (value)
            row += " " + name + "=\"" + *value + "\"";
    return row + "/>";
}

std::string Rows(const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& row : rows)
        all += row;
    return all;
}

// An enabled S7comm rule with plain values, changed by the overrides.
std::string S7_Row(const Attributes& overrides = {}, bool write = false) {
    // Each override replaces the same-named attribute in place or is appended. An override of
    // std::nullopt therefore removes that attribute from the written row.
    Attributes row = {{"Enable", "Y"},      {"PLC_Address", "10.0.0.1"},
                      {"PLC_Port", "102"},  {"PLC_Type", "S7300"},
                      {"Rack", "0"},        {"Slot", "2"},
                      {"Data_Type", "Int"}, {"Data_Identifier", "DB"},
                      {"DB_Number", "1"},   {"PLC_Area", "Inputs (I)"},
                      {"PLC_Add", "0"},     {"PLC_Bit", "0"},
                      {"PollTime", "500"},  {"Position", "0"},
                      {"Bit", "0"},         {"Swap", "N"},
                      {"SwapWord", "N"},    {"Mnemonic", "x"}};
    // Write rows also carry the two write triggers, both off unless overridden.
    if (write) {
        row.emplace_back("OnChange", "N");
        row.emplace_back("OnCMD", "N");
    }
    for (const auto& [name, value] : overrides) {
        bool found = false;
        for (auto& [existing, text] : row)
            if (existing == name) {
                text = value;
                found = true;
            }
        if (!found)
            row.emplace_back(name, value);
    }
    return Row(row);
}

std::string S7_File(const std::vector<std::string>& read, const std::vector<std::string>& write) {
    return "<S7_Protocol><S7_Protocol_Read>" + Rows(read) + "</S7_Protocol_Read><S7_Protocol_Write>" +
           Rows(write) + "</S7_Protocol_Write></S7_Protocol><!--SW_VERSION = 1.003-->";
}

// An empty argument still writes the attribute with empty text. That is not the same as leaving it
// out, and the conversion-error cases rely on the difference.
std::string Object(const std::string& type, const std::string& unit, const std::string& position,
                   const std::string& bit, const std::string& length, const std::string& name) {
    return Row({{"Data_Type", type},
                {"Eng_Unit", unit},
                {"Position", position},
                {"Bit", bit},
                {"Length", length},
                {"Swap", ""},
                {"Mnemonic", name}});
}

std::string BACnet_File(const std::vector<std::string>& read, const std::vector<std::string>& write) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + Rows(read) + "</BACnet_in_Read><BACnet_in_Write>" +
           Rows(write) + "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.003-->";
}

// std::map writes the keys in sorted order, each as a child element of Par_Gen.
std::string ParGen_File(const std::map<std::string, std::string>& keys) {
    std::string file = "<Par_Gen>";
    for (const auto& [key, value] : keys)
        file += "<" + key + ">" + value + "</" + key + ">";
    return file + "</Par_Gen><!--SW_VERSION = 1.003-->";
}

class Image : public test::Test_Folder {
protected:

    // A fresh configuration folder holding the given files (name -> content).
    fs::path Configuration(const std::string& name, const std::map<std::string, std::string>& files) {
        // Each configuration gets its own subfolder, so several builds in one test never see each
        // other's files. Binary mode writes the text to disk unchanged.
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        for (const auto& [file, content] : files)
            std::ofstream(folder / file, std::ios::binary) << content;
        return folder;
    }

    // Expects a clean build. On failure both expectations report, and an empty Device_Images comes
    // back so later comparisons fail without crashing.
    Device_Images Build_Ok(const fs::path& folder) {
        Image_Build_Result result = Build_Images(folder);
        EXPECT_FALSE(result.error) << result.error->message();
        EXPECT_TRUE(result.images);
        return result.images ? *result.images : Device_Images{};
    }

};

// Offset of the S7comm rule table in bank2: 1024 records of 28 bytes run from 67584 to the image
// end at 96256.
constexpr std::size_t S7_Table = 67584;

// ---- bank1: the parameter block --------------------------------------------------------------

TEST_F(Image, Empty_Configuration_Gives_The_Cleared_Block_With_Checksum_3483_And_Writes_Both_Files) {
    const fs::path folder = Configuration("empty", {});
    const Device_Images images = Build_Ok(folder);

    std::array<std::uint8_t, 2048> expected{};
    // These are the only nonzero fields. The last, at 0x7FC, is the checksum 0x00000D9B, or 3483,
    // the sum of every byte before it.
    const std::vector<std::pair<std::size_t, Bytes>> fields = {{0x000, {0x90, 0xD0, 0x03, 0x00}},
                                                               {0x004, {0x90, 0xD0, 0x03, 0x00}},
                                                               {0x00C, {0x80, 0x25, 0, 0}},
                                                               {0x028, {192, 168, 2, 205}},
                                                               {0x02C, {255, 255, 255, 0}},
                                                               {0x030, {255, 255, 255, 255}},
                                                               {0x034, {0x10, 0x27}},
                                                               {0x036, {0x11, 0x27}},
                                                               {0x038, {0x11, 0x27}},
                                                               {0x0F8, {0x00, 0x00, 0x08, 0x00}},
                                                               {0x1B4, {8, 8, 8, 8, 8, 8, 8, 8}},
                                                               {0x654, {0x00, 0x08, 0x09, 0x00}},
                                                               {0x7FC, {0x9B, 0x0D, 0x00, 0x00}}};
    for (const auto& [offset, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(offset));
    EXPECT_EQ(images.bank1, expected);
    EXPECT_EQ(images.bank2, Bytes(96256, 0));

    // Write_Images creates the bin subfolder and writes both images there as bank1.bin and
    // bank2.bin.
    ASSERT_TRUE(Write_Images(folder, images));
    EXPECT_EQ(Read_File(folder / "bin" / "bank1.bin"), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(Read_File(folder / "bin" / "bank2.bin"), std::string(96256, '\0'));
}

TEST_F(Image, Write_Failure_Is_Reported) {
    // A regular file named bin stands where the output folder must go, so the write fails and the
    // message names bin.
    const fs::path folder = Configuration("blocked", {{"bin", "a file where the folder belongs"}});
    const Status status = Write_Images(folder, Build_Ok(folder));
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("bin"), std::string::npos) << status.message();
}

TEST_F(Image, Write_Changes_Both_Images_Or_Neither) {
    const fs::path folder = Configuration("half", {});
    // A nonempty folder named bank2.bin cannot be replaced by a file, so the second image cannot
    // be written.
    fs::create_directories(folder / "bin" / "bank2.bin" / "inside"); // bank2.bin cannot be replaced
    std::ofstream(folder / "bin" / "bank1.bin", std::ios::binary) << "previous bank1";
    const Status status = Write_Images(folder, Build_Ok(folder));
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("bank2.bin"), std::string::npos) << status.message();
    // bank1.bin keeps its earlier content even though it could have been replaced, because both
    // images are written or neither is.
    EXPECT_EQ(Read_File(folder / "bin" / "bank1.bin"), "previous bank1");
    // Only the two earlier entries remain, so the failed write left no temporary file in bin.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "bin"), fs::directory_iterator()), 2);
}

// One ParGen.xml text and the bank1 slices, as offset and bytes, that it must produce. Bytes
// outside the listed slices are not checked.
struct Block_Case {
    std::string name;
    std::string pargen;
    std::vector<std::pair<std::size_t, Bytes>> expect;
};

// Each case starts from the full configuration or from a few keys. The out-of-range case has the
// root Other, not Par_Gen, and its keys still reach the block. BACnet_Type 2 puts the S7comm
// interface at 0x028 and leaves the name, port, device id, second interface and baud rate zero.
std::vector<Block_Case> Block_Cases() {
    // Every key of a BACnet/IP configuration, MS/TP keys included (an IP build ignores them).
    std::map<std::string, std::string> full = {
        {"S7_Protocol_IP1", "10"},
        {"S7_Protocol_IP2", "1"},
        {"S7_Protocol_IP3", "2"},
        {"S7_Protocol_IP4", "3"},
        {"S7_Protocol_SM1", "255"},
        {"S7_Protocol_SM2", "255"},
        {"S7_Protocol_SM3", "0"},
        {"S7_Protocol_SM4", "0"},
        {"S7_Protocol_GAT1", "10"},
        {"S7_Protocol_GAT2", "1"},
        {"S7_Protocol_GAT3", "0"},
        {"S7_Protocol_GAT4", "254"},
        {"S7_Protocol_EN_GAT", "1"},
        {"S7_Protocol_TimeOut", "2500"},
        {"Eth_Conn_Device_Name", "converter-hall-7-line-2-east-wing-long"},
        {"Eth_Conn_DHCP_Cable", "1"},
        {"Eth_Conn_DHCP_WiFi", "1"},
        {"Eth_Conn_Enable_DNS", "1"},
        {"Eth_Conn_Primary_DNS1", "1"},
        {"Eth_Conn_Primary_DNS2", "1"},
        {"Eth_Conn_Primary_DNS3", "1"},
        {"Eth_Conn_Primary_DNS4", "1"},
        {"Eth_Conn_Secondary_DNS1", "9"},
        {"Eth_Conn_Secondary_DNS2", "9"},
        {"Eth_Conn_Secondary_DNS3", "9"},
        {"Eth_Conn_Secondary_DNS4", "9"},
        {"BACnet_Type", "0"},
        {"BACnet_IP1", "192"},
        {"BACnet_IP2", "168"},
        {"BACnet_IP3", "0"},
        {"BACnet_IP4", "20"},
        {"BACnet_SM1", "255"},
        {"BACnet_SM2", "255"},
        {"BACnet_SM3", "255"},
        {"BACnet_SM4", "0"},
        {"BACnet_GAT1", "192"},
        {"BACnet_GAT2", "168"},
        {"BACnet_GAT3", "0"},
        {"BACnet_GAT4", "1"},
        {"BACnet_EN_GAT", "0"},
        {"BACnet_PORT", "47809"},
        {"BACnet_NAME_STA", "plantroomcontroller"},
        {"BACnet_DEV_IDE", "4194303"},
        {"BACnet_Ser_Baudrate", "4"},
        {"BACnet_Ser_Parity", "1"},
        {"BACnet_Ser_ID", "127"},
        {"BACnet_Ser_NAME_STA", "mstpdevice"},
        {"BACnet_Ser_Max_Master", "127"},
        {"BACnet_Ser_Max_Info_Frames", "100"},
        {"BACnet_Ser_DEV_IDE", "1234567"},
        {"BACnet_Ser_Network", "65534"},
        {"BACnet_Desc_Chars_Limit", "0"}};
    // Only BACnet_Type changes. With type 1 the S7comm interface takes the main address at 0x028,
    // and the BACnet/IP port, the device id and the second interface at 0x184 become zero.
    std::map<std::string, std::string> mstp = full;
    mstp["BACnet_Type"] = "1";
    // With DNS off both servers at 0x53C and 0x58C are zero. An empty S7_Protocol_EN_GAT counts as
    // off, which gives an all-ones S7comm gateway at 0x18C.
    std::map<std::string, std::string> dns_off = full;
    dns_off["Eth_Conn_Enable_DNS"] = "0";
    dns_off["S7_Protocol_EN_GAT"] = "";

    // The bare <Par_Gen/> case has no SW_VERSION comment yet still expects 1.003, so the version
    // does not come from that comment.
    const Bytes version = Text_Bytes("1.003", 8);
    // Text fields keep their last byte for the terminating zero: the 16-byte name holds 15
    // characters and the 32-byte device name holds 31. A missing key takes its fallback, but an
    // empty element stays empty. Octets wrap to a byte, so 300 gives 44 and -1 gives 255. The port
    // keeps 16 bits, so 70000 gives 0x1170. A nested element or the word true counts as
    // unreadable.
    std::vector<Block_Case> cases = {
        {"BACnet/IP build",
         ParGen_File(full),
         {{0x028, {192, 168, 0, 20}},
          {0x02C, {255, 255, 255, 0}},
          {0x030, {255, 255, 255, 255}}, // BACnet_EN_GAT off
          {0x03A, {0xC1, 0xBA}},
          {0x050, Text_Bytes("plantroomcontro", 16)},
          {0x100, {0, 0, 0}},
          {0x10E, {0, 0}},
          {0x12C, Le32(0)},
          {0x134, {0xFF, 0xFF, 0x3F, 0x00}},
          {0x184, {10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 0, 254}},
          {0x190, Le32(0)},
          {0x1A8, {0, 0, 0, 0}},
          {0x4E8, {0x03, 0x00}},
          {0x514, Text_Bytes("converter-hall-7-line-2-east-wi", 32)},
          {0x53C, {9, 9, 9, 9}},
          {0x58C, {1, 1, 1, 1}},
          {0x59A, {0xC4, 0x09}},
          {0x66C, version}}},
        {"the same configuration as MS/TP",
         ParGen_File(mstp),
         {{0x028, {10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 0, 254}},
          {0x03A, {0, 0}},
          {0x050, Text_Bytes("mstpdevice", 16)},
          {0x100, {127, 127, 100}},
          {0x10E, {0xFE, 0xFF}},
          {0x12C, Le32(1234567)},
          {0x134, Le32(0)},
          {0x184, Bytes(12, 0)},
          {0x190, Le32(76800)},
          {0x19C, Le32(76800)},
          {0x1A8, {2, 0, 0, 2}}}},
        {"DNS and S7comm gateway off",
         ParGen_File(dns_off),
         {{0x18C, {255, 255, 255, 255}}, {0x53C, Le32(0)}, {0x58C, Le32(0)}}},
        {"BACnet/IP fallbacks",
         "<Par_Gen/>",
         {{0x028, {192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255}},
          {0x03A, {0xC0, 0xBA}},
          {0x050, Text_Bytes("devicename1", 16)},
          {0x134, Le32(1)},
          {0x184, {192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255}},
          {0x4E8, {0, 0}},
          {0x514, Bytes(32, 0)},
          {0x53C, Le32(0)},
          {0x58C, Le32(0)},
          {0x59A, {100, 0}},
          {0x66C, version}}},
        {"MS/TP fallbacks",
         ParGen_File({{"BACnet_Type", "1"}, {"Eth_Conn_Enable_DNS", "1"}, {"S7_Protocol_EN_GAT", "1"}}),
         {{0x028, {192, 168, 0, 10, 255, 255, 255, 0, 192, 168, 0, 1}},
          {0x050, Text_Bytes("devicename1", 16)},
          {0x100, {0, 1, 1}},
          {0x10E, {1, 0}},
          {0x12C, Le32(0)},
          {0x190, Le32(57600)},
          {0x1A8, {0, 0, 0, 0}},
          {0x53C, {8, 8, 4, 4}},
          {0x58C, {8, 8, 8, 8}}}},
        {"unreadable and out-of-range values",
         "<Other><BACnet_Type>x</BACnet_Type><BACnet_IP1>300</BACnet_IP1><BACnet_IP2>-1</BACnet_IP2>"
         "<BACnet_IP3> 7</BACnet_IP3><BACnet_PORT>70000</BACnet_PORT><BACnet_NAME_STA></BACnet_NAME_STA>"
         "<BACnet_EN_GAT>true</BACnet_EN_GAT><BACnet_DEV_IDE><v>9</v></BACnet_DEV_IDE></Other>",
         {{0x028, {44, 255, 0, 5}},
          {0x030, {255, 255, 255, 255}},
          {0x03A, {0x70, 0x11}},
          {0x050, Bytes(16, 0)},
          {0x134, Le32(1)}}},
        {"BACnet_Type 2 puts the S7comm interface first and no BACnet fields",
         ParGen_File({{"BACnet_Type", "2"}, {"S7_Protocol_IP4", "99"}}),
         {{0x028, {192, 168, 0, 99}},
          {0x03A, {0, 0}},
          {0x050, Bytes(16, 0)},
          {0x134, Le32(0)},
          {0x184, Bytes(12, 0)},
          {0x190, Le32(0)}}},
    };
    // Codes 0 to 5 select 9600 through 115200. Other numbers give 9600, while unreadable text
    // gives 57600, the same as a missing key in the MS/TP fallback case. The rate is written at
    // both 0x190 and 0x19C.
    const std::vector<std::pair<std::string, std::uint32_t>> bauds = {
        {"0", 9600},   {"1", 19200}, {"2", 38400}, {"3", 57600},  {"4", 76800},
        {"5", 115200}, {"9", 9600},  {"-1", 9600}, {"abc", 57600}};
    for (const auto& [text, rate] : bauds)
        cases.push_back({"baud " + text,
                         ParGen_File({{"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", text}}),
                         {{0x190, Le32(rate)}, {0x19C, Le32(rate)}}});
    // Parity 1 and 2 both store 2, while 0 and unreadable text store 0. The code appears at the
    // first and fourth of the four bytes at 0x1A8.
    const std::vector<std::pair<std::string, std::uint8_t>> parities = {
        {"0", 0}, {"1", 2}, {"2", 2}, {"x", 0}};
    for (const auto& [text, code] : parities)
        cases.push_back({"parity " + text,
                         ParGen_File({{"BACnet_Type", "1"}, {"BACnet_Ser_Parity", text}}),
                         {{0x1A8, {code, 0, 0, code}}}});
    return cases;
}

// Each case builds in its own folder c0, c1 and so on, and every build must also carry a correct
// checksum.
TEST_F(Image, Parameter_Block_Fields_From_ParGen) {
    int n = 0;
    for (const Block_Case& c : Block_Cases()) {
        SCOPED_TRACE(c.name);
        const Device_Images images =
            Build_Ok(Configuration("c" + std::to_string(n++), {{"ParGen.xml", c.pargen}}));
        for (const auto& [offset, bytes] : c.expect)
            EXPECT_EQ(Slice(images.bank1, offset, bytes.size()), bytes)
                << "at offset 0x" << std::hex << offset;
        // The checksum is the 32-bit sum of bytes 0 to 0x7FB, stored little-endian.
        EXPECT_EQ(Slice(images.bank1, 0x7FC, 4), Le32(Sum(images.bank1, 0, 0x7FC)));
    }
}

// The same unbalanced XML is placed in each project file in turn. Each time the build must stop,
// name that file, and return no images.
TEST_F(Image, Malformed_Project_File_Stops_The_Build) {
    for (const char* file : {"ParGen.xml", "S7_Protocol.xml", "BACnet_Slave.xml"}) {
        SCOPED_TRACE(file);
        const Image_Build_Result result =
            Build_Images(Configuration(file, {{file, "<Root><unclosed></Root>"}}));
        ASSERT_TRUE(result.error);
        EXPECT_FALSE(result.images);
        EXPECT_EQ(result.error->file, file);
        EXPECT_NE(result.error->message().find(file), std::string::npos) << result.error->message();
    }
}

// ---- S7comm rules ---------------------------------------------------------------------------------

TEST_F(Image, S7_Rules_Compile_Enabled_Rows_Read_List_First_Byte_By_Byte) {
    // Only the exact text Y enables a row. So the disabled row raises no error despite its bad
    // address and empty type, and the rows with no Enable or with Enable=y are skipped.
    const std::string read = Rows({
        S7_Row({{"Enable", "N"}, {"PLC_Address", "300.1.1.1"}, {"PLC_Type", ""}}),
        S7_Row({{"PLC_Address", "192.168.0.20"},
                {"PLC_Port", "102"},
                {"PLC_Type", "S71200"},
                {"Rack", "1"},
                {"Slot", "2"},
                {"Data_Type", "Word"},
                {"Data_Identifier", "DB"},
                {"DB_Number", "5"},
                {"PLC_Area", "Flags (M) (Merker)"},
                {"PLC_Add", "10"},
                {"PLC_Bit", "3"},
                {"PollTime", "1000"},
                {"Position", "7"},
                {"Bit", "2"},
                {"Swap", "Y"},
                {"SwapWord", "Y"}}),
        S7_Row({{"Rack", "0"}, {"Slot", "31"}}),
        S7_Row({{"Enable", std::nullopt}}),
        S7_Row({{"Enable", "y"}}),
    });
    const std::string write = Rows({
        S7_Row({{"OnChange", "Y"}, {"OnCMD", "N"}, {"Swap", "Y"}, {"SwapWord", "N"}}, true),
        S7_Row({{"Enable", "N"}}, true),
    });
    const Device_Images images =
        Build_Ok(Configuration("s7", {{"S7_Protocol.xml", S7_File({read}, {write})}}));

    // Three rules are enabled: two read rows and one write row. Read rules are numbered first.
    EXPECT_EQ(Slice(images.bank1, 0x658, 4), Le32(3));
    // The first enabled read row becomes record 0 and is compared whole.
    const Bytes rule0 = {0x14, 0x00, 0xA8, 0xC0, 0xE8, 0x03, 0x00, 0x00, 0x0A, 0x00, 0x05, 0x00, 0x66, 0x00,
                         0x07, 0x00, 0x00, 0x00, 0x02, 30,   4,    10,   0x00, 0x0C, 0x03, 0x83, 34,   0x00};
    EXPECT_EQ(Slice(images.bank2, S7_Table, 28), rule0);
    EXPECT_EQ(images.bank2[S7_Table + 28 + 23], 0x00); // read rule 3: no flags
    EXPECT_EQ(images.bank2[S7_Table + 28 + 26], 31);   // rack 0, slot 31
    EXPECT_EQ(images.bank2[S7_Table + 56 + 23], 0x25); // write rule 1: write + OnChange + Swap
    // All 1021 records after the three used ones stay zero.
    EXPECT_EQ(Slice(images.bank2, S7_Table + 84, 28 * 1021), Bytes(28 * 1021, 0));
}

// One change to the default S7 row, and the bytes it must give at an offset within its record.
struct S7_Field_Case {
    Attributes change;
    std::size_t offset; // within the 28-byte record
    Bytes expected;
};

// Code texts match case-sensitively, so s7300 and word take the same fallback as a missing value.
// A PLC_Address needs four octets in 0–255 or it becomes 0, unlike ParGen octets, which wrap.
// Position and PLC_Port keep 16 bits. The rack/slot byte fits rack × 32 + slot cut to one byte:
// rack 8 slot 1 gives 1, and rack 2147483647 with no slot gives 0xE0.
TEST_F(Image, S7_Code_Tables_And_Field_Fallbacks) {
    const std::vector<S7_Field_Case> cases = {
        {{{"PLC_Type", "S7200"}}, 19, {0}},
        {{{"PLC_Type", "Logo0BA8"}}, 19, {1}},
        {{{"PLC_Type", "S7300"}}, 19, {10}},
        {{{"PLC_Type", "S7400"}}, 19, {20}},
        {{{"PLC_Type", "S71200"}}, 19, {30}},
        {{{"PLC_Type", "S71500"}}, 19, {40}},
        {{{"PLC_Type", "s7300"}}, 19, {0}},
        {{{"PLC_Type", std::nullopt}}, 19, {0}},
        {{{"Data_Type", "Bit"}}, 20, {1}},
        {{{"Data_Type", "Byte"}}, 20, {2}},
        {{{"Data_Type", "Char"}}, 20, {3}},
        {{{"Data_Type", "Word"}}, 20, {4}},
        {{{"Data_Type", "Int"}}, 20, {5}},
        {{{"Data_Type", "DWord"}}, 20, {6}},
        {{{"Data_Type", "DInt"}}, 20, {7}},
        {{{"Data_Type", "Real"}}, 20, {8}},
        {{{"Data_Type", "word"}}, 20, {1}},
        {{{"Data_Identifier", "OB"}}, 21, {8}},
        {{{"Data_Identifier", "DB"}}, 21, {10}},
        {{{"Data_Identifier", "SDB"}}, 21, {11}},
        {{{"Data_Identifier", "FC"}}, 21, {12}},
        {{{"Data_Identifier", "SFC"}}, 21, {13}},
        {{{"Data_Identifier", "FB"}}, 21, {14}},
        {{{"Data_Identifier", "SFB"}}, 21, {15}},
        {{{"Data_Identifier", std::nullopt}}, 21, {8}},
        {{{"PLC_Area", "Direct peripheral access (P)"}}, 25, {0x80}},
        {{{"PLC_Area", "Inputs (I)"}}, 25, {0x81}},
        {{{"PLC_Area", "Output (Q)"}}, 25, {0x82}},
        {{{"PLC_Area", "Flags (M) (Merker)"}}, 25, {0x83}},
        {{{"PLC_Area", ""}}, 25, {0x80}},
        {{{"PollTime", "abc"}}, 4, Le32(1000)},
        {{{"PollTime", std::nullopt}}, 4, Le32(1000)},
        {{{"PollTime", "100000000"}}, 4, Le32(100000000)},
        {{{"PollTime", "-1"}}, 4, Le32(0xFFFFFFFF)},
        {{{"PLC_Address", "192.168.2"}}, 0, Le32(0)},
        {{{"PLC_Address", "192.168.2.300"}}, 0, Le32(0)},
        {{{"PLC_Address", std::nullopt}}, 0, Le32(0)},
        {{{"PLC_Address", "10.0.0.255"}}, 0, {255, 0, 0, 10}},
        {{{"Position", "70000"}, {"PLC_Port", "abc"}}, 12, {0, 0, 0x70, 0x11}},
        {{{"PLC_Add", "65535"}, {"DB_Number", std::nullopt}}, 8, {0xFF, 0xFF, 0, 0}},
        {{{"Bit", "x"}, {"PLC_Bit", "7"}}, 18, {0}},
        {{{"PLC_Bit", "7"}}, 24, {7}},
        {{{"Rack", "1"}, {"Slot", "2"}}, 26, {34}},
        {{{"Rack", "0"}, {"Slot", "31"}}, 26, {31}},
        {{{"Rack", "8"}, {"Slot", "1"}}, 26, {1}},
        {{{"Rack", "x"}, {"Slot", "5"}}, 26, {5}},
        {{{"Rack", "2147483647"}, {"Slot", std::nullopt}}, 26, {0xE0}},
        {{{"Swap", "y"}, {"SwapWord", "Y"}}, 23, {0x08}},
    };
    // Every case becomes one enabled read row, so case i lands at S7_Table + 28 × i. PollTime
    // keeps any number, with -1 wrapping to 0xFFFFFFFF, and falls back to 1000.
    std::vector<std::string> read;
    for (const S7_Field_Case& c : cases)
        read.push_back(S7_Row(c.change));
    const Device_Images images = Build_Ok(Configuration("codes", {{"S7_Protocol.xml", S7_File(read, {})}}));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The trace names each case by the first attribute it changes.
        SCOPED_TRACE("case " + std::to_string(i) + ": " + cases[i].change.front().first);
        EXPECT_EQ(Slice(images.bank2, S7_Table + i * 28 + cases[i].offset, cases[i].expected.size()),
                  cases[i].expected);
    }
}

// ---- BACnet objects -------------------------------------------------------------------------------

TEST_F(Image, BACnet_Worked_Example_Byte_By_Byte) {
    const std::string bacnet = BACnet_File({Object("Analog Input", "62", "0", "", "4", "Temp"),
                                            Object("Binary Value", "95", "10", "3", "1", "Pump"),
                                            Object("Analog Input", "98", "4", "", "2", "Hum")},
                                           {Object("Binary Value", "95", "0", "1", "1", "Cmd"),
                                            Object("Analog Out", "62", "2", "", "4", "Set")});
    const Device_Images images = Build_Ok(Configuration("example", {{"BACnet_Slave.xml", bacnet}}));

    // E = 0x00087FF0; records Temp, Hum, Set, Pump, Cmd; names at E + 1, 6, 10, 14, 19.
    Bytes expected(96256, 0);
    // Within a record, byte 0 is Position, 6 is Length, 7 is direction (0 read, 1 write), 8 is the
    // name address, 12 is Row_Number and 14 is Bit, as the later tests read them. Row numbers
    // count read rows then write rows, so Set, the second write row, is row 5.
    const std::vector<Bytes> records = {{0, 0, 0, 0, 62, 0, 4, 0, 0xF1, 0x7F, 0x08, 0x00, 1, 0, 0, 0},
                                        {4, 0, 0, 0, 98, 0, 2, 0, 0xF6, 0x7F, 0x08, 0x00, 3, 0, 0, 0},
                                        {2, 0, 0, 0, 62, 0, 4, 1, 0xFA, 0x7F, 0x08, 0x00, 5, 0, 0, 0},
                                        {10, 0, 0, 0, 95, 0, 1, 0, 0xFE, 0x7F, 0x08, 0x00, 2, 0, 3, 0},
                                        {0, 0, 0, 0, 95, 0, 1, 1, 0x03, 0x80, 0x08, 0x00, 4, 0, 1, 0}};
    for (std::size_t i = 0; i < records.size(); ++i)
        std::copy(records[i].begin(), records[i].end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(i * 16));
    // The table opens with one zero byte at E, where empty names point. Each name follows with its
    // terminator, so Temp at E + 1 takes 5 bytes and Hum starts at E + 6.
    const std::string names("\0Temp\0Hum\0Set\0Pump\0Cmd\0", 23);
    // 32752 is 2047 × 16, the end of the short-names record area. With E = 0x87FF0 this places
    // bank2 at converter address 0x80000.
    std::copy(names.begin(), names.end(), expected.begin() + 32752);
    EXPECT_EQ(images.bank2, expected);

    // bank1 keeps 18 four-byte counters from 0x138 in its own type order, not the table's. Binary
    // Value is sixth there, hence byte 20.
    Bytes counters(18 * 4, 0);
    counters[0] = 2;  // Analog Input
    counters[4] = 1;  // Analog Out
    counters[20] = 2; // Binary Value (sixth in the block's order)
    EXPECT_EQ(Slice(images.bank1, 0x138, 18 * 4), counters);
    // Octet strings have their own count at 0x700, and there are none here.
    EXPECT_EQ(Slice(images.bank1, 0x700, 4), Le32(0));
}

// Types match regardless of case but not with a leading space. A row with a spaced or unknown type
// gets no record and raises no error, even when its other attributes are empty, but it still uses
// its row number, so rows 3 and 6 go unused. Octet strings come last in the table.
TEST_F(Image, Type_Order_Case_And_Octet_String_Last) {
    const std::string bacnet = BACnet_File(
        {Object("OCTET STRING", "95", "0", "", "4", "Raw"), Object("analog input", "62", "4", "", "4", "a"),
         Object(" Analog Input", "62", "8", "", "4", "blank"),
         Object("Accumulator", "95", "12", "", "4", "b"),
         Object("CharacterString Value", "95", "16", "", "4", "c"), Object("Mystery", "", "", "", "", "")},
        {Object("Octet String", "95", "20", "", "4", "d"), Object("Analog Out", "62", "24", "", "4", "e")});
    const Device_Images images = Build_Ok(Configuration("order", {{"BACnet_Slave.xml", bacnet}}));

    // (Position, Direction, Row_Number) of each record in table order.
    const std::vector<std::tuple<int, int, int>> expected = {{4, 0, 2},  {24, 1, 8}, {16, 0, 5},
                                                             {12, 0, 4}, {0, 0, 1},  {20, 1, 7}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const auto [position, direction, row] = expected[i];
        EXPECT_EQ(images.bank2[i * 16], position);
        EXPECT_EQ(images.bank2[i * 16 + 7], direction);
        EXPECT_EQ(images.bank2[i * 16 + 12], row);
    }
    // Only six rows got records, so the seventh record is zero.
    EXPECT_EQ(Slice(images.bank2, 6 * 16, 16), Bytes(16, 0));
    EXPECT_EQ(Slice(images.bank1, 0x138, 4), Le32(1));          // Analog Input
    EXPECT_EQ(Slice(images.bank1, 0x13C, 4), Le32(1));          // Analog Out
    EXPECT_EQ(Slice(images.bank1, 0x138 + 9 * 4, 4), Le32(1));  // Characterstring Value
    EXPECT_EQ(Slice(images.bank1, 0x138 + 17 * 4, 4), Le32(1)); // Accumulator
    EXPECT_EQ(Slice(images.bank1, 0x700, 4), Le32(2));          // Octet String
    // The counter bytes sum to 4, so no other counter is set; the octet-string count lies outside
    // this range.
    EXPECT_EQ(Sum(images.bank1, 0x138, 0x180), 4u);
}

// Flag 0 cuts names to 16 characters and puts the table at 32752. Flag 1 keeps the 20 here and
// puts the table at 16368, which is 1023 × 16. In both layouts E minus the table offset is
// 0x80000.
TEST_F(Image, Name_Table_Layouts_Of_The_Long_Names_Flag) {
    const std::string bacnet =
        BACnet_File({Object("Analog Input", "62", "0", "", "4", "ABCDEFGHIJKLMNOPQRST"),
                     Object("Analog Input", "62", "4", "", "4", "")},
                    {});
    struct Layout_Case {
        const char* flag;
        std::size_t name_table; // offset in bank2
        std::uint32_t e;        // converter address of the name table
        std::string kept;
    };
    for (const Layout_Case& c : {Layout_Case{"0", 32752, 0x00087FF0, "ABCDEFGHIJKLMNOP"},
                                 Layout_Case{"1", 16368, 0x00083FF0, "ABCDEFGHIJKLMNOPQRST"}}) {
        SCOPED_TRACE(std::string("flag ") + c.flag);
        const Device_Images images = Build_Ok(Configuration(
            std::string("flag") + c.flag, {{"ParGen.xml", ParGen_File({{"BACnet_Desc_Chars_Limit", c.flag}})},
                                           {"BACnet_Slave.xml", bacnet}}));
        // The first name follows the zero byte at E.
        EXPECT_EQ(Slice(images.bank2, 8, 4), Le32(c.e + 1));
        EXPECT_EQ(Slice(images.bank2, 16 + 8, 4), Le32(c.e)); // empty name: the zero byte at E
        Bytes names = Text_Bytes(c.kept, c.kept.size() + 1);
        names.insert(names.begin(), 0);
        EXPECT_EQ(Slice(images.bank2, c.name_table, names.size()), names);
        // Everything between the records and the name table is zero, and so is everything from the
        // end of the names to S7_Table.
        EXPECT_EQ(Sum(images.bank2, 32, c.name_table), 0u);
        EXPECT_EQ(Sum(images.bank2, c.name_table + names.size(), S7_Table), 0u);
    }
    // The flag of the previous build does not carry over to a configuration without ParGen.xml.
    const Device_Images images = Build_Ok(Configuration("no_pargen", {{"BACnet_Slave.xml", bacnet}}));
    // This is the short-names address E + 1, the same as with flag 0.
    EXPECT_EQ(Slice(images.bank2, 8, 4), Le32(0x00087FF1));
}

// Binary types accept an empty Length and store 1, and an empty Bit is stored as 0. The lowercase
// binary value is matched too.
TEST_F(Image, Binary_Object_With_Empty_Length_Compiles_With_Length_1) {
    const std::string bacnet = BACnet_File(
        {Object("Binary Input", "95", "3", "5", "", "Alarm"), Object("binary value", "95", "3", "", "", "")},
        {Object("Binary Out", "95", "0", "2", "", "Cmd")});
    const Device_Images images = Build_Ok(Configuration("binary", {{"BACnet_Slave.xml", bacnet}}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(images.bank2[i * 16 + 6], 1) << "record " << i;
    EXPECT_EQ(images.bank2[0 * 16 + 14], 5);
    EXPECT_EQ(images.bank2[2 * 16 + 14], 0); // empty Bit reads as 0
}

// A BACnet file whose first faulty row must be reported with its list, its 1-based row within that
// list, the attribute, and the attribute's text. The text is nullopt when the attribute is
// missing.
struct Conversion_Case {
    std::vector<std::string> read;
    std::vector<std::string> write;
    std::string list;
    int row;
    std::string attribute;
    std::optional<std::string> text;
};

// A missing Data_Type, Position, Bit or Mnemonic gives no text. An empty Eng_Unit, a non-numeric
// Position or Length, or an empty Length on a non-binary type gives its text. Rows are counted per
// list, so the faulty write row is row 2 even though three rows come before it.
TEST_F(Image, BACnet_Conversion_Errors_Name_List_Row_Attribute_And_Text) {
    const std::string ok = Object("Analog Input", "62", "0", "", "4", "ok");
    const std::vector<Conversion_Case> cases = {
        {{ok, Row({{"Eng_Unit", "62"}, {"Position", "0"}})},
         {},
         "BACnet_in_Read",
         2,
         "Data_Type",
         std::nullopt},
        {{Row({{"Data_Type", "Analog Input"},
               {"Eng_Unit", "62"},
               {"Bit", ""},
               {"Length", "4"},
               {"Mnemonic", ""}})},
         {},
         "BACnet_in_Read",
         1,
         "Position",
         std::nullopt},
        {{Row({{"Data_Type", "Analog Input"},
               {"Eng_Unit", "62"},
               {"Position", "0"},
               {"Length", "4"},
               {"Mnemonic", ""}})},
         {},
         "BACnet_in_Read",
         1,
         "Bit",
         std::nullopt},
        {{Row({{"Data_Type", "Analog Input"},
               {"Eng_Unit", "62"},
               {"Position", "0"},
               {"Bit", ""},
               {"Length", "4"}})},
         {},
         "BACnet_in_Read",
         1,
         "Mnemonic",
         std::nullopt},
        {{Object("Analog Input", "", "0", "", "4", "x")}, {}, "BACnet_in_Read", 1, "Eng_Unit", ""},
        {{Object("Analog Input", "62", "12a", "", "4", "x")}, {}, "BACnet_in_Read", 1, "Position", "12a"},
        {{Object("Binary Input", "95", "0", "0", "x", "x")}, {}, "BACnet_in_Read", 1, "Length", "x"},
        {{ok, ok},
         {ok, Object("Analog Out", "62", "0", "", "four", "x")},
         "BACnet_in_Write",
         2,
         "Length",
         "four"},
        {{Object("Analog Value", "62", "0", "", "", "x")}, {}, "BACnet_in_Read", 1, "Length", ""},
    };
    int n = 0;
    for (const Conversion_Case& c : cases) {
        SCOPED_TRACE(c.list + " row " + std::to_string(c.row) + " " + c.attribute);
        const fs::path folder =
            Configuration("e" + std::to_string(n++), {{"BACnet_Slave.xml", BACnet_File(c.read, c.write)}});
        const Image_Build_Result result = Build_Images(folder);
        ASSERT_TRUE(result.error);
        EXPECT_FALSE(result.images);
        EXPECT_EQ(result.error->file, "BACnet_Slave.xml");
        EXPECT_EQ(result.error->list, c.list);
        EXPECT_EQ(result.error->row, c.row);
        EXPECT_EQ(result.error->attribute, c.attribute);
        EXPECT_EQ(result.error->text, c.text);
        // A failed build writes nothing; no bin folder appears.
        EXPECT_FALSE(fs::exists(folder / "bin"));
    }
    // How the message reads.
    const Image_Build_Result result = Build_Images(
        Configuration("message", {{"BACnet_Slave.xml", BACnet_File(cases[7].read, cases[7].write)}}));
    ASSERT_TRUE(result.error);
    // The message names the file, list, row, attribute and text, then gives the reason.
    EXPECT_EQ(result.error->message(),
              "Cannot build the device images: in BACnet_Slave.xml, list BACnet_in_Write, "
              "row 2, the attribute \"Length\" holds \"four\", which is not a whole number.");
}

// ---- limits ---------------------------------------------------------------------------------------

TEST_F(Image, Tables_Beyond_The_Image_Are_Refused_Naming_The_Limit) {
    // Identical object rows are accepted; only their count matters here.
    const auto objects = [](std::size_t count) {
        return std::vector<std::string>(count, Object("Analog Value", "62", "0", "", "4", "n"));
    };
    // 1024 enabled rules fill the table exactly; disabled rows take no record.
    std::vector<std::string> read(512, S7_Row()), write(512, S7_Row({}, true));
    // A disabled row takes no record, so it must not push the count past the limit.
    read.push_back(S7_Row({{"Enable", "N"}}));
    const Device_Images full =
        Build_Ok(Configuration("s7_full", {{"S7_Protocol.xml", S7_File(read, write)}}));
    EXPECT_EQ(Slice(full.bank1, 0x658, 4), Le32(1024));
    // Record 1023 is the last write rule and carries only the write flag, 0x20.
    EXPECT_EQ(full.bank2[S7_Table + 1023 * 28 + 23], 0x20);

    // 2047 objects fit the short-names layout.
    const Device_Images most =
        Build_Ok(Configuration("bn_full", {{"BACnet_Slave.xml", BACnet_File(objects(2047), {})}}));
    // The low byte of row 2047 is 255.
    EXPECT_EQ(most.bank2[2046 * 16 + 12], 2047 % 256);

    // One more write rule makes 1025 enabled rules.
    write.push_back(S7_Row({}, true));
    struct Limit_Case {
        std::string name;
        std::map<std::string, std::string> files;
        std::string limit;
    };
    // The object limit counts both lists together, 1000 + 1048. Long names lower it to 1023. 65536
    // children in one list are refused with a message naming 65535, even though none of them is a
    // row element.
    const std::vector<Limit_Case> cases = {
        {"1025 S7comm rules", {{"S7_Protocol.xml", S7_File(read, write)}}, "at most 1024"},
        {"2048 objects", {{"BACnet_Slave.xml", BACnet_File(objects(1000), objects(1048))}}, "at most 2047"},
        {"1024 objects with long names",
         {{"ParGen.xml", ParGen_File({{"BACnet_Desc_Chars_Limit", "1"}})},
          {"BACnet_Slave.xml", BACnet_File(objects(1024), {})}},
         "at most 1023"},
        {"65536 rows",
         {{"BACnet_Slave.xml", BACnet_File({}, std::vector<std::string>(65536, "<r/>"))}},
         "65535"},
    };
    for (const Limit_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image_Build_Result result = Build_Images(Configuration(c.name, c.files));
        ASSERT_TRUE(result.error);
        EXPECT_FALSE(result.images);
        EXPECT_NE(result.error->message().find(c.limit), std::string::npos) << result.error->message();
    }
}

// ---- golden images of a rich configuration ---------------------------------------------------------

// Set TESSARO_WRITE_GOLDEN=1 to rewrite the golden files from the current build (check them by hand first).
TEST_F(Image, Rich_Configuration_Matches_Golden_Images) {
    // The rich configuration and its golden files sit under the folder given by TESSARO_TEST_DATA.
    const fs::path data = fs::path(TESSARO_TEST_DATA) / "image";
    const Device_Images images = Build_Ok(data / "rich");
    const std::string bank1(images.bank1.begin(), images.bank1.end());
    const std::string bank2(images.bank2.begin(), images.bank2.end());
    // When the variable is set, the golden files are rewritten before the comparison, so the
    // comparisons below pass by construction.
    if (std::getenv("TESSARO_WRITE_GOLDEN")) {
        ASSERT_TRUE(Write_File_Atomic(data / "rich_bank1.bin", bank1));
        ASSERT_TRUE(Write_File_Atomic(data / "rich_bank2.bin", bank2));
    }
    // EXPECT_TRUE on the whole strings reports a mismatch in one short line rather than printing
    // both images.
    EXPECT_TRUE(Read_File(data / "rich_bank1.bin") == bank1) << "bank1 differs from rich_bank1.bin";
    EXPECT_TRUE(Read_File(data / "rich_bank2.bin") == bank2) << "bank2 differs from rich_bank2.bin";
}

} // namespace

// Each name must find its own index, even when lowercased, so Bank_Type_Order may hold no names
// that differ only by case. Names are matched whole, so a leading space finds nothing.
TEST(Bank_Types, Every_Type_Of_The_Object_Table_Resolves_To_Its_Own_Place) {
    for (std::size_t t = 0; t < tessaro::Bank_Type_Order.size(); ++t) {
        EXPECT_EQ(tessaro::Find_Bank_Type(tessaro::Bank_Type_Order[t]), t) << tessaro::Bank_Type_Order[t];
        EXPECT_EQ(tessaro::Find_Bank_Type(tessaro::Lower_Ascii(tessaro::Bank_Type_Order[t])), t);
    }
    EXPECT_TRUE(tessaro::Bank_Type_Binary(*tessaro::Find_Bank_Type("Binary Value")));
    EXPECT_FALSE(tessaro::Bank_Type_Binary(*tessaro::Find_Bank_Type("Analog Value")));
    EXPECT_EQ(tessaro::Find_Bank_Type(" Analog Input"), std::nullopt);
}
