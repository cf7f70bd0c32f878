// The save checks and the image build in step: check reports what would stop the build, and the build
// refuses what check refuses; a configuration the checks accept builds exactly as before.
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "image/Checked_Build.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// Builds a table from Load_Default_Texts. Type_Message and Port_Message below are texts from that
// table, so they match only while the table is left as loaded here.
Text_Table English() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

// Wraps the given rows in BACnet_in_Read and adds an empty BACnet_in_Write. The checks count rows
// from 1, so the second of two rows is reported as "row 2".
std::string BACnet_Rows(const std::string& read_rows) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read_rows +
           "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}

// A row that every check accepts. Bit is present though empty, and that attribute is what the
// no_bit row below leaves out.
const std::string Analog_Row = "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" "
                               "Length=\"4\" Swap=\"\" Mnemonic=\"T\"/>";
const std::string Type_Message = "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)";
const std::string Port_Message =
    "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001";

// The tests use the fixture's dir and Put. Each test gets a folder of its own.
class Checked_Build : public test::Test_Folder {};

TEST_F(Checked_Build, Check_Passes_Exactly_When_The_Build_Does) {
    // files is written into a fresh folder for the case. lines holds one expected check message
    // per file, in the order the checks report them.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::array<std::string, 3> lines; // ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml; empty: OK
        std::string build_error;          // empty: the build succeeds
    };
    const std::string no_bit = "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Length=\"4\" "
                               "Swap=\"\" Mnemonic=\"No Bit\"/>";
    const std::string bit_missing =
        "Cannot build the device images: in BACnet_Slave.xml, list BACnet_in_Read, "
        "row 2 has no attribute \"Bit\".";
    // The first two cases pass everywhere, which shows that absent files and complete rows give
    // neither a check message nor a build error.
    const std::vector<Case> cases = {
        {"no project files", {}, {}, ""},
        {"valid rows", {{"BACnet_Slave.xml", BACnet_Rows(Analog_Row + Analog_Row)}}, {}, ""},
        // What the communication check refuses, the build refuses with its message and the file.
        {"port 70000",
         {{"ParGen.xml", "<Par_Gen><BACnet_PORT>70000</BACnet_PORT></Par_Gen>"}},
         {Port_Message, "", ""},
         "ParGen.xml: " + Port_Message},
        {"BACnet_Type 2",
         {{"ParGen.xml", "<Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>"}},
         {Type_Message, "", ""},
         "ParGen.xml: " + Type_Message},
        {"BACnet_Type 70000",
         {{"ParGen.xml", "<Par_Gen><BACnet_Type>70000</BACnet_Type></Par_Gen>"}},
         {Type_Message, "", ""},
         "ParGen.xml: " + Type_Message},
        {"an S7comm rule the editor refuses",
         {{"S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\" PLC_Address=\"10.0.0.1\" "
                              "PLC_Port=\"102\"/></S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>"}},
         {"", "Error row 1!! [S7comm Read] PLC Type cannot be empty", ""},
         "S7_Protocol.xml: Error row 1!! [S7comm Read] PLC Type cannot be empty"},
        // What would stop the build, the check reports, though the window's own check passes it.
        {"a row without its Bit attribute",
         {{"BACnet_Slave.xml", BACnet_Rows(Analog_Row + no_bit)}},
         {"", "", bit_missing},
         bit_missing},
        {"a faulty row after a blank row: the window's check goes on below it, as the build does",
         {{"BACnet_Slave.xml",
           BACnet_Rows(Analog_Row + "<row Data_Type=\"\"/>" +
                       "<row Data_Type=\"Analog Input\" Eng_Unit=\"x\" Position=\"0\" Bit=\"\" Length=\"4\" "
                       "Mnemonic=\"\"/>")}},
         {"", "", "Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
         "BACnet_Slave.xml: Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        // Each file is judged on its own; the build stops at the first.
        {"two files refused",
         {{"ParGen.xml", "<Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>"},
          {"BACnet_Slave.xml", BACnet_Rows(Analog_Row + no_bit)}},
         {Type_Message, "", bit_missing},
         "ParGen.xml: " + Type_Message},
    };
    const Text_Table texts = English();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered subfolder, so files from one case cannot reach the next.
        // For example, the third case writes into dir/2.
        const fs::path folder = dir / std::to_string(n++);
        fs::create_directory(folder);
        for (const auto& [name, text] : c.files)
            Put(folder / name, text);

        // The three results come back in a fixed order whether or not the files exist. In the
        // first case no file exists and all three are OK.
        const std::array<Project_File_Check, 3> checks = Check_Project_Files(folder, texts);
        bool all_ok = true;
        for (std::size_t k = 0; k < checks.size(); ++k) {
            EXPECT_EQ(checks[k].file,
                      std::string(std::array{"ParGen.xml", "S7_Protocol.xml", "BACnet_Slave.xml"}[k]));
            EXPECT_EQ(checks[k].status.message(), c.lines[k]) << checks[k].file;
            // all_ok is true only if every file passed. The build must then produce images, and
            // otherwise it must produce none.
            all_ok = all_ok && checks[k].status.ok();
        }
        const Image_Build_Result built = Build_Checked_Images(folder, texts);
        EXPECT_EQ(built.images.has_value(), all_ok);
        // The build error is the file name, ": " and the check message. The Bit message already
        // names its file, so it is expected unchanged in both places.
        EXPECT_EQ(built.error ? built.error->message() : std::string(), c.build_error);
        // The check and the build must both leave the project folder untouched. A bin folder
        // appearing would mean images were written.
        EXPECT_FALSE(fs::exists(folder / "bin")); // neither writes anything
    }
}

