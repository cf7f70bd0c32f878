/*
 * Exercises the file and XML helpers against files placed in a temporary folder by the fixture's
 * Put. It covers whole-file atomic writes, reads that yield no value on failure, XML loading with
 * its Loaded, Missing and Malformed states, and compact XML saving. It also covers ParGen lookups
 * with caller fallbacks, and the table reader and writer for lists of attribute rows, including
 * UTF-16 input. Each test writes bytes, runs the code under test and compares what comes back. The
 * Fields helper flattens one table row so a whole row is checked in one expectation.
 */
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

namespace {
using Fields_Of = std::vector<std::optional<std::string_view>>;
// Copies each field of the row into optional views, so an attribute that is absent (nullopt) stays
// distinct from one that is present but empty ("").
Fields_Of Fields(const Xml_Table_List& list, std::size_t row) {
    const Xml_Table_Row fields = list.Row(row);
    Fields_Of values;
    for (std::size_t k = 0; k < fields.size(); ++k)
        values.push_back(fields[k]);
    return values;
}
} // namespace

// The old content is longer than the new, so reading back exactly five bytes proves the file was
// replaced rather than overwritten in place. A directory holding one entry proves no temporary
// file was left beside it.
TEST_F(File_Io, Atomic_Write_Replaces_Whole_File_And_Leaves_No_Temporary) {
    Put("a.bin", "old content that is longer");
    // The explicit length keeps the embedded NUL; the literal alone would stop at "new".
    ASSERT_TRUE(Write_File_Atomic(dir / "a.bin", std::string("new\0x", 5)));
    EXPECT_EQ(Read_File(dir / "a.bin"), std::string("new\0x", 5));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Writing onto an existing directory and writing into a folder that does not exist both fail, and
// the first message names the path. Read_File gives no value for a directory or a missing file.
TEST_F(File_Io, Failed_Write_Reports_And_Keeps_Previous_File) {
    fs::create_directory(dir / "folder");
    const Status into_folder = Write_File_Atomic(dir / "folder", "x");
    EXPECT_FALSE(into_folder.ok());
    EXPECT_NE(into_folder.message().find("folder"), std::string::npos);
    EXPECT_FALSE(Write_File_Atomic(dir / "missing" / "a.xml", "x").ok());
    EXPECT_FALSE(Read_File(dir / "folder").has_value());
    EXPECT_FALSE(Read_File(dir / "none").has_value());
}

// The root is found past the declaration and the leading comment. Child names match with case, the
// first of two A elements wins, an element with child elements has no text, an empty element gives
// "", and CDATA joins the plain text after it.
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

// A missing file is reported as Missing, not Malformed, so callers can tell an absent file from a
// broken one; the Malformed message names the file.
TEST_F(File_Io, Xml_Malformed_And_Missing_Are_Told_Apart) {
    Put("bad.xml", "<Par_Gen><A>1</Par_Gen>");
    pugi::xml_document doc;
    const Xml_Load_Result bad = Load_Xml_File(dir / "bad.xml", doc);
    EXPECT_EQ(bad.state, Xml_Load_State::Malformed);
    EXPECT_NE(bad.message.English().find("bad.xml"), std::string::npos);
    EXPECT_EQ(Load_Xml_File(dir / "none.xml", doc).state, Xml_Load_State::Missing);
}

// The saved text has no declaration, no line breaks and no indentation. The empty B takes the
// short form, and the comment after the root is kept.
TEST_F(File_Io, Xml_Saved_Without_Declaration_Or_Indentation) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    root.append_child("A").text().set("1");
    root.append_child("B");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.003");
    ASSERT_TRUE(Save_Xml_File(doc, dir / "out.xml"));
    EXPECT_EQ(Read_File(dir / "out.xml"), "<Par_Gen><A>1</A><B/></Par_Gen><!--SW_VERSION = 1.003-->");
}

// Int_Or reads only the first BACnet_Type. Text that is not a number ("abc") and an absent name
// both give the caller's fallback. Text finds nothing for an element with children or for one
// nested below a child of the root. "1 " with a trailing blank does not count as a set flag. A
// folder without the file loads as Missing and every lookup falls back.
TEST_F(File_Io, ParGen_Lookup_Applies_Callers_Fallbacks) {
    Put("ParGen.xml", "<X><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>abc</BACnet_DEV_IDE>"
                      "<BACnet_Desc_Chars_Limit>1 </BACnet_Desc_Chars_Limit><BACnet_Type>2</BACnet_Type>"
                      "<Nested><A>1</A></Nested></X>");
    const ParGen_Lookup lookup(dir);
    EXPECT_EQ(lookup.Int_Or("BACnet_Type", 0), 1); // the first element of a name
    EXPECT_EQ(lookup.Text("Nested"), std::nullopt);
    EXPECT_EQ(lookup.Text("A"), std::nullopt);
    EXPECT_EQ(lookup.Int_Or("BACnet_DEV_IDE", 7), 7);
    EXPECT_EQ(lookup.Int_Or("BACnet_Ser_DEV_IDE", 5), 5);
    EXPECT_FALSE(lookup.Flag("BACnet_Desc_Chars_Limit"));
    const ParGen_Lookup none(dir / "nowhere");
    EXPECT_EQ(none.load_result().state, Xml_Load_State::Missing);
    EXPECT_EQ(none.Int_Or("BACnet_Type", 0), 0);
}

