#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "toolkit/File_Io.h"
#include "update/Update_Constants.h"
#include "update/Update_Window.h"

using namespace tessaro;
namespace fs = std::filesystem;

TEST(Update_Window, Prefill_Takes_Only_A_Valid_Last_Address) {
    const Address_Fields typed = {"10", "1", "1", "7"};
    struct Case {
        const char* last_address;
        Address_Fields expected;
    };
    const Case cases[] = {
        {"192.168.2.205", {"192", "168", "2", "205"}},
        {" 172 . 16 . 0 . 9 ", {"172", "16", "0", "9"}}, // parts are trimmed
        {"10.0.0.300", typed},                           // a part above 255 keeps the fields
        {"", typed},                                     // nothing remembered
        {"192.168.2", typed},                            // too few parts
        {"1.2.3.4.5", typed},                            // too many parts
        {"a.b.c.d", typed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prefill_Address_Fields(c.last_address, typed), c.expected) << c.last_address;
}

TEST(Update_Window, Host_Is_The_Fields_As_Typed) {
    EXPECT_EQ(Join_Address_Fields({"192", "168", "2", "205"}), "192.168.2.205");
    EXPECT_EQ(Join_Address_Fields({" 10", "x", "", "1 "}), " 10.x..1 ");
}

TEST(Update_Window, Shown_Option_Index_Falls_Back_To_First) {
    EXPECT_EQ(Shown_Option_Index(0), 0);
    EXPECT_EQ(Shown_Option_Index(2), 2);
    EXPECT_EQ(Shown_Option_Index(3), 0);
    EXPECT_EQ(Shown_Option_Index(-1), 0);
}

namespace {

// Records each start instead of starting anything.
class Recording_Starter : public Program_Starter {
public:
    Program_Run Start_Program(const fs::path& NomeSW, const std::string& Parameter, int tipo) override {
        starts.push_back({NomeSW, Parameter, tipo});
        return {Program_End::Not_Started, -1};
    }
    struct Start {
        fs::path program;
        std::string parameter;
        int tipo;
    };
    std::vector<Start> starts;
};

// A base folder with one active configuration, Plant1, holding no project files yet.
class Update_Flow : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("tessaro_update_flow_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        Start_Program_State(state, base);
        state.texts.Load_Default_Texts();
        ASSERT_TRUE(Create_New_Configuration(state.paths, "Plant1", state.active).Created());
    }
    void TearDown() override { fs::remove_all(base); }

    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Write_File_Atomic(state.active.folder / name, text).ok());
    }
    std::string Job() { return Read_File(base / Update_Job_File_Name).value_or(""); }

    fs::path base;
    Program_State state;
    Recording_Starter starter;
};

} // namespace

TEST_F(Update_Flow, Prepare_Writes_Both_Images_And_Reads_The_BACnet_Variant) {
    Update_Preparation prepared = Prepare_Device_Update(state);
    EXPECT_FALSE(prepared.error);
    EXPECT_EQ(prepared.bacnet_type, BACnet_Type_IP);
    EXPECT_EQ(fs::file_size(state.active.files.bank1), 2048u);
    EXPECT_EQ(fs::file_size(state.active.files.bank2), 96256u);

    Put("ParGen.xml", "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>");
    prepared = Prepare_Device_Update(state);
    EXPECT_FALSE(prepared.error);
    EXPECT_EQ(prepared.bacnet_type, BACnet_Type_MSTP);
}

TEST_F(Update_Flow, Prepare_Stops_On_A_Build_Error_A_Write_Failure_Or_No_Configuration) {
    // What the editor's check refuses (a position that is not a number) and what only the build
    // refuses (a row without its Bit attribute) stop the update; no image is written.
    const std::pair<const char*, const char*> refusals[] = {
        {"Position=\"12a\" Bit=\"\"", "BACnet_Slave.xml: Error row 1!! [BACnet in Read] Position must be"},
        {"Position=\"12\"", "row 1 has no attribute \"Bit\""},
    };
    Update_Preparation prepared;
    for (const auto& [attributes, message] : refusals) {
        Put("BACnet_Slave.xml",
            std::string("<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
                        "Eng_Unit=\"62\" ") +
                attributes + " Length=\"4\" Swap=\"\" Mnemonic=\"t\"/></BACnet_in_Read></BACnet_to_Modbus>");
        prepared = Prepare_Device_Update(state);
        ASSERT_TRUE(prepared.error);
        EXPECT_NE(prepared.error->find(message), std::string::npos) << *prepared.error;
        EXPECT_FALSE(fs::exists(state.active.files.bank1));
    }

    // Images that cannot be written: bin is a file, not a folder.
    fs::remove(state.active.folder / "BACnet_Slave.xml");
    fs::remove_all(state.active.files.bin);
    Put("bin", "not a folder");
    prepared = Prepare_Device_Update(state);
    ASSERT_TRUE(prepared.error);
    EXPECT_FALSE(prepared.error->empty());

    state.active = Active_Configuration{};
    prepared = Prepare_Device_Update(state);
    ASSERT_TRUE(prepared.error);
    EXPECT_EQ(*prepared.error, "Error! Project not Valid");
}

TEST_F(Update_Flow, Execute_Remembers_Writes_The_Job_And_Starts_The_Updater) {
    state.settings.ip_address = "10.0.0.1";
    const Status status =
        Execute_Update_Job(state, {{"192", "168", "2", "7"}, Update_Configuration, false, 1}, starter);
    EXPECT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(state.settings.ip_address, "192.168.2.7");
    EXPECT_EQ(state.update.option_index, Update_Configuration);
    EXPECT_FALSE(state.update.read_back);

    const std::string job = Job();
    EXPECT_NE(job.find("<IP_Address_Dev>192.168.2.7</IP_Address_Dev>"), std::string::npos) << job;
    EXPECT_NE(job.find("<Protection>0x2DF</Protection>"), std::string::npos) << job;
    EXPECT_NE(job.find(Path_Text(state.active.files.bank2)), std::string::npos) << job;
    EXPECT_EQ(job.find("Sim48215.sim"), std::string::npos) << job; // configuration only

    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, base / "Zuvuvezi_Zedivi.exe");
    EXPECT_EQ(starter.starts[0].parameter, "");
    EXPECT_EQ(starter.starts[0].tipo, 0);
}

TEST_F(Update_Flow, Job_That_Cannot_Be_Written_Starts_No_Updater_But_The_Address_Is_Kept) {
    fs::create_directories(base / Update_Job_File_Name); // a folder where the job file should go
    const Status status = Execute_Update_Job(state, {{"10", "1", "2", "3"}, 0, true, 0}, starter);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_EQ(state.settings.ip_address, "10.1.2.3");
}
