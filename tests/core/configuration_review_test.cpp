// The review behind the report window and step 6: an editor's unsaved tables standing in for their
// file, with the editor's row numbers (blank rows counted) in the findings and the map; the lines and
// messages step 6 shows; where a finding or a map entry leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Test_Folder.h"
#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Grid.h"
#include "report/Configuration_Review.h"
#include "report/Report_Window_Texts.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Grid.h"

using namespace tessaro;

namespace {

// Builds a table with the default texts loaded; the expected lines below, such as "Error:",
// "Note:" and "Update anyway?", are the wording these defaults give.
Text_Table English() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

// A read rule in grid row `row`: a Real at `position` of PLC 192.168.10.20.
void Put_Rule(Grid& grid, int row, int position, const std::string& mnemonic) {
    // Each cell goes into the Read list's column for its field, so rules put here are always read
    // rules. `row` is the grid's own index, so rows before it stay blank. A Real at position 8
    // fills bytes 8..11, which is why the map test looks up byte 9.
    const auto set = [&](S7_Field field, const std::string& text) {
        grid.Set_Cell(S7_Column(S7_List::Read, field), row, text);
    };
    set(S7_Field::Enable, "Y");
    set(S7_Field::PLC_Address, "192.168.10.20");
    set(S7_Field::PLC_Port, "102");
    set(S7_Field::PLC_Type, "S71200");
    set(S7_Field::Rack, "0");
    set(S7_Field::Slot, "1");
    set(S7_Field::Data_Type, "Real");
    set(S7_Field::Data_Identifier, "DB");
    set(S7_Field::DB_Number, "10");
    set(S7_Field::PLC_Area, "Direct peripheral access (P)");
    set(S7_Field::PLC_Add, std::to_string(position));
    set(S7_Field::PLC_Bit, "0");
    set(S7_Field::PollTime, "1000");
    set(S7_Field::Position, std::to_string(position));
    set(S7_Field::Bit, "0");
    set(S7_Field::Swap, "N");
    set(S7_Field::SwapWord, "N");
    set(S7_Field::Mnemonic, mnemonic);
}

// A 4-byte Analog Input object at `position` in grid row `row`.
void Put_Object(Grid& grid, int row, int position, const std::string& mnemonic) {
    // BACnet_Column takes only the field, so the grid the caller passes decides the list. Length
    // "4" at position 700 makes the object read bytes 700..703.
    const auto set = [&](BACnet_Field field, const std::string& text) {
        grid.Set_Cell(BACnet_Column(field), row, text);
    };
    set(BACnet_Field::Data_Type, "Analog Input");
    set(BACnet_Field::Eng_Unit, "62");
    set(BACnet_Field::Position, std::to_string(position));
    set(BACnet_Field::Length, "4");
    set(BACnet_Field::Mnemonic, mnemonic);
}

// Chooses the file from the list name. An empty list gives ParGen.xml, a name starting with "S7"
// gives S7_Protocol.xml (rfind at 0 is a prefix test), and any other name gives BACnet_Slave.xml.
// For example, "S7comm_Read" gives S7_Protocol.xml and "BACnet_in_Write" gives BACnet_Slave.xml,
// which the Finding_Line expectations rely on.
Finding Make_Finding(Finding_Severity severity, std::string list, int row, std::string column,
                     std::string message) {
    Finding finding;
    finding.severity = severity;
    finding.file = list.empty()               ? "ParGen.xml"
                   : list.rfind("S7", 0) == 0 ? "S7_Protocol.xml"
                                              : "BACnet_Slave.xml";
    // The file is chosen from `list` before it is moved from; after the move its value could no
    // longer be tested.
    finding.list = std::move(list);
    finding.row = row;
    finding.column = std::move(column);
    finding.message = std::move(message);
    return finding;
}

// Copies the findings and counts them. The nested conditional yields a reference to one of the
// three counters, so each finding raises exactly one count, and any severity other than Error or
// Warning counts as a note.
Configuration_Report Report_Of(const std::vector<Finding>& findings) {
    Configuration_Report report;
    report.findings = findings;
    for (const Finding& finding : findings)
        ++(finding.severity == Finding_Severity::Error     ? report.errors
           : finding.severity == Finding_Severity::Warning ? report.warnings
                                                           : report.notes);
    return report;
}

// Test_Folder provides `dir` and `Put`, which write the on-disk configuration files that the
// review reads next to the editor's tables.
class Review_Test : public test::Test_Folder {};

} // namespace

// ---- an editor's tables with its own row numbers -----------------------------------------------------

