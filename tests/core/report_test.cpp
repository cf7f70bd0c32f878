// The configuration report and the exchange-memory map: one small configuration per finding, the
// order and counts of a report, the report of saved folders against the save checks and the image
// build, and the map's hit test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bacnet/BACnet_Grid.h"
#include "comm/Validation.h"
#include "image/Checked_Build.h"
#include "report/Configuration_Report.h"
#include "s7/S7_Check.h"
#include "s7/S7_Grid.h"
#include "text/Text_Table.h"

namespace tessaro {
namespace {

// A text table with only the default texts. The report's messages and the save checks' texts are
// resolved through it.
Text_Table Texts() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

// An enabled rule the save check accepts, of the given data type at Position (and Bit).
TS7_Rule Rule(const std::string& data_type, int position, int bit = 0,
              const std::string& address = "192.168.0.10") {
    // Every field holds a value the save check accepts. Only the data type, Position, Bit and PLC
    // address vary between cases, and the address decides which PLC connection the rule uses.
    TS7_Rule rule;
    rule.Enable = "Y";
    rule.PLC_Address = address;
    rule.PLC_Port = "102";
    rule.PLC_Type = "S7-1200";
    rule.Rack = "0";
    rule.Slot = "1";
    rule.Data_Type = data_type;
    rule.Data_Identifier = "DB";
    rule.DB_Number = "1";
    rule.PLC_Area = "DB";
    rule.PLC_Add = "0";
    rule.PLC_Bit = "0";
    rule.PollTime = "100";
    rule.OnChange = "N";
    rule.OnCMD = "N";
    rule.Position = std::to_string(position);
    rule.Bit = std::to_string(bit);
    rule.Swap = "N";
    rule.SwapWord = "N";
    rule.Mnemonic = "r";
    return rule;
}

// An object the save check accepts: a type, Position, Length (or Bit for binary types) and a name.
TBACnet_Object Object(const std::string& type, int position, int length_or_bit, const std::string& name) {
    // Types containing "Binary" take the third argument as Bit and leave Length empty; every other
    // type gets Bit "0" and the argument as Length. Eng_Unit is always "95" and Swap is "N".
    const bool binary = type.find("Binary") != std::string::npos;
    return {type,
            "95",
            std::to_string(position),
            binary ? std::to_string(length_or_bit) : "0",
            binary ? "" : std::to_string(length_or_bit),
            "N",
            name};
}

// The clean configuration every case starts from: an Int read by a 2-byte Analog Input, and a
// 2-byte Analog Output sent by an Int write rule.
Loaded_Configuration Clean() {
    // An Int rule at Position 0 fills input bytes 0-1, which the 2-byte Analog Input at Position 0
    // reads exactly; the write side mirrors this on output bytes 0-1. The "clean" case expects no
    // findings from it.
    Loaded_Configuration config;
    config.rules.read = {Rule("Int", 0)};
    config.rules.write = {Rule("Int", 0)};
    config.objects.BACnet_in_Read = {Object("Analog Input", 0, 2, "Temp")};
    config.objects.BACnet_in_Write = {Object("Analog Out", 0, 2, "Setpoint")};
    return config;
}

// What a case expects of a finding (the message only by a piece of it).
struct Expected {
    Finding_Severity severity;
    std::string list;
    int row;
    std::string column;
    std::string message_part;
    // Left as nullopt for findings without a byte span, such as mnemonic and parameter findings.
    // The test then requires the finding's span to be empty too.
    std::optional<Byte_Span> bytes = std::nullopt;
};

struct Report_Case {
    const char* name;
    // Applied to a copy of Clean() before the report is built.
    std::function<void(Loaded_Configuration&)> change;
    std::vector<Expected> findings;
    // When true, the count must match and the findings must appear in exactly this order. When
    // false, each expected finding is only searched for anywhere in the report.
    bool only_these = true; // false: the findings are among others (large fixtures)
};

// GoogleTest uses this to print a parameter, so failures show the case name instead of a byte
// dump.
std::ostream& operator<<(std::ostream& out, const Report_Case& c) {
    return out << c.name;
}

constexpr auto E = Finding_Severity::Error;
constexpr auto W = Finding_Severity::Warning;
constexpr auto N = Finding_Severity::Note;
constexpr auto In = Exchange_Area::Input;
constexpr auto Out = Exchange_Area::Output;

// Spans are inclusive byte ranges, and "0.3" means bit 3 of byte 0. Row numbers are 1-based, and
// row 0 with an empty list marks parameter and file-level findings. Severities differ by side: two
// read rules on one byte give an error but two write rules give a warning, and a read rule that no
// object shows gives a note while a write rule that no object writes gives a warning. An empty
// message_part matches any message.
const Report_Case Report_Cases[] = {
    {"clean", [](Loaded_Configuration&) {}, {}},
    {"blank_entries_keep_the_rows_of_an_editor_grid",
     [](Loaded_Configuration& c) {
         // Blank entries at the front are not reported themselves, but they keep their grid rows,
         // so the real rule and object become row 2. Moving the object to Position 1 makes it read
         // bytes 1-2: byte 2 is unfilled, and byte 1 is only part of the Int at bytes 0-1.
         c.rules.read.insert(c.rules.read.begin(), TS7_Rule{});
         c.objects.BACnet_in_Read.insert(c.objects.BACnet_in_Read.begin(), TBACnet_Object{});
         c.objects.BACnet_in_Read[1].Position = "1";
     },
     {{W, "BACnet_in_Read", 2, "Position", "reads input bytes 2 that no enabled read rule fills",
       Byte_Span{In, 2, 2}},
      {W, "BACnet_in_Read", 2, "Length", "covers only bytes 1 of the value of S7comm rule row 2 (bytes 0-1)",
       Byte_Span{In, 1, 1}}}},
    {"two_read_rules_on_the_same_input_byte",
     [](Loaded_Configuration& c) { c.rules.read.push_back(Rule("Int", 1)); },
     {{E, "S7comm_Read", 2, "Position", "Input bytes 1 are also filled by read rule row 1",
       Byte_Span{In, 1, 1}}}},
    {"two_bit_rules_on_the_same_bit",
     [](Loaded_Configuration& c) {
         // Both rules fill bit 3 of byte 0. The overlap is an error reported on the later row, and
         // its span is the whole byte 0.
         c.rules.read = {Rule("Bit", 0, 3), Rule("Bit", 0, 3)};
         c.objects.BACnet_in_Read = {Object("Binary Input", 0, 3, "B")};
     },
     {{E, "S7comm_Read", 2, "Position", "Input bytes 0.3 are also filled by read rule row 1",
       Byte_Span{In, 0, 0}}}},
    {"bit_rules_on_other_bits_of_one_byte_do_not_overlap",
     [](Loaded_Configuration& c) {
         // Bits 3 and 4 of the same byte do not overlap, and each has its own Binary Input, so
         // there are no findings.
         c.rules.read = {Rule("Bit", 0, 3), Rule("Bit", 0, 4)};
         c.objects.BACnet_in_Read = {Object("Binary Input", 0, 3, "B3"), Object("Binary Input", 0, 4, "B4")};
     },
     {}},
    {"two_write_rules_on_the_same_output_bytes",
     [](Loaded_Configuration& c) { c.rules.write.push_back(Rule("Word", 0)); },
     {{W, "S7comm_Write", 2, "Position", "Output bytes 0-1 are also sent by write rule row 1",
       Byte_Span{Out, 0, 1}}}},
    {"two_write_objects_on_the_same_output_bytes",
     [](Loaded_Configuration& c) {
         // The Analog Value at Position 1 with Length 1 writes byte 1, which Setpoint already
         // covers at bytes 0-1. The later object gets both the overlap warning and the
         // partial-value warning.
         c.objects.BACnet_in_Write.push_back(Object("Analog Value", 1, 1, "Other"));
     },
     {{W, "BACnet_in_Write", 2, "Position", "also written by BACnet object row 1", Byte_Span{Out, 1, 1}},
      {W, "BACnet_in_Write", 2, "Length", "covers only bytes 1 of the value of S7comm rule row 1 (bytes 0-1)",
       Byte_Span{Out, 1, 1}}}},
    {"object_reads_bytes_no_rule_fills",
     [](Loaded_Configuration& c) {
         // Position 10 with Length 4 spans bytes 10-13, and nothing fills them.
         c.objects.BACnet_in_Read.push_back(Object("Analog Value", 10, 4, "Lost"));
     },
     {{W, "BACnet_in_Read", 2, "Position", "reads input bytes 10-13 that no enabled read rule fills",
       Byte_Span{In, 10, 13}}}},
    {"a_disabled_rule_fills_nothing",
     [](Loaded_Configuration& c) { c.rules.read[0].Enable = "N"; },
     {{W, "BACnet_in_Read", 1, "Position", "no enabled read rule fills", Byte_Span{In, 0, 1}}}},
    {"object_writes_bytes_no_rule_sends",
     [](Loaded_Configuration& c) {
         // Position 30 with Length 2 spans bytes 30-31, and nothing sends them.
         c.objects.BACnet_in_Write.push_back(Object("Analog Value", 30, 2, "Lost"));
     },
     {{W, "BACnet_in_Write", 2, "Position", "writes output bytes 30-31 that no enabled write rule sends",
       Byte_Span{Out, 30, 31}}}},
    {"read_rule_no_object_shows",
     [](Loaded_Configuration& c) { c.rules.read.push_back(Rule("DWord", 20)); },
     {{N, "S7comm_Read", 2, "Position", "fills input bytes 20-23 that no BACnet object shows",
       Byte_Span{In, 20, 23}}}},
    {"write_rule_no_object_writes",
     [](Loaded_Configuration& c) { c.rules.write.push_back(Rule("Bit", 40, 5)); },
     {{W, "S7comm_Write", 2, "Position", "sends output bytes 40.5 that no BACnet object writes",
       Byte_Span{Out, 40, 40}}}},
    {"object_covers_part_of_a_value",
     [](Loaded_Configuration& c) { c.rules.read = {Rule("DInt", 0)}; },
     {{W, "BACnet_in_Read", 1, "Length",
       "covers only bytes 0-1 of the value of S7comm rule row 1 (bytes 0-3)", Byte_Span{In, 0, 1}}}},
    {"object_covers_parts_of_two_values",
     [](Loaded_Configuration& c) {
         // Two Ints fill bytes 0-1 and 2-3. One 4-byte object over both gives a single warning
         // that names both rows, with span 0-3.
         c.rules.read = {Rule("Int", 0), Rule("Int", 2)};
         c.objects.BACnet_in_Read = {Object("Analog Input", 0, 4, "Both")};
     },
     {{W, "BACnet_in_Read", 1, "Length", "parts of two S7comm rules: row 1 and row 2", Byte_Span{In, 0, 3}}}},
    {"real_read_by_a_two_byte_object",
     [](Loaded_Configuration& c) { c.rules.read = {Rule("Real", 0)}; },
     {{W, "BACnet_in_Read", 1, "Length", "rule row 1 holds a Real of 4 bytes, but the object's Length is 2",
       Byte_Span{In, 0, 1}}}},
    {"real_written_by_a_four_byte_object_is_clean",
     [](Loaded_Configuration& c) {
         // A 4-byte object over a 4-byte Real matches exactly, unlike the 2-byte object in the
         // previous case.
         c.rules.write = {Rule("Real", 0)};
         c.objects.BACnet_in_Write = {Object("Analog Out", 0, 4, "Setpoint")};
     },
     {}},
    {"binary_object_on_a_value",
     [](Loaded_Configuration& c) { c.objects.BACnet_in_Read = {Object("Binary Input", 0, 3, "Alarm")}; },
     {{N, "BACnet_in_Read", 1, "Bit",
       "reads bit 3 of S7comm rule row 1 (data type Int), but the rule's Start Bit is 0",
       Byte_Span{In, 0, 0}}}},
    {"binary_object_on_the_start_bit_of_a_byte_is_clean",
     [](Loaded_Configuration& c) {
         // A Byte rule with Start Bit 5 read by a Binary Input at bit 5 is clean. In
         // binary_object_on_a_value, bit 3 of an Int whose Start Bit is 0 only gives a note.
         c.rules.read = {Rule("Byte", 0, 5)};
         c.objects.BACnet_in_Read = {Object("Binary Input", 0, 5, "Alarm")};
     },
     {}},
    {"binary_object_on_another_bit",
     [](Loaded_Configuration& c) {
         // The rule fills bit 1 and the object reads bit 2. The rule's bit is therefore shown by
         // nothing, which is a note, and the object's bit does not match, which is a warning; both
         // spans cover byte 0.
         c.rules.read = {Rule("Bit", 0, 1)};
         c.objects.BACnet_in_Read = {Object("Binary Input", 0, 2, "Alarm")};
     },
     {{N, "S7comm_Read", 1, "Position", "fills input bytes 0.1 that no BACnet object shows",
       Byte_Span{In, 0, 0}},
      {W, "BACnet_in_Read", 1, "Bit", "bit 2 is not the bit of S7comm rule row 1 (bit 1)",
       Byte_Span{In, 0, 0}}}},
    {"value_past_the_end_of_the_area",
     [](Loaded_Configuration& c) {
         // A DInt at 1498 needs bytes 1498-1501, but the area ends at 1499, so the rule gets the
         // warning. The 2-byte object at 1498 fits inside the area.
         c.rules.read = {Rule("DInt", 1498)};
         c.objects.BACnet_in_Read = {Object("Analog Input", 1498, 2, "End")};
     },
     {{W, "S7comm_Read", 1, "Position", "only bytes 1498-1499 exist (last byte 1499)",
       Byte_Span{In, 1498, 1499}}}},
    {"mnemonic_empty",
     [](Loaded_Configuration& c) { c.objects.BACnet_in_Read[0].Mnemonic = " "; },
     {{W, "BACnet_in_Read", 1, "Mnemonic", "Mnemonic is empty"}}},
    {"mnemonic_cut",
     [](Loaded_Configuration& c) { c.objects.BACnet_in_Read[0].Mnemonic = "Outside_Temperature"; },
     {{N, "BACnet_in_Read", 1, "Mnemonic", "keep only \"Outside_Temperat\""}}},
    {"mnemonic_whole_with_the_long_names_option",
     [](Loaded_Configuration& c) {
         // Both the flag and long_names are set. The 19-character name is then kept whole, whereas
         // mnemonic_cut shows it cut to its first 16 characters.
         c.long_names = true;
         c.parameters.Set_Flag("BACnet_Desc_Chars_Limit", true);
         c.objects.BACnet_in_Read[0].Mnemonic = "Outside_Temperature";
     },
     {}},
    {"mnemonics_equal_after_the_cut_in_one_type_across_the_lists",
     [](Loaded_Configuration& c) {
         // "Pump_Speed_Set_A2" cut to 16 characters equals "Pump_Speed_Set_A". The write object is
         // an Analog Value, like read row 2, so it clashes with that row. Read row 1 has the same
         // name but is an Analog Input and is not reported. The Int at 2 fills read row 2's bytes,
         // so the map adds nothing.
         c.objects.BACnet_in_Read[0].Mnemonic = "Pump_Speed_Set_A";
         c.objects.BACnet_in_Write = {Object("Analog Value", 0, 2, "Pump_Speed_Set_A2")};
         c.rules.read.push_back(Rule("Int", 2));
         c.objects.BACnet_in_Read.push_back(Object("Analog Value", 2, 2, "Pump_Speed_Set_A"));
     },
     {{N, "BACnet_in_Write", 1, "Mnemonic", "keep only \"Pump_Speed_Set_A\""},
      {W, "BACnet_in_Write", 1, "Mnemonic", "is the name of BACnet_in_Read row 2 of the same object type"}}},
    {"equal_mnemonics_of_two_types_are_fine",
     [](Loaded_Configuration& c) { c.objects.BACnet_in_Write[0].Mnemonic = "Temp"; },
     {}},
    {"save_check_of_every_s7comm_row",
     [](Loaded_Configuration& c) {
         // The save check would stop at the first refusal, but the report lists every refused cell
         // of every row. Row 2 is moved to Position 2, and the object is widened to Length 4 to
         // cover both rules.
         c.rules.read.push_back(Rule("Int", 0));
         c.rules.read[0].PLC_Port = "70000";
         c.rules.read[1].PLC_Port = "x";
         c.rules.read[1].PollTime = "0";
         c.rules.read[1].Position = "2";
         c.objects.BACnet_in_Read[0].Length = "4";
     },
     {{E, "S7comm_Read", 1, "PLC_Port", "[S7comm Read] PLC Port must be between 0 and 65535"},
      {E, "S7comm_Read", 2, "PLC_Port", "[S7comm Read] PLC Port must be between 0 and 65535"},
      {E, "S7comm_Read", 2, "PollTime", "[S7comm Read] Poll Time must be between 1 and 100000000"},
      {W, "BACnet_in_Read", 1, "Length", "parts of two S7comm rules: row 1 and row 2", Byte_Span{In, 0, 3}}}},
    {"save_check_of_every_bacnet_row",
     [](Loaded_Configuration& c) {
         // Eng_Unit values -1 and 70000 are both out of range. Length 9 at Position 0 also makes
         // the write object span bytes 0-8, of which the write rule sends only 0-1.
         c.objects.BACnet_in_Read[0].Eng_Unit = "-1";
         c.objects.BACnet_in_Write[0].Eng_Unit = "70000";
         c.objects.BACnet_in_Write[0].Length = "9";
     },
     {{E, "BACnet_in_Read", 1, "Eng_Unit", "[BACnet in Read] Eng. Unit must be between 0 and 65535"},
      {E, "BACnet_in_Write", 1, "Eng_Unit", "[BACnet in Write] Eng. Unit must be between 0 and 65535"},
      {E, "BACnet_in_Write", 1, "Length", "Length with variable \"Analog Out\" must be between 1 and 4"},
      {W, "BACnet_in_Write", 1, "Position", "writes output bytes 2-8 that no enabled write rule sends",
       Byte_Span{Out, 2, 8}}}},
    {"save_check_of_every_parameter",
     [](Loaded_Configuration& c) {
         // Parameter findings have no list and row 0. Their messages are not pinned, since the
         // empty message_part matches any text.
         c.parameters.Set("S7_Protocol_IP1", "300");
         c.parameters.Set("BACnet_PORT", "10000");
     },
     {{E, "", 0, "S7_Protocol_IP1", ""}, {E, "", 0, "BACnet_PORT", ""}}},
    {"host_name_the_image_would_cut",
     [](Loaded_Configuration& c) { c.parameters.Set("Eth_Conn_Device_Name", std::string(33, 'h')); },
     {{W, "", 0, "Eth_Conn_Device_Name", "Longer than 31 characters"}}},
    {"host_name_with_characters_the_image_changes",
     [](Loaded_Configuration& c) { c.parameters.Set("Eth_Conn_Device_Name", "Hall\xe2\x82\xac"); },
     {{W, "", 0, "Eth_Conn_Device_Name", "cannot store"}}},
    {"eleven_plc_connections",
     [](Loaded_Configuration& c) {
         c.rules.read.clear();
         c.objects.BACnet_in_Read.clear();
         for (int k = 0; k < 11; ++k) {
             c.rules.read.push_back(Rule("Bit", k / 8, k % 8, "10.0.0." + std::to_string(k + 1)));
             c.objects.BACnet_in_Read.push_back(
                 Object("Binary Input", k / 8, k % 8, "B" + std::to_string(k)));
         }
     },
     // The write rule's PLC is a twelfth connection.
     {{E, "S7comm_Read", 11, "PLC_Address", "[S7comm Read] Device support 10 connection"},
      {E, "S7comm_Write", 1, "PLC_Address", "[S7comm Write] Device support 10 connection"}}},
    {"more_objects_than_the_device_holds",
     [](Loaded_Configuration& c) {
         // With long names the limit is 1000. The 1000 added objects plus the two from Clean()
         // exceed it. They all sit on bytes 0-1, which brings further findings, so only_these is
         // false.
         c.long_names = true;
         c.parameters.Set_Flag("BACnet_Desc_Chars_Limit", true);
         for (int k = 0; k < 1000; ++k)
             c.objects.BACnet_in_Write.push_back(Object("Analog Value", 0, 2, "V" + std::to_string(k)));
     },
     {{E, "", 0, "", "Too many Requests. Max requests 1000"}},
     false},
    {"rules_beyond_the_grid",
     [](Loaded_Configuration& c) { c.write_rules_dropped = 3; },
     {{E, "S7comm_Write", 0, "", "S7_Protocol_Write"}}},
    {"a_file_that_does_not_load",
     [](Loaded_Configuration& c) {
         // A table that does not load yields only its load error. The rules left without objects
         // give no map findings, since the case expects exactly one finding.
         c.objects = {};
         c.objects_status = Status::Error("not a valid XML file");
     },
     {{E, "", 0, "", "not a valid XML file"}}},
};

class Report_Test : public ::testing::TestWithParam<Report_Case> {};

// The all string lists every finding and is attached to each failure message. from enforces order:
// each expected finding must sit exactly at the index after the previous match.
TEST_P(Report_Test, Finds_What_The_Fixture_Shows) {
    const Report_Case& c = GetParam();
    Loaded_Configuration config = Clean();
    c.change(config);
    const Configuration_Report report = Check_Configuration(config, Texts());

    std::string all;
    for (const Finding& f : report.findings)
        all += std::string(Severity_Name(f.severity)) + " " + f.file + " " + f.list + " " +
               std::to_string(f.row) + " " + f.column + ": " + f.message + "\n";
    if (c.only_these)
        ASSERT_EQ(report.findings.size(), c.findings.size()) << all;
    std::size_t from = 0;
    for (const Expected& e : c.findings) {
        // In ordered mode the search starts at from; otherwise it covers the whole report.
        const auto found =
            std::find_if(report.findings.begin() + static_cast<std::ptrdiff_t>(c.only_these ? from : 0),
                         report.findings.end(), [&e](const Finding& f) {
                             return f.severity == e.severity && f.list == e.list && f.row == e.row &&
                                    f.column == e.column &&
                                    f.message.find(e.message_part) != std::string::npos;
                         });
        ASSERT_NE(found, report.findings.end())
            << e.list << " " << e.row << " " << e.column << " \"" << e.message_part << "\" not in:\n"
            << all;
        if (c.only_these) {
            EXPECT_EQ(found - report.findings.begin(), static_cast<std::ptrdiff_t>(from)) << "order\n" << all;
            from = static_cast<std::size_t>(found - report.findings.begin()) + 1;
        }
        // Compares optional spans, so an expected nullopt requires a finding without bytes.
        EXPECT_EQ(found->bytes, e.bytes) << all;
    }
    // The three counters must add up to the number of findings.
    EXPECT_EQ(report.errors + report.warnings + report.notes, static_cast<int>(report.findings.size()));
}

// The save checks stop at their first refusal; the report's variants of them go on. On every fixture
// the first entry of each variant is what the check itself gives.
TEST_P(Report_Test, Every_Check_Variant_Begins_With_What_The_Check_Itself_Gives) {
    Loaded_Configuration config = Clean();
    GetParam().change(config);

    // The parameter check returns its first refusal as a text id, and the All variant must list
    // that same id first, or be empty when the check passes.
    EXPECT_EQ(Controllo_Dati(config.parameters), [&]() -> std::optional<int> {
        const auto all = Controllo_Dati_All(config.parameters);
        return all.empty() ? std::nullopt : std::optional<int>(all.front().text_id);
    }());

    // The rules are loaded into editor grids so both S7 checks see what the editor would. NByte_IN
    // and NByte_OUT give the two area sizes.
    Grid read = Make_S7_Grid(S7_List::Read), write = Make_S7_Grid(S7_List::Write);
    Load_S7_Grid(read, S7_List::Read, config.rules.read);
    Load_S7_Grid(write, S7_List::Write, config.rules.write);
    const auto s7_all = Controllo_dati_All(read, write, NByte_IN, NByte_OUT);
    const auto s7_first = Controllo_dati(read, write, NByte_IN, NByte_OUT);
    // The single check gives a value exactly when the All variant has at least one entry.
    ASSERT_EQ(s7_first.has_value(), !s7_all.empty());
    if (s7_first)
        EXPECT_EQ(*s7_first, s7_all.front().error);

    // Both BACnet grids are built with the case's long_names setting, which the checks also
    // receive.
    Grid objects_read = Make_BACnet_Grid(config.long_names),
         objects_write = Make_BACnet_Grid(config.long_names);
    Objects_To_Grid(config.objects.BACnet_in_Read, objects_read);
    Objects_To_Grid(config.objects.BACnet_in_Write, objects_write);
    const auto bacnet_all = Check_BACnet_Grids_All(objects_read, objects_write, config.long_names);
    const auto bacnet_first = Check_BACnet_Grids(objects_read, objects_write, config.long_names);
    ASSERT_EQ(bacnet_first.has_value(), !bacnet_all.empty());
    if (bacnet_first)
        EXPECT_EQ(*bacnet_first, bacnet_all.front().error);
}

// Names each instance after its case, for example
// Fixtures/Report_Test.Finds_What_The_Fixture_Shows/clean.
INSTANTIATE_TEST_SUITE_P(Fixtures, Report_Test, ::testing::ValuesIn(Report_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Findings are grouped by file in the order ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml. Within
// a file they are sorted by list, Read before Write, and then by row, regardless of severity. A
// parameter finding has an empty list and row 0, hence the double space in "ParGen.xml  0".
TEST(Configuration_Report, Findings_Are_Ordered_By_File_List_And_Row_And_Counted) {
    Loaded_Configuration config = Clean();
    config.objects.BACnet_in_Write[0].Mnemonic = "";   // BACnet_in_Write row 1: warning
    config.rules.write.push_back(Rule("Int", 8));      // S7comm_Write row 2: warning
    config.rules.read.push_back(Rule("Int", 8));       // S7comm_Read row 2: note
    config.rules.read[0].PLC_Type = "";                // S7comm_Read row 1: error
    config.parameters.Set("S7_Protocol_TimeOut", "0"); // ParGen: error
    const Configuration_Report report = Check_Configuration(config, Texts());
    std::vector<std::string> order;
    for (const Finding& f : report.findings)
        order.push_back(f.file + " " + f.list + " " + std::to_string(f.row));
    EXPECT_EQ(order, (std::vector<std::string>{
                         "ParGen.xml  0", "S7_Protocol.xml S7comm_Read 1", "S7_Protocol.xml S7comm_Read 2",
                         "S7_Protocol.xml S7comm_Write 2", "BACnet_Slave.xml BACnet_in_Write 1"}));
    // There are two errors (the timeout and the empty PLC type), two warnings (the empty mnemonic
    // and the unwritten write rule) and one note (the read rule no object shows).
    EXPECT_EQ(report.errors, 2);
    EXPECT_EQ(report.warnings, 2);
    EXPECT_EQ(report.notes, 1);
}

TEST(Configuration_Report, Messages_Come_From_The_Text_Table_In_Its_Language) {
    Text_Table texts = Texts();
    // The message is taken from the table's text under that id, with %1 replaced by the span 0-1.
    // It is therefore in whatever language the table holds.
    texts.Put_Text(1478, "Objekt liest die Bytes %1, die keine Regel fuellt");
    Loaded_Configuration config = Clean();
    // With no read rules, the object reading bytes 0-1 is the only finding.
    config.rules.read.clear();
    const Configuration_Report report = Check_Configuration(config, texts);
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].message, "Objekt liest die Bytes 0-1, die keine Regel fuellt");
}

TEST(Configuration_Report, Fill_Text_Places_Values_And_Leaves_Other_Percent_Signs) {
    // %n takes the n-th value, counting from 1, in any order.
    EXPECT_EQ(Fill_Text("%2 of %1", {"a", "b"}), "b of a");
    // Placeholders without a value (%3), non-digit ones (%x) and lone percent signs are copied
    // unchanged.
    EXPECT_EQ(Fill_Text("100% %3 %x %", {"a"}), "100% %3 %x %");
    // A placeholder may appear more than once, and each occurrence is filled.
    EXPECT_EQ(Fill_Text("%1%1", {"ab"}), "abab");
}

// The saved folders the command-line check is tested on: whatever a save check or the image build
// refuses, the report holds an error for that file; a folder that builds has no error.
TEST(Configuration_Report, A_Folder_Has_An_Error_For_Every_File_The_Checks_Or_The_Build_Refuse) {
    // The Demo folder is found two levels above the test data folder, under examples.
    const std::filesystem::path data = TESSARO_TEST_DATA;
    const Text_Table texts = Texts();
    const std::filesystem::path folders[] = {
        data / "cli" / "check" / "all_fail", data / "cli" / "check" / "mstp_lengths",
        data / "cli" / "check" / "build_refusals", data / "cli" / "check" / "hidden_rows",
        data.parent_path().parent_path() / "examples" / "Demo"};
    for (const std::filesystem::path& folder : folders) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        const Configuration_Report report = Check_Configuration(folder, texts);
        bool any_refused = false;
        // For each file, the report holds an error for that file exactly when its own check
        // refuses it. Across the folder, the report has errors exactly when some file is refused.
        for (const Project_File_Check& check : Check_Project_Files(folder, texts)) {
            const bool has_error =
                std::any_of(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
                    return f.severity == Finding_Severity::Error && f.file == check.file;
                });
            EXPECT_EQ(has_error, !check.status.ok())
                << folder << " " << check.file << ": " << check.status.message();
            any_refused = any_refused || !check.status.ok();
        }
        EXPECT_EQ(report.errors > 0, any_refused) << folder;
    }
}

