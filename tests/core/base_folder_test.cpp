#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/Base_Folder.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// One situation the program can start in. Paths are relative to a fresh folder; "" means unset.
struct Base_Case {
    const char* name;
    const char* program_folder;   // where the executable lies
    bool program_folder_writable; // what the writability probe says of it
    const char* xdg_data_home;    // "" for unset; "/" at the start means inside the test folder
    const char* home;             // likewise
    const char* expected_base;    // "" when an error is expected
    const char* expected_shipped; // "" when none
    bool expected_portable;
    const char* expected_error;       // part of the message; "" on success
    bool data_folder_writable = true; // what the probe says of the data folder
};

// The test folder holds an installed tree (usr/bin beside usr/share/tessaro), a portable copy, a bin
// folder without installed data beside it, and a home folder whose .local is a file (so no data
// folder can be made under it, whatever the user's rights).
const Base_Case Cases[] = {
    {"Writable_Own_Folder_Is_The_Base", "portable", true, "/data", "/home", "portable", "", true, ""},
    {"Trailing_Separator_Is_Dropped", "portable/", true, "", "/home", "portable", "", true, ""},
    {"Writable_Bin_Without_Installed_Data_Is_Portable", "opt/bin", true, "/data", "/home", "opt/bin", "",
     true, ""},
    {"Read_Only_Own_Folder_Uses_Xdg_Data_Home", "portable", false, "/data", "/home", "data/Tessaro",
     "portable/LANGUAGE", false, ""},
    {"Read_Only_Own_Folder_Without_Xdg_Uses_Home", "portable", false, "", "/home",
     "home/.local/share/Tessaro", "portable/LANGUAGE", false, ""},
    {"Relative_Xdg_Data_Home_Is_Ignored", "portable", false, "relative/data", "/home",
     "home/.local/share/Tessaro", "portable/LANGUAGE", false, ""},
    {"Installed_Program_Uses_The_Data_Folder_Even_When_Writable", "usr/bin", true, "/data", "/home",
     "data/Tessaro", "usr/share/tessaro/LANGUAGE", false, ""},
    {"Installed_Program_Read_Only", "usr/bin", false, "", "/home", "home/.local/share/Tessaro",
     "usr/share/tessaro/LANGUAGE", false, ""},
    {"Data_Folder_That_Cannot_Be_Created", "usr/bin", false, "", "/blocked", "", "", false,
     "cannot create the data folder \"@/blocked/.local/share/Tessaro\": "},
    {"Data_Folder_Under_A_File", "portable", false, "/file", "/home", "", "", false,
     "cannot create the data folder \"@/file/Tessaro\": "},
    {"No_Data_Home_At_All", "usr/bin", true, "", "", "", "", false,
     "neither XDG_DATA_HOME nor HOME names an absolute folder"},
    {"Data_Folder_Not_Writable", "portable", false, "/data", "/home", "", "", false,
     "the data folder \"@/data/Tessaro\" is not writable", false},
};

class Base_Folder_Rule : public ::testing::TestWithParam<Base_Case> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessaro_base_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* folder :
             {"usr/bin", "usr/share/tessaro/LANGUAGE", "portable/LANGUAGE", "opt/bin", "home", "blocked"})
            fs::create_directories(root / folder);
        std::ofstream(root / "blocked/.local") << "a file where a folder is needed";
        std::ofstream(root / "file") << "a file";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // A value of the case: "" stays empty, "/x" is root/x, anything else is taken as it is.
    std::string Resolve(const char* value) const {
        const std::string text(value);
        return text.starts_with('/') ? (root / text.substr(1)).string() : text;
    }
    std::set<std::string> Tree() const {
        std::set<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            out.insert(fs::relative(entry.path(), root).string());
        return out;
    }
    fs::path root;
};

TEST_P(Base_Folder_Rule, Chooses_And_Prepares_The_Base_Folder) {
    const Base_Case& c = GetParam();
    Base_Folder_Inputs inputs;
    inputs.program_folder = root / c.program_folder;
    inputs.xdg_data_home = Resolve(c.xdg_data_home);
    inputs.home = Resolve(c.home);
    fs::path program = root / c.program_folder;
    if (!program.has_filename())
        program = program.parent_path();
    inputs.writable = [&](const fs::path& folder) {
        if (folder == program)
            return c.program_folder_writable;
        if (folder.filename() == User_Data_Folder_Name)
            return c.data_folder_writable;
        ADD_FAILURE() << "asked about " << folder;
        return true;
    };
    const std::set<std::string> before = Tree();

    const Base_Folder_Result result = Find_Base_Folder(inputs);

    if (*c.expected_error != '\0') {
        ASSERT_FALSE(result.folder.has_value());
        std::string expected = c.expected_error;
        if (const auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, root.string());
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
        return;
    }
    ASSERT_TRUE(result.folder.has_value()) << result.error;
    EXPECT_EQ(result.folder->base, root / c.expected_base);
    EXPECT_EQ(result.folder->shipped_language,
              *c.expected_shipped == '\0' ? fs::path() : root / c.expected_shipped);
    EXPECT_EQ(result.folder->portable, c.expected_portable);

    // The data folder is made (with its missing parents) exactly when it is the base folder; nothing
    // else is created, and a portable copy creates nothing at all.
    std::set<std::string> created;
    for (const std::string& path : Tree())
        if (!before.contains(path))
            created.insert(path);
    std::set<std::string> expected_created;
    if (!c.expected_portable)
        for (fs::path part = c.expected_base; !part.empty() && !before.contains(part.string());
             part = part.parent_path())
            expected_created.insert(part.string());
    EXPECT_EQ(created, expected_created);
    if (!c.expected_portable) {
        EXPECT_TRUE(fs::is_directory(result.folder->base));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Base_Folder_Rule, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Base_Case>& info) {
                             return std::string(info.param.name);
                         });

// Sets an environment variable for one test and puts the previous value back afterwards.
class Scoped_Environment {
public:
    Scoped_Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Scoped_Environment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Base_Folder_System, Finds_The_Running_Executable_And_Reads_The_Environment) {
    // The test program itself: its folder holds it, whatever argv[0] says.
    const fs::path folder = Executable_Folder("no/such/program");
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::exists(folder / "core_tests")) << folder;

    const Scoped_Environment home("HOME", "/somewhere/home");
    std::optional<Scoped_Environment> data_home(std::in_place, "XDG_DATA_HOME", "/somewhere/data");
    const Base_Folder_Inputs inputs = System_Base_Folder_Inputs(folder);
    EXPECT_EQ(inputs.program_folder, folder);
    EXPECT_EQ(inputs.xdg_data_home, "/somewhere/data");
    EXPECT_EQ(inputs.home, "/somewhere/home");
    EXPECT_EQ(User_Data_Folder(inputs), fs::path("/somewhere/data/Tessaro"));
    data_home.reset();
    const Scoped_Environment no_data_home("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(User_Data_Folder(System_Base_Folder_Inputs(folder)),
              fs::path("/somewhere/home/.local/share/Tessaro"));
    EXPECT_TRUE(Folder_Writable(fs::temp_directory_path()));
    EXPECT_FALSE(Folder_Writable("/no/such/folder"));
}

} // namespace
