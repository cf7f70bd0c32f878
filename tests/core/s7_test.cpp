/*
 * Tests the S7 protocol rule support: the column layout of the Read and Write grids, saving and
 * loading the S7 XML file, moving rules between grids and rule lists, and the data check that
 * reports the first faulty row. File tests share a fixture that points one path at the S7 file
 * name inside a temporary folder. Check tests hold one Read and one Write grid that Controllo_dati
 * inspects together, Read list first. Valid_Rule gives a rule that passes every check, so most
 * cases change a single field and expect a single text id, row and suffix.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "s7/S7_Check.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Items.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "s7/S7_Texts.h"
#include "toolkit/File_Io.h"
#include "toolkit/Xml_File.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// Fixture for tests that touch the S7 file on disk; each S7_File test works on the one path held
// in file.
class Temp_Folder : public test::Test_Folder {
protected:
    // The base SetUp runs first, then file is placed under dir with the name the loader and saver
    // expect.
    void SetUp() override {
        Test_Folder::SetUp();
        file = dir / S7_File_Name;
    }
    // Writes raw bytes as the S7 file, so loader tests can feed hand-made XML, malformed text
    // included.
    void Put(const std::string& bytes) { Test_Folder::Put(file, bytes); }
    fs::path file;
};

// A rule that passes the check, on the given address.
TS7_Rule Valid_Rule(const std::string& address = "192.168.0.20", const std::string& port = "102") {
    // Every value lies inside its checked range: port 102 in 0..65535, Rack 0 in 0..3, Slot 1 in
    // 0..31, PollTime 1000 in 1..100000000, Position 0 in 0..1499, and each list field is
    // non-blank.
    TS7_Rule r;
    r.Enable = "Y";
    r.PLC_Address = address;
    r.PLC_Port = port;
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = "5";
    r.PLC_Area = "Flags (M) (Merker)";
    r.PLC_Add = "10";
    r.PLC_Bit = "0";
    r.PollTime = "1000";
    r.Position = "0";
    r.Bit = "0";
    r.Swap = "N";
    r.SwapWord = "N";
    r.Mnemonic = "Boiler temperature";
    return r;
}

// A placeholder stands in when the golden file cannot be read, so the byte comparison fails with a
// readable difference instead of comparing against nothing.
std::string Read_Golden(const char* name) {
    return Read_File(fs::path(TESSARO_TEST_DATA) / "s7" / name).value_or("<missing golden file>");
}

} // namespace

// ---- the rule record and the grid layout -------------------------------------------------------

TEST(S7_Layout, Rows_And_Columns_Follow_The_File_Order) {
    // The stored order of the attributes, which the grids show in the same order after the row number.
    const std::vector<std::string> read_order = {
        "Enable",    "PLC_Address",     "PLC_Port",  "PLC_Type", "Rack",     "Slot",
        "Data_Type", "Data_Identifier", "DB_Number", "PLC_Area", "PLC_Add",  "PLC_Bit",
        "PollTime",  "Position",        "Bit",       "Swap",     "SwapWord", "Mnemonic"};
    // The Write list has the same attributes plus OnChange and OnCMD, inserted at index 13, after
    // PollTime and before Position; Position therefore moves from column 14 in Read to column 16
    // in Write.
    std::vector<std::string> write_order = read_order;
    write_order.insert(write_order.begin() + 13, {"OnChange", "OnCMD"});
    for (const auto& [list, order] :
         {std::pair{S7_List::Read, read_order}, std::pair{S7_List::Write, write_order}}) {
        const auto fields = S7_List_Fields(list);
        ASSERT_EQ(fields.size(), order.size());
        // Column 0 holds the row number, so each grid has one column more than its list has
        // fields: 19 for Read, 21 for Write.
        ASSERT_EQ(S7_Column_Count(list), static_cast<int>(order.size()) + 1);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(S7_Field_Attribute(fields[i]), order[i]) << i;
            EXPECT_EQ(S7_Column(list, fields[i]), static_cast<int>(i) + 1) << order[i];
            EXPECT_EQ(S7_Column_Field(list, static_cast<int>(i) + 1), fields[i]) << order[i];
        }
    }
    // A field the list does not hold has no column, and S7_Column answers -1; later tests use that
    // to skip Write-only fields in the Read grid.
    EXPECT_EQ(S7_Column(S7_List::Read, S7_Field::OnChange), -1);
    EXPECT_EQ(S7_Column(S7_List::Read, S7_Field::OnCMD), -1);
    // Headers: "N", then the list's own header of each field.
    EXPECT_EQ(S7_Column_Text_Ids(S7_List::Read, 0).header, 1216);
    EXPECT_EQ(S7_Column_Text_Ids(S7_List::Read, 14).header, 1224);  // Position
    EXPECT_EQ(S7_Column_Text_Ids(S7_List::Write, 16).header, 1239); // Position
    EXPECT_EQ(S7_Column_Text_Ids(S7_List::Write, 14).hint, 1263);   // OnChange
}

TEST(S7_Layout, Cell_Editors_And_Items) {
    const Grid read = Make_S7_Grid(S7_List::Read);
    const Grid write = Make_S7_Grid(S7_List::Write);
    // 513 rows are one header row plus 512 data rows, the same cap the loader applies to each
    // list.
    ASSERT_EQ(read.Column_Count(), 19);
    ASSERT_EQ(write.Column_Count(), 21);
    EXPECT_EQ(read.Row_Count(), 513);
    // Read check boxes are Enable (1), Swap (16) and SwapWord (17); Write adds OnChange (14) and
    // OnCMD (15), which shifts Swap and SwapWord to 18 and 19.
    for (int column = 1; column < read.Column_Count(); ++column)
        EXPECT_EQ(read.Is_Check_Box(column), column == 1 || column == 16 || column == 17) << column;
    for (int column = 1; column < write.Column_Count(); ++column)
        EXPECT_EQ(write.Is_Check_Box(column),
                  column == 1 || column == 14 || column == 15 || column == 18 || column == 19)
            << column;
    // A fresh grid: every data row enabled and otherwise empty, rows numbered.
    for (int row : {1, 512}) {
        EXPECT_EQ(write.Cell(0, row), std::to_string(row));
        EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::Enable), row), "Y");
        // Column 1 is Enable, which starts as "Y", so the empty check begins at column 2.
        for (int column = 2; column < write.Column_Count(); ++column)
            EXPECT_EQ(write.Cell(column, row), "") << column;
    }

    // Each column is either free text, a drop-down with fixed items, or the row-number column.
    EXPECT_EQ(S7_Column_Editor(S7_List::Read, S7_Column(S7_List::Read, S7_Field::PLC_Port)),
              S7_Cell_Editor::Free_Text);
    EXPECT_EQ(S7_Column_Editor(S7_List::Write, S7_Column(S7_List::Write, S7_Field::Position)),
              S7_Cell_Editor::Drop_Down);
    EXPECT_EQ(S7_Column_Editor(S7_List::Write, 0), S7_Cell_Editor::Row_Number);
    EXPECT_EQ(S7_Column_Items(S7_List::Read, S7_Column(S7_List::Read, S7_Field::PLC_Type)),
              (std::vector<std::string>{"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"}));
    EXPECT_EQ(S7_Column_Items(S7_List::Write, S7_Column(S7_List::Write, S7_Field::PLC_Area)),
              (std::vector<std::string>{"Direct peripheral access (P)", "Inputs (I)", "Output (Q)",
                                        "Flags (M) (Merker)"}));
    // The Position drop-down offers 0 to 1499, the same range the check accepts with the default
    // area sizes.
    const auto positions = S7_Column_Items(S7_List::Write, S7_Column(S7_List::Write, S7_Field::Position));
    ASSERT_EQ(positions.size(), 1500u);
    EXPECT_EQ(positions.front(), "0");
    EXPECT_EQ(positions.back(), "1499");
    // Mnemonic is free text, so it offers no items.
    EXPECT_TRUE(S7_Column_Items(S7_List::Write, S7_Column(S7_List::Write, S7_Field::Mnemonic)).empty());
}

// ---- writing -------------------------------------------------------------------------------------

using S7_File = Temp_Folder;

// Builds Read rows that test the end-of-list rule and one Write row that fills the Write-only
// fields, then compares the saved bytes with the golden file and loads them back.
TEST_F(S7_File, Written_File_Matches_Golden_And_Reads_Back) {
    S7_Protocol_Lists lists;
    lists.read.push_back(Valid_Rule());
    TS7_Rule disabled; // written exactly as it stands, blanks and markup characters included
    disabled.Enable = "N";
    disabled.PLC_Address = " 300.1.1.1 ";
    disabled.Slot = "x";
    disabled.Mnemonic = "Pump <1> & \"valve\" Grüße ";
    lists.read.push_back(disabled);
    // An address of only spaces counts as no address, so this row and every row after it in the
    // Read list are not written.
    TS7_Rule end_marker = Valid_Rule("   ");
    lists.read.push_back(end_marker);            // ends the Read list
    lists.read.push_back(Valid_Rule("1.1.1.1")); // never written
    TS7_Rule write = Valid_Rule("10.0.0.7");
    write.PLC_Type = "S7300";
    write.Slot = "2";
    write.Data_Type = "Bit";
    write.DB_Number = "12";
    write.PLC_Area = "Output (Q)";
    write.PLC_Add = "4";
    write.PLC_Bit = "3";
    write.PollTime = "0";
    write.OnChange = "Y";
    write.OnCMD = "N";
    write.Position = "1499";
    write.Bit = "7";
    write.SwapWord = "Y";
    write.Mnemonic = "";
    lists.write.push_back(write);

    ASSERT_TRUE(Save_S7_Protocol(file, lists));
    // The whole file, root and version comment included, must match the golden copy byte for byte.
    EXPECT_EQ(Read_File(file), Read_Golden("S7_Protocol.xml"));

    // Only the two rows before the end marker come back, and they compare equal to what was saved,
    // so blanks, markup characters and non-ASCII text survive the round trip.
    const S7_Protocol_Load back = Load_S7_Protocol(file);
    ASSERT_TRUE(back.status) << back.status.message();
    ASSERT_EQ(back.lists.read.size(), 2u);
    EXPECT_EQ(back.lists.read[0], lists.read[0]);
    EXPECT_EQ(back.lists.read[1], lists.read[1]);
    ASSERT_EQ(back.lists.write.size(), 1u);
    EXPECT_EQ(back.lists.write[0], write);
}

// With no rules at all, the root still holds both list elements, followed by the version comment.
TEST_F(S7_File, Empty_Lists_Still_Write_Both_List_Elements) {
    ASSERT_TRUE(Save_S7_Protocol(file, {}));
    EXPECT_EQ(Read_File(file),
              "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol><!--SW_VERSION = 1.003-->");
    // A first row without an address ends the list at once, whatever follows.
    S7_Protocol_Lists lists;
    // The first Write row has an empty address, so the valid row after it is dropped as well and
    // the text matches the empty save.
    lists.write = {Valid_Rule(""), Valid_Rule()};
    EXPECT_EQ(S7_Protocol_Text(lists),
              "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol><!--SW_VERSION = 1.003-->");
}

// The target path is an existing folder with content, so the save cannot replace it; the failure
// carries a message and leaves the folder as it was.
TEST_F(S7_File, Save_Failure_Is_Reported) {
    fs::create_directories(file / "in_the_way"); // a folder where the file belongs cannot be replaced
    const Status status = Save_S7_Protocol(file, {});
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message().empty());
    EXPECT_TRUE(fs::is_directory(file / "in_the_way"));
    // A missing parent folder is not created, and the save reports failure.
    EXPECT_FALSE(Save_S7_Protocol(dir / "no_such_folder" / S7_File_Name, {}));
}

// ---- reading (the editor's way) ------------------------------------------------------------------

TEST_F(S7_File, Loader_Variations) {
    // One row's attributes, every field with a value that differs from the loader's defaults,
    // including the Write-only OnChange and a Mnemonic padded with spaces.
    const std::string all_read =
        R"x(Enable="N" PLC_Address="1.2.3.4" PLC_Port="102" PLC_Type="S7300" Rack="2" Slot="3" )x"
        R"x(Data_Type="Int" Data_Identifier="DB" DB_Number="1" PLC_Area="Inputs (I)" PLC_Add="2" )x"
        R"x(PLC_Bit="1" PollTime="50" Position="7" Bit="2" Swap="Y" SwapWord="N" Mnemonic=" m " OnChange="Y")x";
    // One loader input with the row counts it should give for each list and six expected texts of
    // the first Read row.
    struct Case {
        const char* name;
        std::string xml;
        std::size_t read_rows;
        std::size_t write_rows;
        // Expected texts of read row 1 (when read_rows > 0): Enable, PLC_Address, Rack, Slot, PLC_Port,
        // Mnemonic.
        std::array<const char*, 6> first;
    };
    // The cases show that the root and row element names are ignored, list element names are
    // matched case-sensitively, list order in the file does not matter, text and CDATA nodes count
    // as rows while comments and nested elements do not, and only Enable, Rack and Slot get a
    // default when missing.
    const Case cases[] = {
        {"every attribute as it stands",
         "<S7_Protocol><S7_Protocol_Read><row " + all_read +
             "/></S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>",
         1,
         0,
         {"N", "1.2.3.4", "2", "3", "102", " m "}},
        {"missing Enable, Rack, Slot take Y, 0, 0; any other missing attribute is empty",
         R"(<S7_Protocol><S7_Protocol_Read><row PLC_Address="1.2.3.4"/></S7_Protocol_Read></S7_Protocol>)",
         1,
         0,
         {"Y", "1.2.3.4", "0", "0", "", ""}},
        {"present but empty values stay empty",
         R"(<S7_Protocol><S7_Protocol_Read><row Enable="" Rack="" Slot=""/></S7_Protocol_Read></S7_Protocol>)",
         1,
         0,
         {"", "", "", "", "", ""}},
        {"root of another name, declaration and comment before it",
         "<?xml version=\"1.0\"?><!-- hand made --><Other><S7_Protocol_Write><row/><row/></S7_Protocol_Write>"
         "<S7_Protocol_Read><x " +
             all_read + "/></S7_Protocol_Read></Other>",
         1,
         2,
         {"N", "1.2.3.4", "2", "3", "102", " m "}},
        {"missing list elements",
         "<S7_Protocol><s7_protocol_read><row/></s7_protocol_read></S7_Protocol>",
         0,
         0,
         {}},
        {"text and CDATA children count as rows without attributes; comments do not",
         "<S7_Protocol><S7_Protocol_Read>text<!-- c --><row " + all_read +
             "/><![CDATA[x]]></S7_Protocol_Read></S7_Protocol>",
         3,
         0,
         {"Y", "", "0", "0", "", ""}},
        {"a row's own children are not rows",
         "<S7_Protocol><S7_Protocol_Read><row><row " + all_read + "/></row></S7_Protocol_Read></S7_Protocol>",
         1,
         0,
         {"Y", "", "0", "0", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.xml);
        const S7_Protocol_Load load = Load_S7_Protocol(file);
        EXPECT_TRUE(load.status) << load.status.message();
        // No case comes near the 512-row cap, so nothing may be counted as dropped.
        EXPECT_EQ(load.read_dropped + load.write_dropped, 0u);
        ASSERT_EQ(load.lists.read.size(), c.read_rows);
        EXPECT_EQ(load.lists.write.size(), c.write_rows);
        if (c.read_rows == 0)
            continue;
        // Read row 1 is either the full row or, where text comes first, a row built only from
        // defaults.
        const TS7_Rule& r = load.lists.read[0];
        EXPECT_EQ(r.Enable, c.first[0]);
        EXPECT_EQ(r.PLC_Address, c.first[1]);
        EXPECT_EQ(r.Rack, c.first[2]);
        EXPECT_EQ(r.Slot, c.first[3]);
        EXPECT_EQ(r.PLC_Port, c.first[4]);
        EXPECT_EQ(r.Mnemonic, c.first[5]);
        EXPECT_EQ(r.OnChange, ""); // a Read row takes no Write-only field, even when the file has one
    }
}

// 513 Read rows and 515 Write rows: the first 512 of each list are kept in file order, and the
// rest are only counted.
TEST_F(S7_File, Rows_Beyond_512_Are_Counted_Not_Loaded) {
    std::string xml = "<S7_Protocol><S7_Protocol_Read>";
    // i % 250 keeps the last address part in range; Mnemonic "r<i>" marks each row's position in
    // the file.
    for (int i = 1; i <= 513; ++i)
        xml += "<row PLC_Address=\"10.0.0." + std::to_string(i % 250) + "\" Mnemonic=\"r" +
               std::to_string(i) + "\"/>";
    xml += "</S7_Protocol_Read><S7_Protocol_Write>";
    for (int i = 1; i <= 515; ++i)
        xml += "<row/>";
    xml += "</S7_Protocol_Write></S7_Protocol>";
    Put(xml);
    const S7_Protocol_Load load = Load_S7_Protocol(file);
    ASSERT_TRUE(load.status);
    ASSERT_EQ(load.lists.read.size(), 512u);
    EXPECT_EQ(load.lists.read.back().Mnemonic, "r512");
    EXPECT_EQ(load.read_dropped, 1u);
    // Dropped(S7_List::Write) reports the same count as write_dropped: 515 - 512 = 3.
    EXPECT_EQ(load.Dropped(S7_List::Write), 3u);
    EXPECT_EQ(load.lists.write.size(), 512u);
    const std::string warning = S7_Dropped_Rows_Message(load).English();
    // The warning names both counts and both list elements in a single phrase.
    EXPECT_NE(warning.find("1 in S7_Protocol_Read, 3 in S7_Protocol_Write"), std::string::npos) << warning;

    // Exactly 512 rows lose nothing and need no warning.
    std::string full = "<S7_Protocol><S7_Protocol_Read>";
    // 512 rows fill the grid exactly, so none is dropped and the warning text is empty.
    for (int i = 0; i < 512; ++i)
        full += "<row/>";
    Put(full + "</S7_Protocol_Read></S7_Protocol>");
    const S7_Protocol_Load exact = Load_S7_Protocol(file);
    EXPECT_EQ(exact.lists.read.size(), 512u);
    EXPECT_EQ(exact.read_dropped, 0u);
    EXPECT_EQ(S7_Dropped_Rows_Message(exact).English(), "");
}

// A missing file loads as two empty lists with success, while a file that cannot be parsed fails
// with no rows loaded.
TEST_F(S7_File, Missing_File_Is_Empty_Malformed_File_Is_Reported) {
    const S7_Protocol_Load missing = Load_S7_Protocol(file);
    EXPECT_TRUE(missing.status);
    EXPECT_TRUE(missing.lists.read.empty());
    EXPECT_TRUE(missing.lists.write.empty());

    // An unclosed root, text that is not XML, and a mismatched closing tag each fail to parse.
    for (const char* xml :
         {"<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\"/></S7_Protocol_Read>", "plain text",
          "<S7_Protocol><S7_Protocol_Read></S7_Protocol_Write></S7_Protocol>"}) {
        SCOPED_TRACE(xml);
        Put(xml);
        const S7_Protocol_Load load = Load_S7_Protocol(file);
        ASSERT_FALSE(load.status);
        // The error message names the S7 file, so the user can see which file is broken.
        EXPECT_NE(load.status.message().find(S7_File_Name), std::string::npos) << load.status.message();
        EXPECT_TRUE(load.lists.read.empty());
        EXPECT_TRUE(load.lists.write.empty());
    }
}

// ---- grids ---------------------------------------------------------------------------------------

TEST(S7_Grid, Load_And_Read_Back_Place_Every_Field_In_Its_Column) {
    // Each field holds "v_" plus its attribute name, so a value in the wrong column shows which
    // field it belongs to.
    TS7_Rule rule;
    for (S7_Field field : S7_List_Fields(S7_List::Write))
        rule.Field(field) = std::string("v_") + S7_Field_Attribute(field);
    Grid write = Make_S7_Grid(S7_List::Write);
    // A stale cell below the rules that will be loaded shows that loading resets the rows it does
    // not fill.
    write.Set_Cell(S7_Column(S7_List::Write, S7_Field::Mnemonic), 3, "left over from an earlier showing");
    Load_S7_Grid(write, S7_List::Write, {rule, rule});
    EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::OnCMD), 2), "v_OnCMD");
    EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::Position), 1), "v_Position");
    EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::Mnemonic), 2), "v_Mnemonic");
    // Row 3 returns to the fresh state: Enable "Y" and the other cells empty.
    EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::Enable), 3),
              "Y"); // rows below the rules are reset
    EXPECT_EQ(write.Cell(S7_Column(S7_List::Write, S7_Field::Mnemonic), 3), "");
    const std::vector<TS7_Rule> rules = S7_Grid_Rules(write, S7_List::Write); // the reset rows are blank
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0], rule);
    EXPECT_EQ(rules[1], rule);

    Grid read = Make_S7_Grid(S7_List::Read);
    Load_S7_Grid(read, S7_List::Read, {rule});
    EXPECT_EQ(read.Cell(S7_Column(S7_List::Read, S7_Field::PollTime), 1), "v_PollTime");
    EXPECT_EQ(read.Cell(S7_Column(S7_List::Read, S7_Field::Position), 1),
              "v_Position"); // OnChange / OnCMD have no column
    // The Read grid has no OnChange or OnCMD column, so reading it back leaves those two fields
    // empty.
    TS7_Rule expected = rule;
    expected.OnChange.clear();
    expected.OnCMD.clear();
    EXPECT_EQ(S7_Grid_Rules(read, S7_List::Read)[0], expected);
}

// ---- the check -----------------------------------------------------------------------------------

namespace {

// Holds one grid per list; Put_Rule writes only the fields the given list has a column for, so
// Write-only fields of a rule are never put into the Read grid.
class S7_Check : public ::testing::Test {
protected:
    Grid& Of(S7_List list) { return list == S7_List::Read ? read : write; }
    void Put_Rule(S7_List list, int row, const TS7_Rule& rule) {
        for (S7_Field field : S7_List_Fields(list))
            Of(list).Set_Cell(S7_Column(list, field), row, rule.Field(field));
    }
    void Set(S7_List list, int row, S7_Field field, const std::string& text) {
        Of(list).Set_Cell(S7_Column(list, field), row, text);
    }
    // Passes the default area sizes; with them Position 1499 passes and 1500 fails with suffix
    // "1499" in both lists.
    std::optional<S7_Check_Error> Check() { return Controllo_dati(read, write, NByte_IN, NByte_OUT); }
    Grid read = Make_S7_Grid(S7_List::Read);
    Grid write = Make_S7_Grid(S7_List::Write);
};

// Turns a check result into text, so a failed comparison prints the text id, row and suffix.
std::string Describe(const std::optional<S7_Check_Error>& e) {
    if (!e)
        return "pass";
    return "text " + std::to_string(e->text_id) + " row " + std::to_string(e->row) + " suffix '" + e->suffix +
           "'";
}

} // namespace

// Each case sets one field of row 2, below a valid row 1, so a failure must name row 2; an id of 0
// means the rule must pass.
TEST_F(S7_Check, Every_Message_At_The_Boundaries_Of_Its_Range) {
    struct Case {
        S7_Field field;
        const char* text;
        int read_id; // 0: passes
        int write_id;
        const char* suffix = "";
    };
    // Numbers are not trimmed ("102 " fails), PollTime 0 passes only in the Write list, and an
    // empty Position fails with the last allowed value as suffix.
    const Case cases[] = {
        {S7_Field::PLC_Address, "0.0.0.0", 0, 0},
        {S7_Field::PLC_Address, "255.255.255.255", 0, 0},
        {S7_Field::PLC_Address, "192.168.0.256", 1271, 1279},
        {S7_Field::PLC_Address, "192.168.0", 1271, 1279},
        {S7_Field::PLC_Address, " 192.168.0.20", 1271, 1279}, // parts are read as they stand
        {S7_Field::PLC_Port, "0", 0, 0},
        {S7_Field::PLC_Port, "65535", 0, 0},
        {S7_Field::PLC_Port, "65536", 1272, 1280},
        {S7_Field::PLC_Port, "-1", 1272, 1280},
        {S7_Field::PLC_Port, "", 1272, 1280},
        {S7_Field::PLC_Port, "102 ", 1272, 1280},
        {S7_Field::PLC_Type, " ", 1273, 1281},
        {S7_Field::Rack, "0", 0, 0},
        {S7_Field::Rack, "3", 0, 0},
        {S7_Field::Rack, "4", 1321, 1323},
        {S7_Field::Rack, "-1", 1321, 1323},
        {S7_Field::Rack, "x", 1321, 1323},
        {S7_Field::Slot, "0", 0, 0},
        {S7_Field::Slot, "31", 0, 0},
        {S7_Field::Slot, "32", 1322, 1324},
        {S7_Field::Slot, "", 1322, 1324},
        {S7_Field::Data_Type, "", 1274, 1282},
        {S7_Field::Data_Identifier, "\t", 1275, 1283},
        {S7_Field::DB_Number, "0", 0, 0},
        {S7_Field::DB_Number, "65535", 0, 0},
        {S7_Field::DB_Number, "65536", 1305, 1309},
        {S7_Field::DB_Number, "-1", 1305, 1309},
        {S7_Field::PLC_Area, "", 1306, 1310},
        {S7_Field::PLC_Add, "0", 0, 0},
        {S7_Field::PLC_Add, "65535", 0, 0},
        {S7_Field::PLC_Add, "65536", 1307, 1311},
        {S7_Field::PLC_Add, "-1", 1307, 1311},
        {S7_Field::PLC_Bit, "", 1308, 1312},
        {S7_Field::PollTime, "-1", 1276, 1284},
        {S7_Field::PollTime, "0", 1276, 0},
        {S7_Field::PollTime, "1", 0, 0},
        {S7_Field::PollTime, "100000000", 0, 0},
        {S7_Field::PollTime, "100000001", 1276, 1284},
        {S7_Field::PollTime, "99999999999", 1276, 1284}, // beyond 32 bits: not a number
        {S7_Field::Position, "0", 0, 0},
        {S7_Field::Position, "1499", 0, 0},
        {S7_Field::Position, "1500", 1277, 1285, "1499"},
        {S7_Field::Position, "-1", 1277, 1285, "1499"},
        {S7_Field::Position, "", 1277, 1285, "1499"},
        {S7_Field::Bit, " ", 1278, 1286},
        // Fields the check does not look at.
        {S7_Field::Swap, "", 0, 0},
        {S7_Field::Mnemonic, "", 0, 0},
        {S7_Field::OnChange, "x", 0, 0},
    };
    for (S7_List list : {S7_List::Read, S7_List::Write}) {
        for (const Case& c : cases) {
            // Fields with no column in this list, such as OnChange in Read, are skipped.
            if (S7_Column(list, c.field) < 0)
                continue;
            SCOPED_TRACE(std::string(list == S7_List::Read ? "Read " : "Write ") +
                         S7_Field_Attribute(c.field) + " = '" + c.text + "'");
            // Fresh grids for each case, so one case's edit never leaks into the next.
            read = Make_S7_Grid(S7_List::Read);
            write = Make_S7_Grid(S7_List::Write);
            Put_Rule(list, 1, Valid_Rule());
            Put_Rule(list, 2, Valid_Rule());
            Set(list, 2, c.field, c.text);
            // The same fault has a different text id in each list.
            const int id = list == S7_List::Read ? c.read_id : c.write_id;
            const auto expected =
                id == 0 ? std::nullopt : std::optional<S7_Check_Error>(S7_Check_Error{id, 2, c.suffix});
            EXPECT_EQ(Describe(Check()), Describe(expected));
        }
    }
}

// Faults are reported one at a time in a fixed field order, and the Read list is checked before
// the Write list.
TEST_F(S7_Check, Steps_Run_In_Their_Order) {
    // A rule wrong in every field reports its first fault; mending that fault shows the next one.
    TS7_Rule bad;
    bad.Enable = "Y";
    bad.PLC_Address = "a.b.c.d";
    bad.PLC_Port = "x";
    bad.Rack = "x";
    bad.Slot = "x";
    bad.DB_Number = "x";
    bad.PLC_Add = "x";
    bad.PollTime = "x";
    bad.Position = "x";
    // The Write list keeps the fully bad rule, so its faults stay hidden until the Read rule
    // passes.
    const TS7_Rule first_bad = bad;
    const TS7_Rule good = Valid_Rule();
    const std::pair<S7_Field, int> order[] = {
        {S7_Field::PLC_Address, 1271},
        {S7_Field::PLC_Port, 1272},
        {S7_Field::PLC_Type, 1273},
        {S7_Field::Rack, 1321},
        {S7_Field::Slot, 1322},
        {S7_Field::Data_Type, 1274},
        {S7_Field::Data_Identifier, 1275},
        {S7_Field::DB_Number, 1305},
        {S7_Field::PLC_Area, 1306},
        {S7_Field::PLC_Add, 1307},
        {S7_Field::PLC_Bit, 1308},
        {S7_Field::PollTime, 1276},
        {S7_Field::Position, 1277},
        {S7_Field::Bit, 1278},
    };
    for (const auto& [field, id] : order) {
        Put_Rule(S7_List::Read, 1, bad);
        Put_Rule(S7_List::Write, 1, first_bad); // the Read list is checked first
        const auto error = Check();
        ASSERT_TRUE(error) << S7_Field_Attribute(field);
        EXPECT_EQ(error->text_id, id) << S7_Field_Attribute(field);
        // Mending the field just reported lets the next field in the order surface on the next
        // pass.
        bad.Field(field) = good.Field(field);
    }
    Put_Rule(S7_List::Read, 1, bad);
    // With every Read field mended, the Write rule's first fault, its address, is reported with
    // the Write text.
    EXPECT_EQ(Describe(Check()), "text 1279 row 1 suffix ''"); // now the Write rule's turn
}

// Address and port pairs of enabled rules from both lists share a limit of ten; repeats take no
// new place.
TEST_F(S7_Check, Ten_Connections_Shared_By_Both_Lists) {
    // Ten different addresses on port 102 in the Read list, and a repeat of one of them.
    for (int i = 1; i <= 10; ++i)
        Put_Rule(S7_List::Read, i, Valid_Rule("10.0.0." + std::to_string(i)));
    Put_Rule(S7_List::Read, 11, Valid_Rule("10.0.0.3"));
    Put_Rule(S7_List::Write, 1, Valid_Rule("10.0.0.7"));
    EXPECT_EQ(Describe(Check()), "pass");

    // A disabled rule takes no connection.
    Put_Rule(S7_List::Write, 2, Valid_Rule("10.0.0.11"));
    Set(S7_List::Write, 2, S7_Field::Enable, "N");
    EXPECT_EQ(Describe(Check()), "pass");

    // An eleventh in the Write list is refused with the Write text.
    Set(S7_List::Write, 2, S7_Field::Enable, " Y ");
    EXPECT_EQ(Describe(Check()), "text 1288 row 2 suffix ''");

    // The same address on another port is another connection; in the Read list the Read text.
    Put_Rule(S7_List::Read, 12, Valid_Rule("10.0.0.1", "103"));
    EXPECT_EQ(Describe(Check()), "text 1287 row 12 suffix ''");
    // Enable is case-sensitive: "y" disables row 10, the Read list is back to ten pairs, and the
    // Write row 2 is refused again.
    Set(S7_List::Read, 10, S7_Field::Enable, "y"); // only "Y" enables: row 10's connection is gone
    EXPECT_EQ(Describe(Check()), "text 1288 row 2 suffix ''");
}

// Blank rows are skipped and disabled rows are not checked, while a row that has data but no
// address is refused whether enabled or not.
TEST_F(S7_Check, Blank_Rows_Are_Left_Out_Rows_With_Data_Need_An_Address_Disabled_Rows_Are_Not_Checked) {
    Put_Rule(S7_List::Read, 1, Valid_Rule());
    // Only the address is set, to whitespace; with Enable "Y" from the fresh grid the row still
    // counts as blank.
    Set(S7_List::Read, 2, S7_Field::PLC_Address, " \t"); // blank but for Enable: left out
    Put_Rule(S7_List::Read, 3, Valid_Rule());
    TS7_Rule disabled; // an invalid address and no PLC Type
    disabled.Enable = "N";
    disabled.PLC_Address = "300.1.1.1";
    Put_Rule(S7_List::Write, 1, disabled);
    Put_Rule(S7_List::Write, 3, disabled);
    EXPECT_EQ(Describe(Check()), "pass");

    // Rows below a blank row are checked, and one with data but no address is refused, enabled or
    // not (the file's list would end there and lose the rows below it).
    Set(S7_List::Read, 3, S7_Field::PLC_Port, "70000");
    EXPECT_EQ(Describe(Check()), "text 1272 row 3 suffix ''");
    Set(S7_List::Read, 3, S7_Field::PLC_Port, "102");
    // Disabled, with no address and a bad port: the missing address is reported, not the port.
    Put_Rule(S7_List::Write, 2, Valid_Rule("", "x"));
    Set(S7_List::Write, 2, S7_Field::Enable, "N");
    EXPECT_EQ(Describe(Check()), "text 1279 row 2 suffix ''");
    // With an address, the disabled row's bad port "x" is no longer checked.
    Set(S7_List::Write, 2, S7_Field::PLC_Address, "10.0.0.9");

    // Saving writes every row that is not blank, disabled ones as they stand, without the gaps.
    EXPECT_EQ(Describe(Check()), "pass");
    EXPECT_TRUE(S7_Row_Is_Empty(read, S7_List::Read, 2));
    EXPECT_FALSE(S7_Row_Is_Empty(write, S7_List::Write, 1));
    // S7_Grid_Rules skips blank rows, so Read yields rows 1 and 3, and Write yields rows 1 to 3 in
    // grid order.
    S7_Protocol_Lists lists{S7_Grid_Rules(read, S7_List::Read), S7_Grid_Rules(write, S7_List::Write)};
    pugi::xml_document doc;
    ASSERT_EQ(Parse_Xml_Text(S7_Protocol_Text(lists), doc, "saved").state, Xml_Load_State::Loaded);
    const pugi::xml_node root = Xml_Root(doc);
    // Two Read rows are written, with no gap left for the blank grid row.
    EXPECT_EQ(std::distance(root.child(S7_Read_List_Name).begin(), root.child(S7_Read_List_Name).end()), 2);
    std::vector<std::string> written;
    for (const pugi::xml_node row : root.child(S7_Write_List_Name).children())
        written.push_back(std::string(row.attribute("Enable").value()) + " " +
                          row.attribute("PLC_Address").value());
    EXPECT_EQ(written, (std::vector<std::string>{"N 300.1.1.1", "N 10.0.0.9", "N 300.1.1.1"}));
}

// The third and fourth arguments are the area sizes; the last allowed Position is size - 1, so 99
// passes with size 100 and fails with size 99, suffix "98".
TEST_F(S7_Check, Area_Sizes_Come_From_The_Caller) {
    for (int row = 1; row <= 4; ++row)
        Put_Rule(S7_List::Write, row, Valid_Rule());
    Set(S7_List::Write, 4, S7_Field::Position, "99");
    EXPECT_EQ(Describe(Controllo_dati(read, write, 1500, 100)), "pass");
    EXPECT_EQ(Describe(Controllo_dati(read, write, 1500, 99)), "text 1285 row 4 suffix '98'");
}

// Entries start free with IP1 = -1; each new pair takes the first free entry, and the list holds
// ten pairs.
TEST(S7_Check_Ip_Port, Finds_Or_Takes_The_First_Free_Entry) {
    TIPPort_Array connections;
    Clear_IP_Port(connections);
    EXPECT_TRUE(Check_IP_Port(connections, {192, 168, 0, 1}, 102));
    EXPECT_TRUE(Check_IP_Port(connections, {192, 168, 0, 1}, 102));
    // The repeated pair matches entry 0, so entry 1 stays free.
    EXPECT_EQ(connections[1].IP1, -1); // a repeat takes no entry
    EXPECT_TRUE(Check_IP_Port(connections, {192, 168, 0, 1}, 103));
    EXPECT_EQ(connections[1].Port, 103);
    // Entries 2 to 9 fill the list up to ten pairs.
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(Check_IP_Port(connections, {10, 0, 0, static_cast<std::uint8_t>(i)}, 102));
    // An eleventh new pair is refused once all ten entries are taken.
    EXPECT_FALSE(Check_IP_Port(connections, {10, 0, 0, 200}, 102));
    EXPECT_TRUE(Check_IP_Port(connections, {10, 0, 0, 9}, 102)); // a full list still knows its own
    Clear_IP_Port(connections);
    EXPECT_TRUE(Check_IP_Port(connections, {10, 0, 0, 200}, 102));
}

// The message is the row text, the row number, the error text and the suffix, joined with no added
// spaces.
TEST(S7_Check_Message, Joins_Prefix_Row_Text_And_Suffix_Without_Separators) {
    Text_Table texts;
    texts.Load_Default_Texts();
    texts.Put_Text(Txt_S7_Error_Row, "Error row ");
    texts.Put_Text(1276, "!! [S7comm Read] Poll Time must be between 1 and 100000000");
    texts.Put_Text(1285, "!! [S7comm Write] Position must be between 0 and ");
    EXPECT_EQ(S7_Check_Message({1276, 5, ""}, texts),
              "Error row 5!! [S7comm Read] Poll Time must be between 1 and 100000000");
    EXPECT_EQ(S7_Check_Message({1285, 512, "1499"}, texts),
              "Error row 512!! [S7comm Write] Position must be between 0 and 1499");
}

// ---- the save check on the saved file -------------------------------------------------------------

TEST_F(S7_File, Saved_File_Check_Loads_Like_The_Editor) {
    Text_Table texts;
    texts.Load_Default_Texts();
    // With no S7 file present, both lists load empty and the check passes.
    EXPECT_TRUE(Check_Saved_S7_Protocol(dir, texts).ok()); // no file: empty lists

    S7_Protocol_Lists lists;
    lists.read = {Valid_Rule(), Valid_Rule()};
    lists.read[1].PollTime = "0";
    ASSERT_TRUE(Save_S7_Protocol(file, lists));
    // The saved file is loaded the way the editor loads it and checked; Read row 2 has PollTime 0,
    // which Read refuses.
    EXPECT_EQ(Check_Saved_S7_Protocol(dir, texts).message(),
              "Error row 2!! [S7comm Read] Poll Time must be between 1 and 100000000");

    // A row without Enable loads as enabled in the editor, so its bad port is refused; the Position
    // message carries the last byte of the area.
    Put("<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write>"
        "<row PLC_Address=\"10.0.0.1\" PLC_Port=\"70000\"/></S7_Protocol_Write></S7_Protocol>");
    // The row has no Enable attribute, so it loads enabled and its port 70000 is checked and
    // refused.
    EXPECT_EQ(Check_Saved_S7_Protocol(dir, texts).message(),
              "Error row 1!! [S7comm Write] PLC Port must be between 0 and 65535");
    lists.read.clear();
    lists.write = {Valid_Rule()};
    lists.write[0].Position = "1500";
    ASSERT_TRUE(Save_S7_Protocol(file, lists));
    // With the default Write area, Position 1500 fails and the message ends with 1499.
    EXPECT_EQ(Check_Saved_S7_Protocol(dir, texts).message(),
              "Error row 1!! [S7comm Write] Position must be between 0 and 1499");

    // Rows the editor cannot hold: its warning, since a save from the editor would lose them.
    lists.write.assign(513, Valid_Rule());
    ASSERT_TRUE(Save_S7_Protocol(file, lists));
    EXPECT_EQ(Check_Saved_S7_Protocol(dir, texts).message(),
              S7_Dropped_Rows_Message(Load_S7_Protocol(file)).English());

    // An unclosed document yields the parse error message instead of a check result.
    Put("<S7_Protocol><S7_Protocol_Read>");
    EXPECT_NE(Check_Saved_S7_Protocol(dir, texts).message().find("is not a valid XML file"),
              std::string::npos);
}