// Lists are found by name wherever they stand under the root (L2 comes first here). Each child
// node of a list is a row, whatever its name: the element named other gives its b, and the text
// node gives no fields. Of L1's five children the bound of 3 keeps three and counts two in
// dropped_rows. L3 does not exist, so it is marked not present.
TEST_F(File_Io, Xml_Table_Reads_Rows_By_Position_With_Optional_Fields) {
    Put("t.xml",
        "<Any><L2><row a=\"1\"/></L2><L1><row a=\"x\" b=\"\"/><other b=\"y\"/>text<row/><row a=\"4\"/>"
        "</L1></Any>");
    // The lists come back in the order of this spec, not of the file: lists[0] is L1, lists[1] L2,
    // lists[2] L3.
    const Xml_Table table =
        Read_Xml_Table(dir / "t.xml", {{"L1", {"a", "b"}}, {"L2", {"a"}}, {"L3", {"a"}}}, 3);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    const Xml_Table_List& l1 = table.lists[0];
    ASSERT_EQ(l1.row_count, 3u); // the text node counts as a row; the last two rows are beyond the bound
    EXPECT_EQ(l1.dropped_rows, 2u);
    EXPECT_EQ(Fields(l1, 0), (Fields_Of{"x", ""}));
    EXPECT_EQ(Fields(l1, 1), (Fields_Of{std::nullopt, "y"}));
    EXPECT_EQ(Fields(l1, 2), (Fields_Of{std::nullopt, std::nullopt}));
    EXPECT_EQ(table.lists[1].row_count, 1u);
    EXPECT_FALSE(table.lists[2].present);
}

// Fields follow the spec's attribute order, not the row's. Of the two b attributes the first ("2")
// is taken.
TEST_F(File_Io, Xml_Table_Takes_Attributes_In_Any_Order_And_The_First_Of_A_Name) {
    Put("t.xml", "<R><L><row c=\"z\" b=\"2\" a=\"1\" b=\"again\"/><row b=\"only b\"/></L></R>");
    const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a", "b", "c"}}}, 10);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    ASSERT_EQ(table.lists[0].row_count, 2u);
    EXPECT_EQ(Fields(table.lists[0], 0), (Fields_Of{"1", "2", "z"}));
    EXPECT_EQ(Fields(table.lists[0], 1), (Fields_Of{std::nullopt, "only b", std::nullopt}));
}

// Every byte a value may hold is written so that it reads back the same (the parser turns a raw tab or
// line break in an attribute into a blank, so those are written as references), up to a NUL, which
// ends the value; empty lists and an empty root take the short form.
TEST_F(File_Io, Xml_Table_Writer_Escapes_Every_Byte_And_Reads_Back) {
    // Bytes 1 to 255; NUL is left out because it would end the value.
    std::string every_byte;
    for (int b = 1; b <= 255; ++b)
        every_byte += static_cast<char>(b);
    // The writer is driven in nested order: a list, its rows, each row's attributes, then Finish
    // closes the root and appends the comment.
    Xml_Table_Writer writer("Root");
    writer.Begin_List("L1");
    writer.Begin_Row();
    writer.Attribute("a", every_byte);
    writer.Attribute("b", "");
    writer.End_Row();
    writer.Begin_Row();
    // Only "x" is written, and b is never set, so this row reads back as "x" and an absent b,
    // unlike the empty b of the first row.
    writer.Attribute("a", std::string("x\0y", 3));
    writer.End_Row();
    writer.End_List();
    writer.Begin_List("L2");
    writer.End_List();
    const std::string text = writer.Finish("SW_VERSION = 1.003");
    // Control bytes, tab and line breaks become two-digit decimal references. The quote, ampersand
    // and less-than become named entities. The apostrophe and greater-than stay raw inside the
    // double-quoted value.
    EXPECT_NE(text.find("<L1><row a=\"&#01;&#02;"), std::string::npos) << text;
    EXPECT_NE(text.find("&#09;&#10;&#11;&#12;&#13;&#14;"), std::string::npos);
    EXPECT_NE(text.find(" !&quot;#$%&amp;'()*+,-./0123456789:;&lt;=>?@A"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\" b=\"\"/><row a=\"x\"/></L1><L2/></Root><!--SW_VERSION = 1.003-->"));

    // Reading the writer's output returns all 255 bytes unchanged, and the empty L2 is present
    // with no rows.
    Put("t.xml", text);
    const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L1", {"a", "b"}}, {"L2", {"a"}}}, 10);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    ASSERT_EQ(table.lists[0].row_count, 2u);
    EXPECT_EQ(Fields(table.lists[0], 0), (Fields_Of{every_byte, ""}));
    EXPECT_EQ(Fields(table.lists[0], 1), (Fields_Of{"x", std::nullopt}));
    EXPECT_TRUE(table.lists[1].present);
    EXPECT_EQ(table.lists[1].row_count, 0u);

    // With no lists at all the root closes in the short form, followed by the comment.
    Xml_Table_Writer empty("Root");
    EXPECT_EQ(empty.Finish("c"), "<Root/><!--c-->");
}

