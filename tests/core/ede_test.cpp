/*
 * Tests Export_EDE, which reads a configuration's ParGen.xml and BACnet_Slave.xml and writes an
 * EDE file of ";"-separated fields with CR LF line ends, in a classic or a standard layout. Golden
 * files pin the exact bytes, and helper functions split a CSV back into rows to check that readers
 * working by column position and by column title find the same objects. Other tests cover how
 * EDE_Field cleans fields, failures that leave no file behind, the row limit it shares with
 * Build_Images, and EDE_Timestamp_Text.
 */
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bacnet/EDE_Export.h"
#include "image/Image_Build.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// Holds the input configurations and golden CSV files, one per case folder.
const fs::path Ede_Data = fs::path(TESSARO_TEST_DATA) / "bacnet" / "ede";

// SetUp creates dir/config, and this Put hides Test_Folder::Put so that project files land in the
// folder the exports are pointed at.
class EDE_Export_Test : public test::Test_Folder {
protected:
    void SetUp() override {
        Test_Folder::SetUp();
        fs::create_directories(dir / "config");
    }
    void Put(const std::string& name, const std::string& bytes) {
        Test_Folder::Put(dir / "config" / name, bytes);
    }
};

// This is the whole file for a configuration without project files. The project name gets a
// "Quellon--" prefix, the timestamp is the one a default Local_Time{} produces, and the last two
// comment rows title the columns.
const std::string Header_Lines = "PROJECT_NAME; Quellon--Empty;;;;;;\r\n"
                                 "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                                 "TIMESTAMP_OF_LAST_CHANGE;00:00:00 01/01/2000;;;;;;\r\n"
                                 "AUTHOR_OF_LAST_CHANGE;Quellon;;;;;;\r\n"
                                 "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                                 "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                                 "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                                 "description;unit-code;\r\n";

} // namespace

TEST_F(EDE_Export_Test, Exports_The_Golden_Files) {
    struct Case {
        const char* folder;
        const char* project;
        Local_Time time;
    };
    // plant1: BACnet/IP, short names. mstp: BACnet MS/TP with both device instances set, long names,
    // types in other case and with blanks, rows of types the converter does not expose, a semicolon in
    // a name (a blank in the file), a missing unit, characters Windows-1252 lacks.
    const Case cases[] = {
        {"plant1", "Plant1", {2024, 3, 5, 7, 8, 9}},
        {"mstp", "B\xC3\xA2timent \xCE\xA9", {2025, 12, 31, 23, 59, 58}},
    };
    for (const Case& c : cases) {
        // Each export goes to its own file in `dir` and must match the golden file byte for byte.
        const fs::path target = dir / (std::string(c.folder) + ".csv");
        ASSERT_TRUE(Export_EDE(Ede_Data / c.folder, c.project, target, c.time)) << c.folder;
        EXPECT_EQ(Read_File(target), Read_File(Ede_Data / (std::string(c.folder) + ".csv"))) << c.folder;
    }
}

// ---- the standard layout ------------------------------------------------------------------------

namespace {

// The rows of a CSV text (CR LF line ends), each split at ";".
std::vector<std::vector<std::string>> Rows_Of(const std::string& text) {
    // Splits the text at CR LF and each line at ";", keeping empty fields, so "a;;b;" gives "a",
    // "", "b", "". A final CR LF adds no empty row, because the loop stops at the end of the text.
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        std::vector<std::string>& fields = rows.emplace_back();
        std::size_t field_start = 0;
        for (std::size_t semicolon; (semicolon = line.find(';', field_start)) != std::string::npos;
             field_start = semicolon + 1)
            fields.push_back(line.substr(field_start, semicolon - field_start));
        fields.push_back(line.substr(field_start));
        // If the last line has no CR LF, end is npos, which ends the loop after that line.
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return rows;
}

// Type and instance of every object row, the way a reader of each kind finds them.
using Objects = std::vector<std::pair<std::string, std::string>>;

// Reads the type from column 3 and the instance from column 4 after skipping `header_rows`, plus
// one more row when `skip_device` is set to step over the standard layout's Device row.
Objects By_Position(const std::string& text, std::size_t header_rows, bool skip_device) {
    const auto rows = Rows_Of(text);
    Objects objects;
    for (std::size_t r = header_rows + (skip_device ? 1 : 0); r < rows.size(); ++r)
        objects.emplace_back(rows[r][3], rows[r][4]);
    return objects;
}

// Finds the "# keyname" row and looks up columns by their titles, so column order does not matter.
// Rows of object type 8, such as the Device row, are skipped so that the result matches the
// classic layout.
Objects By_Titles(const std::string& text) {
    const auto rows = Rows_Of(text);
    std::size_t title_row = 0;
    while (title_row < rows.size() && rows[title_row][0] != "# keyname")
        ++title_row;
    EXPECT_LT(title_row, rows.size());
    const auto column = [&](const char* title) {
        const auto& titles = rows[title_row];
        return static_cast<std::size_t>(std::find(titles.begin(), titles.end(), title) - titles.begin());
    };
    Objects objects;
    for (std::size_t r = title_row + 1; r < rows.size(); ++r)
        if (rows[r][column("object-type")] != "8")
            objects.emplace_back(rows[r][column("object-type")], rows[r][column("object-instance")]);
    return objects;
}

} // namespace

