/*
 * Tests the update window's helpers and the update flow. The helpers are address-field prefill and
 * join, the shown option index and the updater end report. The flow has two steps:
 * Prepare_Device_Update builds both images from the active configuration, then Execute_Update_Job
 * checks the updater, remembers the address, writes the job file and launches the updater through
 * a Program_Starter. Each Update_Flow test gets a fresh temporary base folder holding
 * configuration Plant1 and an executable updater script. Recording_Starter answers every launch,
 * so the tests can read which program, parameter and tipo were asked for and which process id came
 * back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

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
    // Joining puts dots between the fields with no trimming or checking, so blanks, letters and
    // empty fields all pass through: {" 10", "x", "", "1 "} gives " 10.x..1 ".
    EXPECT_EQ(Join_Address_Fields({" 10", "x", "", "1 "}), " 10.x..1 ");
}

// Indexes 0 to 2 are kept and anything outside that range, below or above, falls back to 0.
TEST(Update_Window, Shown_Option_Index_Falls_Back_To_First) {
    EXPECT_EQ(Shown_Option_Index(0), 0);
    EXPECT_EQ(Shown_Option_Index(2), 2);
    EXPECT_EQ(Shown_Option_Index(3), 0);
    EXPECT_EQ(Shown_Option_Index(-1), 0);
}

namespace {

// Records each launch instead of starting anything; a launch fails with `refusal` when it is set.
class Recording_Starter : public Program_Starter {
public:
    // Starting is routed through Launch_Program so that both entry points add exactly one record.
    // It reports Not_Started with -1 because nothing is run.
    Program_Run Start_Program(const fs::path& NomeSW, const std::string& Parameter, int tipo) override {
        Launch_Program(NomeSW, Parameter, tipo);
        return {Program_End::Not_Started, -1};
    }
    Program_Launch Launch_Program(const fs::path& NomeSW, const std::string& Parameter, int tipo) override {
        // The launch is recorded before the refusal is checked, so a refused launch still appears
        // in starts.
        starts.push_back({NomeSW, Parameter, tipo});
        if (!refusal.empty())
            return {-1, refusal};
        // 4242 is the id the tests expect to see back as Update_Start::process_id.
        return {4242, ""};
    }
    // Polling reports a default Program_Exit at once, and releasing has nothing to free.
    std::optional<Program_Exit> Poll_Program(long long) override { return Program_Exit{}; }
    void Release_Program(long long) override {}

    struct Start {
        fs::path program;
        std::string parameter;
        int tipo;
    };
    std::vector<Start> starts;
    std::string refusal;
};

// A base folder with one active configuration, Plant1, holding no project files yet.
class Update_Flow : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep parallel runs and separate tests from sharing a folder,
        // and the remove_all below clears anything left by an earlier aborted run.
        base = fs::temp_directory_path() / ("tessaro_update_flow_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        Start_Program_State(state, base);
        state.texts.Load_Default_Texts();
        // The new configuration is stored in state.active, which is what Prepare_Device_Update and
        // Execute_Update_Job read. An ASSERT failing here ends the test before its body runs.
        ASSERT_TRUE(Create_New_Configuration(state.paths, "Plant1", state.active).Created());
        // Mode 0755 makes the script executable, so by default Updater_Problem finds nothing
        // wrong.
        Put_Updater(fs::perms(0755));
    }
    // The updater beside the configurator: a small script with the given permissions.
    void Put_Updater(fs::perms permissions) {
        const fs::path updater = base / Updater_File_Name;
        // remove_all rather than remove, so a folder left in the updater's place by a case is also
        // cleared before the script is written.
        fs::remove_all(updater);
        ASSERT_TRUE(Write_File_Atomic(updater, "#!/bin/sh\nexit 0\n").ok());
        // Permissions are set after writing, so they apply to the file that ends up in place.
        fs::permissions(updater, permissions);
    }
    void TearDown() override { fs::remove_all(base); }

    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Write_File_Atomic(state.active.folder / name, text).ok());
    }
    // A missing or unreadable job file reads as an empty string.
    std::string Job() { return Read_File(base / Update_Job_File_Name).value_or(""); }

    fs::path base;
    Program_State state;
    Recording_Starter starter;
};

} // namespace

TEST_F(Update_Flow, Prepare_Writes_Both_Images_And_Reads_The_BACnet_Variant) {
    // With no project files at all, preparing still writes both images at their fixed sizes and
    // reports the IP variant.
    Update_Preparation prepared = Prepare_Device_Update(state);
    EXPECT_FALSE(prepared.error);
    EXPECT_EQ(prepared.bacnet_type, BACnet_Type_IP);
    EXPECT_EQ(fs::file_size(state.active.files.bank1), 2048u);
    EXPECT_EQ(fs::file_size(state.active.files.bank2), 96256u);

    // Once ParGen.xml sets BACnet_Type to 1, the same preparation reports the MS/TP variant.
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
        // The preparation writes bank1 only when the build succeeds, so after each refusal it must
        // still be absent.
        EXPECT_FALSE(fs::exists(state.active.files.bank1));
    }

    // Images that cannot be written: bin is a file, not a folder.
    fs::remove(state.active.folder / "BACnet_Slave.xml");
    // Deleting the bin folder and putting a plain file named bin in its place makes writing the
    // images fail. Only a non-empty error is checked, because the text comes from the file system.
    fs::remove_all(state.active.files.bin);
    Put("bin", "not a folder");
    prepared = Prepare_Device_Update(state);
    ASSERT_TRUE(prepared.error);
    EXPECT_FALSE(prepared.error->empty());

    // An empty Active_Configuration is refused with a fixed message before anything is built.
    state.active = Active_Configuration{};
    prepared = Prepare_Device_Update(state);
    ASSERT_TRUE(prepared.error);
    EXPECT_EQ(*prepared.error, "Error! Project not Valid");
}

TEST_F(Update_Flow, Execute_Remembers_Writes_The_Job_And_Starts_The_Updater) {
    // The old address is set first so the test can see that it is replaced by the fields that were
    // typed.
    state.settings.ip_address = "10.0.0.1";
    const Update_Start start =
        Execute_Update_Job(state, {{"192", "168", "2", "7"}, Update_Configuration, false, 1}, starter);
    EXPECT_TRUE(start.status.ok()) << start.status.message();
    EXPECT_EQ(start.process_id, 4242);
    EXPECT_EQ(state.settings.ip_address, "192.168.2.7");
    EXPECT_EQ(state.update.option_index, Update_Configuration);
    EXPECT_FALSE(state.update.read_back);

    const std::string job = Job();
    EXPECT_NE(job.find("<IP_Address_Dev>192.168.2.7</IP_Address_Dev>"), std::string::npos) << job;
    EXPECT_NE(job.find("<Protection>0x2DF</Protection>"), std::string::npos) << job;
    EXPECT_NE(job.find(Path_Text(state.active.files.bank2)), std::string::npos) << job;
    // The job text contains no .sim entry when only the configuration is updated.
    EXPECT_EQ(job.find("Sim48215.sim"), std::string::npos) << job; // configuration only

    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, base / "Zuvuvezi_Zedivi.exe");
    // The updater is launched with an empty parameter and tipo 0.
    EXPECT_EQ(starter.starts[0].parameter, "");
    EXPECT_EQ(starter.starts[0].tipo, 0);
}

TEST_F(Update_Flow, Job_That_Cannot_Be_Written_Starts_No_Updater_But_The_Address_Is_Kept) {
    // The job file cannot be written because a folder holds its name. The address is still
    // remembered, so it is saved before the job is written.
    fs::create_directories(base / Update_Job_File_Name); // a folder where the job file should go
    const Update_Start start = Execute_Update_Job(state, {{"10", "1", "2", "3"}, 0, true, 0}, starter);
    EXPECT_FALSE(start.status.ok());
    EXPECT_EQ(start.process_id, -1);
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_EQ(state.settings.ip_address, "10.1.2.3");
}

TEST_F(Update_Flow, An_Updater_That_Cannot_Run_Is_Named_And_Nothing_Is_Written_Or_Remembered) {
    const std::string path = Path_Text(base / Updater_File_Name);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [&] { fs::remove(base / Updater_File_Name); },
         "Nothing was sent to the converter: the updater program " + path + " is missing."},
        {"not executable", [&] { Put_Updater(fs::perms(0644)); },
         "Nothing was sent to the converter: the updater program " + path + " is not executable."},
        {"a folder",
         [&] {
             fs::remove(base / Updater_File_Name);
             fs::create_directories(base / Updater_File_Name);
         },
         "Nothing was sent to the converter: the updater program " + path + " is not a file."},
    };
    state.settings.ip_address = "10.0.0.1";
    // The cases share one fixture and run in order, each arranging its broken updater from what
    // the previous case left. Every failure must come before anything is written or remembered: no
    // job file, no launch, and the old address kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The check on its own and Execute_Update_Job must give the identical message.
        EXPECT_EQ(Updater_Problem(state).value_or("none"), c.message);
        const Update_Start start = Execute_Update_Job(state, {{"10", "1", "2", "3"}, 0, true, 0}, starter);
        EXPECT_EQ(start.status.message(), c.message);
        EXPECT_FALSE(fs::exists(base / Update_Job_File_Name));
        EXPECT_TRUE(starter.starts.empty());
        EXPECT_EQ(state.settings.ip_address, "10.0.0.1");
    }
    // Put_Updater's remove_all clears the folder left by the last case, so a working updater
    // reports no problem again.
    Put_Updater(fs::perms(0755));
    EXPECT_EQ(Updater_Problem(state), std::nullopt);
}

TEST_F(Update_Flow, A_Launch_That_Fails_Is_Reported_With_The_Updater_And_The_Reason) {
    starter.refusal = "Exec format error";
    const Update_Start start = Execute_Update_Job(state, {{"10", "1", "2", "3"}, 0, true, 0}, starter);
    // The launcher's reason is appended after the updater's path.
    EXPECT_EQ(start.status.message(), "The updater " + Path_Text(base / Updater_File_Name) +
                                          " could not be started: Exec format error");
    EXPECT_EQ(start.process_id, -1);
}

TEST(Update_Window, Updater_End_Is_Reported_With_Its_Exit_Code) {
    Text_Table texts;
    texts.Load_Default_Texts();
    struct Case {
        Program_Exit exit;
        bool failed;
        const char* text;
    };
    // A zero exit code is not a failure and any other code is. When the signal flag is set, the
    // same number is reported as a signal.
    const Case cases[] = {
        {{false, 0}, false, "The updater has ended (exit code 0)."},
        {{false, 3}, true, "The updater ended with exit code 3: the update may not be complete."},
        {{true, 9}, true, "The updater was stopped by signal 9: the update may not be complete."},
    };
    for (const Case& c : cases) {
        const Updater_End_Report report = Updater_End_Text(c.exit, texts);
        EXPECT_EQ(report.failed, c.failed) << c.text;
        EXPECT_EQ(report.text, c.text);
    }
}
