// PLC tag import and BACnet objects from S7comm rules: addresses and types, allocation in the
// exchange area, the object mapping, and both operations on a configuration's files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Test_Folder.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Slave_File.h"
#include "points/BACnet_Link.h"
#include "points/Sheet.h"
#include "points/Tag_Import.h"
#include "points/Tag_Project.h"
#include "points/Tag_Texts.h"
#include "s7/S7_Check.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"

namespace tessaro {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Checks how PLC tag tables become S7comm rules and BACnet objects. Parse_Tag_Address and
// Map_Tag_Data_Type judge each row's address and type. Read_PLC_Tags finds the columns, lists the
// rows it cannot read, and places each tag in the exchange area from a given first byte, which
// First_Free_Byte derives from existing rules and objects. BACnet_Object_For_Rule and
// Links_For_Uncovered_Rules derive objects for rules, while Import_PLC_Tags_Into and
// Link_Uncovered_Rules do the same on a configuration folder and leave its files untouched when
// they refuse. P, I, Q and M are the area texts that parsed addresses and rules carry.
const char* const P = "Direct peripheral access (P)";
const char* const I = "Inputs (I)";
const char* const Q = "Output (Q)";
const char* const M = "Flags (M) (Merker)";

// ---- addresses ------------------------------------------------------------------------------------

TEST(Tag_Address, Readable_Addresses_Give_Area_Block_Byte_Bit_And_Size) {
    // Expected fields run area, block kind, DB number, byte, bit and size in bytes, with size 0
    // marking a single bit; the block kind is "DB" for every area.
    struct Case {
        const char* text;
        Tag_Address expected;
    };
    // The table shows that a leading % and spaces inside or around the text are ignored, and so is
    // letter case. German E and A map to inputs and outputs. Peripheral and DB addresses both land
    // in area P, the former with DB number 0. The upper bounds MW65534 and DB65535 are still
    // accepted.
    const Case cases[] = {
        {"I0.0", {I, "DB", 0, 0, 0, 0}},          {"%I0.7", {I, "DB", 0, 0, 7, 0}},
        {"IB2", {I, "DB", 0, 2, 0, 1}},           {"IW4", {I, "DB", 0, 4, 0, 2}},
        {"ID8", {I, "DB", 0, 8, 0, 4}},           {"Q1.3", {Q, "DB", 0, 1, 3, 0}},
        {"%QW2", {Q, "DB", 0, 2, 0, 2}},          {"M10.0", {M, "DB", 0, 10, 0, 0}},
        {"MB3", {M, "DB", 0, 3, 0, 1}},           {"%MW10", {M, "DB", 0, 10, 0, 2}},
        {"MD20", {M, "DB", 0, 20, 0, 4}},         {"DB5.DBX2.3", {P, "DB", 5, 2, 3, 0}},
        {"%DB5.DBB4", {P, "DB", 5, 4, 0, 1}},     {"DB5.DBW10", {P, "DB", 5, 10, 0, 2}},
        {"DB5.DBD12", {P, "DB", 5, 12, 0, 4}},    {"E1.2", {I, "DB", 0, 1, 2, 0}}, // German inputs
        {"EW6", {I, "DB", 0, 6, 0, 2}},           {"A4.1", {Q, "DB", 0, 4, 1, 0}}, // German outputs
        {"AB7", {Q, "DB", 0, 7, 0, 1}},           {"M 10.0", {M, "DB", 0, 10, 0, 0}},
        {"MW 20", {M, "DB", 0, 20, 0, 2}},        {"DB5.DBD 12", {P, "DB", 5, 12, 0, 4}},
        {" db7.dbx 0.1 ", {P, "DB", 7, 0, 1, 0}}, {"PIW256", {P, "DB", 0, 256, 0, 2}},
        {"PEW256", {P, "DB", 0, 256, 0, 2}},      {"PQB4", {P, "DB", 0, 4, 0, 1}},
        {"MW65534", {M, "DB", 0, 65534, 0, 2}},   {"DB65535.DBB0", {P, "DB", 65535, 0, 0, 1}},
    };
    // ASSERT rather than EXPECT, so a refused address stops this case before the result is
    // dereferenced on the next line.
    for (const Case& c : cases) {
        const Tag_Address_Result result = Parse_Tag_Address(c.text);
        ASSERT_TRUE(result.address) << c.text;
        EXPECT_EQ(*result.address, c.expected) << c.text;
    }
}

// Empty or blank text has no address at all. Text of the wrong form is unreadable. A readable form
// with a number past its limit is out of range: bit 8, byte 65536, DB 0 or DB 65536, and also a
// number too large for any integer.
TEST(Tag_Address, Unreadable_And_Out_Of_Range_Addresses_Are_Refused_With_Their_Reason) {
    const std::pair<const char*, int> cases[] = {
        {"", Tag_Text::No_Address},
        {"  ", Tag_Text::No_Address},
        {"M10", Tag_Text::Unreadable_Address},    // a bit address needs its bit
        {"MW10.1", Tag_Text::Unreadable_Address}, // a word has no bit
        {"X10.0", Tag_Text::Unreadable_Address},
        {"DB5.DBW", Tag_Text::Unreadable_Address},
        {"DB5.W10", Tag_Text::Unreadable_Address},
        {"DB.DBW10", Tag_Text::Unreadable_Address},
        {"PI0.0", Tag_Text::Unreadable_Address}, // no bits in the peripheral area
        {"T5", Tag_Text::Unreadable_Address},    // timers are no memory area
        {"MW10abc", Tag_Text::Unreadable_Address},
        {"I0.8", Tag_Text::Address_Out_Of_Range},
        {"MW65536", Tag_Text::Address_Out_Of_Range},
        {"MB99999999999", Tag_Text::Address_Out_Of_Range},
        {"DB0.DBW2", Tag_Text::Address_Out_Of_Range},
        {"DB65536.DBW2", Tag_Text::Address_Out_Of_Range},
    };
    for (const auto& [text, error] : cases) {
        const Tag_Address_Result result = Parse_Tag_Address(text);
        EXPECT_FALSE(result.address) << text;
        EXPECT_EQ(result.error_text, error) << text;
    }
}

// A type maps by its size, not its sign, so UInt becomes Word, SInt and USInt become Byte, and
// UDInt becomes DWord. Bool becomes Bit; case and surrounding spaces are ignored, and an
// error_text of 0 means success.
TEST(Tag_Data_Type, Types_Map_To_The_S7comm_Type_Of_Their_Size_And_Others_Are_Refused) {
    const std::pair<const char*, const char*> mapped[] = {
        {"Bool", "Bit"},   {"BOOL", "Bit"},    {"Byte", "Byte"},   {"Char", "Char"},   {"Word", "Word"},
        {"Int", "Int"},    {"DWord", "DWord"}, {"DInt", "DInt"},   {"Real", "Real"},   {"UInt", "Word"},
        {"USInt", "Byte"}, {"SInt", "Byte"},   {"UDInt", "DWord"}, {" real ", "Real"},
    };
    for (const auto& [text, type] : mapped) {
        const Tag_Type_Result result = Map_Tag_Data_Type(text);
        EXPECT_EQ(result.data_type, type) << text;
        EXPECT_EQ(result.error_text, 0) << text;
    }
    // An empty type has its own reason. Scalar types with no S7comm counterpart are unknown, while
    // arrays, Struct, quoted type names and UDT references are reported as structured. The data
    // type stays empty on every refusal.
    const std::pair<const char*, int> refused[] = {
        {"", Tag_Text::No_Data_Type},
        {"LReal", Tag_Text::Unknown_Data_Type},
        {"String", Tag_Text::Unknown_Data_Type},
        {"Time", Tag_Text::Unknown_Data_Type},
        {"Array[0..9] of Int", Tag_Text::Structured_Type},
        {"Struct", Tag_Text::Structured_Type},
        {"\"Motor_UDT\"", Tag_Text::Structured_Type},
        {"UDT 12", Tag_Text::Structured_Type},
    };
    for (const auto& [text, error] : refused) {
        const Tag_Type_Result result = Map_Tag_Data_Type(text);
        EXPECT_EQ(result.data_type, "") << text;
        EXPECT_EQ(result.error_text, error) << text;
    }
}

// ---- options --------------------------------------------------------------------------------------

TEST(Tag_Options, Bad_Options_Are_Named_And_The_PLC_Type_Takes_The_Item_Text) {
    // Check_Tag_Import_Options changes the options it accepts: the address is trimmed and the PLC
    // type is rewritten in the casing of its item text.
    Tag_Import_Options good;
    good.plc_address = " 192.168.0.20 ";
    good.plc_type = "s71200";
    EXPECT_EQ(Check_Tag_Import_Options(good), std::nullopt);
    EXPECT_EQ(good.plc_type, "S71200");
    EXPECT_EQ(good.plc_address, "192.168.0.20");

    // Captureless lambdas convert to plain function pointers. Each case changes one field of a
    // copy of the good options, so the error it returns belongs to that field alone.
    struct Case {
        void (*change)(Tag_Import_Options&);
        int error;
    };
    // Boundaries tested: octet 300, an empty address, port 65536, an unknown type, rack 4, slot
    // 32, and poll times 0 and 100000001.
    const Case cases[] = {
        {[](Tag_Import_Options& o) { o.plc_address = "300.1.1.1"; }, Tag_Text::Bad_PLC_Address},
        {[](Tag_Import_Options& o) { o.plc_address = ""; }, Tag_Text::Bad_PLC_Address},
        {[](Tag_Import_Options& o) { o.plc_port = "65536"; }, Tag_Text::Bad_PLC_Port},
        {[](Tag_Import_Options& o) { o.plc_type = "S5"; }, Tag_Text::Bad_PLC_Type},
        {[](Tag_Import_Options& o) { o.rack = "4"; }, Tag_Text::Bad_Rack},
        {[](Tag_Import_Options& o) { o.slot = "32"; }, Tag_Text::Bad_Slot},
        {[](Tag_Import_Options& o) { o.poll_time = "0"; }, Tag_Text::Bad_Poll_Time},
        {[](Tag_Import_Options& o) { o.poll_time = "100000001"; }, Tag_Text::Bad_Poll_Time},
    };
    for (const Case& c : cases) {
        Tag_Import_Options options = good;
        c.change(options);
        EXPECT_EQ(Check_Tag_Import_Options(options), c.error);
    }
    // A poll time of 0 is refused for the read list above but accepted for the write list.
    Tag_Import_Options write = good;
    write.list = S7_List::Write;
    write.poll_time = "0"; // a write rule may rely on its triggers alone
    EXPECT_EQ(Check_Tag_Import_Options(write), std::nullopt);
}

// ---- reading a tag table --------------------------------------------------------------------------

Tag_Import_Options Options(S7_List list = S7_List::Read) {
    // Only address, type and list are set. The remaining fields keep their defaults, which appear
    // in the expected rules below as port "102", rack "0", slot "1" and poll time "1000".
    Tag_Import_Options options;
    options.plc_address = "192.168.0.20";
    options.plc_type = "S71200";
    options.list = list;
    return options;
}

// Position and Bit of every tag read.
std::vector<std::pair<std::string, std::string>> Places(const Tag_Import_Result& result) {
    // Gives one (Position, Bit) pair per imported tag, in the order of result.tags.
    std::vector<std::pair<std::string, std::string>> places;
    for (const Imported_Tag& tag : result.tags)
        places.emplace_back(tag.rule.Position, tag.rule.Bit);
    return places;
}

// Tags are numbered by their row in the sheet, counting from 1 with the header included, so the
// first tag is row 2.
TEST(Tag_Table, Exported_Tag_Table_Becomes_Rules_With_Every_Field) {
    // Columns found by header, in any order, whatever their letter case, among columns of no interest.
    const Rows rows = {
        {"Name", "Path", "DATA TYPE", "Logical Address", "Comment", "Hmi Visible"},
        {"Start", "Default tag table", "Bool", "%I0.0", "start button", "True"},
        {"Speed", "Default tag table", "Real", "%DB5.DBD12", "", "True"},
    };
    // The third argument is the first free byte of the exchange area; with 0, allocation starts at
    // byte 0.
    const Tag_Import_Result result = Read_PLC_Tags(rows, Options(), 0);
    ASSERT_FALSE(result.refusal);
    ASSERT_TRUE(result.unreadable.empty());
    ASSERT_EQ(result.tags.size(), 2u);
    const TS7_Rule& bit = result.tags[0].rule;
    EXPECT_EQ(result.tags[0].row, 2);
    // The tag's own address stays in DB number, area and PLC address ("0", I, "0"), while Position
    // and Bit place it in the exchange area. Start takes byte 0, bit 0. Speed, a Real, skips bytes
    // 1 to 3 and starts at byte 4, the next multiple of its size. The comment column appears in no
    // field; the name ends up in Mnemonic.
    TS7_Rule expected{"Y", "192.168.0.20", "102", "S71200", "0", "1", "Bit", "DB", "0",    I, "0",
                      "0", "1000",         "",    "",       "0", "0", "N",   "N",  "Start"};
    EXPECT_EQ(bit, expected);
    const TS7_Rule& real = result.tags[1].rule;
    expected = {"Y", "192.168.0.20", "102", "S71200", "0", "1", "Real", "DB", "5",    P, "12",
                "0", "1000",         "",    "",       "4", "0", "N",    "N",  "Speed"};
    EXPECT_EQ(real, expected);
}

// Trigger flags OnChange and OnCMD are "N" on write rules, and the Q area of the address is kept.
TEST(Tag_Table, Write_Rules_Carry_Cleared_Triggers) {
    const Rows rows = {{"Name", "Data Type", "Logical Address"}, {"Valve", "Bool", "Q0.1"}};
    const Tag_Import_Result result = Read_PLC_Tags(rows, Options(S7_List::Write), 0);
    ASSERT_EQ(result.tags.size(), 1u);
    EXPECT_EQ(result.tags[0].rule.OnChange, "N");
    EXPECT_EQ(result.tags[0].rule.OnCMD, "N");
    EXPECT_EQ(result.tags[0].rule.PLC_Area, Q);
}

// Without a header, columns are read as name, address, type and comment, and the first line is row
// 1.
TEST(Tag_Table, Headerless_Symbol_Lists_And_Title_Lines_Are_Read) {
    const Rows symbol_list = {{"Pump", "M 10.0", "BOOL", "pump on"}, {"Level", "MW 20", "INT", ""}};
    const Tag_Import_Result plain = Read_PLC_Tags(symbol_list, Options(), 0);
    ASSERT_EQ(plain.tags.size(), 2u);
    EXPECT_EQ(plain.tags[0].row, 1);
    EXPECT_EQ(plain.tags[1].rule.PLC_Add, "20");
    EXPECT_EQ(plain.tags[1].rule.Mnemonic, "Level");

    // The header is found on row 3, below a title and a blank line, so the one tag reports row 4.
    const Rows titled = {{"Symbol table of station 1"},
                         {},
                         {"Symbol", "Address", "Data type", "Comment"},
                         {"Pump", "M10.0", "BOOL", ""}};
    const Tag_Import_Result title = Read_PLC_Tags(titled, Options(), 0);
    ASSERT_EQ(title.tags.size(), 1u);
    EXPECT_EQ(title.tags[0].row, 4);

    // No header is recognised here and none of the rows is a tag, so the whole table is refused
    // rather than listing its rows as unreadable.
    const Tag_Import_Result none = Read_PLC_Tags({{"a", "b", "c"}, {"x", "y", "z"}}, Options(), 0);
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->text_id, Tag_Text::Missing_Columns);
}

