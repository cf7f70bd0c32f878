// The editors' tables as point lists: export, import with the editor's check, and the whole
// operations on a configuration folder.
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <unzip.h>

#include <string>
#include <vector>

#include "points/Point_List.h"
#include "points/Sheet.h"
#include "s7/S7_Protocol.h"
#include "shell/Settings.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// Fixture tables and golden exports are read from the points subfolder of the TESSARO_TEST_DATA
// folder. They are never written to: each test copies the tables it edits into its own folder.
const fs::path Data = fs::path(TESSARO_TEST_DATA) / "points";

// A text table with only the default texts loaded. Import messages and column headers are resolved
// through it, so the English lines expected below depend on these defaults.
Text_Table English() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

// Maps a table to its file name inside a configuration folder. Any table other than S7 falls
// through to the BACnet file.
const char* Table_File(Point_Table table) {
    return table == Point_Table::S7 ? "S7_Protocol.xml" : "BACnet_Slave.xml";
}

// A configuration folder holding the fixture tables.
class Point_Lists : public test::Test_Folder {
protected:
    // The base SetUp runs first because it provides dir. Both fixture tables are then copied into
    // dir/Plant, so every test starts from the same two files and can change them freely.
    void SetUp() override {
        Test_Folder::SetUp();
        project = dir / "Plant";
        fs::create_directory(project);
        for (const char* name : {"S7_Protocol.xml", "BACnet_Slave.xml"})
            fs::copy_file(Data / name, project / name);
    }
    // Raw bytes of the table's file, or an empty string when it cannot be read. A removed or
    // unreadable table therefore compares as "".
    std::string Table_Bytes(Point_Table table) const {
        return Read_File(project / Table_File(table)).value_or("");
    }

    // Imports CSV text into the table; the problems and notes as lines.
    std::vector<std::string> Import_Lines(Point_Table table, const std::string& csv, bool append = false,
                                          bool* saved = nullptr) {
        // The CSV always goes to dir/list.csv, which is why every expected line below starts with
        // "list.csv". A refused import is still expected to return an OK status: the status fails
        // only when a file cannot be read or loaded, and refusals show up as problems with saved
        // left false. The returned lines list all problems first and then all notes, each note
        // prefixed with "note ".
        Put("list.csv", csv);
        const Point_List_File_Import result =
            Import_Point_List(project, table, dir / "list.csv", append, texts);
        EXPECT_TRUE(result.status) << result.status.message();
        if (saved != nullptr)
            *saved = result.saved;
        std::vector<std::string> lines;
        for (const Import_Problem& problem : result.report.problems)
            lines.push_back(Import_Problem_Line("list.csv", table, problem));
        for (const Import_Problem& note : result.report.notes)
            lines.push_back("note " + Import_Problem_Line("list.csv", table, note));
        return lines;
    }

    // The configuration folder the tests import into and export from. SetUp fills it with copies
    // of the fixture tables.
    fs::path project;
    // Each fixture gets its own text table, so a Put_Text in one test cannot change the headers or
    // messages seen by another.
    Text_Table texts = English();
};