TEST(Numbered_Tables, Blank_Rows_Are_Left_Out_And_Counted) {
    // Only grid rows 2 and 5 are filled. The numbering keeps the filled rows in `items` and
    // records their grid rows in `rows`, so items[k] came from grid row rows[k].
    Grid rules = Make_S7_Grid(S7_List::Read);
    Put_Rule(rules, 2, 0, "First");
    Put_Rule(rules, 5, 8, "Second");
    const Numbered_Rules numbered = Numbered_S7_Rules(rules, S7_List::Read);
    ASSERT_EQ(numbered.items.size(), 2u);
    EXPECT_EQ(numbered.items[1].Mnemonic, "Second");
    EXPECT_EQ(numbered.rows, (std::vector<int>{2, 5}));

    // The same holds for objects: a single object in row 3 gives one item whose row is 3, not 1.
    Grid objects = Make_BACnet_Grid(false);
    Put_Object(objects, 3, 0, "Only");
    const Numbered_Objects numbered_objects = Numbered_BACnet_Objects(objects);
    ASSERT_EQ(numbered_objects.items.size(), 1u);
    EXPECT_EQ(numbered_objects.rows, (std::vector<int>{3}));
}

TEST_F(Review_Test, The_Map_Names_The_Editors_Rows_And_Finds_Their_Rules) {
    // Both S7 lists on disk are empty, so any rule the review finds comes from the editor's grid.
    Put("S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol>");
    Grid rules = Make_S7_Grid(S7_List::Read);
    Put_Rule(rules, 2, 0, "First");
    Put_Rule(rules, 5, 8, "Second");
    const Configuration_Review review =
        Review_With_S7_Tables(dir, English(), Numbered_S7_Rules(rules, S7_List::Read),
                              Numbered_S7_Rules(Make_S7_Grid(S7_List::Write), S7_List::Write));
    // "Second" is a Real at position 8 and fills bytes 8..11, so byte 9 is used by it alone. Its
    // reference carries the editor's row 5, not its index 1 in `items`.
    const Byte_Use& second = Users_Of(review.map, Exchange_Area::Input, 9);
    ASSERT_EQ(second.rules.size(), 1u);
    EXPECT_EQ(second.rules[0], (Rule_Ref{S7_List::Read, 5}));
    // Rule_Of goes back from a reference to the rule through the numbering. Row 3 is a blank row
    // between the two rules and row 6 lies past the last one, so both give nullptr.
    const TS7_Rule* rule = Rule_Of(review, second.rules[0]);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Mnemonic, "Second");
    EXPECT_EQ(Rule_Of(review, {S7_List::Read, 3}), nullptr); // a blank row holds no rule
    EXPECT_EQ(Rule_Of(review, {S7_List::Read, 6}), nullptr);
    // An S7 read rule is located in S7_Protocol.xml under the list name "S7comm_Read", with the
    // editor's row and no column.
    EXPECT_EQ(Location_Of(second.rules[0]), (Table_Location{"S7_Protocol.xml", "S7comm_Read", 5, ""}));
}

TEST_F(Review_Test, Findings_Of_The_Editors_Tables_Carry_Its_Row_Numbers) {
    // Rule 1 on disk fills bytes 0..3; the editor's row 4 (rows 1 and 3 filled, 2 blank) reads bytes
    // 700..703, which no rule fills.
    Put("S7_Protocol.xml",
        "<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\" PLC_Address=\"192.168.10.20\" PLC_Port=\"102\" "
        "PLC_Type=\"S71200\" Rack=\"0\" Slot=\"1\" Data_Type=\"Real\" Data_Identifier=\"DB\" "
        "DB_Number=\"10\" "
        "PLC_Area=\"Direct peripheral access (P)\" PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"1000\" "
        "Position=\"0\" "
        "Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"First\"/></S7_Protocol_Read><S7_Protocol_Write/>"
        "</S7_Protocol>");
    // Only grid rows 1 and 4 are filled, so the orphan is entry 2 in `items` but row 4 in the
    // editor.
    Grid objects = Make_BACnet_Grid(false);
    Put_Object(objects, 1, 0, "Served");
    Put_Object(objects, 4, 700, "Nobody fills this");
    // The S7 rules come from the file on disk, while the BACnet objects come from the editor's
    // grids.
    const Configuration_Review review = Review_With_BACnet_Tables(
        dir, English(), Numbered_BACnet_Objects(objects), Numbered_BACnet_Objects(Make_BACnet_Grid(false)));
    // Byte 701 lies inside 700..703, which only the object in row 4 reads.
    const Byte_Use& orphan = Users_Of(review.map, Exchange_Area::Input, 701);
    ASSERT_EQ(orphan.objects.size(), 1u);
    EXPECT_EQ(orphan.objects[0], (Object_Ref{BACnet_List::Read, 4}));
    bool found = false;
    // Any BACnet_Slave.xml finding whose byte range covers 701 must name row 4; findings without a
    // byte range are not checked this way. No finding of any file may name row 2.
    for (const Finding& finding : review.report.findings) {
        if (finding.file == "BACnet_Slave.xml" && finding.bytes && finding.bytes->first <= 701 &&
            finding.bytes->last >= 701) {
            EXPECT_EQ(finding.row, 4) << finding.message;
            found = true;
        }
        EXPECT_NE(finding.row, 2) << "entry 2 of the list is the editor's row 4: " << finding.message;
    }
    EXPECT_TRUE(found) << "the object that reads bytes no rule fills has a finding";
}

