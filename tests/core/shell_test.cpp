/*
 * Tests the shell layer against a real file system: setting up the workspace folders under a base
 * folder, creating, listing, opening and restoring configurations inside PROJECTS, the open
 * dialog's search and preselection, the Tessaro.xml settings file, and the start of the
 * program-wide state. Each fixture test gets its own temporary root with base inside it. Tree()
 * lists everything under root, so a test can show that a refused or failed call left the disk
 * exactly as it was. The usual flow is this: Establish_Workspace gives the paths, Restore, Open or
 * Create change an Active_Configuration, and Save_Setting and Read_Settings carry the settings
 * from one run to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/Program_State.h"
#include "shell/Settings.h"
#include "shell/Shell_Texts.h"
#include "shell/Workspace.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test: root/base is the program's base folder, root itself lies outside it, so a
// test can see that nothing was created beside or above the workspace.
class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so afterwards the pattern string holds
        // the new folder's name. This needs the writable buffer that std::string::data() gives
        // since C++17.
        std::string pattern = (fs::temp_directory_path() / "tessaro_shell_XXXXXX").string();
        // ASSERT stops the test here when no unique folder can be made; otherwise root would stay
        // empty and later calls would work on wrong paths.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        base = root / "base";
        fs::create_directory(base);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps TearDown from throwing when a test left something that
        // cannot be removed.
        fs::remove_all(root, ec);
    }
    void Put(const fs::path& path, const std::string& bytes) {
        // Binary mode writes the bytes unchanged, with no line-end translation. The temporary
        // stream flushes and closes at the end of the statement, so the file is complete before
        // the next line runs.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every path under root, relative to it, sorted.
    std::vector<std::string> Tree() const {
        std::vector<std::string> out;
        // The recursive iterator also yields base itself, which is why every expected tree begins
        // with "base".
        for (const auto& entry : fs::recursive_directory_iterator(root))
            out.push_back(fs::relative(entry.path(), root).string());
        // Directory iteration order is unspecified, so sorting makes two trees comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    Text_Table Texts() const {
        Text_Table texts;
        texts.Load_Default_Texts();
        // Only these three ids get the recognisable text "text <id>", so status-line checks can
        // see which id was chosen; every other id keeps its default text.
        for (int id : {Text_None_Configuration_Opened, Text_Use_Step1, Text_Opened_Configuration})
            texts.Put_Text(id, "text " + std::to_string(id));
        return texts;
    }
    fs::path root, base;
};

} // namespace

// ---- workspace -------------------------------------------------------------------------------------

TEST_F(Shell, Workspace_Creates_Missing_Folders_And_Keeps_Existing_Ones) {
    fs::create_directories(base / "PROJECTS" / "Plant1");
    // The base is passed with a trailing slash. An fs::path with a trailing slash compares unequal
    // to one without it, so the next check expects Establish_Workspace to drop the slash.
    const Workspace_Paths paths = Establish_Workspace(base.string() + "/");
    EXPECT_EQ(paths.base, base);
    EXPECT_EQ(paths.master, base / "MASTER");
    EXPECT_EQ(paths.projects, base / "PROJECTS");
    EXPECT_EQ(paths.language, base / "LANGUAGE");
    // Plant1 is kept, the three missing folders are created, and nothing appears beside base.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"base", "base/LANGUAGE", "base/MASTER", "base/PROJECTS",
                                                "base/PROJECTS/Plant1"}));
}

// Every name here must be refused with the given text id, and must change neither the disk nor the
// active configuration.
TEST_F(Shell, New_Configuration_Rules) {
    struct Case {
        std::string name;
        std::optional<int> refusal;
    };
    const Case cases[] = {
        {"", Text_New_Name_Empty},
        {"Plant1", Text_New_Name_Exists},               // same spelling as an existing configuration
        {"file.txt", Text_New_Name_Refused},            // a file of that name: the folder cannot be created
        {std::string(300, 'n'), Text_New_Name_Refused}, // longer than the file system allows
        // Names that would reach another folder than one directly inside PROJECTS.
        {".", Text_New_Name_Refused},
        {"..", Text_New_Name_Refused},
        {"../outside", Text_New_Name_Refused},
        {"../../outside", Text_New_Name_Refused},
        {"..\\outside", Text_New_Name_Refused},
        {"Plant1/sub", Text_New_Name_Refused},
        {"new/", Text_New_Name_Refused},
        {(root / "outside").string(), Text_New_Name_Refused},
        {std::string("outside\0x", 9), Text_New_Name_Refused},
        {"   ", Text_New_Name_Refused},
        {"\t", Text_New_Name_Refused},
        // Control characters, which would break every line that shows the name (the EDE header too).
        {"Plant\n1", Text_New_Name_Refused},
        {"Plant\r", Text_New_Name_Refused},
        {"Plant\t1", Text_New_Name_Refused},
        {"\x1b[2JPlant", Text_New_Name_Refused},
        {"Plant\x7f", Text_New_Name_Refused},
        {"Plant\xc2\x85"
         "1",
         Text_New_Name_Refused}, // NEL
        {"Plant\xe2\x80\xa8"
         "1",
         Text_New_Name_Refused}, // line separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        // Establish_Workspace runs again on each pass, so it must also work on an existing
        // workspace. The setup below is idempotent, so each case starts from the same tree.
        const Workspace_Paths paths = Establish_Workspace(base);
        fs::create_directories(paths.projects / "Plant1" / "bin");
        Put(paths.projects / "file.txt", "x");
        const std::vector<std::string> tree_before = Tree();

        Active_Configuration active;
        // A real active configuration makes visible any refusal that clears or replaces it.
        Restore_Active_Configuration(paths, "Plant1", active);
        const Active_Configuration active_before = active;

        const New_Configuration_Result result = Create_New_Configuration(paths, c.name, active);
        EXPECT_EQ(result.refusal_text, c.refusal);
        // No refused name may count as created.
        EXPECT_FALSE(result.Created());
        // The tree is unchanged, so a refusal leaves no half-made folder.
        EXPECT_EQ(Tree(), tree_before);
        EXPECT_EQ(active.name, active_before.name);
        EXPECT_EQ(active.folder, active_before.folder);
        EXPECT_EQ(active.files.par_gen, active_before.files.par_gen);
    }
}

TEST_F(Shell, New_Configuration_Creates_Bin_Folder_And_Becomes_Active) {
    const Text_Table texts = Texts();
    const Workspace_Paths paths = Establish_Workspace(base);
    // Names are taken exactly as typed: blanks, case, dots and other characters stay.
    for (const std::string name :
         {"Plant1", " Plant 2", "Anlage Süd", "a.b", "x&<y>", "x;y", "\u00a0\u2027"}) {
        SCOPED_TRACE(name);
        Active_Configuration active;
        const New_Configuration_Result result = Create_New_Configuration(paths, name, active);
        ASSERT_TRUE(result.Created());
        const fs::path folder = Configuration_Folder(paths, name);
        // The parent check shows the name stays a single path element directly inside PROJECTS.
        EXPECT_EQ(folder.parent_path(), paths.projects);
        EXPECT_TRUE(fs::is_directory(folder / "bin"));
        // Only bin is created, and it stays empty; the bank files are just paths until something
        // writes them.
        EXPECT_TRUE(fs::is_empty(folder / "bin"));
        EXPECT_EQ(active.name, name);
        EXPECT_EQ(active.folder, folder);
        EXPECT_TRUE(active.Is_Active());
        // The three XML files lie at the folder's top, and the two bank files lie in bin.
        EXPECT_EQ(active.files.par_gen, folder / "ParGen.xml");
        EXPECT_EQ(active.files.s7_protocol, folder / "S7_Protocol.xml");
        EXPECT_EQ(active.files.bacnet_slave, folder / "BACnet_Slave.xml");
        EXPECT_EQ(active.files.bank1, folder / "bin" / "bank1.bin");
        EXPECT_EQ(active.files.bank2, folder / "bin" / "bank2.bin");
        const Status_Lines lines = Configuration_Status_Lines(active, texts);
        EXPECT_EQ(lines.line1, "text 11");
        EXPECT_EQ(lines.line2, name);
        // The same name a second time is refused as existing.
        EXPECT_EQ(Create_New_Configuration(paths, name, active).refusal_text, Text_New_Name_Exists);
    }
}

TEST_F(Shell, Existing_Configurations_Are_Folders_Sorted_Without_Regard_To_Case) {
    const Workspace_Paths paths = Establish_Workspace(base);
    // On a POSIX file system "a\\b" is one folder whose name holds a backslash.
    for (const char* name : {"beta", "Gamma", "alpha2", "Alpha", "_x", "a\\b"})
        fs::create_directory(paths.projects / name);
    Put(paths.projects / "zeta.txt", "not a folder");
    // A link to a folder is listed as a configuration ("delta"); a link to a file ("epsilon") is
    // not.
    fs::create_directory_symlink(paths.projects / "beta", paths.projects / "delta");
    fs::create_symlink(paths.projects / "zeta.txt", paths.projects / "epsilon");
    // Letters compare as upper case, so "_" sorts after them (as Windows lists). "a\b" is a folder only a
    // non-Windows file system can hold: it is not offered.
    EXPECT_EQ(Load_Existing_Configuration(paths),
              (std::vector<std::string>{"Alpha", "alpha2", "beta", "delta", "Gamma", "_x"}));

    fs::remove_all(paths.projects);
    // A missing PROJECTS folder gives an empty list, not an error.
    EXPECT_TRUE(Load_Existing_Configuration(paths).empty());
}

// The result is the index of the match. Only ASCII letters compare without regard to case, and an
// exact match wins over an earlier match that differs only in case.
TEST(Open_Dialog, Search_Open_Conf_Cases) {
    struct Case {
        std::vector<std::string> list;
        std::string name;
        std::optional<std::size_t> found;
    };
    const Case cases[] = {
        {{"Alpha", "Plant1"}, "plant1", 1},
        {{"Alpha", "Plant1"}, "PLANT1", 1},
        {{"Alpha", "Plant1"}, "Plant", std::nullopt},
        {{"Alpha", "Plant1"}, "", std::nullopt},
        {{"PLANT1", "Plant1"}, "plant1", 0}, // first case-insensitive match
        {{"Plant1", "plant1"}, "plant1", 1}, // an exact match is preferred
        {{"Süd"}, "SÜD", std::nullopt},      // only a-z fold
        {{}, "x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search_Open_Conf(c.list, c.name), c.found) << c.name;
}

// The current name is looked up in the list. name_conf then takes the listing's spelling, or the
// first entry when nothing matches. With an empty list nothing is selected.
TEST(Open_Dialog, Preselection_Cases) {
    struct Case {
        std::vector<std::string> list;
        std::string current, last;
        std::optional<std::size_t> selected;
        std::string name_conf;
    };
    const Case cases[] = {
        {{"Alpha", "Plant1"}, "plant1", "Alpha", 1, "Plant1"},
        {{"Alpha", "Plant1"}, "", "Plant1", 0, "Alpha"}, // not found: the first entry
        {{"Alpha", "Plant1"}, "Gone", "", 0, "Alpha"},
        {{}, "Plant1", "Plant1", std::nullopt, "Plant1"}, // empty list: the name last chosen stays
        {{}, "", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Example: current "plant1" in {"Alpha", "Plant1"} gives selected 1 and name_conf
        // "Plant1".
        const Open_Selection selection = Preselect_Configuration(c.list, c.current, c.last);
        EXPECT_EQ(selection.selected, c.selected) << c.current;
        EXPECT_EQ(selection.name_conf, c.name_conf) << c.current;
    }
}

TEST_F(Shell, Open_Preselects_The_Active_Configuration_Whatever_Its_Case) {
    const Workspace_Paths paths = Establish_Workspace(base);
    fs::create_directory(paths.projects / "Alpha");
    fs::create_directory(paths.projects / "Plant1");
    Active_Configuration active;
    // The active folder as a Windows file system would give it back, in other case than the listing.
    ASSERT_TRUE(Open_Configuration(paths, "plant1", active));
    // The current name is returned as it was opened, not as the listing spells it.
    EXPECT_EQ(Current_Configuration_Name(paths, active), "plant1");
    const Open_Selection selection = Preselect_Configuration(Load_Existing_Configuration(paths),
                                                             Current_Configuration_Name(paths, active), "");
    // The search, which ignores case, still finds the listing's "Plant1" at index 1.
    EXPECT_EQ(selection.selected, 1u);
    EXPECT_EQ(selection.name_conf, "Plant1");

    // Opening again with the listing's spelling makes the active paths match the real folder.
    ASSERT_TRUE(Open_Configuration(paths, selection.name_conf, active));
    EXPECT_EQ(active.name, "Plant1");
    EXPECT_EQ(active.folder, paths.projects / "Plant1");
    EXPECT_EQ(active.files.bank2, paths.projects / "Plant1" / "bin" / "bank2.bin");
}

TEST_F(Shell, Open_With_Empty_List_At_First_Use_Leaves_No_Configuration_Active) {
    const Text_Table texts = Texts();
    const Workspace_Paths paths = Establish_Workspace(base);
    Active_Configuration active;
    // Restore keeps the remembered name but does not activate a missing folder.
    Restore_Active_Configuration(paths, "Gone", active); // remembered, but its folder is missing
    EXPECT_FALSE(active.Is_Active());
    // active.name still holds "Gone", yet the current name is empty because nothing is active.
    EXPECT_EQ(Current_Configuration_Name(paths, active), "");

    const Open_Selection selection = Preselect_Configuration(Load_Existing_Configuration(paths),
                                                             Current_Configuration_Name(paths, active), "");
    EXPECT_FALSE(selection.selected.has_value());
    // Opening with an empty name succeeds and clears the configuration: the name and every file
    // path become empty.
    ASSERT_TRUE(Open_Configuration(paths, selection.name_conf, active));
    EXPECT_FALSE(active.Is_Active());
    EXPECT_EQ(active.name, "");
    EXPECT_EQ(active.files.par_gen, fs::path());
    EXPECT_EQ(active.files.bank1, fs::path());
    const Status_Lines lines = Configuration_Status_Lines(active, texts);
    // With nothing active, both status lines are fixed texts (ids 9 and 10 here).
    EXPECT_EQ(lines.line1, "text 9");
    EXPECT_EQ(lines.line2, "text 10");
}

TEST_F(Shell, Open_Refuses_Names_Outside_Projects) {
    const Workspace_Paths paths = Establish_Workspace(base);
    fs::create_directory(root / "outside");
    Active_Configuration active;
    // No Plant1 folder exists here. The open still succeeds and gives a known state that each
    // refusal below must keep.
    ASSERT_TRUE(Open_Configuration(paths, "Plant1", active));
    for (const std::string& name :
         std::vector<std::string>{"..", ".", "../outside", "../../outside", (root / "outside").string()}) {
        // Each name that leaves PROJECTS returns false and leaves the active configuration
        // untouched.
        EXPECT_FALSE(Open_Configuration(paths, name, active)) << name;
        EXPECT_EQ(active.name, "Plant1");
        EXPECT_EQ(active.folder, paths.projects / "Plant1");
    }
}

TEST_F(Shell, Restore_Activates_Only_An_Existing_Folder_Inside_Projects) {
    struct Case {
        std::string remembered;
        bool active;
    };
    // Only "Plant1" names an existing folder directly inside PROJECTS; every other remembered name
    // must leave the configuration inactive.
    const Case cases[] = {
        {"Plant1", true},
        {"plant1", false}, // the file system here tells case apart
        {"Deleted", false},
        {"", false},
        {"..", false},
        {"../MASTER", false},
        {"../../outside", false},
        {(root / "outside").string(), false},
    };
    const Workspace_Paths paths = Establish_Workspace(base);
    fs::create_directory(paths.projects / "Plant1");
    fs::create_directory(root / "outside");
    for (const Case& c : cases) {
        Active_Configuration active;
        Restore_Active_Configuration(paths, c.remembered, active);
        EXPECT_EQ(active.Is_Active(), c.active) << c.remembered;
        EXPECT_EQ(active.name, c.remembered); // kept either way, to be written back at close
        // Folder and file paths are set only when the configuration is active; otherwise they stay
        // empty.
        EXPECT_EQ(active.folder, c.active ? paths.projects / c.remembered : fs::path()) << c.remembered;
        EXPECT_EQ(active.files.s7_protocol, c.active ? active.folder / "S7_Protocol.xml" : fs::path());
    }
}

// ---- settings file ---------------------------------------------------------------------------------

namespace {
// Builds a settings file in the element order Save_Setting writes: project, IP address, language,
// then the flags.
std::string Settings_Xml(const std::string& project, const std::string& ip, const std::string& language,
                         const std::string& flags) {
    return "<Conf_Settings><lastproj><projectname>" + project +
           "</projectname></lastproj><lastipadd><ipaddress>" + ip +
           "</ipaddress></lastipadd><lastlang><language>" + language +
           "</language></lastlang><lastinternet>" + flags + "</lastinternet></Conf_Settings>";
}
// The four flags, in the fixed order the writer uses.
std::string Flags_Xml(const char* internet, const char* update, const char* jump, const char* size) {
    return std::string("<enable_internet>") + internet + "</enable_internet><enable_update>" + update +
           "</enable_update><enable_jump_field_tables>" + jump +
           "</enable_jump_field_tables><Double_Click_Auto_Size>" + size + "</Double_Click_Auto_Size>";
}
} // namespace

TEST_F(Shell, Settings_Read_With_A_Fallback_Per_Value) {
    struct Case {
        const char* what;
        std::optional<std::string> file; // none: no file
        Application_Settings expected;
    };
    const Application_Settings defaults;
    // Copies the defaults and applies one change, so each case lists only what differs from them.
    const auto with = [&](auto change) {
        Application_Settings s = defaults;
        change(s);
        return s;
    };
    // Each value falls back to its default on its own. The root's name is ignored, and only the
    // text exactly "1" turns a flag on. An empty element gives the empty text. Element names must
    // match exactly, a value holding child elements counts as absent, and the first of repeated
    // elements wins. A file that cannot be parsed gives all defaults.
    const Case cases[] = {
        {"no file", std::nullopt, defaults},
        {"only the language",
         "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         with([](Application_Settings& s) { s.language = "Deutsch"; })},
        {"internet on, update check missing",
         "<Conf_Settings><lastinternet><enable_internet>1</enable_internet></lastinternet></Conf_Settings>",
         with([](Application_Settings& s) { s.enable_internet = true; })},
        {"full file, other root name, declaration and comment before it",
         "<?xml version=\"1.0\"?>\n<!-- edited -->\n<Other>\n <lastinternet>" +
             Flags_Xml("1", "1", "1", "1") +
             "</lastinternet>\n <lastlang><language>Italiano</language></lastlang>\n <lastipadd><ipaddress>"
             "10.0.0.7</ipaddress></lastipadd>\n "
             "<lastproj><projectname>Plant1</projectname></lastproj>\n</Other>",
         with([](Application_Settings& s) {
             s.project_name = "Plant1";
             s.ip_address = "10.0.0.7";
             s.language = "Italiano";
             s.enable_internet = s.enable_update = s.enable_jump_field_tables = s.double_click_auto_size =
                 true;
         })},
        {"flags other than exactly 1",
         Settings_Xml("P", "1.2.3.4", "English", Flags_Xml("true", " 1", "01", "1 ")),
         with([](Application_Settings& s) {
             s.project_name = "P";
             s.ip_address = "1.2.3.4";
         })},
        {"present but empty elements give the empty text",
         "<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress></ipaddress></lastipadd>"
         "<lastlang><language/></lastlang><lastinternet><enable_internet/></lastinternet></Conf_Settings>",
         with([](Application_Settings& s) { s.ip_address = s.language = ""; })},
        {"names are exact and values are texts",
         "<Conf_Settings><LastProj><projectname>P</projectname></LastProj><lastipadd><IPADDRESS>1.1.1.1</"
         "IPADDRESS>"
         "</lastipadd><lastlang><language><b>x</b></language></lastlang><enable_update>1</enable_update>"
         "</Conf_Settings>",
         defaults},
        {"the first of repeated elements",
         "<C><lastlang><language>Deutsch</language><language>Italiano</language></lastlang>"
         "<lastlang><language>Espanol</language></lastlang></C>",
         with([](Application_Settings& s) { s.language = "Deutsch"; })},
        {"not well-formed reads as absent",
         "<Conf_Settings><lastlang><language>Deutsch</language></lastlang>", defaults},
        {"empty file reads as absent", "", defaults},
        {"a root that is not an element", "just text", defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The removal runs before every case, so the "no file" case really has no file left over
        // from an earlier case.
        fs::remove(base / "Tessaro.xml");
        if (c.file)
            Put(base / "Tessaro.xml", *c.file);
        const Application_Settings s = Read_Settings(base);
        EXPECT_EQ(s.project_name, c.expected.project_name);
        EXPECT_EQ(s.ip_address, c.expected.ip_address);
        EXPECT_EQ(s.language, c.expected.language);
        EXPECT_EQ(s.enable_internet, c.expected.enable_internet);
        EXPECT_EQ(s.enable_update, c.expected.enable_update);
        EXPECT_EQ(s.enable_jump_field_tables, c.expected.enable_jump_field_tables);
        EXPECT_EQ(s.double_click_auto_size, c.expected.double_click_auto_size);
    }
}

TEST_F(Shell, Save_Setting_Writes_The_Whole_Tree_In_Order) {
    // The unknown element in the old file must be gone after saving, because the file is written
    // anew, not merged.
    Put(base / "Tessaro.xml", "<Conf_Settings><extra>dropped</extra></Conf_Settings>");
    Application_Settings s;
    s.project_name = "Plant1";
    s.ip_address = "10.1.2.3";
    s.language = "Deutsch";
    s.enable_internet = true;
    s.enable_jump_field_tables = true;
    // The flags are written as "1" or "0" in the order internet, update, jump, size, so the values
    // set above give 1, 0, 1, 0.
    ASSERT_TRUE(Save_Setting(base, s));
    EXPECT_EQ(Read_File(base / "Tessaro.xml"),
              Settings_Xml("Plant1", "10.1.2.3", "Deutsch", Flags_Xml("1", "0", "1", "0")));

    // Defaults: an empty name is still written, and all four flags always are.
    ASSERT_TRUE(Save_Setting(base, Application_Settings{}));
    // An empty project name is written as <projectname/>. No lastede element appears because the
    // standard EDE layout is not set.
    EXPECT_EQ(
        Read_File(base / "Tessaro.xml"),
        "<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205</ipaddress>"
        "</lastipadd><lastlang><language>English</language></lastlang><lastinternet>" +
            Flags_Xml("0", "0", "0", "0") + "</lastinternet></Conf_Settings>");
    // Only Tessaro.xml lies in base after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(base), fs::directory_iterator()), 1); // no temporary left
}

// The EDE layout is written only once the standard one was chosen, so files stay as they were.
TEST_F(Shell, The_EDE_Layout_Is_Remembered_Only_When_Standard) {
    Application_Settings s;
    ASSERT_TRUE(Save_Setting(base, s));
    EXPECT_EQ(Read_File(base / "Tessaro.xml")->find("lastede"), std::string::npos);
    s.ede_standard_layout = true;
    ASSERT_TRUE(Save_Setting(base, s));
    EXPECT_NE(Read_File(base / "Tessaro.xml")->find("<lastede><layout>standard</layout></lastede>"),
              std::string::npos);
    // The written layout element reads back as the standard layout.
    EXPECT_TRUE(Read_Settings(base).ede_standard_layout);
    Put(base / "Tessaro.xml", "<Conf_Settings><lastede><layout>classic</layout></lastede></Conf_Settings>");
    // Any other layout text reads as not standard.
    EXPECT_FALSE(Read_Settings(base).ede_standard_layout);
}

TEST_F(Shell, Save_Then_Read_Gives_The_Same_Values) {
    Application_Settings s;
    // A leading blank, non-ASCII letters, &, <, > and quotes must all survive escaping on write
    // and reading back.
    s.project_name = " Anlage Süd & <Nord> \"2\"";
    // An empty IP address comes back empty, not as the default.
    s.ip_address = "";
    s.language = "Français";
    s.enable_update = true;
    s.double_click_auto_size = true;
    ASSERT_TRUE(Save_Setting(base, s));
    const Application_Settings r = Read_Settings(base);
    EXPECT_EQ(r.project_name, s.project_name);
    EXPECT_EQ(r.ip_address, s.ip_address);
    EXPECT_EQ(r.language, s.language);
    EXPECT_EQ(r.enable_internet, false);
    EXPECT_EQ(r.enable_update, true);
    EXPECT_EQ(r.enable_jump_field_tables, false);
    EXPECT_EQ(r.double_click_auto_size, true);
}

TEST_F(Shell, Unwritable_Settings_File_Returns_An_Error) {
    Application_Settings s;
    s.language = "Deutsch";
    // The base folder is gone.
    const Status missing = Save_Setting(base / "gone", s);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("Tessaro.xml"), std::string::npos);
    // A folder stands where the file should be.
    fs::create_directory(base / "Tessaro.xml");
    EXPECT_FALSE(Save_Setting(base, s).ok());
    // The failed save leaves the folder where it was.
    EXPECT_TRUE(fs::is_directory(base / "Tessaro.xml"));
}

// ---- program-wide state ----------------------------------------------------------------------------

TEST_F(Shell, First_Start_In_An_Empty_Folder) {
    Program_State state;
    // These stale values show that Start_Program_State resets the update state to {0, true} and
    // clears the row copy buffer.
    state.row_copy_buffer = {"stale"};
    state.update = {3, false};
    Start_Program_State(state, base);
    EXPECT_TRUE(fs::is_directory(base / "MASTER"));
    EXPECT_TRUE(fs::is_directory(base / "PROJECTS"));
    EXPECT_TRUE(fs::is_directory(base / "LANGUAGE"));
    EXPECT_FALSE(state.active.Is_Active());
    EXPECT_EQ(state.settings.ip_address, "192.168.2.205");
    EXPECT_EQ(state.settings.language, "English");
    EXPECT_EQ(state.update.option_index, 0);
    EXPECT_TRUE(state.update.read_back);
    EXPECT_TRUE(state.row_copy_buffer.empty());
    // Start_Program_State loads no texts; Start_Program does (see the next test).
    EXPECT_EQ(state.texts.Text_Count(), 0);
    EXPECT_FALSE(fs::exists(base / "Tessaro.xml")); // nothing is written before the first save
}

TEST_F(Shell, An_Installed_Start_Reads_The_Shipped_Languages_And_Writes_Only_The_Base_Folder) {
    // The shipped language folder lies outside base, as it would in an installed layout.
    const fs::path shipped = root / "share" / "LANGUAGE";
    fs::create_directories(shipped);
    Put(shipped / "Deutsch.lng", "STR0 = Anfang");
    Application_Settings remembered;
    remembered.language = "Deutsch";
    ASSERT_TRUE(Save_Setting(base, remembered));
    const std::vector<std::string> tree_before = Tree();

    Program_State state;
    Start_Program(state, base, shipped);
    EXPECT_EQ(state.paths.shipped_language, shipped);
    // The base LANGUAGE folder comes first, then the shipped one.
    EXPECT_EQ(Language_Folders(state.paths), (std::vector<fs::path>{base / "LANGUAGE", shipped}));
    EXPECT_EQ(state.settings.language, "Deutsch");
    EXPECT_EQ(state.texts.Get_Text(0), "Anfang");
    std::vector<std::string> expected = tree_before;
    for (const char* folder : {"base/LANGUAGE", "base/MASTER", "base/PROJECTS"})
        expected.push_back(folder);
    std::sort(expected.begin(), expected.end());
    // Starting adds only the three workspace folders under base; nothing is written into the
    // shipped folder.
    EXPECT_EQ(Tree(), expected);

    // Without shipped languages the language falls back to English, as a portable copy without the file.
    Program_State portable;
    // Deutsch.lng lies only in the shipped folder, so without it the language falls back to
    // English and text 0 is the default.
    Start_Program(portable, base);
    EXPECT_EQ(Language_Folders(portable.paths), (std::vector<fs::path>{base / "LANGUAGE"}));
    EXPECT_EQ(portable.settings.language, "English");
    EXPECT_EQ(portable.texts.Get_Text(0), "Begin");
}

TEST_F(Shell, Settings_Naming_A_Deleted_Configuration_Keep_It_Through_The_Run) {
    Application_Settings remembered;
    remembered.project_name = "Deleted";
    remembered.enable_internet = true;
    ASSERT_TRUE(Save_Setting(base, remembered));

    Program_State state;
    Start_Program_State(state, base);
    EXPECT_FALSE(state.active.Is_Active());
    // The missing configuration's name is kept, so a later save writes it back instead of losing
    // it.
    EXPECT_EQ(state.active.name, "Deleted");
    EXPECT_TRUE(state.settings.enable_internet);
    // This overload saves from the state, taking the project name from state.active.
    ASSERT_TRUE(Save_Setting(state));
    EXPECT_EQ(Read_Settings(base).project_name, "Deleted");
}

TEST_F(Shell, Save_Remembers_The_Configuration_Active_At_That_Moment) {
    fs::create_directories(base / "PROJECTS" / "Plant1");
    Application_Settings remembered;
    remembered.project_name = "Plant1";
    ASSERT_TRUE(Save_Setting(base, remembered));

    Program_State state;
    Start_Program_State(state, base);
    ASSERT_TRUE(state.active.Is_Active());
    EXPECT_EQ(state.active.files.par_gen, base / "PROJECTS" / "Plant1" / "ParGen.xml");

    // Creating makes Plant2 active in memory only; the settings change when Save_Setting runs.
    ASSERT_TRUE(Create_New_Configuration(state.paths, "Plant2", state.active).Created());
    EXPECT_EQ(Read_Settings(base).project_name, "Plant1"); // creating does not write the settings
    ASSERT_TRUE(Save_Setting(state));
    EXPECT_EQ(Read_Settings(base).project_name, "Plant2");

    // Closing must work also when the file cannot be written: the error comes back, the state stays.
    fs::remove(base / "Tessaro.xml");
    fs::create_directory(base / "Tessaro.xml");
    // The save fails because a folder blocks the file, the error is returned, and the active
    // configuration stays as it was.
    EXPECT_FALSE(Save_Setting(state).ok());
    EXPECT_EQ(state.active.name, "Plant2");
}