// Exports the Demo example in both layouts at a fixed time. The standard output must match its
// golden file, and the counts passed back must equal the classic object rows. Both kinds of reader
// must find the same objects in the standard file, and every row there must hold 17 fields.
TEST_F(EDE_Export_Test, The_Standard_Layout_Holds_The_Same_Objects_For_Every_Kind_Of_Reader) {
    const Local_Time time{2026, 12, 13, 9, 30, 0};
    const fs::path demo = fs::path(TESSARO_TEST_DATA) / ".." / ".." / "examples" / "Demo";
    std::size_t standard_count = 0, classic_count = 0;
    ASSERT_TRUE(Export_EDE(demo, "Demo", dir / "standard.csv", time, EDE_Layout::Standard, &standard_count));
    const std::string standard = Read_File(dir / "standard.csv").value();
    EXPECT_EQ(standard, Read_File(Ede_Data / "demo_standard.csv"));
    ASSERT_TRUE(Export_EDE(demo, "Demo", dir / "classic.csv", time, EDE_Layout::Classic, &classic_count));
    const Objects classic = By_Position(Read_File(dir / "classic.csv").value(), 7, false);
    ASSERT_FALSE(classic.empty());
    // The count the window confirms is the object lines written; the Device row is not an object here.
    EXPECT_EQ(classic_count, classic.size());
    EXPECT_EQ(standard_count, classic.size());
    // The standard layout has eight header rows, with the Device row as the ninth.
    EXPECT_EQ(By_Position(standard, 8, true), classic); // positional readers skip eight rows
    EXPECT_EQ(By_Titles(standard), classic);            // readers by column title
    for (const auto& row : Rows_Of(standard))
        EXPECT_EQ(row.size(), 17u);
}

// For BACnet/IP the Device row uses BACnet_DEV_IDE and BACnet_NAME_STA (77, "ahu1") even though a
// serial instance is set. For MS/TP it uses the serial values (5, "mstp5"). Its keyname has the
// form "<instance>_8_<instance>".
TEST_F(EDE_Export_Test, The_Standard_Layout_Has_A_Device_Row_And_Unique_Keynames) {
    struct Case {
        const char* variant;
        const char* par_gen;
        const char* device_row_start;
    };
    const Case cases[] = {
        {"BACnet/IP",
         "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
         "<BACnet_NAME_STA>ahu1</BACnet_NAME_STA><BACnet_Ser_DEV_IDE>5</BACnet_Ser_DEV_IDE></Par_Gen>",
         "77_8_77;77;ahu1;8;77;ahu1;"},
        {"MS/TP",
         "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
         "<BACnet_Ser_DEV_IDE>5</BACnet_Ser_DEV_IDE><BACnet_Ser_NAME_STA>mstp5</BACnet_Ser_NAME_STA></"
         "Par_Gen>",
         "5_8_5;5;mstp5;8;5;mstp5;"},
    };
    // Two objects of one name in different types, a name with ";" in it.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>"
                            "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" "
                            "Length=\"4\" Mnemonic=\"Pump\"/>"
                            "<row Data_Type=\"Analog Value\" Eng_Unit=\"62\" Position=\"4\" Bit=\"\" "
                            "Length=\"4\" Mnemonic=\"Pump\"/>"
                            "</BACnet_in_Read><BACnet_in_Write>"
                            "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"0\" Bit=\"\" "
                            "Length=\"4\" Mnemonic=\"Valve;1\"/>"
                            "</BACnet_in_Write></BACnet_to_Modbus>");
    for (const Case& c : cases) {
        // Only ParGen.xml changes between the cases; both use the same BACnet_Slave.xml.
        Put("ParGen.xml", c.par_gen);
        ASSERT_TRUE(Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{}, EDE_Layout::Standard));
        const auto rows = Rows_Of(Read_File(dir / "out.csv").value());
        // The file should hold eight header rows, the Device row and three objects, so 12 rows at
        // least.
        ASSERT_GE(rows.size(), 12u) << c.variant;
        std::string device_row;
        for (const std::string& field : rows[8])
            device_row += field + ";";
        EXPECT_EQ(device_row.substr(0, std::string(c.device_row_start).size()), c.device_row_start)
            << c.variant;
        std::vector<std::string> keys;
        for (std::size_t r = 8; r < rows.size(); ++r)
            keys.push_back(rows[r][0]);
        // After sorting, adjacent_find finds no equal neighbours only if every keyname is unique,
        // including those of the two objects both named "Pump".
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << c.variant;
        // Row 11 is the Write list's object: its ";" has become a blank, and column 9 is "Y" for
        // it but "N" for the read object in row 9.
        EXPECT_EQ(rows[11][2], "Valve 1");
        EXPECT_EQ(rows[11][9], "Y"); // settable: an object of the Write list
        EXPECT_EQ(rows[9][9], "N");
    }
}