// Unreadable rows do not refuse the table. Each is reported with its row, its reason and the text
// that failed; for an address and type mismatch that text is "address / type".
TEST(Tag_Table, Unreadable_Rows_Are_Listed_With_Their_Row_And_Text) {
    const Rows rows = {
        {"Name", "Data Type", "Logical Address"},
        {"ok", "Int", "MW2"},
        {"udt", "\"Motor\"", "DB3.DBX0.0"},
        {"big", "LReal", "MD8"},
        {"far", "Int", "MW70000"},
        {"bad", "Int", "XW2"},
        {"odd", "Int", "MD4"}, // a double word address for a two-byte type
        {"", "", ""},          // blank rows are no tags
        {"none", "Bool", ""},
    };
    const Tag_Import_Result result = Read_PLC_Tags(rows, Options(), 0);
    ASSERT_FALSE(result.refusal);
    ASSERT_EQ(result.tags.size(), 1u);
    // Row 8, which is blank throughout, is skipped with no problem reported. Row 9 has a name but
    // no address, so it is reported.
    const std::vector<Tag_Problem> expected = {
        {3, Tag_Text::Structured_Type, "\"Motor\""},       {4, Tag_Text::Unknown_Data_Type, "LReal"},
        {5, Tag_Text::Address_Out_Of_Range, "MW70000"},    {6, Tag_Text::Unreadable_Address, "XW2"},
        {7, Tag_Text::Address_Type_Mismatch, "MD4 / Int"}, {9, Tag_Text::No_Address, ""},
    };
    EXPECT_EQ(result.unreadable, expected);
}

