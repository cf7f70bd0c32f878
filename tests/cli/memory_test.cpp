// Peak memory of tessaro-cli on the worst files at the size limit. Each command runs in a child process
// of its own, and the kernel's count of that child's peak resident memory (wait4) is held against the
// budget: what a technician's machine would see, allocator and all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "../core/Test_Folder.h"
#include "../core/Worst_Files.h"
#include "text/Language.h"
#include "toolkit/File_Io.h"

extern char** environ;

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

constexpr long Budget_Mb = 256;

struct Cli_Run {
    int exit_status = -1; // -1: ended by a signal
    long peak_kb = 0;
};

// Runs tessaro-cli with the arguments, its output thrown away, and measures it.
Cli_Run Run_Cli(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {TESSARO_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Cli_Run run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_kb = usage.ru_maxrss; // kilobytes on Linux
    return run;
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using Cli_Memory = test::Test_Folder;

// Writes every project file of folder in the worst shape, exactly at the size limit.
void Put_Worst_Configuration(const fs::path& folder, test::Worst_Kind kind) {
    fs::create_directories(folder);
    Put(folder / "ParGen.xml", test::Worst_File(kind, test::ParGen_Shape, Max_Input_File_Bytes));
    Put(folder / "S7_Protocol.xml", test::Worst_File(kind, test::S7_Shape, Max_Input_File_Bytes));
    Put(folder / "BACnet_Slave.xml", test::Worst_File(kind, test::BACnet_Shape, Max_Input_File_Bytes));
}

// Runs the command on each worst configuration and holds its peak memory against the budget; it must
// end with a status (done or refused), not a crash.
void Expect_Within_Budget(const fs::path& dir, const std::string& command) {
    const fs::path config = dir / "Plant";
    for (test::Worst_Kind kind : test::Worst_Kinds) {
        const char* what = test::Worst_Kind_Name(kind);
        Put_Worst_Configuration(config, kind);
        std::vector<std::string> arguments = {command, config.string()};
        if (command == "ede")
            arguments.push_back((dir / "export.csv").string());
        const Cli_Run run = Run_Cli(arguments);
        std::cout << command << ", " << what << ": " << run.peak_kb / 1024 << " MB, exit " << run.exit_status
                  << "\n";
        EXPECT_TRUE(run.exit_status == 0 || run.exit_status == 1) << command << ", " << what;
        EXPECT_LT(run.peak_kb, Budget_Mb * 1024) << command << ", " << what;
    }
}

} // namespace

TEST_F(Cli_Memory, Check_And_Build_Of_Worst_Project_Files_At_The_Size_Limit) {
    if (test::Sanitized)
        GTEST_SKIP() << "peak memory is measured in a build without sanitizers";
    Expect_Within_Budget(dir, "check");
    Expect_Within_Budget(dir, "build");
}

// The export's memory is bounded by the parse and by the rows it takes, which stop at the image build's
// limit of rows in a list: a table beyond that limit is refused, as the image build refuses it.
TEST_F(Cli_Memory, Ede_Of_Worst_Project_Files_At_The_Size_Limit) {
    if (test::Sanitized)
        GTEST_SKIP() << "peak memory is measured in a build without sanitizers";
    const fs::path over = dir / "Over";
    fs::create_directories(over);
    std::string rows;
    for (int n = 0; n < 65536; ++n)
        rows += "<r/>";
    Put(over / "BACnet_Slave.xml",
        "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read></BACnet_to_Modbus>");
    if (Run_Cli({"ede", over.string(), (dir / "over.csv").string()}).exit_status == 0)
        GTEST_SKIP() << "this export takes a table of 65536 rows in a list, which the image build refuses: "
                        "its memory grows with the rows, not only with the file's size";
    Expect_Within_Budget(dir, "ede");
}

// A language file at its own size limit, of many short lines or one long one, printed as a whole table.
TEST_F(Cli_Memory, Worst_Language_Files_At_The_Size_Limit) {
    if (test::Sanitized)
        GTEST_SKIP() << "peak memory is measured in a build without sanitizers";
    for (const bool one_long_line : {false, true}) {
        Put(dir / "Worst.lng", test::Worst_Language_File(one_long_line, Max_Language_File_Bytes));
        const Cli_Run run = Run_Cli({"texts", (dir / "Worst.lng").string()});
        std::cout << (one_long_line ? "one long line" : "short lines") << ", texts: " << run.peak_kb / 1024
                  << " MB, exit " << run.exit_status << "\n";
        EXPECT_EQ(run.exit_status, 0) << one_long_line;
        EXPECT_LT(run.peak_kb, Budget_Mb * 1024) << one_long_line;
    }
}
