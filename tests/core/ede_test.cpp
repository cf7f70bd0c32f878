#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "bacnet/EDE_Export.h"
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
    void Put(const std::string& name, const std::string& bytes) { Test_Folder::Put(dir / "config" / name, bytes); }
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
    // a name, a missing unit, characters Windows-1252 lacks.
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

TEST(EDE_Export, Timestamp_Pads_Every_Field) {
    EXPECT_EQ(EDE_Timestamp_Text({2024, 3, 5, 7, 8, 9}), "07:08:09 05/03/2024");
    EXPECT_EQ(EDE_Timestamp_Text({987, 12, 31, 23, 59, 58}), "23:59:58 31/12/0987");
}