TEST(Configuration_Report, An_Empty_Folder_Has_No_Findings) {
    // The folder is cleared before use so earlier runs leave nothing in it, and it is removed
    // again at the end. The expectation shows that missing configuration files are not reported.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessaro_report_empty_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const Configuration_Report report = Check_Configuration(folder, Texts());
    EXPECT_TRUE(report.findings.empty());
    std::filesystem::remove_all(folder);
}

// ---- the map ---------------------------------------------------------------------------------------

struct Hit_Case {
    Exchange_Area area;
    int byte;
    // Each rule and each object that uses the byte, as list and 1-based row.
    std::vector<Rule_Ref> rules;
    std::vector<Object_Ref> objects;
    // An index into map.connections, or -1 when no enabled rule uses the byte.
    int connection;
};

TEST(Exchange_Map, Names_The_Rules_And_Objects_Of_Each_Byte) {
    Loaded_Configuration config;
    config.rules.read = {Rule("DInt", 0, 0, "192.168.0.10"), Rule("Int", 2, 0, "192.168.0.11"),
                         Rule("Bit", 9, 4, "192.168.000.10"), Rule("Int", 20)};
    config.rules.read[3].Enable = "N";
    config.rules.write = {Rule("Real", 1498, 0, "192.168.0.12")};
    config.objects.BACnet_in_Read = {Object("Analog Input", 1, 2, "a"), Object("Binary Input", 9, 4, "b"),
                                     Object("Analog Input", 20, 2, "c")};
    config.objects.BACnet_in_Write = {Object("Analog Out", 1499, 1, "d")};
    const Exchange_Map map = Build_Exchange_Map(config);
    ASSERT_EQ(map.input.size(), 1500u);
    ASSERT_EQ(map.output.size(), 1500u);
    // Connections in table order; the same address written with leading zeros is the same connection.
    EXPECT_EQ(map.connections,
              (std::vector<std::string>{"192.168.0.10:102", "192.168.0.11:102", "192.168.0.12:102"}));

    using R = Rule_Ref;
    using O = Object_Ref;
    const Hit_Case cases[] = {
        {In, 0, {R{S7_List::Read, 1}}, {}, 0},
        {In, 2, {R{S7_List::Read, 1}, R{S7_List::Read, 2}}, {O{BACnet_List::Read, 1}}, 0},
        {In, 3, {R{S7_List::Read, 1}, R{S7_List::Read, 2}}, {}, 0},
        {In, 4, {}, {}, -1},
        {In, 9, {R{S7_List::Read, 3}}, {O{BACnet_List::Read, 2}}, 0},
        {In, 20, {}, {O{BACnet_List::Read, 3}}, -1}, // the rule on it is disabled
        {Out, 1498, {R{S7_List::Write, 1}}, {}, 2},
        {Out, 1499, {R{S7_List::Write, 1}}, {O{BACnet_List::Write, 1}}, 2}, // the Real is cut at the end
        {Out, 0, {}, {}, -1},
        {In, -1, {}, {}, -1},
        {In, 1500, {}, {}, -1},
        {Out, 100000, {}, {}, -1},
    };
    for (const Hit_Case& c : cases) {
        // Users_Of returns a reference even for bytes outside 0-1499, and those give no users and
        // connection -1.
        const Byte_Use& use = Users_Of(map, c.area, c.byte);
        EXPECT_EQ(use.rules, c.rules) << c.byte;
        EXPECT_EQ(use.objects, c.objects) << c.byte;
        EXPECT_EQ(use.connection, c.connection) << c.byte;
    }
}

TEST(Exchange_Map, Loads_From_A_Folder_As_The_Report_Does) {
    const std::filesystem::path demo =
        std::filesystem::path(TESSARO_TEST_DATA).parent_path().parent_path() / "examples" / "Demo";
    // Loads the Demo folder the same way the report loads a folder.
    const Loaded_Configuration config = Load_Configuration(demo);
    const Exchange_Map map = Build_Exchange_Map(config);
    // Every enabled read rule of the demo shows up on the byte at its Position.
    for (std::size_t i = 0; i < config.rules.read.size(); ++i) {
        // Disabled rules are skipped, because they fill nothing on the map.
        if (config.rules.read[i].Enable != "Y")
            continue;
        const int position = std::stoi(config.rules.read[i].Position);
        const Byte_Use& use = Users_Of(map, Exchange_Area::Input, position);
        // The rule must appear at the byte of its Position under its 1-based row, and that byte
        // must have a connection.
        EXPECT_NE(
            std::find(use.rules.begin(), use.rules.end(), Rule_Ref{S7_List::Read, static_cast<int>(i) + 1}),
            use.rules.end())
            << i;
        EXPECT_GE(use.connection, 0);
    }
}

} // namespace
} // namespace tessaro