// One part of a workbook, unpacked.
std::string Workbook_Part(const fs::path& file, const char* part) {
    // An xlsx workbook is a zip archive, so minizip opens it and one named entry is read out
    // whole. Passing 1 to unzLocateFile makes the entry name match case-sensitively. A missing
    // archive fails the test and returns "". A missing entry returns "" without failing here.
    unzFile zip = unzOpen64(file.c_str());
    EXPECT_NE(zip, nullptr) << file;
    std::string bytes;
    if (zip == nullptr)
        return bytes;
    if (unzLocateFile(zip, part, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int count = 0;
        // Reads in 4096-byte chunks until unzReadCurrentFile returns 0 at the end of the entry or
        // a negative value on error. Only the positive counts are appended.
        while ((count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(count));
        // The current entry is closed only inside this branch, where it was actually opened; the
        // archive itself is closed on every path that opened it.
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return bytes;
}

// Each fixture table holds three rows in all; for S7 that is two Read rules and one Write rule.
// The output file's extension selects CSV or xlsx, and rows receives the number of exported rows.
TEST_F(Point_Lists, Export_Matches_The_Golden_Files) {
    for (const Point_Table table : {Point_Table::S7, Point_Table::BACnet}) {
        const std::string base = table == Point_Table::S7 ? "s7_points" : "bacnet_points";
        SCOPED_TRACE(base);
        std::size_t rows = 0;
        ASSERT_TRUE(Export_Point_List(project, table, dir / (base + ".csv"), rows));
        EXPECT_EQ(rows, 3u);
        EXPECT_EQ(Read_File(dir / (base + ".csv")), Read_File(Data / (base + ".csv")));
        // A workbook's zip entries carry times; its sheet and strings are compared.
        ASSERT_TRUE(Export_Point_List(project, table, dir / (base + ".xlsx"), rows));
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
            const std::string golden = Workbook_Part(Data / (base + ".xlsx"), part);
            // A non-empty golden part guards against a misspelled entry name, which would make
            // both sides empty and the comparison pass trivially.
            EXPECT_FALSE(golden.empty()) << part;
            EXPECT_EQ(Workbook_Part(dir / (base + ".xlsx"), part), golden) << part;
        }
    }
}

// A round trip in both formats and for both tables. Exporting and then replacing the table from
// the export must reproduce the project file byte for byte, with no problems reported.
TEST_F(Point_Lists, Export_Then_Import_Gives_The_Same_Project_File) {
    for (const Point_Table table : {Point_Table::S7, Point_Table::BACnet}) {
        for (const char* name : {"points.csv", "points.xlsx"}) {
            SCOPED_TRACE(std::string(Table_File(table)) + " " + name);
            const std::string before = Table_Bytes(table);
            std::size_t rows = 0;
            ASSERT_TRUE(Export_Point_List(project, table, dir / name, rows));
            // Removed first, so that the import must write every byte again.
            fs::remove(project / Table_File(table));
            const Point_List_File_Import import = Import_Point_List(project, table, dir / name, false, texts);
            ASSERT_TRUE(import.status) << import.status.message();
            EXPECT_TRUE(import.report.problems.empty());
            EXPECT_TRUE(import.saved);
            EXPECT_EQ(Table_Bytes(table), before);
        }
    }
}

// The CSV leaves out Enable, OnChange, OnCMD, Swap and SwapWord, and spells the choice cells "int"
// and "db" in lower case. With append set, the new rule lands after the fixture's two Read rules,
// giving three Read rules while the one Write rule is untouched.
TEST_F(Point_Lists, Append_Adds_After_The_Table_And_Replace_Drops_It) {
    const std::string csv =
        "List;PLC_Address;PLC_Port;PLC_Type;Rack;Slot;Data_Type;Data_Identifier;DB_Number;"
        "PLC_Area;PLC_Add;PLC_Bit;PollTime;Position;Bit;Mnemonic\r\n"
        "Read;10.0.0.5;102;S7300;0;2;int;db;1;Inputs (I);4;0;100;20;0;Added\r\n";
    bool saved = false;
    EXPECT_TRUE(Import_Lines(Point_Table::S7, csv, true, &saved).empty());
    EXPECT_TRUE(saved);
    S7_Protocol_Load load = Load_S7_Protocol(project / "S7_Protocol.xml");
    ASSERT_EQ(load.lists.read.size(), 3u);
    EXPECT_EQ(load.lists.write.size(), 1u);
    // The fixture's first Read rule keeps a mnemonic containing quotes and a semicolon, so
    // appending leaves the existing rows exactly as they were loaded.
    EXPECT_EQ(load.lists.read[0].Mnemonic, "Boiler \"A\"; temp");
    // Missing columns take a new row's values (enabled, the rest empty); choices take their own spelling.
    const TS7_Rule& added = load.lists.read[2];
    EXPECT_EQ(added.Enable, "Y");
    EXPECT_EQ(added.Data_Type, "Int");
    EXPECT_EQ(added.Data_Identifier, "DB");
    EXPECT_EQ(added.Swap, "");
    EXPECT_EQ(added.Mnemonic, "Added");

    // Replacing with the same CSV drops both lists, the Write list included, because the CSV holds
    // no Write rows at all.
    EXPECT_TRUE(Import_Lines(Point_Table::S7, csv, false).empty());
    load = Load_S7_Protocol(project / "S7_Protocol.xml");
    ASSERT_EQ(load.lists.read.size(), 1u);
    EXPECT_TRUE(load.lists.write.empty());
    EXPECT_EQ(load.lists.read[0].Mnemonic, "Added");
}

// Headers here are separated by commas rather than semicolons and are matched case-insensitively.
// "DATA TYPE" and "eng. unit" match the English headers, "Start Bit" matches Bit, and "nom"
// matches the text put into the loaded language. "Colour" matches nothing and becomes a note,
// which does not stop the save.
TEST_F(Point_Lists, Headers_By_Attribute_English_Header_Or_Loaded_Language_Without_Case) {
    texts.Put_Text(2523, "Nom"); // the Read table's Mnemonic header in the loaded language
    const std::string csv = "list,DATA TYPE,eng. unit,Position,Start Bit,nom,Colour\n"
                            "read,binary input,95,7,2,Pump run,red\n"
                            "Write,Analog Out,62,0,,Valve,\n";
    EXPECT_EQ(Import_Lines(Point_Table::BACnet, csv),
              std::vector<std::string>{"note list.csv:1: Colour: unknown column, ignored"});
    // The missing Length column takes a new row's default, which the written table shows as 1 for
    // the Binary Input row and 4 for the Analog Out row. The empty Start Bit of the Write row
    // stays empty, and "binary input" is stored in its choice spelling, "Binary Input".
    EXPECT_EQ(
        Table_Bytes(Point_Table::BACnet),
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"7\" "
        "Bit=\"2\" Length=\"1\" Swap=\"\" Mnemonic=\"Pump run\"/></BACnet_in_Read><BACnet_in_Write><row "
        "Data_Type=\"Analog Out\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"\" "
        "Mnemonic=\"Valve\"/></BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.003-->");
}

// Bad rows and the lines that report them; the good rows around them change nothing.
struct Bad_Case {
    // Becomes the generated test's name, so it must contain only letters, digits and underscores.
    const char* name;
    Point_Table table;
    std::string rows; // after the header of the table's own export
    // The exact lines Import_Lines is expected to return, in order.
    std::vector<std::string> lines;
};

const std::string S7_Header = "List;Enable;PLC_Address;PLC_Port;PLC_Type;Rack;Slot;Data_Type;Data_Identifier;"
                              "DB_Number;PLC_Area;PLC_Add;PLC_Bit;PollTime;OnChange;OnCMD;Position;Bit;Swap;"
                              "SwapWord;Mnemonic\r\n";
const std::string S7_Good =
    "Read;Y;192.168.0.20;102;S71200;0;1;Real;DB;5;Inputs (I);12;0;1000;;;0;0;N;N;ok\r\n";
// The eight-column header of the BACnet export. BACnet_Good is a 4-byte Analog Input at Position 0
// that every check accepts.
const std::string BACnet_Header = "List;Data_Type;Eng_Unit;Position;Bit;Length;Swap;Mnemonic\r\n";
const std::string BACnet_Good = "Read;Analog Input;62;0;;4;;ok\r\n";

// Lines marked "!!" come from the editor's save checks and carry the list tag. The other lines
// come from reading the cells themselves: the List value, Y or N, and the choice columns. The
// import does not stop at the first bad row or the first bad cell. s7_every_problem_of_a_row gets
// seven lines for one row, in column order, and a disabled row is still checked. In
// bacnet_type_rules, Position 1499 with Length 2 runs past the last byte. Data_Type choices depend
// on the list, so Analog Out is refused in Read.
const std::vector<Bad_Case> Bad_Cases = {
    {"s7_address_and_position_both_reported",
     Point_Table::S7,
     S7_Good + "Read;Y;300.1.1.1;102;S71200;0;1;Real;DB;5;Inputs (I);12;0;1000;;;0;0;N;N;a\r\n" + S7_Good +
         "Write;Y;192.168.0.20;102;S71200;0;1;Int;DB;5;Output (Q);20;0;0;Y;N;1500;0;N;N;b\r\n",
     {"list.csv:3: PLC_Address: !! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. "
      "192.168.1.125)",
      "list.csv:5: Position: !! [S7comm Write] Position must be between 0 and 1499"}},
    {"s7_rack_and_poll_time",
     Point_Table::S7,
     "Read;Y;192.168.0.20;102;S71200;4;1;Real;DB;5;Inputs (I);12;0;1000;;;0;0;N;N;a\r\n"
     "Read;Y;192.168.0.20;102;S71200;0;1;Real;DB;5;Inputs (I);12;0;0;;;0;0;N;N;b\r\n",
     {"list.csv:2: Rack: !! [S7comm Read] Rack must be between 0 and 3",
      "list.csv:3: PollTime: !! [S7comm Read] Poll Time must be between 1 and 100000000"}},
    {"s7_every_problem_of_a_row",
     Point_Table::S7,
     "Read;Y;192.168.0.20;102;;9;1;Real;;5;Inputs (I);70000;0;0;;;1500;;N;N;a\r\n",
     {"list.csv:2: PLC_Type: !! [S7comm Read] PLC Type cannot be empty",
      "list.csv:2: Rack: !! [S7comm Read] Rack must be between 0 and 3",
      "list.csv:2: Data_Identifier: !! [S7comm Read] Data Identifier cannot be empty",
      "list.csv:2: PLC_Add: !! [S7comm Read] PLC Address must be between 0 and 65535",
      "list.csv:2: PollTime: !! [S7comm Read] Poll Time must be between 1 and 100000000",
      "list.csv:2: Position: !! [S7comm Read] Position must be between 0 and 1499",
      "list.csv:2: Bit: !! [S7comm Read] Start Bit cannot be empty"}},
    {"s7_disabled_row_still_needs_its_address",
     Point_Table::S7,
     "Read;N;;102;S71200;0;1;Real;DB;5;Inputs (I);12;0;1000;;;0;0;N;N;a\r\n",
     {"list.csv:2: PLC_Address: !! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. "
      "192.168.1.125)"}},
    {"s7_cells_the_editor_would_not_take",
     Point_Table::S7,
     "Both;Y;192.168.0.20;102;S71200;0;1;Real;DB;5;Inputs (I);12;0;1000;;;0;0;N;N;a\r\n"
     "Read;maybe;192.168.0.20;102;S71200;0;1;Float;DB;5;Inputs (I);12;9;1000;Y;;0;0;N;N;b\r\n",
     {"list.csv:2: List: must be Read or Write", "list.csv:3: Enable: must be Y or N",
      "list.csv:3: Data_Type: \"Float\" is not one of the choices of this column: Bit, Byte, Char, Word, "
      "Int, "
      "DWord, DInt, Real",
      "list.csv:3: PLC_Bit: \"9\" is not one of the choices of this column: 0, 1, 2, 3, 4, 5, 6, 7",
      "list.csv:3: OnChange: only rows of the Write list carry this column"}},
    {"bacnet_type_rules",
     Point_Table::BACnet,
     BACnet_Good + "Read;Analog Input;62;4;;8;;a\r\n" + "Read;Binary Input;95;12;;1;;b\r\n" +
         "Write;Analog Out;abc;0;;2;;c\r\n" + "Write;;62;2;;2;;d\r\n" + "Write;Analog Out;62;1499;;2;;e\r\n",
     {"list.csv:3: Length: !! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4",
      "list.csv:4: Bit: !! [BACnet in Read] Bit must be between 0 and 7",
      "list.csv:5: Eng_Unit: !! [BACnet in Write] Eng. Unit must be between 0 and 65535",
      "list.csv:6: Data_Type: !! [BACnet in Write] Data Type is missing: choose the object's type, or clear "
      "the row",
      "list.csv:7: Length: !! [BACnet in Write] Too many bytes to save starting from the Position indicate"}},
    {"bacnet_type_of_the_other_list",
     Point_Table::BACnet,
     "Read;Analog Out;62;0;;2;;a\r\nWrite;Binary Out;95;0;8;1;;b\r\n",
     {"list.csv:2: Data_Type: \"Analog Out\" is not one of the choices of this column: Analog Input, "
      "Analog Value, Binary Input, Binary Value, Positive Integer Value, Large Analog Value, Integer Value, "
      "Multi State Input, Multi State Value, Life Safety Point, Life Safety Zone, Access Door, Accumulator",
      "list.csv:3: Bit: \"8\" is not one of the choices of this column: 0, 1, 2, 3, 4, 5, 6, 7"}},
};

// Combines the folder fixture with a Bad_Case parameter, giving each case a fresh copy of the
// tables.
class Bad_Rows : public Point_Lists, public ::testing::WithParamInterface<Bad_Case> {};

TEST_P(Bad_Rows, Every_Problem_Reported_And_Nothing_Saved) {
    const Bad_Case& c = GetParam();
    const std::string before = Table_Bytes(c.table);
    // Starts as true so the test can see that the import actually sets saved to false.
    bool saved = true;
    EXPECT_EQ(Import_Lines(c.table, (c.table == Point_Table::S7 ? S7_Header : BACnet_Header) + c.rows, false,
                           &saved),
              c.lines);
    EXPECT_FALSE(saved);
    // Because nothing is saved, the table must keep its bytes even though the CSV also holds good
    // rows.
    EXPECT_EQ(Table_Bytes(c.table), before);
}

// The generated test names are the case names, so a failing case is reported as
// Cases/Bad_Rows.<name>.
INSTANTIATE_TEST_SUITE_P(Cases, Bad_Rows, ::testing::ValuesIn(Bad_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Point_Lists, Lists_That_Cannot_Be_Taken_As_A_Whole) {
    struct Case {
        Point_Table table;
        std::string csv;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {Point_Table::S7, "", {"list.csv: the file holds no header row"}},
        {Point_Table::S7,
         "Enable;PLC_Address\r\nY;10.0.0.1\r\n",
         {"list.csv: the column List (Read or Write) is missing"}},
        {Point_Table::BACnet,
         "List;Mnemonic;Data Type;Mnemonic\r\n",
         {"list.csv:1: Mnemonic: this column comes twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const std::string before = Table_Bytes(c.table);
        EXPECT_EQ(Import_Lines(c.table, c.csv), c.lines);
        EXPECT_EQ(Table_Bytes(c.table), before);
    }
}

// The Read list's limit counts the rows already kept. Appending 511 rows to the fixture's 2 gives
// 513, one over 512, while replacing leaves exactly 511. The BACnet limit counts objects across
// both lists; the import here replaces, so the fixture's objects do not count and the total is
// exactly 2001.
TEST_F(Point_Lists, Over_Limit_Rows_Are_Refused_With_The_Count) {
    // 511 rows after the fixture's two Read rules: one too many when appended, fine as a replacement.
    std::string csv = S7_Header;
    for (int i = 0; i < 511; ++i)
        csv += S7_Good;
    const std::string before = Table_Bytes(Point_Table::S7);
    EXPECT_EQ(Import_Lines(Point_Table::S7, csv, true),
              std::vector<std::string>{"list.csv: Too many rows for the Read list: 513, at most 512"});
    EXPECT_EQ(Table_Bytes(Point_Table::S7), before);
    // Replacing is accepted with the same 511 rows, since the fixture's two Read rules are dropped
    // first.
    EXPECT_TRUE(Import_Lines(Point_Table::S7, csv, false).empty());

    std::string objects = BACnet_Header;
    for (int i = 0; i < 2001; ++i)
        objects += BACnet_Good;
    EXPECT_EQ(Import_Lines(Point_Table::BACnet, objects),
              std::vector<std::string>{"list.csv: Too many objects in both lists: 2001, at most 2000"});
    // The long-names option halves the table.
    Put(project / "ParGen.xml", "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    // Removing 1000 copies of the good row leaves the header and 1001 rows, which is one over the
    // halved limit of 1000.
    objects.resize(objects.size() - 1000 * BACnet_Good.size());
    EXPECT_EQ(Import_Lines(Point_Table::BACnet, objects),
              std::vector<std::string>{"list.csv: Too many objects in both lists: 1001, at most 1000"});
}

// Appending checks the whole table, not only the new rows. The existing Write row with Eng_Unit
// "x" is reported by file name, list and row number, because it has no CSV line.
TEST_F(Point_Lists, A_Bad_Row_Already_In_The_Table_Is_Named_By_Its_List_Row) {
    Put(project / "BACnet_Slave.xml",
        "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write><row Data_Type=\"Analog Out\" Eng_Unit=\"x\" "
        "Position=\"0\" Bit=\"\" Length=\"2\" Swap=\"\" "
        "Mnemonic=\"old\"/></BACnet_in_Write></BACnet_to_Modbus>");
    EXPECT_EQ(Import_Lines(Point_Table::BACnet, BACnet_Header + BACnet_Good, true),
              std::vector<std::string>{"BACnet_Slave.xml:Write 1: Eng_Unit: !! [BACnet in Write] Eng. Unit "
                                       "must be between 0 and 65535"});
}

// An unreadable source yields a failed status whose message starts with a fixed prefix, checked
// with rfind at position 0. Neither failure saves anything.
TEST_F(Point_Lists, Unreadable_Point_List_Or_Table_Changes_Nothing) {
    const std::string before = Table_Bytes(Point_Table::S7);
    Point_List_File_Import result =
        Import_Point_List(project, Point_Table::S7, dir / "none.csv", false, texts);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.status.message().rfind("The point list cannot be read: ", 0), 0u)
        << result.status.message();

    Put("list.csv", S7_Header + S7_Good);
    // A truncated table: the load fails, the file keeps its broken bytes, and an export from it
    // also fails without creating the output file.
    Put(project / "S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read>");
    result = Import_Point_List(project, Point_Table::S7, dir / "list.csv", false, texts);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.status.message().rfind("The table cannot be loaded: ", 0), 0u)
        << result.status.message();
    EXPECT_EQ(Table_Bytes(Point_Table::S7), "<S7_Protocol><S7_Protocol_Read>");
    std::size_t rows = 0;
    EXPECT_FALSE(Export_Point_List(project, Point_Table::S7, dir / "out.csv", rows));
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
    (void)before;
}

} // namespace

namespace {

// The point-list dialogs' folder is kept in Tessaro.xml, written only once there is one.
TEST_F(Point_Lists, The_Folder_Of_The_Last_Point_List_Is_Remembered) {
    Application_Settings settings;
    ASSERT_TRUE(Save_Setting(dir, settings));
    EXPECT_EQ(Read_File(dir / "Tessaro.xml")->find("lastpoints"), std::string::npos);
    // The folder name includes a space, a non-ASCII letter, an ampersand and angle brackets, so
    // the save must escape &, < and > in the XML.
    settings.point_list_folder = "/home/tech/Anlage Süd & <Nord>";
    ASSERT_TRUE(Save_Setting(dir, settings));
    EXPECT_NE(Read_File(dir / "Tessaro.xml")
                  ->find("<lastpoints><folder>/home/tech/Anlage Süd &amp; &lt;Nord&gt;</folder>"),
              std::string::npos);
    // Reading the settings back unescapes the value to the original string.
    EXPECT_EQ(Read_Settings(dir).point_list_folder, settings.point_list_folder);
}

} // namespace