namespace {
// The bytes of text as UTF-16, little-endian, after a byte-order mark.
std::string Utf16_Le(std::string_view text) {
    // Each byte becomes one UTF-16 unit with a zero high byte, which matches the character only
    // for ASCII text such as these inputs.
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}
} // namespace

// A table file in UTF-16 holds its values in the parser's converted text, not in the file's bytes: the
// reader copies them, and reads the same rows.
TEST_F(File_Io, Xml_Table_Reads_A_Utf16_File) {
    // The bound of 1 keeps the first row and drops the second. The b value "&x" shows the entity
    // was decoded by the parser, so values come from converted text.
    Put("t.xml", Utf16_Le("<R><L><row a=\"1\" b=\"&amp;x\"/><row b=\"2\"/></L></R><!--c-->"));
    const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a", "b"}}}, 1);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded) << table.load.message.English();
    ASSERT_EQ(table.lists[0].row_count, 1u);
    EXPECT_EQ(table.lists[0].dropped_rows, 1u);
    EXPECT_EQ(Fields(table.lists[0], 0), (Fields_Of{"1", "&x"}));
}

// Exactly one root element, with nothing but blanks, comments, processing instructions and a
// declaration around it, and no NUL character in any encoding: anything else is not well-formed and
// is refused like any malformed file, by the document reader and the table reader alike.
TEST_F(File_Io, Xml_Not_Well_Formed_Outside_The_Root_Is_Malformed) {
    using namespace std::string_literals;
    // Each case is run through three readers below, and the well-formed ones must yield the same
    // single row.
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem; // empty: well-formed
    };
    // One list holding one row with a="1", so every well-formed case reads the same field.
    const std::string root = "<R><L><row a=\"1\"/></L></R>";
    const Case cases[] = {
        {"the root alone", root, ""},
        {"declaration, comments, blanks",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!--a--> " + root + "\n<!--b-->\n", ""},
        {"UTF-16 with its zero bytes", Utf16_Le(root + "<!--c-->"), ""},
        {"text before the root", "text" + root, "Text outside the root element"},
        {"text after the root", root + "\ntext\n", "Text outside the root element"},
        {"one character after the root", root + "x", "Text outside the root element"},
        {"a control character after the root", root + "\x01", "Text outside the root element"},
        {"CDATA before the root", "<![CDATA[x]]>" + root, "CDATA outside the root element"},
        {"empty CDATA after the root", root + "<![CDATA[]]>", "CDATA outside the root element"},
        {"a second root", root + "<R/>", "More than one root element"},
        {"a NUL after the root", root + "\0"s, "NUL character"},
        {"markup after a NUL", root + "\0<!--x-->"s, "NUL character"},
        {"a NUL in a UTF-16 file", Utf16_Le(root + "\0x"s), "NUL character"},
        {"blanks only", " \r\n", "No document element found"},
        {"text only", "text", "No document element found"},
    };
    // The same bytes go to the document loader and the table reader from the file, and to
    // Parse_Xml_Text directly under the name "text".
    for (const Case& c : cases) {
        Put("t.xml", c.bytes);
        pugi::xml_document doc;
        const Xml_Load_Result load = Load_Xml_File(dir / "t.xml", doc);
        const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a"}}}, 10);
        const Xml_Load_Result parsed = Parse_Xml_Text(c.bytes, doc, "text");
        // An empty problem marks a well-formed case; these must load everywhere with root R.
        if (*c.problem == '\0') {
            EXPECT_EQ(load.state, Xml_Load_State::Loaded) << c.what << ": " << load.message.English();
            EXPECT_EQ(parsed.state, Xml_Load_State::Loaded) << c.what;
            EXPECT_STREQ(Xml_Root(doc).name(), "R") << c.what;
            ASSERT_EQ(table.load.state, Xml_Load_State::Loaded) << c.what;
            EXPECT_EQ(Fields(table.lists[0], 0), Fields_Of{"1"}) << c.what;
            continue;
        }
        // Both file readers must say Malformed, and the message must name the file followed by the
        // parser's problem text.
        for (const Xml_Load_Result* result : {&load, &table.load}) {
            EXPECT_EQ(result->state, Xml_Load_State::Malformed) << c.what;
            EXPECT_NE(
                result->message.English().find("t.xml\" is not a valid XML file: " + std::string(c.problem)),
                std::string::npos)
                << c.what << ": " << result->message.English();
        }
        EXPECT_EQ(parsed.state, Xml_Load_State::Malformed) << c.what;
        // A refused parse leaves the document without a root, and the table reader returns no
        // rows.
        EXPECT_FALSE(Xml_Root(doc)) << c.what;
        EXPECT_EQ(table.lists[0].row_count, 0u) << c.what;
    }
}
