#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <filesystem>
#include <fstream>
#include <random>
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
Fields_Of Fields(const Xml_Table_List& list, std::size_t row) {
    const Xml_Table_Row fields = list.Row(row);
    Fields_Of values;
    for (std::size_t k = 0; k < fields.size(); ++k)
        values.push_back(fields[k]);
    return values;
}
} // namespace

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

TEST_F(File_Io, Xml_Table_Reads_Rows_By_Position_With_Optional_Fields) {
    Put("t.xml",
        "<Any><L2><row a=\"1\"/></L2><L1><row a=\"x\" b=\"\"/><other b=\"y\"/>text<row/><row a=\"4\"/>"
        "</L1></Any>");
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

// The reader sizes a list from its first row; a list whose later rows are far shorter holds more
// rows than that guess and must still come back whole.
TEST_F(File_Io, Xml_Table_Reads_Every_Row_When_The_First_Is_The_Longest) {
    Xml_Table_Writer writer("R");
    writer.Begin_List("L");
    writer.Begin_Row();
    writer.Attribute("a", std::string(2000, 'x'));
    writer.Attribute("b", "first");
    writer.End_Row();
    for (int n = 1; n < 500; ++n) {
        writer.Begin_Row();
        writer.Attribute("a", std::to_string(n));
        writer.End_Row();
    }
    writer.End_List();
    Put("t.xml", writer.Finish("SW_VERSION = 1.003"));
    const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a", "b"}}}, 1000);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    const Xml_Table_List& list = table.lists[0];
    ASSERT_EQ(list.row_count, 500u);
    EXPECT_EQ(Fields(list, 0), (Fields_Of{std::string(2000, 'x'), "first"}));
    for (std::size_t r = 1; r < 500; ++r)
        ASSERT_EQ(Fields(list, r), (Fields_Of{std::to_string(r), std::nullopt})) << "row " << r;
}

TEST_F(File_Io, Xml_Table_Takes_Attributes_In_Any_Order_And_The_First_Of_A_Name) {
    Put("t.xml", "<R><L><row c=\"z\" b=\"2\" a=\"1\" b=\"again\"/><row b=\"only b\"/></L></R>");
    const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a", "b", "c"}}}, 10);
    ASSERT_EQ(table.load.state, Xml_Load_State::Loaded);
    ASSERT_EQ(table.lists[0].row_count, 2u);
    EXPECT_EQ(Fields(table.lists[0], 0), (Fields_Of{"1", "2", "z"}));
    EXPECT_EQ(Fields(table.lists[0], 1), (Fields_Of{std::nullopt, "only b", std::nullopt}));
}

// The table writer must give the bytes pugixml gives for the same document, for every byte a value
// may hold (a NUL ends the value in both), for empty lists, rows without attributes and an empty root.
TEST_F(File_Io, Xml_Table_Writer_Writes_What_The_Document_Writer_Writes) {
    std::string every_byte;
    for (int b = 255; b >= 0; --b) // the NUL comes last, so every other byte is written before it
        every_byte += static_cast<char>(b);
    using Row = std::vector<std::pair<std::string, std::string>>;
    using List = std::vector<Row>;
    const std::vector<std::vector<List>> cases = {
        {},                    // an empty root
        {List{}},              // one empty list
        {List{Row{}}, List{}}, // a row without attributes, then an empty list
        {List{Row{{"a", every_byte}, {"b", ""}}, Row{{"a", std::string("x\0y", 3)}}},
         List{Row{{"c", "Grüße <\"&'> \t\r\n"}}}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Root");
        doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.003");
        Xml_Table_Writer writer("Root");
        for (std::size_t l = 0; l < cases[n].size(); ++l) {
            const std::string list_name = "List" + std::to_string(l);
            pugi::xml_node list = root.append_child(list_name.c_str());
            writer.Begin_List(list_name);
            for (const auto& row : cases[n][l]) {
                pugi::xml_node element = list.append_child("row");
                writer.Begin_Row();
                for (const auto& [name, value] : row) {
                    element.append_attribute(name.c_str()).set_value(value.data(), value.size());
                    writer.Attribute(name, value);
                }
                writer.End_Row();
            }
            writer.End_List();
        }
        EXPECT_EQ(writer.Finish("SW_VERSION = 1.003"), Xml_To_Text(doc)) << "case " << n;
    }
}

namespace {

// What the table reader must give for a file: the lists as pugixml's document shows them.
struct Expected_List {
    bool present = false;
    std::size_t dropped_rows = 0;
    std::vector<Fields_Of> rows;
    std::vector<std::string> storage; // the texts the rows view
};

std::vector<Expected_List> Read_With_Document(const fs::path& path, const std::vector<Xml_Table_Spec>& specs,
                                              std::size_t max_rows, Xml_Load_Result& load,
                                              pugi::xml_document& doc) {
    std::vector<Expected_List> lists(specs.size());
    load = Load_Xml_File(path, doc);
    if (load.state != Xml_Load_State::Loaded)
        return lists;
    for (std::size_t l = 0; l < specs.size(); ++l) {
        const pugi::xml_node list = Xml_Child(Xml_Root(doc), specs[l].list_name);
        lists[l].present = static_cast<bool>(list);
        for (pugi::xml_node row = list.first_child(); row; row = row.next_sibling()) {
            if (lists[l].rows.size() >= max_rows) {
                ++lists[l].dropped_rows;
                continue;
            }
            Fields_Of& fields = lists[l].rows.emplace_back();
            for (const std::string& name : specs[l].attributes) {
                const pugi::xml_attribute attribute = row.attribute(name.c_str());
                fields.push_back(attribute ? std::optional<std::string_view>(attribute.value())
                                           : std::nullopt);
            }
        }
    }
    return lists;
}

} // namespace

// Files this program writes are read straight from their bytes, any other through pugixml: both
// roads must give what pugixml's document gives, for the file as written and for every near miss
// (hand edits, damage, forms the direct reader leaves to pugixml).
TEST_F(File_Io, Xml_Table_Reads_Every_File_As_The_Document_Shows_It) {
    Xml_Table_Writer writer("Root");
    writer.Begin_List("L1");
    for (const char* long_value : {"x", "a value longer than sixteen bytes > Grüße", ""}) {
        writer.Begin_Row();
        writer.Attribute("a", long_value);
        writer.Attribute("bb", "");
        writer.Attribute("ccc", "v>w");
        writer.End_Row();
    }
    writer.End_List();
    writer.Begin_List("L2");
    writer.End_List();
    writer.Begin_List("L1");
    writer.Begin_Row();
    writer.End_Row();
    writer.End_List();
    const std::string written = writer.Finish("SW_VERSION = 1.003");
    const std::vector<Xml_Table_Spec> specs = {{"L1", {"a", "bb", "ccc"}}, {"L2", {"bb"}}, {"L3", {"a"}}};

    std::vector<std::string> texts = {
        written,
        "\xEF\xBB\xBF" + written,                              // byte-order mark
        "<?xml version=\"1.0\"?>" + written,                   // declaration
        "<R><L1> <row a=\"1\"/></L1></R>",                     // whitespace between elements
        "<R><L1><row a='1' bb=\"2\"/></L1></R>",               // single quotes
        "<R><L1><row a=\"&amp;&#65;\" bb=\"x\ty\"/></L1></R>", // references, a tab to normalise
        "<R><L1><row a=\"0123456789abc&amp;def\"/></L1></R>",  // the same, deep in long values
        "<R><L1><row a=\"0123456789abcdefgh\tij\"/></L1></R>",
        "<R><L1><row a=\"0123456789abcdefghijklm<\"/></L1></R>",
        "<R><L1><row a = \"1\"/><row a=\"2\"></row></L1></R>",       // blanks around "=", an end tag
        "<R><L1><row a=\"1\"><x/></row>text</L1></R>",               // a child element, text as a row
        "<R><L1><row a=\"1\" a=\"2\" ccc=\"3\" bb=\"4\"/></L1></R>", // repeated, out of order
        "<R><L1><row a=\"1\"/></L1></R><!-- a -- b -->",             // "--" in the comment
        "<R><L1><row a=\"1\"/></L1></R><!--x-->  <!--y-->",          // two comments
        "<R><L1><row a=\"1\"/></L1></R>tail",                        // text after the root
        "<R><L1><row a=\"1\"/></L2></R>",                            // wrong end tag
        "<R><L1><row a=\"1\"/></L1>",                                // cut short
        "<R/>",
        "<R><L1/><L1><row a=\"1\"/></L1></R>", // the first of a name counts
        "<R><L1><row a=\"" +
            std::string("1\0"
                        "2",
                        3) +
            "\"/></L1></R>", // a NUL in a value
        "",
    };
    // Random damage to the written file: bytes put in, taken out or replaced.
    std::mt19937 random(20240517);
    std::string pool = "<>/\"'&= \t\r\n-!?abL12\x80\xC3";
    pool += '\0';
    for (int n = 0; n < 2000; ++n) {
        std::string text = written;
        for (int edit = 1 + static_cast<int>(random() % 3); edit > 0; --edit) {
            const std::size_t at = random() % (text.size() + 1);
            const char c = pool[random() % pool.size()];
            switch (random() % 3) {
            case 0:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            default:
                if (at < text.size())
                    text[at] = c;
                break;
            }
        }
        texts.push_back(text);
    }

    std::size_t loaded = 0;
    for (std::size_t n = 0; n < texts.size(); ++n) {
        Put("t.xml", texts[n]);
        const std::size_t max_rows = n % 4;
        const Xml_Table table = Read_Xml_Table(dir / "t.xml", specs, max_rows + 1);
        Xml_Load_Result load;
        pugi::xml_document doc;
        const std::vector<Expected_List> expected =
            Read_With_Document(dir / "t.xml", specs, max_rows + 1, load, doc);
        ASSERT_EQ(table.load.state, load.state) << "case " << n << ": " << texts[n];
        ASSERT_EQ(table.load.message, load.message) << "case " << n;
        loaded += table.load.state == Xml_Load_State::Loaded ? 1 : 0;
        for (std::size_t l = 0; l < specs.size(); ++l) {
            ASSERT_EQ(table.lists[l].present, expected[l].present) << "case " << n << ", list " << l;
            ASSERT_EQ(table.lists[l].dropped_rows, expected[l].dropped_rows)
                << "case " << n << ", list " << l;
            ASSERT_EQ(table.lists[l].row_count, expected[l].rows.size()) << "case " << n << ", list " << l;
            for (std::size_t r = 0; r < expected[l].rows.size(); ++r)
                ASSERT_EQ(Fields(table.lists[l], r), expected[l].rows[r]) << "case " << n << ", list " << l;
        }
    }
    EXPECT_GT(loaded, texts.size() / 10); // the damage leaves enough files readable to compare rows
}

namespace {
// The bytes of text as UTF-16, little-endian, after a byte-order mark.
std::string Utf16_Le(std::string_view text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}
} // namespace

// Exactly one root element, with nothing but blanks, comments, processing instructions and a
// declaration around it, and no NUL character in any encoding: anything else is not well-formed and
// is refused like any malformed file, by the document reader and the table reader alike.
TEST_F(File_Io, Xml_Not_Well_Formed_Outside_The_Root_Is_Malformed) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem; // empty: well-formed
    };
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
    for (const Case& c : cases) {
        Put("t.xml", c.bytes);
        pugi::xml_document doc;
        const Xml_Load_Result load = Load_Xml_File(dir / "t.xml", doc);
        const Xml_Table table = Read_Xml_Table(dir / "t.xml", {{"L", {"a"}}}, 10);
        const Xml_Load_Result parsed = Parse_Xml_Text(c.bytes, doc, "text");
        if (*c.problem == '\0') {
            EXPECT_EQ(load.state, Xml_Load_State::Loaded) << c.what << ": " << load.message;
            EXPECT_EQ(parsed.state, Xml_Load_State::Loaded) << c.what;
            EXPECT_STREQ(Xml_Root(doc).name(), "R") << c.what;
            ASSERT_EQ(table.load.state, Xml_Load_State::Loaded) << c.what;
            EXPECT_EQ(Fields(table.lists[0], 0), Fields_Of{"1"}) << c.what;
            continue;
        }
        for (const Xml_Load_Result* result : {&load, &table.load}) {
            EXPECT_EQ(result->state, Xml_Load_State::Malformed) << c.what;
            EXPECT_NE(result->message.find("t.xml\" is not a valid XML file: " + std::string(c.problem)),
                      std::string::npos)
                << c.what << ": " << result->message;
        }
        EXPECT_EQ(parsed.state, Xml_Load_State::Malformed) << c.what;
        EXPECT_FALSE(Xml_Root(doc)) << c.what;
        EXPECT_EQ(table.lists[0].row_count, 0u) << c.what;
    }
}
