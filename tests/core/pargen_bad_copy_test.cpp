/*
 * Tests Keep_ParGen_Bad_Copy, which copies ParGen.xml in a folder to ParGen.xml.bad, using a fresh
 * temporary folder for each test. The cases check an exact binary copy that leaves the source in
 * place, replacement of an older copy, no output when the source is absent, and an error naming
 * the path when the source cannot be read or the copy cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "comm/ParGen_Bad_Copy.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

class ParGen_Bad_Copy : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessaro_bad_copy_XXXXXX").string();
        // mkdtemp fills in the XXXXXX in the buffer and creates a unique folder. If it fails, the
        // assertion stops the test before anything uses the folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps cleanup from throwing when removal fails.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Put(const std::string& name, const std::string& bytes) {
        // Binary mode writes the bytes exactly as given, with no line-ending translation.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder;
};

TEST_F(ParGen_Bad_Copy, Copies_The_Unreadable_File_Byte_For_Byte_And_Leaves_It_In_Place) {
    // Not well-formed, with a NUL, a Windows-1252 byte and no final line break: the copy is exact.
    const std::string damaged = std::string("<Par_Gen><S7_Protocol_IP1>19\0", 29) + "\xE9<BACnet_Type>";
    // The length 29 includes the \0 byte at the end of the 28-character literal.
    Put("ParGen.xml", damaged);
    const Status status = Keep_ParGen_Bad_Copy(folder);
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(Read_File(folder / "ParGen.xml.bad"), damaged);
    EXPECT_EQ(Read_File(folder / "ParGen.xml"), damaged);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ParGen.xml", "ParGen.xml.bad"})); // no temporary left
}

TEST_F(ParGen_Bad_Copy, Replaces_An_Older_Copy) {
    // The old copy is longer than the new source, so any leftover tail of it would show up in the
    // comparison.
    Put("ParGen.xml.bad", "an older damaged file that is much longer than the new one");
    Put("ParGen.xml", "<Par_Gen>");
    ASSERT_TRUE(Keep_ParGen_Bad_Copy(folder).ok());
    EXPECT_EQ(Read_File(folder / "ParGen.xml.bad"), "<Par_Gen>");
}

TEST_F(ParGen_Bad_Copy, Without_A_File_Nothing_Is_Written) {
    EXPECT_TRUE(Keep_ParGen_Bad_Copy(folder).ok());
    EXPECT_TRUE(Names().empty());
}

TEST_F(ParGen_Bad_Copy, A_File_That_Cannot_Be_Read_Or_A_Copy_That_Cannot_Be_Written_Is_An_Error) {
    // ParGen.xml is a folder: there is something, but nothing to read.
    fs::create_directory(folder / "ParGen.xml");
    // The error message must name ParGen.xml, and no copy may be created.
    Status status = Keep_ParGen_Bad_Copy(folder);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("ParGen.xml"), std::string::npos) << status.message();
    EXPECT_FALSE(fs::exists(folder / "ParGen.xml.bad"));

    // The copy's name is taken by a folder: the copy cannot be written.
    fs::remove(folder / "ParGen.xml");
    Put("ParGen.xml", "<Par_Gen>");
    // With a folder in the copy's place, writing fails, and the message must name ParGen.xml.bad.
    fs::create_directory(folder / "ParGen.xml.bad");
    status = Keep_ParGen_Bad_Copy(folder);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("ParGen.xml.bad"), std::string::npos) << status.message();
}

} // namespace