// Placement ignores the tag's own address: M0.0 occurs twice and each occurrence still gets its
// own bit.
TEST(Tag_Table, Bits_Pack_Eight_To_A_Byte_And_Others_Align_To_Their_Size) {
    Rows rows = {{"Name", "Data Type", "Logical Address"}};
    // Names use the current row count ("t1", "t2", and so on), so every name is distinct.
    const auto add = [&rows](const char* type, const char* address) {
        rows.push_back({"t" + std::to_string(rows.size()), type, address});
    };
    for (int bit = 0; bit < 9; ++bit)
        add("Bool", ("M0." + std::to_string(bit % 8)).c_str());
    add("Int", "MW2");   // after the two bit bytes 3 and 4: next even byte
    add("Byte", "MB1");  // right after it
    add("Real", "MD4");  // next multiple of 4
    add("Bool", "M1.0"); // the bit byte 4 still has room
    add("Word", "MW6");
    // Trace from byte 3: the nine bits fill byte 3 and then bit 0 of byte 4. The Int rounds up
    // from 5 to 6 and covers bytes 6 and 7. The Byte follows at 8. The Real rounds up from 9 to 12
    // and covers 12 to 15. The later Bool goes back to bit 1 of byte 4, and the Word starts at 16.
    const Tag_Import_Result result = Read_PLC_Tags(rows, Options(), 3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"3", "0"}, {"3", "1"}, {"3", "2"}, {"3", "3"}, {"3", "4"},  {"3", "5"}, {"3", "6"},
        {"3", "7"}, {"4", "0"}, {"6", "0"}, {"8", "0"}, {"12", "0"}, {"4", "1"}, {"16", "0"},
    };
    EXPECT_EQ(Places(result), expected);
}

