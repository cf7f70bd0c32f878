/*
 * Builds a configuration folder into bank1 and bank2 with Build_Images, then checks that
 * Decode_Block and Decode_Bank2 read back what went in and report damage. Decode_Block turns bank1
 * into named field values, object counters, the S7comm rule count, a checksum verdict and the
 * offsets of stray bytes. The counters and rule count are then passed to Decode_Bank2, which needs
 * them to give each BACnet object a type and an instance. Without them, Decode_Bank2 still lists
 * the records and names, and it tells the name-table layout from the first record's name address.
 * Problems it meets come back as warning strings, not as failures.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "image/Image_Build.h"
#include "image/Image_Decode.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

class Image_Decode : public test::Test_Folder {
protected:
    // Builds from the fixture folder dir, which each test fills with Put. The error message is
    // streamed only when the expectation fails. On a failed build an empty Device_Images comes
    // back, so the later checks fail visibly and do not crash.
    Device_Images Build() {
        Image_Build_Result result = Build_Images(dir);
        EXPECT_FALSE(result.error) << result.error->message();
        return result.images ? *result.images : Device_Images{};
    }
    // Gives the fixed-extent span that Decode_Bank2 takes. images.bank2 must hold at least
    // Bank2_Size bytes, as a built image does.
    static std::span<const std::uint8_t, Bank2_Size> Bank2(const Device_Images& images) {
        return std::span<const std::uint8_t, Bank2_Size>(images.bank2.data(), Bank2_Size);
    }
};

// Position, Bit and Length are fixed at 7, 3 and 2, and Swap is empty, so only type, unit and name
// vary. Every record decoded from these rows therefore has Position 7.
std::string Object(const std::string& type, const std::string& name, const std::string& unit = "62") {
    return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit +
           "\" Position=\"7\" Bit=\"3\" Length=\"2\" Swap=\"\" Mnemonic=\"" + name + "\"/>";
}

// Searches the decoded values by field name. On a miss it records a nonfatal failure and returns a
// static default, so the caller's comparison still runs.
const Block_Value& Value(const Decoded_Block& block, std::string_view name) {
    for (const Block_Value& value : block.values)
        if (value.field->name == name)
            return value;
    static const Block_Value none;
    ADD_FAILURE() << "no field " << name;
    return none;
}

} // namespace

// Collects every span the decoder reads, including 4 bytes per counter type and the octet-string
// count. Once sorted by offset, each span must end at or before the next begins, and the last must
// end exactly at TParameter_Block::Size. Gaps are allowed; overlaps are not.
TEST(Image_Decode_Layout, Block_Fields_Lie_Apart_Inside_The_Block) {
    std::vector<std::pair<std::size_t, std::size_t>> spans = {
        {Block_Offset::Object_Counts, 4 * Block_Count_Types.size()}, {Block_Offset::Octet_String_Count, 4}};
    for (const Block_Field& field : Block_Fields())
        spans.emplace_back(field.offset, field.size);
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k)
        EXPECT_LE(spans[k - 1].first + spans[k - 1].second, spans[k].first) << "field at " << spans[k].first;
    EXPECT_EQ(spans.back().first + spans.back().second, TParameter_Block::Size);
}

// Each code table must round-trip through its Text function. A code missing from a table gives an
// empty result: PLC type 2, data type 0 and area 0x84 are not in their tables.
TEST(Image_Decode_Layout, Every_Code_Reads_Back_As_Its_Text) {
    for (const S7_Code& entry : PLC_Type_Codes)
        EXPECT_EQ(PLC_Type_Text(entry.code), entry.text);
    for (const S7_Code& entry : Data_Type_Codes)
        EXPECT_EQ(Data_Type_Text(entry.code), entry.text);
    for (const S7_Code& entry : Data_Identifier_Codes)
        EXPECT_EQ(Data_Identifier_Text(entry.code), entry.text);
    for (const S7_Code& entry : PLC_Area_Codes)
        EXPECT_EQ(PLC_Area_Text(entry.code), entry.text);
    EXPECT_FALSE(PLC_Type_Text(2));
    EXPECT_FALSE(Data_Type_Text(0));
    EXPECT_FALSE(PLC_Area_Text(0x84));
    EXPECT_EQ(Bank_Type_Name(0), "Analog Input");
    EXPECT_EQ(Bank_Type_Name(5), "Datetime Value");
    EXPECT_EQ(Bank_Type_Name(Octet_String_Type), "Octet String");
}

TEST_F(Image_Decode, A_Built_Configuration_Reads_Back) {
    Put("ParGen.xml", "<Par_Gen><BACnet_IP1>10</BACnet_IP1><BACnet_NAME_STA>hall\xC3\xA9</BACnet_NAME_STA>"
                      "<S7_Protocol_EN_GAT>1</S7_Protocol_EN_GAT><S7_Protocol_GAT4>254</S7_Protocol_GAT4>"
                      "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable></Par_Gen>");
    // Objects of several types in both lists: types in table order, Read before Write within a type.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + Object("Analog Input", "Temp") +
                                Object("Binary Value", "Pump") + Object("Analog Input", "Hum") +
                                "</BACnet_in_Read><BACnet_in_Write>" + Object("Binary Value", "Cmd") +
                                Object("Analog Out", "") + Object("octet string", "Raw") +
                                "</BACnet_in_Write></BACnet_to_Modbus>");
    Put("S7_Protocol.xml",
        "<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\" PLC_Address=\"192.168.0.20\" PLC_Port=\"102\" "
        "PLC_Type=\"S71200\" Rack=\"1\" Slot=\"2\" Data_Type=\"Real\" Data_Identifier=\"SFB\" "
        "DB_Number=\"9\" "
        "PLC_Area=\"Output (Q)\" PLC_Add=\"300\" PLC_Bit=\"5\" PollTime=\"250\" Position=\"1499\" Bit=\"6\" "
        "Swap=\"Y\" SwapWord=\"N\"/></S7_Protocol_Read><S7_Protocol_Write><row Enable=\"Y\" "
        "PLC_Address=\"10.1.2.3\" OnCMD=\"Y\"/></S7_Protocol_Write></S7_Protocol>");
    const Device_Images images = Build();

    const Decoded_Block block = Decode_Block(images.bank1);
    // Only BACnet_IP1 is given, so the other three octets keep their fallbacks 168.0.5.
    EXPECT_EQ(Value(block, "Main_Address").text, "10.168.0.5");
    // The gateway is enabled and only GAT4 is set, so the first three octets come from the
    // fallback 192.168.0.
    EXPECT_EQ(Value(block, "S7_Gateway").text, "192.168.0.254");
    // BACnet_EN_GAT is absent, so the main gateway is all ones.
    EXPECT_EQ(Value(block, "Main_Gateway").text, "255.255.255.255");
    EXPECT_EQ(Value(block, "Device_Name").text, "hall\xC3\xA9"); // one byte per character, read back
    EXPECT_EQ(Value(block, "BACnet_Port").number, 47808u);
    EXPECT_EQ(Value(block, "Dhcp").number, 1u);
    EXPECT_EQ(Value(block, "Version").text, "1.003");
    EXPECT_EQ(Value(block, "Fixed_Eights").bytes, std::vector<std::uint8_t>(8, 8));
    EXPECT_EQ(Value(block, "S7_Rule_Count").number, 2u);
    EXPECT_TRUE(block.Checksum_Right());
    EXPECT_TRUE(block.stray_bytes.empty());
    EXPECT_EQ(block.object_counters[0], 2u);                 // Analog Input
    EXPECT_EQ(block.object_counters[13], 2u);                // Binary Value
    EXPECT_EQ(block.object_counters[Octet_String_Type], 1u); // from 0x700

    // The counters and rule count decoded from bank1 are what let Decode_Bank2 assign types and
    // check totals.
    const Decoded_Bank2 bank =
        Decode_Bank2(Bank2(images), Bank2_Counts{block.object_counters, block.s7_rule_count});
    EXPECT_EQ(bank.long_names, false);
    EXPECT_TRUE(bank.warnings.empty()) << bank.warnings.front();
    struct Expected {
        std::string name;
        std::size_t type;
        std::uint32_t instance;
        std::uint16_t row;
    };
    // Instance counts from 0 inside each type. Row_Number runs on from the read list into the
    // write list, so Cmd, the first write row, is row 4, and the unnamed Analog Out is row 5.
    const std::vector<Expected> expected = {{"Temp", 0, 0, 1},  {"Hum", 0, 1, 3},  {"", 1, 0, 5},
                                            {"Pump", 13, 0, 2}, {"Cmd", 13, 1, 4}, {"Raw", 18, 0, 6}};
    ASSERT_EQ(bank.objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bank.objects[i].name, expected[i].name) << i;
        EXPECT_EQ(bank.objects[i].type, expected[i].type) << i;
        EXPECT_EQ(bank.objects[i].instance, expected[i].instance) << i;
        EXPECT_EQ(bank.objects[i].record.Row_Number, expected[i].row) << i;
        EXPECT_EQ(bank.objects[i].record.Position, 7u) << i;
    }
    ASSERT_EQ(bank.s7_rules.size(), 2u);
    const TS7_Bank_Rule& read = bank.s7_rules[0];
    EXPECT_EQ(read.PLC_Address, 0xC0A80014u);
    EXPECT_EQ(PLC_Type_Text(read.PLC_Type), "S71200");
    EXPECT_EQ(Data_Type_Text(read.Data_Type), "Real");
    EXPECT_EQ(Data_Identifier_Text(read.Data_Identifier), "SFB");
    EXPECT_EQ(PLC_Area_Text(read.PLC_Area), "Output (Q)");
    // Rack 1 and slot 2 give 34, which fits rack × 32 + slot.
    EXPECT_EQ(read.Rack_Slot, 34);
    EXPECT_EQ(read.Position, 1499);
    EXPECT_EQ(read.Flags, S7_Rule_Flag::Swap);
    // The write row sets only Enable, PLC_Address and OnCMD. Being in the write list adds
    // Write_Rule, and OnCMD=Y adds OnCMD.
    EXPECT_EQ(bank.s7_rules[1].Flags, S7_Rule_Flag::Write_Rule | S7_Rule_Flag::OnCMD);

    // Without bank1.bin the objects keep their records and names but have no type.
    const Decoded_Bank2 alone = Decode_Bank2(Bank2(images), std::nullopt);
    EXPECT_FALSE(alone.types_known);
    EXPECT_EQ(alone.objects.size(), 6u);
    EXPECT_FALSE(alone.objects[0].type);
}

// BACnet_Desc_Chars_Limit 1 selects long names. The first object's name is empty, yet its name
// address still identifies the layout, and the 26-character name is kept whole.
TEST_F(Image_Decode, Layout_Is_Told_By_The_First_Name_Address) {
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + Object("Analog Input", "") +
                                Object("Analog Input", "A name of twenty-six chars") +
                                "</BACnet_in_Read></BACnet_to_Modbus>");
    const Device_Images long_names = Build();
    const Decoded_Bank2 bank = Decode_Bank2(Bank2(long_names), std::nullopt);
    EXPECT_EQ(bank.long_names, true);
    EXPECT_EQ(bank.layout.records, 1023u);
    ASSERT_EQ(bank.objects.size(), 2u);
    EXPECT_EQ(bank.objects[0].name, "");
    EXPECT_EQ(bank.objects[1].name, "A name of twenty-six chars");

    // Without objects both layouts are the same bytes: the layout cannot be told, and nothing is wrong.
    fs::remove(dir / "BACnet_Slave.xml");
    // Build() rebuilds from the same folder, which now has no BACnet_Slave.xml.
    const Decoded_Bank2 empty = Decode_Bank2(Bank2(Build()), std::nullopt);
    EXPECT_FALSE(empty.long_names);
    EXPECT_TRUE(empty.objects.empty());
    EXPECT_TRUE(empty.warnings.empty());
}

TEST_F(Image_Decode, Damage_Is_Reported) {
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + Object("Analog Input", "T") +
                                "</BACnet_in_Read></BACnet_to_Modbus>");
    Device_Images images = Build();

    // A changed byte: the checksum no longer matches; a byte outside every field is named.
    images.bank1[Block_Offset::Ip_Instance] ^= 1;
    // 0x7F0 lies in no field and is zero in a built block, so setting it gives exactly one stray
    // offset.
    images.bank1[0x7F0] = 1;
    const Decoded_Block block = Decode_Block(images.bank1);
    EXPECT_FALSE(block.Checksum_Right());
    EXPECT_EQ(block.stray_bytes, std::vector<std::size_t>{0x7F0});

    // Counters that do not match the records, a first record that fits no layout, stray table bytes.
    Bank2_Counts counts;
    // Only the Analog Input counter is given, as 2, while bank2 holds one object.
    counts.object_counters[0] = 2;
    const Decoded_Bank2 mismatched = Decode_Bank2(Bank2(images), counts);
    ASSERT_EQ(mismatched.warnings.size(), 1u);
    EXPECT_NE(mismatched.warnings[0].find("add up to 2 BACnet objects, bank2.bin holds 1"),
              std::string::npos);

    // Overwriting a byte of the first record's name address leaves an address at which neither
    // layout's name table begins.
    images.bank2[BACnet_Object_Offset::Name_Add] = 0x00;
    // Bank2_Size - 1, the last byte, is named in hex as 0x177FF. It lies in the S7comm table area,
    // in no rule this build uses, so the second warning names it as stray.
    images.bank2[Bank2_Size - 1] = 7;
    const Decoded_Bank2 foreign = Decode_Bank2(Bank2(images), std::nullopt);
    EXPECT_FALSE(foreign.long_names);
    ASSERT_EQ(foreign.warnings.size(), 2u);
    EXPECT_NE(foreign.warnings[0].find("neither layout"), std::string::npos) << foreign.warnings[0];
    EXPECT_NE(foreign.warnings[1].find("0x177FF"), std::string::npos) << foreign.warnings[1];
    EXPECT_FALSE(foreign.objects[0].name); // its name address lies outside the name table
}
