#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "comm/ParGen_Lookup.h"
#include "toolkit/File_Io.h"
#include "toolkit/Xml_File.h"
#include "toolkit/Xml_Table.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {
using Temp_Folder = test::Test_Folder;
} // namespace

using File_Io = Temp_Folder;

TEST_F(File_Io, Atomic_Write_Replaces_Whole_File_And_Leaves_No_Temporary) {
    Put("a.bin", "old content that is longer");
    ASSERT_TRUE(Write_File_Atomic(dir / "a.bin", std::string("new\0x", 5)));
    EXPECT_EQ(Read_File(dir / "a.bin"), std::string("new\0x", 5));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(File_Io, Failed_Write_Reports_And_Keeps_Previous_File) {
    fs::create_directory(dir / "folder");
    const Status into_folder = Write_File_Atomic(dir / "folder", "x");
    EXPECT_FALSE(into_folder.ok());
    EXPECT_NE(into_folder.message().find("folder"), std::string::npos);
    EXPECT_FALSE(Write_File_Atomic(dir / "missing" / "a.xml", "x").ok());
    EXPECT_FALSE(Read_File(dir / "folder").has_value());
    EXPECT_FALSE(Read_File(dir / "none").has_value());
}

TEST_F(File_Io, A_Set_Of_Files_Is_Written_Whole_Or_Not_At_All) {
    const auto entries = [&] { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); };
    Put("one.bin", "old one");
    const File_Write both[] = {{dir / "one.bin", "new one"},
                               {dir / "two.bin", std::string_view("new\0two", 7)}};
    ASSERT_TRUE(Write_Files_Atomic(both));
    EXPECT_EQ(Read_File(dir / "one.bin"), "new one");
    EXPECT_EQ(Read_File(dir / "two.bin"), std::string("new\0two", 7));
    EXPECT_EQ(entries(), 2);

    // The second target cannot be replaced (a folder stands there): the first, already replaced, gets
    // its previous bytes back, and no temporary file stays behind.
    fs::remove(dir / "two.bin");
    fs::create_directories(dir / "two.bin" / "inside");
    const File_Write blocked[] = {{dir / "one.bin", "newer one"}, {dir / "two.bin", "newer two"}};
    const Status failed = Write_Files_Atomic(blocked);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("two.bin"), std::string::npos) << failed.message();
    EXPECT_EQ(Read_File(dir / "one.bin"), "new one");
    EXPECT_EQ(entries(), 2);

    // A first target that did not exist before is removed again.
    const File_Write fresh[] = {{dir / "three.bin", "three"}, {dir / "two.bin", "two"}};
    EXPECT_FALSE(Write_Files_Atomic(fresh).ok());
    EXPECT_FALSE(fs::exists(dir / "three.bin"));
    EXPECT_EQ(entries(), 2);

    // A target in a missing folder fails before anything is replaced.
    const File_Write missing[] = {{dir / "one.bin", "newest"}, {dir / "gone" / "x.bin", "x"}};
    EXPECT_FALSE(Write_Files_Atomic(missing).ok());
    EXPECT_EQ(Read_File(dir / "one.bin"), "new one");
    EXPECT_EQ(entries(), 2);
}

TEST_F(File_Io, Xml_Root_Is_First_Node_And_Text_Excludes_Elements_With_Children) {
    Put("p.xml", "<?xml version=\"1.0\"?><!-- note --><Other><A>12</A><B><C>1</C></B><A>99</A><E/>"
                 "<F><![CDATA[x]]>y</F></Other><!--SW_VERSION = 1.003-->");
    pugi::xml_document doc;
    ASSERT_EQ(Load_Xml_File(dir / "p.xml", doc).state, Xml_Load_State::Loaded);
    const pugi::xml_node root = Xml_Root(doc);
    EXPECT_STREQ(root.name(), "Other");
    EXPECT_EQ(Xml_Child_Text(root, "A"), "12");
    EXPECT_EQ(Xml_Child_Text(root, "a"), std::nullopt);
    EXPECT_EQ(Xml_Child_Text(root, "B"), std::nullopt);
    EXPECT_EQ(Xml_Child_Text(root, "E"), "");
    EXPECT_EQ(Xml_Child_Text(root, "F"), "xy");
}

TEST_F(File_Io, Xml_Malformed_And_Missing_Are_Told_Apart) {
    Put("bad.xml", "<Par_Gen><A>1</Par_Gen>");
    pugi::xml_document doc;
    const Xml_Load_Result bad = Load_Xml_File(dir / "bad.xml", doc);
    EXPECT_EQ(bad.state, Xml_Load_State::Malformed);
    EXPECT_NE(bad.message.find("bad.xml"), std::string::npos);
    EXPECT_EQ(Load_Xml_File(dir / "none.xml", doc).state, Xml_Load_State::Missing);
}

TEST_F(File_Io, Xml_Saved_Without_Declaration_Or_Indentation) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    root.append_child("A").text().set("1");
    root.append_child("B");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.003");
    ASSERT_TRUE(Save_Xml_File(doc, dir / "out.xml"));
    EXPECT_EQ(Read_File(dir / "out.xml"), "<Par_Gen><A>1</A><B/></Par_Gen><!--SW_VERSION = 1.003-->");
}

TEST_F(File_Io, ParGen_Lookup_Applies_Callers_Fallbacks) {
    Put("ParGen.xml", "<X><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>abc</BACnet_DEV_IDE>"
                      "<BACnet_Desc_Chars_Limit>1 </BACnet_Desc_Chars_Limit></X>");
    const ParGen_Lookup lookup(dir);
    EXPECT_EQ(lookup.Int_Or("BACnet_Type", 0), 1);
    EXPECT_EQ(lookup.Int_Or("BACnet_DEV_IDE", 7), 7);
    EXPECT_EQ(lookup.Int_Or("BACnet_Ser_DEV_IDE", 5), 5);
    EXPECT_FALSE(lookup.Flag("BACnet_Desc_Chars_Limit"));
    const ParGen_Lookup none(dir / "nowhere");
    EXPECT_EQ(none.load_result().state, Xml_Load_State::Missing);
    EXPECT_EQ(none.Int_Or("BACnet_Type", 0), 0);
}

TEST_F(File_Io, Xml_Table_Reads_Rows_By_Position_With_Optional_Fields) {
    Put("t.xml",
        "<Any><L2><row a=\"1\"/></L2><L1><row a=\"x\" b=\"\"/><other b=\"y\"/>text<row/><row a=\"4\"/>"
        "</L1></Any>");
    const Xml_Table table =
        Read_Xml_Table(dir / "t.xml", {{"L1", {"a", "b"}}, {"L2", {"a"}}, {"L3", {"a"}}}, 3);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    const Xml_Table_List& l1 = table.lists[0];
    ASSERT_EQ(l1.rows.size(), 3u); // the text node counts as a row; the last two rows are beyond the bound
    EXPECT_EQ(l1.dropped_rows, 2u);
    EXPECT_EQ(l1.rows[0], (Xml_Table_Row{"x", ""}));
    EXPECT_EQ(l1.rows[1], (Xml_Table_Row{std::nullopt, "y"}));
    EXPECT_EQ(l1.rows[2], (Xml_Table_Row{std::nullopt, std::nullopt}));
    EXPECT_EQ(table.lists[1].rows.size(), 1u);
    EXPECT_FALSE(table.lists[2].present);
}
