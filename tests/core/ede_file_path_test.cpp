/*
 * Tests the choice of where an EDE export may be written. With_Csv_Extension appends ".csv" unless
 * the name already ends in ".csv" in any ASCII letter case. Check_EDE_Target returns nothing for
 * an acceptable target, and returns a refusal with a text id and the path as given when the target
 * is not a regular file or is one of the configuration's own files. EDE_Target_Message renders a
 * refusal as its text followed by the quoted path. The target test builds a configuration folder,
 * with files, links, a pipe and folders around it, before checking each path.
 */
#include "shell/Ede_File_Path.h"

#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "shell/Shell_Texts.h"
#include "text/Text_Table.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Only a trailing ".csv" counts: "listcsv" and ".txt" still get the extension. Letter case is
// ignored for "CSV" and "Csv" but not for "çsv", so "/p/Ü.çsv" is extended.
TEST(Ede_File_Path, CsvExtensionIsAddedUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/p/list", "/p/list.csv"},
        {"/p/list.csv", "/p/list.csv"},
        {"/p/list.CSV", "/p/list.CSV"},
        {"/p/list.Csv", "/p/list.Csv"},
        {"/p/list.txt", "/p/list.txt.csv"},
        {"/p/listcsv", "/p/listcsv.csv"},
        {"csv", "csv.csv"},
        {".csv", ".csv"},
        {"/p/Übersicht.csv", "/p/Übersicht.csv"},
        {"/p/Ü.çsv", "/p/Ü.çsv.csv"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(With_Csv_Extension(chosen), expected) << chosen;
}

// The fixture gives the target test its own folder `dir` and `Put`.
class Ede_Target : public test::Test_Folder {};

TEST_F(Ede_Target, Only_Regular_Files_Outside_The_Configuration_Are_Replaced) {
    // A configuration with its three project files and one image built, and things around it.
    const fs::path config = dir / "Plant1";
    fs::create_directories(config / "bin");
    // These are the three project files plus one built image, each with placeholder content.
    for (const char* file : {"ParGen.xml", "S7_Protocol.xml", "BACnet_Slave.xml", "bin/bank2.bin"})
        Put(config / file, "project");
    Put("old.csv", "an older export");
    fs::create_directory(dir / "folder.csv");
    // A named pipe ends in ".csv" but is not a regular file, so it must be refused.
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    fs::create_symlink(dir / "old.csv", dir / "file link.csv");
    fs::create_symlink(dir / "gone.csv", dir / "dangling link.csv");
    fs::create_symlink(dir / "pipe.csv", dir / "pipe link.csv");
    fs::create_symlink(dir / "folder.csv", dir / "folder link.csv");
    fs::create_symlink("/dev/null", dir / "device link.csv");
    // This link ends in ".csv" but leads to a project file, and the case list expects it to be
    // refused as one.
    fs::create_symlink(config / "BACnet_Slave.xml", dir / "table link.csv");
    // A hard link is the same file as ParGen.xml under another name; the expected refusal shows
    // the check recognises the file itself, not only its path.
    fs::create_hard_link(config / "ParGen.xml", dir / "hard link.csv");

    const int not_a_file = Text_Ede_Target_Not_A_File;
    const int own_file = Text_Ede_Target_Project_File;
    // std::nullopt means the target is accepted. Ordinary links are replaced rather than written
    // through, but links to a pipe, folder or device are refused. An image name in bin is refused
    // even before it has been built.
    const std::pair<fs::path, std::optional<int>> cases[] = {
        {dir / "new.csv", std::nullopt},
        {dir / "old.csv", std::nullopt},
        {dir / "file link.csv", std::nullopt}, // the link is replaced, not written through
        {dir / "dangling link.csv", std::nullopt},
        {config / "out.csv", std::nullopt}, // beside the project files is fine
        {config / "bin" / "bank1.csv", std::nullopt},
        {dir / "folder.csv", not_a_file},
        {dir / "pipe.csv", not_a_file},
        {"/dev/null", not_a_file},
        {dir / "pipe link.csv", not_a_file},
        {dir / "folder link.csv", not_a_file},
        {dir / "device link.csv", not_a_file},
        {config, not_a_file},
        {config / "bin", not_a_file},
        {config / "BACnet_Slave.xml", own_file},
        {config / "S7_Protocol.xml", own_file},
        {config / "ParGen.xml", own_file},
        {config / "bin" / "bank2.bin", own_file},
        {config / "bin" / "bank1.bin", own_file}, // not built yet
        {config / "bin" / ".." / "ParGen.xml", own_file},
        {dir / "." / "Plant1" / "bin" / "bank1.bin", own_file},
        {dir / "table link.csv", own_file},
        {dir / "hard link.csv", own_file},
    };
    for (const auto& [target, refusal] : cases) {
        SCOPED_TRACE(target.string());
        // On refusal, `file` must equal the target exactly as passed, without resolving links or
        // "..".
        const std::optional<EDE_Target_Refusal> found = Check_EDE_Target(config, target);
        EXPECT_EQ(found.has_value(), refusal.has_value());
        if (found && refusal) {
            EXPECT_EQ(found->text_id, *refusal);
            EXPECT_EQ(found->file, target);
        }
    }
    // With the configuration folder given by another name, its files are still its own.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(Check_EDE_Target("Plant1/", "Plant1/BACnet_Slave.xml"),
              (EDE_Target_Refusal{own_file, "Plant1/BACnet_Slave.xml"}));
    // With "." standing for `dir`, Plant1's ParGen.xml is not one of that configuration's files,
    // so it is accepted.
    EXPECT_EQ(Check_EDE_Target(".", dir / "Plant1" / "ParGen.xml"), std::nullopt);
    fs::current_path(config);
    EXPECT_EQ(Check_EDE_Target(".", "BACnet_Slave.xml"), (EDE_Target_Refusal{own_file, "BACnet_Slave.xml"}));
    EXPECT_EQ(Check_EDE_Target(config, "bin/bank1.bin"), (EDE_Target_Refusal{own_file, "bin/bank1.bin"}));
    fs::current_path(cwd);
}

// The message follows whatever text the table holds for the id: after Put_Text replaces it, the
// new text comes first, followed by the quoted file.
TEST(Ede_File_Path, Refusal_Message_Is_The_Text_Then_The_File) {
    Text_Table texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(EDE_Target_Message({Text_Ede_Target_Not_A_File, "/tmp/a b.csv"}, texts),
              "Error! The EDE file can only replace a regular file, not a folder, a pipe or a device: "
              "\"/tmp/a b.csv\"");
    texts.Put_Text(Text_Ede_Target_Project_File, "Datei des Projekts: ");
    EXPECT_EQ(EDE_Target_Message({Text_Ede_Target_Project_File, "ParGen.xml"}, texts),
              "Datei des Projekts: \"ParGen.xml\"");
}

} // namespace
} // namespace tessaro
