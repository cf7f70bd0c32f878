/*
 * Exercises the ParGen parameter set end to end: defaults, loading hand-edited or malformed files,
 * saving the canonical text, the range and name rules of Controllo_Dati, and the saved-file check
 * that reports the first failing rule's text. With and All_Rules_On build sets by applying keys
 * over a default set or a given base. Expect_Values compares a whole set key by key against
 * ParGen_Keys. Range_Rules pairs each numeric key with its bounds, the BACnet type under which it
 * applies and the text id it reports. The order test uses that table to map a reported id back to
 * the key it must correct.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "comm/Comm_Text_Ids.h"
#include "comm/ParGen.h"
#include "comm/Validation.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::string>;

// Applies each key to a copy of p, which is a default set when no base is given, and fails the
// test for any key that Set refuses. For example, With({{"BACnet_Type", "1"}}, base) returns base
// with only that key changed.
ParGenParameters With(Values values, ParGenParameters p = {}) {
    for (auto& [key, value] : values)
        EXPECT_TRUE(p.Set(key, value)) << key;
    return p;
}

// Every key holds its default except those given.
void Expect_Values(const ParGenParameters& p, const Values& changed) {
    // Walks the whole key table rather than the changed map, so a key that changed without being
    // listed also fails.
    for (const ParGen_Key_Info& info : ParGen_Keys) {
        const auto it = changed.find(info.name);
        EXPECT_EQ(p.Get(info.name), it != changed.end() ? it->second : std::string(info.default_value))
            << info.name;
    }
}

// The set that tests/data/comm/ParGen_golden.xml holds: blanks, markup characters, a non-ASCII name,
// a leading zero, an empty name, an inactive key that is not a number, and Wi-Fi DHCP held on.
const Values Golden_Changes = {
    {"S7_Protocol_IP1", "10"},
    {"S7_Protocol_IP4", "08"},
    {"S7_Protocol_EN_GAT", "1"},
    {"Eth_Conn_Device_Name", "Hall <A&B> \"1\""},
    {"Eth_Conn_Secondary_DNS2", " 7 "},
    {"BACnet_Type", "1"},
    {"BACnet_PORT", "abc"},
    {"BACnet_NAME_STA", ""},
    {"BACnet_Ser_Baudrate", "5"},
    {"BACnet_Ser_Parity", "2"},
    {"BACnet_Ser_NAME_STA", "Ger\xC3\xA4t7"},
    {"BACnet_Desc_Chars_Limit", "1"},
};

// Put always writes ParGen.xml in the test folder. Golden falls back to "(missing)" so that an
// absent data file fails the comparisons instead of ending the test.
class Comm : public test::Test_Folder {
protected:
    void Put(const std::string& bytes) { Test_Folder::Put("ParGen.xml", bytes); }
    std::string Golden() const {
        return Read_File(fs::path(TESSARO_TEST_DATA) / "comm" / "ParGen_golden.xml").value_or("(missing)");
    }
};

} // namespace

// A missing ParGen.xml is not an error: the state is Missing, the status is OK and the set equals
// a default-constructed one. The checks below pin the defaults the form and the build rely on.
TEST_F(Comm, Missing_File_Gives_Every_Default) {
    const ParGen_Load_Result loaded = Load_ParGen(dir);
    EXPECT_EQ(loaded.state, Xml_Load_State::Missing);
    EXPECT_TRUE(loaded.status.ok());
    const ParGenParameters& p = loaded.parameters;
    EXPECT_EQ(p, ParGenParameters());
    EXPECT_EQ(p.Index("BACnet_Type"), BACnet_Type_IP);
    EXPECT_EQ(p.Get("BACnet_PORT"), "47808");
    EXPECT_EQ(p.Get("BACnet_DEV_IDE"), "1");
    EXPECT_EQ(p.Get("BACnet_NAME_STA"), "devicename1");
    EXPECT_EQ(p.Get("BACnet_Ser_NAME_STA"), "devicename1");
    // Index gives a position in the item lists. The default positions select "57600" baud and
    // "NONE" parity.
    EXPECT_EQ(BACnet_Baudrate_Items[p.Index("BACnet_Ser_Baudrate")], std::string("57600"));
    EXPECT_EQ(BACnet_Parity_Items[p.Index("BACnet_Ser_Parity")], std::string("NONE"));
    EXPECT_EQ(p.Get("S7_Protocol_TimeOut"), "100");
    EXPECT_EQ(p.Get("Eth_Conn_Device_Name"), "");
    // Every flag key starts off.
    for (const ParGen_Key_Info& info : ParGen_Keys) {
        if (info.form == ParGen_Form::Flag) {
            EXPECT_FALSE(p.Flag(info.name)) << info.name;
        }
    }
}

TEST_F(Comm, Save_Writes_The_Golden_File_Byte_For_Byte) {
    // The inner With turns Wi-Fi DHCP on first, and the Golden_Changes are applied over it. That
    // key stays out of Golden_Changes because loading never reads it, so after a reload it is back
    // at its default.
    ASSERT_TRUE(Save_ParGen(dir, With(Golden_Changes, With({{"Eth_Conn_DHCP_WiFi", "1"}}))));
    EXPECT_EQ(Read_File(dir / "ParGen.xml"), Golden());
}

TEST_F(Comm, Round_Trip_Keeps_Every_Value_And_Saves_The_Same_Bytes_Again) {
    Put(Golden());
    const ParGen_Load_Result loaded = Load_ParGen(dir);
    ASSERT_EQ(loaded.state, Xml_Load_State::Loaded);
    // The loaded set matches Golden_Changes alone, even though the golden file holds Wi-Fi DHCP
    // on.
    Expect_Values(loaded.parameters, Golden_Changes);

    // A saved file replaces the old one whole: no part of a longer file survives.
    Put(Golden() + std::string(5000, ' '));
    // The old file is padded with 5000 blanks beforehand. Getting exactly the golden bytes back
    // proves the save truncates rather than overwrites in place.
    ASSERT_TRUE(Save_ParGen(dir, loaded.parameters));
    EXPECT_EQ(Read_File(dir / "ParGen.xml"), Golden());
    // A second load-and-save cycle gives the same bytes, so the saved form is stable.
    ASSERT_TRUE(Save_ParGen(dir, Load_ParGen(dir).parameters));
    EXPECT_EQ(Read_File(dir / "ParGen.xml"), Golden());
}

// Blank-only values are neither trimmed on save nor dropped on load. The reloaded set equals the
// one saved.
TEST_F(Comm, Values_Made_Only_Of_Blanks_Read_Back_As_Saved) {
    ParGenParameters parameters;
    ASSERT_TRUE(parameters.Set("Eth_Conn_Device_Name", "  "));
    ASSERT_TRUE(parameters.Set("BACnet_PORT", " "));
    ASSERT_TRUE(Save_ParGen(dir, parameters));
    const ParGen_Load_Result loaded = Load_ParGen(dir);
    ASSERT_EQ(loaded.state, Xml_Load_State::Loaded);
    EXPECT_EQ(loaded.parameters.Get("Eth_Conn_Device_Name"), "  ");
    EXPECT_EQ(loaded.parameters.Get("BACnet_PORT"), " ");
    EXPECT_EQ(loaded.parameters, parameters);
}

TEST_F(Comm, Hand_Edited_Files_Load_Key_By_Key) {
    struct Case {
        const char* what;
        const char* text;
        Values expected; // keys not listed hold their default
    };
    // For each text, the keys listed are expected with those values and every other key at its
    // default. The load state is always Loaded with an OK status.
    const std::vector<Case> cases = {
        {"empty root", "<Par_Gen/>", {}},
        {"other root name, missing keys",
         "<Config><BACnet_PORT>1234</BACnet_PORT></Config>",
         {{"BACnet_PORT", "1234"}}},
        {"declaration and comment ahead of the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- edited -->\n<Par_Gen>\n  "
         "<S7_Protocol_IP1>300</S7_Protocol_IP1>\n"
         "</Par_Gen>",
         {{"S7_Protocol_IP1", "300"}}},
        {"element with children takes the default, a later one of that name is not read",
         "<Par_Gen><BACnet_PORT><v>5</v></BACnet_PORT><BACnet_PORT>6</BACnet_PORT>"
         "<BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_DEV_IDE>8</BACnet_DEV_IDE></Par_Gen>",
         {{"BACnet_DEV_IDE", "7"}}},
        {"names are case-sensitive and only children of the root count",
         "<Par_Gen><bacnet_port>1</bacnet_port><X><BACnet_PORT>2</BACnet_PORT></X></Par_Gen>",
         {}},
        {"Wi-Fi DHCP is never read",
         "<Par_Gen><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi><Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable></"
         "Par_Gen>",
         {{"Eth_Conn_DHCP_Cable", "1"}}},
        {"flags are on only for the exact 1",
         "<Par_Gen><S7_Protocol_EN_GAT>1 </S7_Protocol_EN_GAT><Eth_Conn_Enable_DNS>yes</Eth_Conn_Enable_DNS>"
         "<BACnet_EN_GAT/><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>",
         {{"BACnet_Desc_Chars_Limit", "1"}}},
        {"index keys: not a whole number or outside the list gives the default",
         "<Par_Gen><BACnet_Type>x</BACnet_Type><BACnet_Ser_Baudrate>6</BACnet_Ser_Baudrate>"
         "<BACnet_Ser_Parity>-1</BACnet_Ser_Parity></Par_Gen>",
         {}},
        {"index keys inside the list load",
         "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Ser_Baudrate>0</BACnet_Ser_Baudrate>"
         "<BACnet_Ser_Parity>2</BACnet_Ser_Parity></Par_Gen>",
         {{"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", "0"}, {"BACnet_Ser_Parity", "2"}}},
        {"octets, numbers and names load as they stand, empty included",
         "<Par_Gen><S7_Protocol_TimeOut>0x10</S7_Protocol_TimeOut><BACnet_NAME_STA></BACnet_NAME_STA>"
         "<BACnet_GAT2><![CDATA[a<b]]></BACnet_GAT2></Par_Gen>",
         {{"S7_Protocol_TimeOut", "0x10"}, {"BACnet_NAME_STA", ""}, {"BACnet_GAT2", "a<b"}}},
    };
    // Each case overwrites the same ParGen.xml before loading it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.text);
        const ParGen_Load_Result loaded = Load_ParGen(dir);
        EXPECT_EQ(loaded.state, Xml_Load_State::Loaded);
        EXPECT_TRUE(loaded.status.ok());
        Expect_Values(loaded.parameters, c.expected);
    }
}

// The closing tag of S7_Protocol_IP1 is missing, so the parser reports a tag mismatch.
TEST_F(Comm, Malformed_File_Reports_Parser_Message_And_Path_And_Is_Left_Alone) {
    const std::string bytes = "<Par_Gen><BACnet_Type>1</BACnet_Type><S7_Protocol_IP1>1</Par_Gen>";
    Put(bytes);
    const auto written = fs::last_write_time(dir / "ParGen.xml");
    const ParGen_Load_Result loaded = Load_ParGen(dir);
    EXPECT_EQ(loaded.state, Xml_Load_State::Malformed);
    ASSERT_FALSE(loaded.status.ok());
    // The message carries the file's path as Path_Text writes it, and the parser's own wording.
    EXPECT_NE(loaded.status.message().find(Path_Text(dir / "ParGen.xml")), std::string::npos);
    EXPECT_NE(loaded.status.message().find("mismatch"), std::string::npos) << loaded.status.message();
    // A malformed file yields the default set, not the keys read before the error.
    EXPECT_EQ(loaded.parameters, ParGenParameters());
    EXPECT_EQ(Read_File(dir / "ParGen.xml"), bytes);
    EXPECT_EQ(fs::last_write_time(dir / "ParGen.xml"), written);
    // The file keeps its bytes and its modification time, and exactly one entry remains in the
    // folder, so the load writes nothing beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Comm, Save_Into_A_Vanished_Folder_Returns_The_Error) {
    // The missing subfolder is not created. The save fails with a non-empty message.
    const Status saved = Save_ParGen(dir / "gone", ParGenParameters());
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.message().empty());
}

TEST(Comm_Parameters, Access_By_Key_And_Canonical_Flags_And_Indexes) {
    ParGenParameters p;
    // A wrongly cased name is refused and leaves the set at its defaults.
    EXPECT_FALSE(p.Set("BACnet_Port", "1")); // key names are exact
    EXPECT_EQ(p, ParGenParameters());
    // Keys have fixed positions in ParGen_Keys, and BACnet_Desc_Chars_Limit is the last. The root
    // element's name is not a key.
    EXPECT_EQ(ParGen_Key_Position("BACnet_Desc_Chars_Limit"), ParGen_Key_Count - 1);
    EXPECT_EQ(ParGen_Key_Position("Par_Gen"), std::nullopt);

    // Set accepts "x" for an index key, and Index reads it as 3, which is also what gets written.
    // Set keeps 7 for BACnet_Type even though loading turns values outside the list into the
    // default.
    p.Set("BACnet_Ser_Baudrate", "x");
    EXPECT_EQ(p.Index("BACnet_Ser_Baudrate"), 3);
    p.Set("BACnet_Type", "7");
    EXPECT_EQ(p.Index("BACnet_Type"), 7);
    p.Set_Index("BACnet_Ser_Parity", 1);
    // Only the exact "1" is on, so "on" reads as off and is written as 0.
    p.Set("Eth_Conn_Enable_DNS", "on");
    EXPECT_FALSE(p.Flag("Eth_Conn_Enable_DNS"));
    p.Set_Flag("BACnet_EN_GAT", true);

    // Flags and index keys are written in their canonical form; their meaning is unchanged.
    const std::string text = ParGen_Text(p);
    EXPECT_NE(text.find("<BACnet_Ser_Baudrate>3</BACnet_Ser_Baudrate>"), std::string::npos);
    EXPECT_NE(text.find("<BACnet_Type>7</BACnet_Type>"), std::string::npos);
    EXPECT_NE(text.find("<BACnet_Ser_Parity>1</BACnet_Ser_Parity>"), std::string::npos);
    EXPECT_NE(text.find("<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"), std::string::npos);
    EXPECT_NE(text.find("<BACnet_EN_GAT>1</BACnet_EN_GAT>"), std::string::npos);
}

// ---- validation ----------------------------------------------------------------------------

namespace {

// A set that passes every rule with every condition on: DNS, both gateways, and the given BACnet type.
ParGenParameters All_Rules_On(const char* bacnet_type) {
    // Builds a default set with DNS and both gateways on, so that every rule for the given type is
    // tested.
    return With({{"Eth_Conn_Enable_DNS", "1"},
                 {"S7_Protocol_EN_GAT", "1"},
                 {"BACnet_EN_GAT", "1"},
                 {"BACnet_Type", bacnet_type}});
}

// bacnet_type is the type under which the rule is tested. text_id is the id Controllo_Dati returns
// when the key fails.
struct Range_Rule {
    const char* key;
    const char* bacnet_type;
    int min;
    int max;
    int text_id;
};

namespace ct = comm_text;

// The table covers every numeric rule with its inclusive bounds. For example, BACnet_PORT accepts
// 0 to 65535, with 10000 and 10001 excluded separately below.
const std::vector<Range_Rule> Range_Rules = {
    {"Eth_Conn_Primary_DNS1", "0", 0, 255, ct::Primary_DNS1},
    {"Eth_Conn_Primary_DNS2", "0", 0, 255, ct::Primary_DNS2},
    {"Eth_Conn_Primary_DNS3", "0", 0, 255, ct::Primary_DNS3},
    {"Eth_Conn_Primary_DNS4", "0", 0, 255, ct::Primary_DNS4},
    {"Eth_Conn_Secondary_DNS1", "0", 0, 255, ct::Secondary_DNS1},
    {"Eth_Conn_Secondary_DNS2", "0", 0, 255, ct::Secondary_DNS2},
    {"Eth_Conn_Secondary_DNS3", "0", 0, 255, ct::Secondary_DNS3},
    {"Eth_Conn_Secondary_DNS4", "0", 0, 255, ct::Secondary_DNS4},
    {"S7_Protocol_IP1", "0", 0, 255, ct::S7_IP1},
    {"S7_Protocol_IP2", "0", 0, 255, ct::S7_IP2},
    {"S7_Protocol_IP3", "0", 0, 255, ct::S7_IP3},
    {"S7_Protocol_IP4", "0", 0, 255, ct::S7_IP4},
    {"S7_Protocol_SM1", "0", 0, 255, ct::S7_SM1},
    {"S7_Protocol_SM2", "0", 0, 255, ct::S7_SM2},
    {"S7_Protocol_SM3", "0", 0, 255, ct::S7_SM3},
    {"S7_Protocol_SM4", "0", 0, 255, ct::S7_SM4},
    {"S7_Protocol_GAT1", "0", 0, 255, ct::S7_GAT1},
    {"S7_Protocol_GAT2", "0", 0, 255, ct::S7_GAT2},
    {"S7_Protocol_GAT3", "0", 0, 255, ct::S7_GAT3},
    {"S7_Protocol_GAT4", "0", 0, 255, ct::S7_GAT4},
    {"S7_Protocol_TimeOut", "0", 1, 60000, ct::S7_TimeOut},
    {"BACnet_IP1", "0", 0, 255, ct::BACnet_IP1},
    {"BACnet_IP2", "0", 0, 255, ct::BACnet_IP2},
    {"BACnet_IP3", "0", 0, 255, ct::BACnet_IP3},
    {"BACnet_IP4", "0", 0, 255, ct::BACnet_IP4},
    {"BACnet_SM1", "0", 0, 255, ct::BACnet_SM1},
    {"BACnet_SM2", "0", 0, 255, ct::BACnet_SM2},
    {"BACnet_SM3", "0", 0, 255, ct::BACnet_SM3},
    {"BACnet_SM4", "0", 0, 255, ct::BACnet_SM4},
    {"BACnet_GAT1", "0", 0, 255, ct::BACnet_GAT1},
    {"BACnet_GAT2", "0", 0, 255, ct::BACnet_GAT2},
    {"BACnet_GAT3", "0", 0, 255, ct::BACnet_GAT3},
    {"BACnet_GAT4", "0", 0, 255, ct::BACnet_GAT4},
    {"BACnet_PORT", "0", 0, 65535, ct::BACnet_Port},
    {"BACnet_DEV_IDE", "0", 0, 4194303, ct::BACnet_Device_Identifier},
    {"BACnet_Ser_ID", "1", 0, 127, ct::MSTP_MAC_Address},
    {"BACnet_Ser_Max_Master", "1", 1, 127, ct::MSTP_Max_Master},
    {"BACnet_Ser_Max_Info_Frames", "1", 1, 100, ct::MSTP_Max_Info_Frames},
    {"BACnet_Ser_DEV_IDE", "1", 0, 4194303, ct::MSTP_Device_Instance},
    {"BACnet_Ser_Network", "1", 1, 65534, ct::MSTP_Network},
};

} // namespace

TEST(Comm_Validation, Every_Range_Rule_At_Its_Boundaries) {
    for (const Range_Rule& rule : Range_Rules) {
        SCOPED_TRACE(rule.key);
        const ParGenParameters base = All_Rules_On(rule.bacnet_type);
        // The base must pass, or a failure below could come from another key.
        ASSERT_EQ(Controllo_Dati(base), std::nullopt);
        for (const int good : {rule.min, rule.max})
            EXPECT_EQ(Controllo_Dati(With({{rule.key, std::to_string(good)}}, base)), std::nullopt) << good;
        // Each bad value must report this rule's id: one past each bound, empty, letters, a
        // leading blank, a plus sign, and 2147483648. The last is one past the largest 32-bit int,
        // so an overflowing value is refused rather than wrapped.
        for (const std::string& bad :
             {std::to_string(rule.min - 1), std::to_string(rule.max + 1), std::string(), std::string("x"),
              std::string(" 1"), std::string("+1"), std::string("2147483648")})
            EXPECT_EQ(Controllo_Dati(With({{rule.key, bad}}, base)), rule.text_id) << '"' << bad << '"';
    }
}

// Ports 10000 and 10001 are refused though inside the range, while their neighbours pass. Device
// names pass only with ASCII letters and digits, so spaces, punctuation and non-ASCII bytes are
// refused.
TEST(Comm_Validation, Special_Values_Of_Port_And_Device_Names) {
    struct Case {
        const char* key;
        const char* value;
        const char* bacnet_type;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"BACnet_PORT", "10000", "0", ct::BACnet_Port},
        {"BACnet_PORT", "10001", "0", ct::BACnet_Port},
        {"BACnet_PORT", "9999", "0", std::nullopt},
        {"BACnet_PORT", "10002", "0", std::nullopt},
        {"BACnet_NAME_STA", "", "0", std::nullopt},
        {"BACnet_NAME_STA", "AZaz09", "0", std::nullopt},
        {"BACnet_NAME_STA", "a b", "0", ct::BACnet_Device_Name},
        {"BACnet_NAME_STA", "a-b", "0", ct::BACnet_Device_Name},
        {"BACnet_NAME_STA", "a_b", "0", ct::BACnet_Device_Name},
        {"BACnet_NAME_STA", "a.b", "0", ct::BACnet_Device_Name},
        {"BACnet_Ser_NAME_STA", "Plant7", "1", std::nullopt},
        {"BACnet_Ser_NAME_STA", "ger\xC3\xA4t", "1", ct::MSTP_Device_Name},
        {"BACnet_Ser_NAME_STA", "dev/", "1", ct::MSTP_Device_Name},
        {"BACnet_Ser_NAME_STA", "dev@", "1", ct::MSTP_Device_Name},
        {"BACnet_Ser_NAME_STA", "[dev]", "1", ct::MSTP_Device_Name},
        {"BACnet_Ser_NAME_STA", "dev`{", "1", ct::MSTP_Device_Name},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controllo_Dati(With({{c.key, c.value}}, All_Rules_On(c.bacnet_type))), c.expected)
            << c.key << " \"" << c.value << '"';
    // Check_Device_Name refuses "" and accepts ":". Yet an empty BACnet_NAME_STA passes
    // Controllo_Dati, and a name containing "/" or "@" is refused there.
    EXPECT_TRUE(Check_Device_Name(":"));
    EXPECT_FALSE(Check_Device_Name(""));
}

// One id is expected for each tested field: 36 for BACnet/IP (8 DNS, 13 S7comm, 14 BACnet/IP, the
// device name) and 27 for MS/TP (8 DNS, 13 S7comm, 5 MS/TP, the device name).
TEST(Comm_Validation, Rules_Are_Reported_One_At_A_Time_In_Order) {
    // Every tested field wrong: each OK reports the next rule once the previous field is corrected.
    const std::vector<int> ip_order = {948, 949, 950, 951, 952, 953, 954, 955, 451, 452, 453, 454,
                                       455, 456, 457, 458, 459, 460, 461, 462, 958, 769, 770, 771,
                                       772, 773, 774, 775, 776, 777, 778, 779, 780, 781, 782, 783};
    const std::vector<int> mstp_order = {948, 949, 950, 951, 952, 953, 954, 955, 451, 452, 453, 454, 455, 456,
                                         457, 458, 459, 460, 461, 462, 958, 784, 785, 786, 787, 788, 789};
    for (const auto& [type, order] : {std::pair{"0", ip_order}, std::pair{"1", mstp_order}}) {
        SCOPED_TRACE(type);
        const ParGenParameters good = All_Rules_On(type);
        ParGenParameters p = good;
        // Every octet, number and name key is made invalid. Flags and index keys keep the values
        // All_Rules_On gave them, so the conditions stay on.
        for (const ParGen_Key_Info& info : ParGen_Keys)
            if (info.form == ParGen_Form::Octet || info.form == ParGen_Form::Number ||
                info.form == ParGen_Form::Name)
                p.Set(info.name, "bad value");
        // Maps a reported id back to its key. The two name rules are not in Range_Rules, so they
        // are added by hand.
        std::map<int, const char*> key_of = {{ct::BACnet_Device_Name, "BACnet_NAME_STA"},
                                             {ct::MSTP_Device_Name, "BACnet_Ser_NAME_STA"}};
        for (const Range_Rule& rule : Range_Rules)
            key_of[rule.text_id] = rule.key;
        std::vector<int> reported;
        // After each report, the named key is put back to its good value and the check runs again.
        // The size assert stops the loop if a corrected key kept being reported.
        while (const std::optional<int> id = Controllo_Dati(p)) {
            reported.push_back(*id);
            ASSERT_LE(reported.size(), order.size());
            ASSERT_TRUE(key_of.count(*id));
            p.Set(key_of[*id], good.Get(key_of[*id]));
        }
        EXPECT_EQ(reported, order);
    }
}

// Each case applies its values over the defaults. The expected id is the first rule that fails, or
// none.
TEST(Comm_Validation, Conditions_Decide_Which_Rules_Apply) {
    struct Case {
        const char* what;
        Values values; // over the defaults
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"defaults pass", {}, std::nullopt},
        {"S7comm before BACnet", {{"S7_Protocol_TimeOut", "0"}, {"BACnet_PORT", "10000"}}, ct::S7_TimeOut},
        {"DNS off: letters in DNS octets pass",
         {{"Eth_Conn_Primary_DNS1", "a"}, {"Eth_Conn_Secondary_DNS4", "b"}},
         std::nullopt},
        {"DNS on: primary before secondary",
         {{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS3", "a"}, {"Eth_Conn_Secondary_DNS1", "b"}},
         ct::Primary_DNS3},
        {"DNS flag other than exact 1 is off",
         {{"Eth_Conn_Enable_DNS", "on"}, {"Eth_Conn_Primary_DNS1", "a"}},
         std::nullopt},
        {"S7comm gateway off: 300 passes",
         {{"S7_Protocol_GAT1", "300"}, {"S7_Protocol_GAT4", "300"}},
         std::nullopt},
        {"S7comm gateway on: 300 refused",
         {{"S7_Protocol_EN_GAT", "1"}, {"S7_Protocol_GAT2", "300"}},
         ct::S7_GAT2},
        {"BACnet gateway off: 300 passes", {{"BACnet_GAT1", "300"}}, std::nullopt},
        {"BACnet gateway on but MS/TP: 300 passes",
         {{"BACnet_EN_GAT", "1"}, {"BACnet_Type", "1"}, {"BACnet_GAT1", "300"}},
         std::nullopt},
        {"DHCP on the cable still validates the addresses",
         {{"Eth_Conn_DHCP_Cable", "1"}, {"S7_Protocol_IP1", "256"}},
         ct::S7_IP1},
        {"DHCP on the cable still validates the BACnet/IP addresses",
         {{"Eth_Conn_DHCP_Cable", "1"}, {"BACnet_SM3", "256"}},
         ct::BACnet_SM3},
        {"MS/TP ignores the BACnet/IP fields",
         {{"BACnet_Type", "1"},
          {"BACnet_IP1", "x"},
          {"BACnet_PORT", "10000"},
          {"BACnet_NAME_STA", "a b"},
          {"BACnet_DEV_IDE", "-1"}},
         std::nullopt},
        {"BACnet/IP ignores the MS/TP fields",
         {{"BACnet_Ser_NAME_STA", "a b"},
          {"BACnet_Ser_ID", "128"},
          {"BACnet_Ser_Max_Master", "0"},
          {"BACnet_Ser_Max_Info_Frames", "0"},
          {"BACnet_Ser_DEV_IDE", "x"},
          {"BACnet_Ser_Network", "0"}},
         std::nullopt},
        {"type 1 is MS/TP", {{"BACnet_Type", "1"}, {"BACnet_Ser_Network", "65535"}}, ct::MSTP_Network},
        // The image build knows no other variant: a hand-edited type is refused before either branch.
        {"type 2 is refused", {{"BACnet_Type", "2"}, {"BACnet_Ser_Network", "65535"}}, ct::BACnet_Type},
        {"type 70000 is refused", {{"BACnet_Type", "70000"}}, ct::BACnet_Type},
        {"type -1 is refused", {{"BACnet_Type", "-1"}, {"BACnet_PORT", "65536"}}, ct::BACnet_Type},
        {"S7comm before the type", {{"BACnet_Type", "2"}, {"S7_Protocol_TimeOut", "0"}}, ct::S7_TimeOut},
        {"a type that is not a number is BACnet/IP",
         {{"BACnet_Type", "x"}, {"BACnet_PORT", "65536"}},
         ct::BACnet_Port},
        {"host name, Wi-Fi, baud rate, parity and description option are never tested",
         {{"Eth_Conn_Device_Name", "any text at all, even longer than thirty-one characters"},
          {"Eth_Conn_DHCP_WiFi", "x"},
          {"BACnet_Ser_Baudrate", "x"},
          {"BACnet_Ser_Parity", "9"},
          {"BACnet_Desc_Chars_Limit", "x"}},
         std::nullopt},
    };
    // With gets no base here, so every case starts from the default set.
    for (const Case& c : cases)
        EXPECT_EQ(Controllo_Dati(With(c.values)), c.expected) << c.what;
}

// The form offers a key exactly when the check would test it, once every switch inside a variant
// (DNS, both gateways) is on: a row the check tests is never hidden, a hidden row is never tested.
TEST(Comm_Validation, The_Form_Offers_The_Keys_The_Check_Tests) {
    // Type 5 is outside the list. The form's offer and the check's test must agree for it as well
    // as for 0 and 1.
    for (const char* type : {"0", "1", "5"}) {
        const ParGenParameters p = With({{"BACnet_Type", type},
                                         {"Eth_Conn_Enable_DNS", "1"},
                                         {"S7_Protocol_EN_GAT", "1"},
                                         {"BACnet_EN_GAT", "1"}});
        for (const ParGen_Key_Info& key : ParGen_Keys)
            EXPECT_EQ(Key_Offered_For_BACnet_Type(key.name, p.Index("BACnet_Type")), Key_Applies(p, key.name))
                << key.name << " with BACnet_Type " << type;
    }
    // A key not in the table is neither offered nor tested.
    EXPECT_FALSE(Key_Applies(ParGenParameters(), "BACnet_IP5"));
    EXPECT_FALSE(Key_Offered_For_BACnet_Type("BACnet_IP5", BACnet_Type_IP));
}

// ---- the save check on the saved file -------------------------------------------------------------

TEST_F(Comm, Saved_File_Check_Loads_Like_The_Form_And_Shows_The_Rule_Text) {
    Text_Table texts;
    texts.Load_Default_Texts();

    // No file: the defaults, which pass.
    EXPECT_TRUE(Check_Saved_ParGen(dir, texts).ok());

    // Keys missing from the file take their defaults; the first failing rule's text, in the table's
    // language, is the message. The S7comm time-out comes before the BACnet port.
    Put("<Par_Gen><BACnet_PORT>10000</BACnet_PORT><S7_Protocol_TimeOut>0</S7_Protocol_TimeOut></Par_Gen>");
    // Both keys fail. The S7comm time-out is reported because its rule comes before the BACnet
    // port.
    EXPECT_EQ(Check_Saved_ParGen(dir, texts).message(),
              "Error S7comm!! TimeOut must be between 1 and 60000 ms");
    // Replacing the text for that id changes the message, so the message comes from the table.
    texts.Put_Text(comm_text::S7_TimeOut, "Zeit!");
    EXPECT_EQ(Check_Saved_ParGen(dir, texts).message(), "Zeit!");

    Put("<Par_Gen><BACnet_PORT>10000</BACnet_PORT></Par_Gen>");
    EXPECT_EQ(Check_Saved_ParGen(dir, texts).message(),
              "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001");

    // BACnet_Type as the image build reads it: the form would show a value outside its list as BACnet/IP,
    // the build would give it no BACnet side at all.
    const std::pair<const char*, const char*> types[] = {
        {"2", "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)"},
        {"70000", "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)"},
        {"-1", "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)"},
        {"1", "Error BACnet!! Network must be between 1 and 65534"},
        {"IP", ""}, // not a number: built as BACnet/IP (type 0), whose fields pass
        {"", ""},
    };
    // Every file also sets BACnet_Ser_Network to 0, which only the MS/TP rules refuse. So "1"
    // reaches the network rule, "2", "70000" and "-1" are refused on the type first, and "IP" and
    // "" are checked as BACnet/IP and pass.
    for (const auto& [type, message] : types) {
        Put(std::string("<Par_Gen><BACnet_Type>") + type +
            "</BACnet_Type><BACnet_Ser_Network>0</BACnet_Ser_Network></Par_Gen>");
        EXPECT_EQ(Check_Saved_ParGen(dir, texts).message(), message) << type;
    }

    // A file that is not well-formed XML: the parser's error with the file's path.
    Put("<Par_Gen><BACnet_PORT>1</Par_Gen>");
    // The malformed file's message must contain its path as Path_Text writes it.
    const Status malformed = Check_Saved_ParGen(dir, texts);
    EXPECT_NE(malformed.message().find(Path_Text(dir / "ParGen.xml")), std::string::npos)
        << malformed.message();
}