// Only the text under id 790 is replaced. The check and the build both refuse BACnet_Type 3 with
// that text, so both read their refusal from the table they are given and not from fixed strings.
TEST_F(Checked_Build, Refusals_Come_In_The_Language_Of_The_Table) {
    Put("ParGen.xml", "<Par_Gen><BACnet_Type>3</BACnet_Type></Par_Gen>");
    Text_Table texts = English();
    texts.Put_Text(790, "Falscher BACnet-Typ");
    EXPECT_EQ(Check_Project_Files(dir, texts)[0].status.message(), "Falscher BACnet-Typ");
    const Image_Build_Result built = Build_Checked_Images(dir, texts);
    ASSERT_TRUE(built.error);
    EXPECT_EQ(built.error->file, "ParGen.xml");
    EXPECT_EQ(built.error->message(), "ParGen.xml: Falscher BACnet-Typ");
}

// The rich test configuration must pass every check and then build banks that are identical, byte
// for byte, to the stored binaries.
TEST(Checked_Build_Golden, A_Valid_Configuration_Builds_The_Golden_Images_Byte_For_Byte) {
    const fs::path data = fs::path(TESSARO_TEST_DATA) / "image";
    const Text_Table texts = English();
    for (const Project_File_Check& check : Check_Project_Files(data / "rich", texts))
        EXPECT_TRUE(check.status.ok()) << check.file << ": " << check.status.message();
    const Image_Build_Result built = Build_Checked_Images(data / "rich", texts);
    // ASSERT stops the test before the images are dereferenced. When there are no images, the
    // build error's message is printed.
    ASSERT_TRUE(built.images) << built.error->message();
    // Each bank is turned into a string so that it can be compared with Read_File's result. A
    // missing golden file compares unequal and fails the test.
    EXPECT_TRUE(Read_File(data / "rich_bank1.bin") ==
                std::string(built.images->bank1.begin(), built.images->bank1.end()));
    EXPECT_TRUE(Read_File(data / "rich_bank2.bin") ==
                std::string(built.images->bank2.begin(), built.images->bank2.end()));
}

} // namespace