// ---- what step 6 shows -----------------------------------------------------------------------------

TEST(Finding_Line, Names_Only_The_Parts_A_Finding_Has) {
    // A line has the form "Severity: file, list, row N, column: message". An empty list leaves out
    // both the list and the row, and an empty column leaves out only the column.
    const Text_Table texts = English();
    EXPECT_EQ(
        Finding_Line(Make_Finding(Finding_Severity::Error, "S7comm_Read", 3, "Position", "Overlap"), texts),
        "Error: S7_Protocol.xml, S7comm_Read, row 3, Position: Overlap");
    EXPECT_EQ(Finding_Line(Make_Finding(Finding_Severity::Note, "", 0, "", "Ten connections"), texts),
              "Note: ParGen.xml: Ten connections");
    EXPECT_EQ(
        Finding_Line(Make_Finding(Finding_Severity::Warning, "BACnet_in_Write", 7, "", "Unused"), texts),
        "Warning: BACnet_Slave.xml, BACnet_in_Write, row 7: Unused");
}

// The cases expect Stop whenever an error is present, Ask for warnings without errors, and Go for
// notes only or no findings at all.
TEST(Update_Verdict, Errors_Stop_Warnings_Ask_Notes_Go) {
    const Finding error = Make_Finding(Finding_Severity::Error, "S7comm_Read", 1, "", "e");
    const Finding warning = Make_Finding(Finding_Severity::Warning, "S7comm_Read", 1, "", "w");
    const Finding note = Make_Finding(Finding_Severity::Note, "S7comm_Read", 1, "", "n");
    const struct {
        std::vector<Finding> findings;
        Report_Verdict verdict;
    } cases[] = {
        {{}, Report_Verdict::Go},
        {{note}, Report_Verdict::Go},
        {{warning, note}, Report_Verdict::Ask},
        {{error}, Report_Verdict::Stop},
        {{warning, error}, Report_Verdict::Stop},
    };
    // The number of findings is printed to show which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(Update_Verdict(Report_Of(c.findings)), c.verdict) << c.findings.size();
}

// There are 15 errors in rows 1..15 and one warning. The stopped message lists only errors and
// cuts the list after 12, then gives the More_Findings text followed by the 3 left out. The anyway
// message lists only the warning and ends with the question.
TEST(Update_Messages, List_Their_Severity_Only_And_Cut_A_Long_List) {
    const Text_Table texts = English();
    std::vector<Finding> findings;
    for (int row = 1; row <= 15; ++row)
        findings.push_back(
            Make_Finding(Finding_Severity::Error, "S7comm_Read", row, "Position", "e" + std::to_string(row)));
    findings.push_back(Make_Finding(Finding_Severity::Warning, "BACnet_in_Read", 1, "", "a warning"));
    const Configuration_Report report = Report_Of(findings);

    const std::string stopped = Update_Stopped_Message(report, texts);
    // A find at position 0 means the message starts with the Update_Stopped text.
    EXPECT_EQ(stopped.rfind(texts.Get_Text(Report_Window_Text::Update_Stopped), 0), 0u) << stopped;
    EXPECT_NE(stopped.find("row 12, Position: e12"), std::string::npos) << stopped;
    EXPECT_EQ(stopped.find("row 13, Position: e13"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find(texts.Get_Text(Report_Window_Text::More_Findings) + "3"), std::string::npos)
        << stopped;
    EXPECT_EQ(stopped.find("a warning"), std::string::npos) << stopped;

    const std::string asked = Update_Anyway_Message(report, texts);
    EXPECT_NE(asked.find("Warning: BACnet_Slave.xml, BACnet_in_Read, row 1: a warning"), std::string::npos);
    // ": e1" is also the start of ": e10" to ": e15", so this one check rules out those errors
    // too.
    EXPECT_EQ(asked.find(": e1"), std::string::npos) << asked;
    EXPECT_EQ(asked.substr(asked.size() - std::string("Update anyway?").size()), "Update anyway?");
}