// The exchange area holds bytes 0 to 1499. A Real at 1496 ends exactly on 1499, and a bit at 1499
// fits, but a bit at 1500 does not.
TEST(Tag_Table, Allocation_Ends_At_The_Area_And_A_Tag_Past_It_Stops_The_Import) {
    const Rows fits = {{"Name", "Data Type", "Logical Address"}, {"last", "Real", "MD0"}};
    const Tag_Import_Result last = Read_PLC_Tags(fits, Options(), 1496);
    ASSERT_FALSE(last.refusal);
    EXPECT_EQ(Places(last), (std::vector<std::pair<std::string, std::string>>{{"1496", "0"}}));

    // From 1497 the Real aligns to 1500, past the end. That produces a single refusal naming the
    // row and tag, not a problem in unreadable.
    const Tag_Import_Result past = Read_PLC_Tags(fits, Options(), 1497); // aligned to 1500: beyond
    ASSERT_TRUE(past.refusal);
    EXPECT_EQ(*past.refusal, (Tag_Problem{2, Tag_Text::Area_Overflow, "last"}));

    const Rows bits = {{"Name", "Data Type", "Logical Address"}, {"b", "Bool", "M0.0"}};
    EXPECT_FALSE(Read_PLC_Tags(bits, Options(), 1499).refusal);
    EXPECT_TRUE(Read_PLC_Tags(bits, Options(), 1500).refusal);
}

