#include <gtest/gtest.h>

#include "Test_Folder.h"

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

const fs::path Ede_Data = fs::path(TESSARO_TEST_DATA) / "bacnet" / "ede";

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
        const fs::path target = dir / (std::string(c.folder) + ".csv");
        ASSERT_TRUE(Export_EDE(Ede_Data / c.folder, c.project, target, c.time)) << c.folder;
        EXPECT_EQ(Read_File(target), Read_File(Ede_Data / (std::string(c.folder) + ".csv"))) << c.folder;
    }
}

TEST_F(EDE_Export_Test, Without_Project_Files_Only_The_Header_And_Old_File_Replaced) {
    const fs::path target = dir / "out.csv";
    std::ofstream(target, std::ios::binary) << "an older, longer export that must go away";
    ASSERT_TRUE(Export_EDE(dir / "config", "Empty", target, Local_Time{}));
    EXPECT_EQ(Read_File(target), Header_Lines);
}

TEST_F(EDE_Export_Test, Errors_Come_Back_And_Nothing_Is_Written) {
    Put("BACnet_Slave.xml",
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/></BACnet_in_Read>"
        "<BACnet_in_Write/></BACnet_to_Modbus>");
    const Status unwritable =
        Export_EDE(dir / "config", "P", dir / "no such folder" / "out.csv", Local_Time{});
    EXPECT_FALSE(unwritable);
    EXPECT_FALSE(unwritable.message().empty());
    EXPECT_FALSE(fs::exists(dir / "no such folder"));

    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>");
    const Status bad_table = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
    EXPECT_FALSE(bad_table);
    EXPECT_NE(bad_table.message().find("BACnet_Slave.xml"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));

    fs::remove(dir / "config" / "BACnet_Slave.xml");
    Put("ParGen.xml", "<Par_Gen><BACnet_DEV_IDE>5</Par_Gen>");
    const Status bad_parameters = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
    EXPECT_FALSE(bad_parameters);
    EXPECT_NE(bad_parameters.message().find("ParGen.xml"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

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
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "PROJECT_NAME; Quellon--Plant  1;;;;;;");
    const std::string last_header = "unit-code;\r\n";
    EXPECT_EQ(text.substr(text.find(last_header) + last_header.size()),
              "77  0_Temp   outside north_0;77  0;Temp   outside n;0;0;Temp   outside n;6 2 ;\r\n"
              "77  0_Pump 1 _0;77  0;Pump 1 ;5;0;Pump 1 ;95;\r\n");
}

TEST_F(EDE_Export_Test, A_Table_The_Image_Build_Refuses_For_Its_Rows_Is_Refused_In_The_Same_Words) {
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
        ASSERT_EQ(build.error->message.rfind(build_lead, 0), 0u) << build.error->message;

        const Status exported = Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{});
        EXPECT_EQ(exported.message(),
                  "Cannot export the EDE file: " + build.error->message.substr(build_lead.size()));
        EXPECT_FALSE(fs::exists(dir / "out.csv"));
    }
    // At the limit both export.
    Put("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + rows(65535) +
                                "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    EXPECT_TRUE(Export_EDE(dir / "config", "P", dir / "out.csv", Local_Time{}));
}

TEST(EDE_Export, Timestamp_Pads_Every_Field) {
    EXPECT_EQ(EDE_Timestamp_Text({2024, 3, 5, 7, 8, 9}), "07:08:09 05/03/2024");
    EXPECT_EQ(EDE_Timestamp_Text({987, 12, 31, 23, 59, 58}), "23:59:58 31/12/0987");
}
