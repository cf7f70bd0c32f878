/*
 * Exercises the BACnet slave configuration: saving and loading BACnet_Slave.xml against golden
 * files, the long-names switch read from ParGen.xml, the type catalogue with its Length defaults,
 * per-type instance numbering, the editor grids and their row check, the engineering-unit
 * catalogue, and the check run over saved files. File tests run in a fresh Test_Folder, writing
 * inputs with Put and reading the folder through dir. Loading yields a BACnet_Load_Result whose
 * table, status and drop counts are inspected. The grid check returns the first
 * BACnet_Check_Error, and BACnet_Check_Message turns it into text from a Text_Table.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Text_Ids.h"
#include "bacnet/BACnet_Types.h"
#include "bacnet/Eng_Units.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

using BACnet_Folder = test::Test_Folder;

// Reads an expected output from the bacnet folder of the test data; a missing file becomes a
// placeholder text, so the comparison fails with a readable value instead of ending the test.
std::string Golden(const std::string& name) {
    return Read_File(fs::path(TESSARO_TEST_DATA) / "bacnet" / name).value_or("<missing golden file>");
}

// Builds an object in field order Data_Type, Eng_Unit, Position, Bit, Length, Swap, Mnemonic, the
// order the load test below maps the XML attributes onto.
TBACnet_Object Object(std::string type, std::string unit, std::string position, std::string bit,
                      std::string length, std::string swap, std::string name) {
    return {std::move(type),   std::move(unit), std::move(position), std::move(bit),
            std::move(length), std::move(swap), std::move(name)};
}

} // namespace

// ---- BACnet_Slave.xml ------------------------------------------------------------------------------

TEST_F(BACnet_Folder, Save_Writes_The_Golden_Files) {
    // One plain read object; the written file must match the golden copy byte for byte.
    TBACnet_Object_Table room;
    room.BACnet_in_Read = {Object("Analog Input", "62", "0", "", "4", "", "Room temp")};
    ASSERT_TRUE(Save_BACnet_Objects(dir, room));
    EXPECT_EQ(Read_File(dir / "BACnet_Slave.xml"), Golden("BACnet_Slave_room_temp.xml"));

    // Texts are written as they stand (blanks kept, markup escaped); each list stops at its first row
    // whose type is empty after trimming, whatever lies below it.
    TBACnet_Object_Table write_only;
    // A type made only of blanks counts as empty, so the read list is saved with no rows.
    write_only.BACnet_in_Read = {Object(" \t", "62", "0", "", "4", "", "never saved")};
    // Only the first two rows are saved: the third has an empty type and ends the list, so the
    // fourth is left out although it is complete. The second row keeps its surrounding blanks.
    write_only.BACnet_in_Write = {
        Object("Binary Value", "95", "12", "3", "1", "Y", "Pump <1> & \"fan\" Température"),
        Object(" Analog Out ", " 62", "", "", "", "", ""),
        Object("", "1", "2", "3", "4", "", "stop row"),
        Object("Analog Value", "62", "0", "", "4", "", "below the stop row"),
    };
    ASSERT_TRUE(Save_BACnet_Objects(dir, write_only));
    EXPECT_EQ(Read_File(dir / "BACnet_Slave.xml"), Golden("BACnet_Slave_write_only.xml"));

    // Reloading gives back the two saved rows unchanged, blanks and escaped markup included, and
    // an empty read list.
    const BACnet_Load_Result back = Load_BACnet_Objects(dir);
    ASSERT_TRUE(back.status);
    EXPECT_TRUE(back.table.BACnet_in_Read.empty());
    ASSERT_EQ(back.table.BACnet_in_Write.size(), 2u);
    EXPECT_EQ(back.table.BACnet_in_Write[0], write_only.BACnet_in_Write[0]);
    EXPECT_EQ(back.table.BACnet_in_Write[1], write_only.BACnet_in_Write[1]);
}

TEST_F(BACnet_Folder, Load_Follows_The_Readers_Rules) {
    // The reader takes a root element other than BACnet_to_Modbus, a comment before it, the write
    // list ahead of the read list, an object element as well as row, attributes in any order or
    // missing, and only the first list of each name.
    Put("BACnet_Slave.xml",
        "<?xml version=\"1.0\"?><!-- hand-made -->\n<Other>\n"
        "  <BACnet_in_Write><row Data_Type=\"Analog Out\" Mnemonic=\"W\"/></BACnet_in_Write>\n"
        "  <BACnet_in_Read>\n"
        "    <row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Length=\"4\"/>\n"
        "    <object Data_Type=\"binary value\" Bit=\"0\" Swap=\"Y\" Mnemonic=\"B\"></object>\n"
        "  </BACnet_in_Read>\n"
        "  <BACnet_in_Read><row Data_Type=\"ignored second list\"/></BACnet_in_Read>\n"
        "</Other>");
    const BACnet_Load_Result loaded = Load_BACnet_Objects(dir);
    ASSERT_TRUE(loaded.status);
    ASSERT_EQ(loaded.table.BACnet_in_Read.size(), 2u);
    // Missing attributes load as empty strings, and the type keeps the spelling it has in the
    // file, lower case included.
    EXPECT_EQ(loaded.table.BACnet_in_Read[0], Object("Analog Input", "62", "0", "", "4", "", ""));
    EXPECT_EQ(loaded.table.BACnet_in_Read[1], Object("binary value", "", "", "0", "", "Y", "B"));
    ASSERT_EQ(loaded.table.BACnet_in_Write.size(), 1u);
    EXPECT_EQ(loaded.table.BACnet_in_Write[0], Object("Analog Out", "", "", "", "", "", "W"));
    EXPECT_EQ(loaded.dropped_read + loaded.dropped_write, 0u);
}

TEST_F(BACnet_Folder, Load_Bounds_The_Rows_And_Reports_Missing_And_Malformed_Files) {
    // A folder without BACnet_Slave.xml is not an error: the status is good and both lists are
    // empty.
    const BACnet_Load_Result none = Load_BACnet_Objects(dir);
    EXPECT_TRUE(none.status);
    EXPECT_EQ(none.table, TBACnet_Object_Table{});

    std::string rows;
    // Five identical rows per list, told apart by the mnemonics r1 to r5.
    for (int i = 0; i < 5; ++i)
        rows += "<row Data_Type=\"Analog Value\" Mnemonic=\"r" + std::to_string(i + 1) + "\"/>";
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + rows +
                                "</BACnet_in_Read><BACnet_in_Write>" + rows +
                                "</BACnet_in_Write></BACnet_to_Modbus>");
    // With a limit of 3, each list keeps its first three rows in file order (r3 at index 2) and
    // counts the other two as dropped.
    const BACnet_Load_Result bounded = Load_BACnet_Objects(dir, 3);
    ASSERT_EQ(bounded.table.BACnet_in_Read.size(), 3u);
    EXPECT_EQ(bounded.table.BACnet_in_Read[2].Mnemonic, "r3");
    EXPECT_EQ(bounded.table.BACnet_in_Write.size(), 3u);
    EXPECT_EQ(bounded.dropped_read, 2u);
    EXPECT_EQ(bounded.dropped_write, 2u);

    // An unclosed document fails to load: the status message names the file, and the table is
    // empty even though one row was read before the cut.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Value\">");
    const BACnet_Load_Result bad = Load_BACnet_Objects(dir);
    EXPECT_FALSE(bad.status);
    EXPECT_NE(bad.status.message().find("BACnet_Slave.xml"), std::string::npos);
    EXPECT_EQ(bad.table, TBACnet_Object_Table{});
}

// The option is on only when BACnet_Desc_Chars_Limit holds exactly 1, under any root; a leading
// blank, other text, no such element, a missing file or an unclosed document all leave it off.
TEST_F(BACnet_Folder, Long_Names_Option_Is_On_Only_For_Exactly_One) {
    EXPECT_FALSE(Long_Names_Option(dir));
    const std::pair<const char*, bool> cases[] = {
        {"<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>", true},
        {"<X><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></X>", true},
        {"<Par_Gen><BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit></Par_Gen>", false},
        {"<Par_Gen><BACnet_Desc_Chars_Limit>true</BACnet_Desc_Chars_Limit></Par_Gen>", false},
        {"<Par_Gen/>", false},
        {"<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", false},
    };
    for (const auto& [file, on] : cases) {
        Put("ParGen.xml", file);
        EXPECT_EQ(Long_Names_Option(dir), on) << file;
    }
}

// ---- types, Length fill and instances --------------------------------------------------------------

TEST(BACnet_Types, Offered_Names_And_Matching) {
    // Each list offers its own names in picker order; several, such as Analog Value, appear in
    // both.
    const std::vector<std::string_view> read(BACnet_Type_Names(BACnet_List::Read).begin(),
                                             BACnet_Type_Names(BACnet_List::Read).end());
    const std::vector<std::string_view> write(BACnet_Type_Names(BACnet_List::Write).begin(),
                                              BACnet_Type_Names(BACnet_List::Write).end());
    EXPECT_EQ(read,
              (std::vector<std::string_view>{"Analog Input", "Analog Value", "Binary Input", "Binary Value",
                                             "Positive Integer Value", "Large Analog Value", "Integer Value",
                                             "Multi State Input", "Multi State Value", "Life Safety Point",
                                             "Life Safety Zone", "Access Door", "Accumulator"}));
    EXPECT_EQ(write,
              (std::vector<std::string_view>{"Analog Out", "Analog Value", "Binary Out", "Binary Value",
                                             "Positive Integer Value", "Large Analog Value", "Integer Value",
                                             "Multi State Output", "Multi State Value", "Access Door"}));
    // Every offered name is found by exact match and marked as usable in the list that offers it.
    for (std::string_view name : read)
        EXPECT_TRUE(Find_BACnet_Type(name, BACnet_Type_Match::Exact)->in_read) << name;
    for (std::string_view name : write)
        EXPECT_TRUE(Find_BACnet_Type(name, BACnet_Type_Match::Exact)->in_write) << name;

    struct Case {
        const char* text;
        int exact, ignore_case, ignore_blanks; // BACnet type number, -2 = not found, -1 = found, no number
    };
    // Exact needs the listed spelling; Ignore_Case also takes other letter case;
    // Ignore_Case_And_Blanks further drops spaces, tabs and line ends around the name. Names
    // outside both pickers, such as CHARACTERSTRING VALUE, can still be found, while the prefix
    // Analog and the empty text match in no mode.
    const Case cases[] = {
        {"Binary Value", 5, 5, 5},
        {"binary value", -2, 5, 5},
        {" analog input ", -2, -2, 0},
        {"\tLarge Analog Value\r\n", -2, -2, 46},
        {"CHARACTERSTRING VALUE", -2, 40, 40},
        {"datetime value", -2, 44, 44},
        {"OCTET STRING", -2, -1, -1},
        {"Analog", -2, -2, -2},
        {"", -2, -2, -2},
    };
    // A null result becomes -2 so it can be compared with the table above.
    const auto number = [](const BACnet_Type* type) { return type == nullptr ? -2 : type->bacnet_type; };
    for (const Case& c : cases) {
        EXPECT_EQ(number(Find_BACnet_Type(c.text, BACnet_Type_Match::Exact)), c.exact) << c.text;
        EXPECT_EQ(number(Find_BACnet_Type(c.text, BACnet_Type_Match::Ignore_Case)), c.ignore_case) << c.text;
        EXPECT_EQ(number(Find_BACnet_Type(c.text, BACnet_Type_Match::Ignore_Case_And_Blanks)),
                  c.ignore_blanks)
            << c.text;
    }
}

TEST(BACnet_Types, Type_Choice_Fills_Length_In_Both_Tables) {
    // Default Length per type, read and write names together; one read grid takes them all.
    const std::pair<const char*, const char*> fills[] = {
        {"Analog Input", "4"},       {"Analog Out", "4"},
        {"Analog Value", "4"},       {"Binary Input", "1"},
        {"Binary Out", "1"},         {"Binary Value", "1"},
        {"Multi State Input", "4"},  {"Multi State Output", "4"},
        {"Multi State Value", "4"},  {"Life Safety Point", "2"},
        {"Life Safety Zone", "2"},   {"Accumulator", "4"},
        {"Access Door", "1"},        {"Integer Value", "4"},
        {"Large Analog Value", "8"}, {"Positive Integer Value", "4"},
    };
    // Row 7 is reused for every type, and its Length is first set to other text, which the default
    // must replace.
    Grid grid = Make_BACnet_Grid(false);
    for (const auto& [type, length] : fills) {
        grid.Set_Cell(BACnet_Column(BACnet_Field::Data_Type), 7, type);
        grid.Set_Cell(BACnet_Column(BACnet_Field::Length), 7, "typed");
        Fill_Length_On_Type_Choice(grid, 7);
        EXPECT_EQ(grid.Cell(BACnet_Column(BACnet_Field::Length), 7), length) << type;
    }
    // A type with no Length default, here one offered in neither picker, leaves the entered length
    // alone.
    grid.Set_Cell(BACnet_Column(BACnet_Field::Data_Type), 7, "OCTET STRING");
    grid.Set_Cell(BACnet_Column(BACnet_Field::Length), 7, "3");
    Fill_Length_On_Type_Choice(grid, 7);
    EXPECT_EQ(grid.Cell(BACnet_Column(BACnet_Field::Length), 7), "3");
}

// Instances are counted per BACnet type across both lists, read list first, so the write list
// continues the read list's numbers. Traced: Analog Input gets 0 and 1 in the read list and the
// write row analog input, matched ignoring case, gets 2; Binary Value gets 0 then 1; Analog Out
// starts at 0; Unknown has no type and instance -1.
TEST(BACnet_Types, Instances_Count_Per_Type_Read_List_First) {
    TBACnet_Object_Table table;
    for (const char* type : {"Analog Input", "Binary Value", "Analog Input", "Unknown"})
        table.BACnet_in_Read.push_back(Object(type, "", "", "", "", "", ""));
    for (const char* type : {"Binary Value", "Analog Out", "analog input"})
        table.BACnet_in_Write.push_back(Object(type, "", "", "", "", "", ""));
    const BACnet_Instances numbered = Number_BACnet_Objects(table, BACnet_Type_Match::Ignore_Case);
    const auto instances = [](const std::vector<BACnet_Object_Instance>& list) {
        std::vector<std::pair<int, int>> out;
        for (const BACnet_Object_Instance& n : list)
            out.emplace_back(n.type == nullptr ? -1 : n.type->bacnet_type, n.instance);
        return out;
    };
    EXPECT_EQ(instances(numbered.read), (std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {0, 1}, {-1, -1}}));
    EXPECT_EQ(instances(numbered.write), (std::vector<std::pair<int, int>>{{5, 1}, {1, 0}, {0, 2}}));
}

// ---- grids and the editor's check ------------------------------------------------------------------

namespace {

using Row = std::array<std::string, 7>;

// Puts each Row into grid rows from 1 and field columns 1 to 7; column 0 is left to the row
// number, as the grid test below shows.
Grid Table(const std::vector<Row>& rows, bool long_names = false) {
    Grid grid = Make_BACnet_Grid(long_names);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            grid.Set_Cell(c + 1, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
    return grid;
}

// Fills rows 1 to objects with one valid Analog Value row (unit 62, position 0, length 4); the
// array is indexed by column, so its entry 0 is never used.
Grid Full_Table(int objects, bool long_names) {
    Grid grid = Make_BACnet_Grid(long_names);
    for (int r = 1; r <= objects; ++r)
        for (int c = 1; c < 8; ++c)
            grid.Set_Cell(c, r,
                          std::array<const char*, 8>{"", "Analog Value", "62", "0", "", "4", "", "x"}[c]);
    return grid;
}

} // namespace

TEST(BACnet_Grid, Grids_Hold_The_Lists_As_Saved) {
    const Grid read = Make_BACnet_Grid(false);
    // The row counts are one more than the object limits the check applies, 2000 without long
    // names and 1000 with them.
    EXPECT_EQ(read.Row_Count(), 2001);
    EXPECT_EQ(Make_BACnet_Grid(true).Row_Count(), 1001);
    // Eight columns: the row number and seven fields; Swap is a hidden check box, so seven are
    // visible.
    EXPECT_EQ(read.Column_Count(), 8);
    EXPECT_TRUE(read.Is_Hidden(BACnet_Column(BACnet_Field::Swap)));
    EXPECT_TRUE(read.Is_Check_Box(BACnet_Column(BACnet_Field::Swap)));
    EXPECT_EQ(read.Visible_Column_Count(), 7);

    // Rows 1 to 3 filled, rows 4 and 5 blank, row 6 filled: four objects, the blank rows left out.
    Grid grid = Table({{"Analog Input", "62", "0", "", "4", "Y", "a"},
                       {"Binary Value", "95", "4", "1", "", "", "b"},
                       {"Access Door", "", "", "", "1", "", "c"},
                       {" ", "", "\t", "", "", "", " "},
                       {},
                       {"Analog Input", "62", "0", "", "4", "", "below"}});
    // A row holding only spaces or tabs counts as empty.
    EXPECT_TRUE(BACnet_Row_Is_Empty(grid, 4));
    EXPECT_FALSE(BACnet_Row_Is_Empty(grid, 3));
    // Unlike the save, which stops at the first empty type, reading the grid skips empty rows and
    // goes on, so the row below them becomes the fourth object.
    const std::vector<TBACnet_Object> objects = Grid_To_Objects(grid);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], Object("Analog Input", "62", "0", "", "4", "Y", "a"));
    EXPECT_EQ(objects[2].Mnemonic, "c");
    EXPECT_EQ(objects[3].Mnemonic, "below");

    // Writing back packs the objects into rows 1 to 4 and clears the rest, so row 6 loses its
    // mnemonic while column 0 keeps the row number.
    Objects_To_Grid(objects, grid);
    EXPECT_EQ(grid.Cell(BACnet_Column(BACnet_Field::Mnemonic), 3), "c");
    EXPECT_EQ(grid.Cell(BACnet_Column(BACnet_Field::Mnemonic), 6), "");
    EXPECT_EQ(grid.Cell(0, 6), "6");
    EXPECT_EQ(Grid_To_Objects(grid), objects);
}

// Each case feeds a read and a write grid to the check without long names and expects the first
// failure, as its text id, its grid row counted from 1 and any extra value, or no error at all.
TEST(BACnet_Grid, Check_Reports_The_First_Failure) {
    using namespace BACnet_Text;
    struct Case {
        const char* name;
        std::vector<Row> read, write;
        std::optional<BACnet_Check_Error> expected;
    };
    const std::optional<BACnet_Check_Error> pass;
    // The last byte is position plus length minus one and must stay at 1499: 1497 + 4 - 1 = 1500
    // fails, 1496 + 4 - 1 = 1499 passes, and Large Analog Value at 1492 with 8 ends at 1499.
    // Eng_Unit must be a number from 0 to 65535, Position one from 0 to 1499. Binary types need a
    // Bit and skip the length, Binary Out counts as binary only in the write list, types are
    // matched exactly, and read rows are checked before write rows.
    const Case cases[] = {
        {"last byte 1500", {{"Analog Input", "62", "1497", "", "4", "", ""}}, {}, {{Read_Last_Byte, 1, ""}}},
        {"last byte 1499", {{"Analog Input", "62", "1496", "", "4", "", ""}}, {}, pass},
        {"unit 65535 and position 1499 binary",
         {{"Binary Input", "65535", "1499", "7", "", "", ""}},
         {},
         pass},
        {"unit 65536", {{"Analog Input", "65536", "0", "", "4", "", ""}}, {}, {{Read_Eng_Unit, 1, ""}}},
        {"unit not a number", {{"Analog Input", "abc", "0", "", "4", "", ""}}, {}, {{Read_Eng_Unit, 1, ""}}},
        {"unit empty", {{"Analog Input", "", "0", "", "4", "", ""}}, {}, {{Read_Eng_Unit, 1, ""}}},
        {"unit negative", {{"Analog Input", "-1", "0", "", "4", "", ""}}, {}, {{Read_Eng_Unit, 1, ""}}},
        {"position 1500",
         {{"Analog Input", "62", "1500", "", "1", "", ""}},
         {},
         {{Read_Position, 1, "1499"}}},
        {"position empty", {{"Binary Value", "62", "", "0", "", "", ""}}, {}, {{Read_Position, 1, "1499"}}},
        {"binary without bit", {{"Binary Input", "62", "0", "", "4", "", ""}}, {}, {{Read_Bit, 1, ""}}},
        {"binary ignores length", {{"Binary Value", "62", "0", "0", "99", "", ""}}, {}, pass},
        {"lower-case type is unknown", {{"binary value", "62", "0", "", "", "", ""}}, {}, pass},
        {"read Integer Value has no rule", {{"Integer Value", "62", "0", "", "9", "", ""}}, {}, pass},
        {"read Binary Out is not binary there",
         {{"Binary Out", "62", "1499", "", "2", "", ""}},
         {},
         {{Read_Last_Byte, 1, ""}}},
        {"unknown type huge length",
         {{"Foo", "62", "1499", "", "2147483647", "", ""}},
         {},
         {{Read_Last_Byte, 1, ""}}},
        {"large analog 8", {{"Large Analog Value", "62", "1492", "", "8", "", ""}}, {}, pass},
        {"large analog 9",
         {{"Large Analog Value", "62", "0", "", "9", "", ""}},
         {},
         {{Read_Length_Large_Analog_Value, 1, ""}}},
        {"life safety 3",
         {{"Life Safety Point", "62", "0", "", "3", "", ""}},
         {},
         {{Read_Length_Life_Safety_Point, 1, ""}}},
        {"length not a number",
         {{"Accumulator", "62", "0", "", "4x", "", ""}},
         {},
         {{Read_Length_Accumulator, 1, ""}}},
        {"rows below an empty row are checked",
         {{"Analog Input", "62", "0", "", "4", "", ""},
          {"", "", " ", "", "", "", ""},
          {"Analog Input", "x", "0", "", "4", "", ""}},
         {},
         {{Read_Eng_Unit, 3, ""}}},
        {"a row with data needs a type",
         {{"Analog Input", "62", "0", "", "4", "", ""}, {" ", "", "", "", "", "", "pump"}},
         {},
         {{Read_No_Type, 2, ""}}},
        {"a write row with data needs a type", {}, {{"", "", "7", "", "", "", ""}}, {{Write_No_Type, 1, ""}}},
        {"read before write",
         {{"Analog Input", "62", "0", "", "4", "", ""}, {"Analog Value", "62", "0", "", "5", "", ""}},
         {{"Analog Out", "x", "0", "", "4", "", ""}},
         {{Read_Length_Analog_Value, 2, ""}}},
        {"write door length 2",
         {},
         {{"Access Door", "0", "0", "", "2", "", ""}},
         {{Write_Length_Access_Door, 1, ""}}},
        {"write door length 1", {}, {{"Access Door", "0", "1499", "", "1", "", ""}}, pass},
        {"write Integer Value 5",
         {},
         {{"Integer Value", "0", "0", "", "5", "", ""}},
         {{Write_Length_Integer_Value, 1, ""}}},
        {"write messages and row",
         {},
         {{"Analog Out", "0", "0", "", "4", "", ""}, {"Analog Out", "70000", "0", "", "4", "", ""}},
         {{Write_Eng_Unit, 2, ""}}},
        {"write position", {}, {{"Analog Out", "0", "-1", "", "4", "", ""}}, {{Write_Position, 1, "1499"}}},
        {"write bit", {}, {{"Binary Out", "0", "0", "", "1", "", ""}}, {{Write_Bit, 1, ""}}},
        {"write last byte",
         {},
         {{"Multi State Output", "0", "1498", "", "3", "", ""}},
         {{Write_Last_Byte, 1, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_BACnet_Grids(Table(c.read), Table(c.write), false), c.expected) << c.name;
}

// The two lists together may hold at most 1000 objects with long names, 2000 without: 600 + 401 =
// 1001 fails only with long names, and 2000 + 1 fails without them. The error has row 0 and the
// limit as its extra text.
TEST(BACnet_Grid, Check_Limits_The_Objects_Of_Both_Tables) {
    using namespace BACnet_Text;
    struct Case {
        int read, write;
        bool long_names;
        std::optional<BACnet_Check_Error> expected;
    };
    const Case cases[] = {
        {1000, 0, true, std::nullopt},
        {1000, 1, true, BACnet_Check_Error{Too_Many_Objects, 0, "1000"}},
        {600, 401, true, BACnet_Check_Error{Too_Many_Objects, 0, "1000"}},
        {600, 401, false, std::nullopt},
        {1000, 1000, false, std::nullopt},
        {2000, 1, false, BACnet_Check_Error{Too_Many_Objects, 0, "2000"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_BACnet_Grids(Full_Table(c.read, c.long_names), Full_Table(c.write, c.long_names),
                                     c.long_names),
                  c.expected)
            << c.read << " + " << c.write << (c.long_names ? " long names" : "");

    // Every row is checked before the count: a faulty row wins over the limit.
    Grid write = Full_Table(1, true);
    // One bad write row beside 1000 read rows: the row error is returned, not the count, although
    // the total is 1001.
    write.Set_Cell(BACnet_Column(BACnet_Field::Eng_Unit), 1, "abc");
    EXPECT_EQ(Check_BACnet_Grids(Full_Table(1000, true), write, true),
              (BACnet_Check_Error{Write_Eng_Unit, 1, ""}));
}

// Default texts are loaded, then three are replaced so the expected strings are fixed here. A row
// error reads Error_Row text, the row number, the message text and its extra value; row 0 gives
// the message and extra alone.
TEST(BACnet_Grid, Check_Message_As_The_Editor_Shows_It) {
    Text_Table texts;
    texts.Load_Default_Texts();
    texts.Put_Text(BACnet_Text::Error_Row, "Error row ");
    texts.Put_Text(BACnet_Text::Read_Position, "!! [BACnet in Read] Position must be between 0 and ");
    texts.Put_Text(BACnet_Text::Too_Many_Objects, "Error!! Too many Requests. Max requests ");
    EXPECT_EQ(BACnet_Check_Message({BACnet_Text::Read_Position, 12, "1499"}, texts),
              "Error row 12!! [BACnet in Read] Position must be between 0 and 1499");
    EXPECT_EQ(BACnet_Check_Message({BACnet_Text::Too_Many_Objects, 0, "1000"}, texts),
              "Error!! Too many Requests. Max requests 1000");
}

// ---- engineering units -----------------------------------------------------------------------------

TEST(Eng_Units, Catalogue_Groups_And_Numbers) {
    // Groups in picker order, each with its number of units.
    const std::pair<std::string_view, std::size_t> groups[] = {
        {"Acceleration", 1}, {"Area", 4},
        {"Currency", 10},    {"Electrical", 35},
        {"Energy", 15},      {"Enthalpy", 5},
        {"Entropy", 4},      {"Force", 1},
        {"Frequency", 6},    {"Humidity", 2},
        {"Length", 7},       {"Light", 7},
        {"Mass", 5},         {"Mass Flow", 9},
        {"Power", 8},        {"Pressure", 12},
        {"Temperature", 9},  {"Time", 9},
        {"Torque", 1},       {"Velocity", 9},
        {"Volume", 6},       {"Volumetric Flow", 13},
        {"Other", 59},
    };
    const auto catalogue = Eng_Unit_Groups();
    ASSERT_EQ(catalogue.size(), std::size(groups));
    std::set<int> numbers;
    std::size_t units = 0;
    for (std::size_t g = 0; g < catalogue.size(); ++g) {
        EXPECT_EQ(catalogue[g].name, groups[g].first);
        EXPECT_EQ(catalogue[g].units.size(), groups[g].second) << groups[g].first;
        for (const Eng_Unit& unit : catalogue[g].units)
            numbers.insert(unit.number);
        units += catalogue[g].units.size();
    }
    // 237 units with 237 distinct numbers from 0 to 236: every number in that range appears
    // exactly once.
    EXPECT_EQ(units, 237u);
    ASSERT_EQ(numbers.size(), 237u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 236);

    // The picker's first and last choices, and a few in between.
    EXPECT_EQ(catalogue[0].units[0].number, 166);
    EXPECT_EQ(catalogue[1].units[0].number, 0);
    EXPECT_EQ(catalogue[1].units[0].label, "square-meters");
    EXPECT_EQ(catalogue[22].units[29].label, "per-mille");
    EXPECT_EQ(catalogue[22].units[29].number, 207);
    EXPECT_EQ(catalogue[22].units[58].number, 236);
}

TEST(Eng_Units, Labels_And_Descriptions) {
    // Finds a unit's label by number across all groups, or none when no unit has that number.
    const auto label_of = [](int number) {
        for (const Eng_Unit_Group& group : Eng_Unit_Groups())
            for (const Eng_Unit& unit : group.units)
                if (unit.number == number)
                    return unit.label;
        return std::string_view("none");
    };
    // In these cases the description matches the label except for 172, whose label reads
    // ohms-meters and description ohm-meters.
    const std::tuple<int, std::string_view, std::string_view> cases[] = {
        {51, "horsepower", "horsepower"},
        {77, "feet-per-minute", "feet-per-minute"},
        {103, "radians", "radians"},
        {128, "joules-per-kilogram-degree-Kelvin", "joules-per-kilogram-degree-Kelvin"},
        {139, "megajoules-per-square-meter", "megajoules-per-square-meter"},
        {140, "megajoules-per-square-foot", "megajoules-per-square-foot"},
        {172, "ohms-meters", "ohm-meters"},
        {62, "degrees-Celsius", "degrees-Celsius"},
        {207, "per-mille", "per-mille"},
    };
    for (const auto& [number, label, description] : cases) {
        EXPECT_EQ(label_of(number), label) << number;
        EXPECT_EQ(Desc_Unit(number), description) << number;
    }
    // Numbers outside 0 to 236 describe as unknown, 65535 included, as do empty, out-of-range or
    // non-numeric texts given to Desc_Unit_Text.
    for (int number : {-1, 237, 65535})
        EXPECT_EQ(Desc_Unit(number), "unknown") << number;
    EXPECT_EQ(Desc_Unit_Text("62"), "degrees-Celsius");
    EXPECT_EQ(Desc_Unit_Text(""), "unknown");
    EXPECT_EQ(Desc_Unit_Text("300"), "unknown");
    EXPECT_EQ(Desc_Unit_Text("abc"), "unknown");
}

// ---- the save check on the saved files ------------------------------------------------------------

TEST_F(BACnet_Folder, Saved_File_Check_Follows_The_Long_Names_Option_Of_ParGen) {
    // Check_Saved_BACnet_Objects loads the folder's files and checks the saved lists, reporting
    // failures in the default texts.
    Text_Table texts;
    texts.Load_Default_Texts();
    EXPECT_TRUE(Check_Saved_BACnet_Objects(dir, texts).ok()); // no files: empty lists

    TBACnet_Object_Table table;
    // Position 1497 with length 4 ends at byte 1500, one past the last, so the first read row
    // fails.
    table.BACnet_in_Read = {Object("Analog Input", "62", "1497", "", "4", "", "Room")};
    ASSERT_TRUE(Save_BACnet_Objects(dir, table));
    EXPECT_EQ(Check_Saved_BACnet_Objects(dir, texts).message(),
              "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate");

    // 600 + 401 objects: within the 2000 of the default, beyond the 1000 of the long-names option.
    table.BACnet_in_Read.assign(600, Object("Analog Input", "62", "0", "", "4", "", "a"));
    // 600 + 401 = 1001 objects pass until ParGen.xml turns the long-names option on and the limit
    // becomes 1000.
    table.BACnet_in_Write.assign(401, Object("Binary Out", "95", "0", "0", "1", "", "b"));
    ASSERT_TRUE(Save_BACnet_Objects(dir, table));
    EXPECT_TRUE(Check_Saved_BACnet_Objects(dir, texts).ok());
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    EXPECT_EQ(Check_Saved_BACnet_Objects(dir, texts).message(),
              "Error!! Too many Requests. Max requests 1000");

    // With the option on a table offers 1000 rows: a longer list would lose rows on a save.
    table.BACnet_in_Read.assign(1001, Object("Analog Input", "62", "0", "", "4", "", "a"));
    table.BACnet_in_Write.clear();
    ASSERT_TRUE(Save_BACnet_Objects(dir, table));
    // With long names on, the editor's read table takes only 1000 rows (its Row_Count of 1001
    // matches the long-names grid) and counts the 1001st as dropped; the saved-file check reports
    // that loss instead of passing.
    const BACnet_Editor_Tables tables = Load_BACnet_Editor_Tables(dir);
    EXPECT_TRUE(tables.long_names);
    EXPECT_EQ(tables.read.Row_Count(), 1001);
    EXPECT_EQ(tables.load.dropped_read, 1u);
    EXPECT_EQ(Check_Saved_BACnet_Objects(dir, texts).message(),
              "BACnet_Slave.xml holds more than 1000 rows in a list; only the first 1000 of each list were "
              "loaded. Rows not loaded: 1 in BACnet_in_Read. Saving with OK will remove them from the file.");

    // An unclosed document is reported as not valid XML.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>");
    EXPECT_NE(Check_Saved_BACnet_Objects(dir, texts).message().find("is not a valid XML file"),
              std::string::npos);
}