// The result is one past the highest byte any rule or object uses. The DWord at 10 reaches 13 and
// the Bit at 20 uses only byte 20, so the answer is 21; a Position that is no number is passed
// over.
TEST(Tag_Table, First_Free_Byte_Follows_The_Highest_Byte_Of_Rules_And_Objects) {
    std::vector<TS7_Rule> rules(3);
    rules[0].Position = "10";
    rules[0].Data_Type = "DWord"; // 10..13
    rules[1].Position = "20";
    rules[1].Data_Type = "Bit"; // 20
    rules[2].Position = "abc";
    rules[2].Data_Type = "Real";
    EXPECT_EQ(First_Free_Byte(rules, {}), 21);
    // Object fields are type, "95", position, bit, length, "N" and name. The Analog Value at 30
    // with length 4 reaches 33, and the Binary Value at 40 has an empty length but still counts
    // byte 40, so the answer is 41.
    std::vector<TBACnet_Object> objects(2);
    objects[0] = {"Analog Value", "95", "30", "0", "4", "N", "x"}; // 30..33
    objects[1] = {"Binary Value", "95", "40", "3", "", "N", "y"};  // 40
    EXPECT_EQ(First_Free_Byte(rules, objects), 41);
    EXPECT_EQ(First_Free_Byte({}, {}), 0);
}

// ---- BACnet objects from rules --------------------------------------------------------------------

TS7_Rule Rule(const char* type, const char* position, const char* bit, const char* name = "r") {
    // Starts from a value-initialised rule and sets only enable, type, position, bit and name,
    // which is enough for the object mapping.
    TS7_Rule rule{};
    rule.Enable = "Y";
    rule.Data_Type = type;
    rule.Position = position;
    rule.Bit = bit;
    rule.Mnemonic = name;
    return rule;
}

// Bit rules give binary objects that keep the rule's bit, with length 1. Every other type gives an
// analog object with bit "0" and a length equal to its size. The read or write list picks Input or
// Out, and position and name are copied from the rule.
TEST(BACnet_Link, Each_Data_Type_And_List_Gives_Its_Object) {
    struct Case {
        const char* type;
        S7_List list;
        const char* object_type;
        const char* bit;
        const char* length;
    };
    const Case cases[] = {
        {"Bit", S7_List::Read, "Binary Input", "5", "1"},  {"Byte", S7_List::Read, "Analog Input", "0", "1"},
        {"Char", S7_List::Read, "Analog Input", "0", "1"}, {"Word", S7_List::Read, "Analog Input", "0", "2"},
        {"Int", S7_List::Read, "Analog Input", "0", "2"},  {"DWord", S7_List::Read, "Analog Input", "0", "4"},
        {"DInt", S7_List::Read, "Analog Input", "0", "4"}, {"Real", S7_List::Read, "Analog Input", "0", "4"},
        {"Bit", S7_List::Write, "Binary Out", "5", "1"},   {"Int", S7_List::Write, "Analog Out", "0", "2"},
        {"Real", S7_List::Write, "Analog Out", "0", "4"},  {"Byte", S7_List::Write, "Analog Out", "0", "1"},
    };
    for (const Case& c : cases) {
        const auto object = BACnet_Object_For_Rule(Rule(c.type, "12", "5", "Tank level"), c.list);
        ASSERT_TRUE(object) << c.type;
        const TBACnet_Object expected{c.object_type, "95", "12", c.bit, c.length, "N", "Tank level"};
        EXPECT_EQ(*object, expected) << c.type;
    }
    // An unknown type or an empty position gives no object at all.
    EXPECT_FALSE(BACnet_Object_For_Rule(Rule("LReal", "0", "0"), S7_List::Read));
    EXPECT_FALSE(BACnet_Object_For_Rule(Rule("Int", "", "0"), S7_List::Read));
}