TEST_F(EDE_Export_Test, Without_Project_Files_Only_The_Header_And_Old_File_Replaced) {
    const fs::path target = dir / "out.csv";
    // The old content is longer than the new, so any leftover tail would show up in the comparison
    // below.
    std::ofstream(target, std::ios::binary) << "an older, longer export that must go away";
    ASSERT_TRUE(Export_EDE(dir / "config", "Empty", target, Local_Time{}));
    EXPECT_EQ(Read_File(target), Header_Lines);
}

TEST_F(EDE_Export_Test, Errors_Come_Back_And_Nothing_Is_Written) {
    Put("BACnet_Slave.xml",
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/></BACnet_in_Read>"
        "<BACnet_in_Write/></BACnet_to_Modbus>");
    // The value 99 shows whether the failed export wrote to the count.
    std::size_t count = 99;
    const Status unwritable = Export_EDE(dir / "config", "P", dir / "no such folder" / "out.csv",
                                         Local_Time{}, EDE_Layout::Classic, &count);
    EXPECT_FALSE(unwritable);
    EXPECT_EQ(count, 99u); // a failed export confirms no count
    EXPECT_FALSE(unwritable.message().empty());
    // The export must not create the missing folder.
    EXPECT_FALSE(fs::exists(dir / "no such folder"));

    // The XML is cut off, so reading the table fails and the message must name the file.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>");
    const Status bad_table = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
    EXPECT_FALSE(bad_table);
    EXPECT_NE(bad_table.message().find("BACnet_Slave.xml"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));

    // BACnet_Slave.xml is removed so that the only failure left is the broken ParGen.xml.
    fs::remove(dir / "config" / "BACnet_Slave.xml");
    Put("ParGen.xml", "<Par_Gen><BACnet_DEV_IDE>5</Par_Gen>");
    const Status bad_parameters = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
    EXPECT_FALSE(bad_parameters);
    EXPECT_NE(bad_parameters.message().find("ParGen.xml"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

// A ";" and each control character, including CR, LF, TAB, NUL, ESC, DEL, C1 controls and
// U+2028/U+2029, become one blank each, so "a\r\nb" gives "a  b". Printable non-ASCII text is
// kept, and a cut-off UTF-8 sequence passes through unchanged.
TEST(EDE_Export, A_Field_Holds_No_Semicolon_And_Nothing_That_Breaks_A_Line) {
    const std::pair<std::string, std::string> cases[] = {
        {"Supply air", "Supply air"},
        {"", ""},
        {"Flow;m3/h", "Flow m3/h"},
        {";;", "  "},
        {"a\r\nb", "a  b"},
        {"a\nb\rc\td\fe\vf", "a b c d e f"},
        {std::string("a\0b", 3), "a b"},
        {"\x1b[2J", " [2J"},
        {"a\x7f"
         "b",
         "a b"},
        {"a\xc2\x80"
         "b\xc2\x85"
         "c\xc2\x9f"
         "d",
         "a b c d"}, // C1 controls, NEL among them
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c",
         "a b c"}, // line and paragraph separators
        {"\xc2\xa0\xe2\x80\xa7\xc3\xa9\xe2\x82\xac",
         "\xc2\xa0\xe2\x80\xa7\xc3\xa9\xe2\x82\xac"}, // printable, kept
        {"\xc2", "\xc2"},                             // a cut character is left to the encoder
        {"a\xe2\x80", "a\xe2\x80"},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(EDE_Field(field), expected) << testing::PrintToString(field);
}

TEST_F(EDE_Export_Test, Every_Field_And_The_Project_Name_Keep_Their_Line) {
    // Every text that reaches the file from a project file or the configuration's name, each holding
    // a separator and line breaks.
    Put("ParGen.xml", "<Par_Gen><BACnet_DEV_IDE>77;\n0</BACnet_DEV_IDE></Par_Gen>");
    Put("BACnet_Slave.xml",
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"6;2&#10;\" "
        "Mnemonic=\"Temp;&#13;&#10;outside&#x2028;north\"/></BACnet_in_Read>"
        "<BACnet_in_Write><row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Mnemonic=\"Pump&#9;1&#x85;\"/>"
        "</BACnet_in_Write></BACnet_to_Modbus>");
    const fs::path target = dir / "out.csv";
    ASSERT_TRUE(Export_EDE(dir / "config", "Plant;\n1", target, Local_Time{}));
    const std::string text = Read_File(target).value_or("");
    // The project name "Plant;\n1" comes out as "Plant  1" after the prefix.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "PROJECT_NAME; Quellon--Plant  1;;;;;;");
    const std::string last_header = "unit-code;\r\n";
    // The keyname keeps the whole cleaned name, while object-name and description are cut to 16
    // characters ("Temp   outside n"). The unit "6;2\n" becomes "6 2 ".
    EXPECT_EQ(text.substr(text.find(last_header) + last_header.size()),
              "77  0_Temp   outside north_0;77  0;Temp   outside n;0;0;Temp   outside n;6 2 ;\r\n"
              "77  0_Pump 1 _0;77  0;Pump 1 ;5;0;Pump 1 ;95;\r\n");
}

TEST_F(EDE_Export_Test, A_Table_The_Image_Build_Refuses_For_Its_Rows_Is_Refused_In_The_Same_Words) {
    // Builds `count` bare row elements; they hold no fields, as only their number matters here.
    const auto rows = [](std::size_t count) {
        std::string text;
        for (std::size_t k = 0; k < count; ++k)
            text += "<r/>";
        return text;
    };
    struct Case {
        const char* what;
        std::size_t read;
        std::size_t write;
    };
    // One list of 65536 rows, or 40000 + 30000 = 70000 rows across both lists, is over the 65535
    // limit.
    const Case cases[] = {
        {"a list beyond 65535 rows", 10, 65536},
        {"both lists together beyond 65535 rows", 40000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + rows(c.read) +
                                    "</BACnet_in_Read><BACnet_in_Write>" + rows(c.write) +
                                    "</BACnet_in_Write></BACnet_to_Modbus>");
        const Image_Build_Result build = Build_Images(dir / "config");
        ASSERT_TRUE(build.error);
        const std::string build_lead = "Cannot build the device images: ";
        ASSERT_EQ(build.error->message().rfind(build_lead, 0), 0u) << build.error->message();

        const Status exported = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
        // Only the lead differs; the rest of the export's message must be the build's message word
        // for word, and no file may be written.
        EXPECT_EQ(exported.message(),
                  "Cannot export the EDE file: " + build.error->message().substr(build_lead.size()));
        EXPECT_FALSE(fs::exists(dir / "out.csv"));
    }
    // At the limit both export.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + rows(65535) +
                                "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    // 65535 rows in one list and none in the other is still accepted.
    EXPECT_TRUE(Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{}));
}

TEST(EDE_Export, Timestamp_Pads_Every_Field) {
    // The format is "hh:mm:ss dd/mm/yyyy" with every field zero-padded, so the year 987 becomes
    // "0987".
    EXPECT_EQ(EDE_Timestamp_Text({2024, 3, 5, 7, 8, 9}), "07:08:09 05/03/2024");
    EXPECT_EQ(EDE_Timestamp_Text({987, 12, 31, 23, 59, 58}), "23:59:58 31/12/0987");
}