// Overlap is judged by byte, except for bits. "covered" spans bytes 0 and 1, and an object already
// uses byte 1. "other bit" at 4.1 differs from the object's bit 4.2, so it gets an object, but
// "same bit" does not. The Word at 9 and 10 overlaps the Real at 8 to 11, which is linked earlier
// in the same pass. The disabled rule is skipped.
TEST(BACnet_Link, Only_Enabled_Rules_Whose_Bytes_No_Object_Uses_Get_One) {
    S7_Protocol_Lists rules;
    rules.read = {Rule("Int", "0", "0", "covered"),
                  Rule("Bit", "4", "1", "other bit"),
                  Rule("Bit", "4", "2", "same bit"),
                  Rule("Real", "8", "0", "free"),
                  Rule("Word", "9", "0", "overlaps the real"),
                  Rule("Int", "20", "0", "disabled")};
    rules.read[5].Enable = "N";
    // The write rule at byte 0 still gets an object, because only the read list's objects are set
    // up here.
    rules.write = {Rule("Real", "0", "0", "write side")};
    TBACnet_Object_Table objects;
    objects.BACnet_in_Read = {{"Analog Input", "95", "1", "0", "1", "N", "uses byte 1"},
                              {"Binary Input", "95", "4", "2", "1", "N", "uses bit 4.2"}};
    const std::vector<BACnet_Link> links = Links_For_Uncovered_Rules(rules, objects);
    std::vector<std::string> names;
    for (const BACnet_Link& link : links)
        names.push_back(link.object.Mnemonic);
    // Links come in list order, read list first, then write list.
    EXPECT_EQ(names, (std::vector<std::string>{"other bit", "free", "write side"}));
    // rule_index is the rule's index within its own list; "free" is rules.read[3].
    EXPECT_EQ(links[1].rule_index, 3);
    EXPECT_EQ(links[2].list, S7_List::Write);
    EXPECT_EQ(links[2].object.Data_Type, "Analog Out");
}

// ---- on a configuration's files -------------------------------------------------------------------

class Tag_Project : public test::Test_Folder {
protected:
    // Texts are loaded so refusals come back as the English messages the tests compare.
    Tag_Project() { texts.Load_Default_Texts(); }
    // Reads the whole file as bytes, so tests can show a refused operation left it byte for byte
    // unchanged.
    std::string File(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // A request sets the type S71500 while using the same PLC address as Options, as the imported
    // rules expect.
    Tag_Import_Request Request(Rows rows) const {
        Tag_Import_Request request;
        request.rows = std::move(rows);
        request.options = Options();
        request.options.plc_type = "S71500";
        return request;
    }
    Text_Table texts;
};

TEST_F(Tag_Project, Imported_Rules_And_Objects_Pass_The_Editors_Checks_And_Follow_Existing_Ones) {
    S7_Protocol_Lists existing;
    // The old Word rule sits at Position 6, covering bytes 6 and 7, and talks to a different PLC
    // address than the import.
    TS7_Rule old{"Y", "192.168.0.9", "102", "S7300", "0", "2", "Word", "DB", "1", P,
                 "0", "0",           "500", "",      "",  "6", "0",    "N",  "N", "old"};
    existing.read = {old};
    ASSERT_TRUE(Save_S7_Protocol(dir / S7_File_Name, existing));

    Tag_Import_Request request = Request(
        {{"Name", "Data Type", "Logical Address"}, {"Run", "Bool", "Q0.0"}, {"Temp", "Real", "DB2.DBD0"}});
    request.bacnet = true;
    // With bacnet set, each imported rule also gets its object, but the old rule does not.
    const Tag_Import_Outcome outcome = Import_PLC_Tags_Into(dir, request, texts);
    ASSERT_TRUE(outcome.saved) << (outcome.refusals.empty() ? "" : outcome.refusals[0]);
    EXPECT_EQ(outcome.objects_added, 2);
    EXPECT_TRUE(Check_Saved_S7_Protocol(dir, texts)) << Check_Saved_S7_Protocol(dir, texts).message();
    EXPECT_TRUE(Check_Saved_BACnet_Objects(dir, texts));

    const S7_Protocol_Load saved = Load_S7_Protocol(dir / S7_File_Name);
    ASSERT_EQ(saved.lists.read.size(), 3u);
    EXPECT_EQ(saved.lists.read[0], old);
    // First free byte is 8, so Run takes bit 0 of byte 8, and Temp, a Real, aligns up from 9 to
    // 12.
    EXPECT_EQ(saved.lists.read[1].Position, "8"); // after bytes 6..7 of the old rule
    EXPECT_EQ(saved.lists.read[2].Position, "12");
    const BACnet_Load_Result objects = Load_BACnet_Objects(dir);
    ASSERT_EQ(objects.table.BACnet_in_Read.size(), 2u);
    EXPECT_EQ(objects.table.BACnet_in_Read[0],
              (TBACnet_Object{"Binary Input", "95", "8", "0", "1", "N", "Run"}));
    EXPECT_EQ(objects.table.BACnet_in_Read[1],
              (TBACnet_Object{"Analog Input", "95", "12", "0", "4", "N", "Temp"}));

    // Only the old rule lacks its object: the link makes that one, then finds nothing more.
    const BACnet_Link_Outcome link = Link_Uncovered_Rules(dir, texts);
    ASSERT_TRUE(link.saved);
    ASSERT_EQ(link.created.size(), 1u);
    // The old rule's Word gives an Analog Input of length 2 at its byte 6.
    EXPECT_EQ(link.created[0].object, (TBACnet_Object{"Analog Input", "95", "6", "0", "2", "N", "old"}));
    EXPECT_EQ(Load_BACnet_Objects(dir).table.BACnet_in_Read.size(), 3u);
    const std::string before = File("BACnet_Slave.xml");
    // A second pass finds every rule covered, so it saves nothing and the file stays byte for byte
    // the same.
    const BACnet_Link_Outcome again = Link_Uncovered_Rules(dir, texts);
    EXPECT_FALSE(again.saved);
    EXPECT_TRUE(again.created.empty());
    EXPECT_TRUE(again.refusals.empty());
    EXPECT_EQ(File("BACnet_Slave.xml"), before);
}

TEST_F(Tag_Project, Tag_Tables_Read_From_Xlsx_And_From_A_Windows_1252_Symbol_List_Give_The_Same_Rules) {
    const Rows table = {{"Name", "Data Type", "Logical Address", "Comment"},
                        {"K\xc3\xbchlung", "Bool", "%Q4.0", "Pumpe"},
                        {"Druck", "Real", "%DB7.DBD8", ""}};
    ASSERT_TRUE(Write_Sheet(dir / "tags.xlsx", Sheet{table}));
    // The same tags as an older tool's symbol list: no header, tab separated, Windows-1252, German
    // area letters.
    Put("symbols.txt", "K\xfchlung\tA 4.0\tBOOL\tPumpe\r\nDruck\tDB7.DBD 8\tREAL\t\r\n");
    std::vector<std::vector<TS7_Rule>> results;
    // Read_Sheet reads both files and Read_PLC_Tags handles both layouts. The German "A 4.0" must
    // give area Q, and "DB7.DBD 8" with its space must give DB 7.
    for (const char* file : {"tags.xlsx", "symbols.txt"}) {
        const Sheet_Read_Result read = Read_Sheet(dir / file);
        ASSERT_TRUE(read.status) << file << ": " << read.status.message();
        const Tag_Import_Result tags = Read_PLC_Tags(read.sheet.rows, Options(), 0);
        ASSERT_FALSE(tags.refusal) << file;
        ASSERT_TRUE(tags.unreadable.empty()) << file;
        std::vector<TS7_Rule> rules;
        for (const Imported_Tag& tag : tags.tags)
            rules.push_back(tag.rule);
        results.push_back(rules);
    }
    ASSERT_EQ(results[0].size(), 2u);
    EXPECT_EQ(results[0][0].Mnemonic, "K\xc3\xbchlung");
    EXPECT_EQ(results[0][0].PLC_Area, Q);
    EXPECT_EQ(results[0][1].DB_Number, "7");
    // Q4.0 takes byte 0, so the Real aligns to byte 4.
    EXPECT_EQ(results[0][1].Position, "4");
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(Tag_Project, Nothing_Is_Saved_While_A_Row_Is_Unreadable_Unless_Skipped) {
    const Rows rows = {{"Name", "Data Type", "Logical Address"}, {"a", "Int", "MW0"}, {"b", "LReal", "MD4"}};
    // One unreadable row blocks the whole import, and no rule file is created.
    const Tag_Import_Outcome refused = Import_PLC_Tags_Into(dir, Request(rows), texts);
    EXPECT_FALSE(refused.saved);
    ASSERT_EQ(refused.unreadable.size(), 1u);
    // The problem text is the row number, a colon, the reason text and the failing text.
    EXPECT_EQ(Tag_Problem_Text(refused.unreadable[0], texts), "3: unknown data type LReal");
    EXPECT_FALSE(std::filesystem::exists(dir / S7_File_Name));

    Tag_Import_Request skip = Request(rows);
    // With skip_unreadable, the readable row is saved alone.
    skip.skip_unreadable = true;
    const Tag_Import_Outcome skipped = Import_PLC_Tags_Into(dir, skip, texts);
    ASSERT_TRUE(skipped.saved);
    EXPECT_EQ(skipped.tags.size(), 1u);
    EXPECT_EQ(Load_S7_Protocol(dir / S7_File_Name).lists.read.size(), 1u);
}

TEST_F(Tag_Project, A_Damaged_Or_Full_Table_Is_Left_As_It_Was) {
    // A file that is not well-formed is never overwritten by an import.
    Put(S7_File_Name, "<S7_Protocol><S7_Protocol_Read>");
    const Rows rows = {{"Name", "Data Type", "Logical Address"}, {"a", "Int", "MW0"}};
    // The damaged file brings one refusal and is kept byte for byte.
    const Tag_Import_Outcome damaged = Import_PLC_Tags_Into(dir, Request(rows), texts);
    EXPECT_FALSE(damaged.saved);
    EXPECT_EQ(damaged.refusals.size(), 1u);
    EXPECT_EQ(File(S7_File_Name), "<S7_Protocol><S7_Protocol_Read>");

    // A list of 511 rules takes one tag more, not two.
    S7_Protocol_Lists lists;
    // These rules are disabled, yet they still count toward the list limit of 512.
    for (int i = 0; i < 511; ++i)
        lists.read.push_back({"N",
                              "10.0.0.1",
                              "102",
                              "S7300",
                              "0",
                              "2",
                              "Byte",
                              "DB",
                              "1",
                              P,
                              std::to_string(i),
                              "0",
                              "100",
                              "",
                              "",
                              std::to_string(i),
                              "0",
                              "N",
                              "N",
                              ""});
    ASSERT_TRUE(Save_S7_Protocol(dir / S7_File_Name, lists));
    const std::string full = File(S7_File_Name);
    // 511 plus two new rules makes 513 and is refused whole; plus one makes exactly 512 and is
    // saved.
    const Tag_Import_Outcome two = Import_PLC_Tags_Into(
        dir, Request({{"Name", "Data Type", "Logical Address"}, {"a", "Byte", "MB0"}, {"b", "Byte", "MB1"}}),
        texts);
    EXPECT_FALSE(two.saved);
    ASSERT_EQ(two.refusals.size(), 1u);
    EXPECT_EQ(two.refusals[0], "Too many S7comm rules for the list: 513 / 512");
    EXPECT_EQ(File(S7_File_Name), full);
    EXPECT_TRUE(Import_PLC_Tags_Into(
                    dir, Request({{"Name", "Data Type", "Logical Address"}, {"a", "Byte", "MB0"}}), texts)
                    .saved);
}

TEST_F(Tag_Project, Objects_Beyond_The_Object_Limit_Of_The_Long_Names_Option_Are_Refused) {
    // With this ParGen setting the limit named in the refusal is 1000 objects.
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    TBACnet_Object_Table objects;
    // The 999 objects sit in the write table at byte 0. They cover no read rule, yet they count
    // toward the limit.
    for (int i = 0; i < 999; ++i)
        objects.BACnet_in_Write.push_back(
            {"Analog Value", "95", "0", "0", "4", "N", "v" + std::to_string(i)});
    ASSERT_TRUE(Save_BACnet_Objects(dir, objects));
    S7_Protocol_Lists rules;
    rules.read = {{"Y", "10.0.0.1", "102", "S7300", "0", "2", "Int", "DB", "1", P,
                   "0", "0",        "100", "",      "",  "0", "0",   "N",  "N", "a"},
                  {"Y", "10.0.0.1", "102", "S7300", "0", "2", "Int", "DB", "1", P,
                   "2", "0",        "100", "",      "",  "2", "0",   "N",  "N", "b"}};
    ASSERT_TRUE(Save_S7_Protocol(dir / S7_File_Name, rules));
    const std::string before = File("BACnet_Slave.xml");
    // Both read rules, at bytes 0 and 1 and at bytes 2 and 3, need objects. 999 plus 2 makes 1001,
    // so nothing is saved.
    const BACnet_Link_Outcome outcome = Link_Uncovered_Rules(dir, texts);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.refusals, std::vector<std::string>{"Too many BACnet objects. Max objects 1000"});
    EXPECT_EQ(File("BACnet_Slave.xml"), before);

    // One rule fewer fits exactly.
    rules.read.pop_back();
    ASSERT_TRUE(Save_S7_Protocol(dir / S7_File_Name, rules));
    EXPECT_TRUE(Link_Uncovered_Rules(dir, texts).saved);
}

TEST_F(Tag_Project, The_Editors_Check_Refuses_An_Eleventh_PLC_Connection) {
    S7_Protocol_Lists lists;
    for (int i = 0; i < 10; ++i)
        lists.read.push_back({"Y",    "10.0.0." + std::to_string(i + 1),
                              "102",  "S7300",
                              "0",    "2",
                              "Byte", "DB",
                              "1",    P,
                              "0",    "0",
                              "100",  "",
                              "",     std::to_string(i),
                              "0",    "N",
                              "N",    ""});
    ASSERT_TRUE(Save_S7_Protocol(dir / S7_File_Name, lists));
    const std::string before = File(S7_File_Name);
    // The imported rule adds an eleventh address as row 11 of the list. The saved-file check
    // refuses it, and the existing file stays as it was.
    const Tag_Import_Outcome outcome = Import_PLC_Tags_Into(
        dir, Request({{"Name", "Data Type", "Logical Address"}, {"a", "Int", "MW0"}}), texts);
    EXPECT_FALSE(outcome.saved);
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_NE(outcome.refusals[0].find("Error row 11"), std::string::npos) << outcome.refusals[0];
    EXPECT_EQ(File(S7_File_Name), before);
}

} // namespace
} // namespace tessaro
