// Messages put together from the text table when shown: the markers, the language they read in,
// and the core's messages (XML, files, image build) following the table.
#include <gtest/gtest.h>

#include <string>

#include "Test_Folder.h"
#include "image/Image_Build.h"
#include "text/Message_Texts.h"
#include "text/Text_Message.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"
#include "toolkit/Status.h"
#include "toolkit/Xml_File.h"

using namespace tessaro;

namespace {

// A table whose id 100 holds pattern, the others their defaults.
Text_Table With_Pattern(const std::string& pattern) {
    // Starting from the defaults keeps every other id at its built-in text; id 101 is fixed to
    // "[%1]" so the nested case shows its inner argument in brackets.
    Text_Table table;
    table.Load_Default_Texts();
    table.Put_Text(100, pattern);
    table.Put_Text(101, "[%1]");
    return table;
}

} // namespace

// Each case is read through a table whose id 100 holds the case's pattern; the first message is
// built from a plain string, so no pattern is consulted and its %1 stays as written.
TEST(Text_Message, Markers_Take_Their_Arguments_In_The_Order_The_Text_Gives) {
    struct Case {
        const char* what;
        std::string pattern;
        Text_Message message;
        std::string expected;
    };
    const Case cases[] = {
        {"plain text", "ignored", Text_Message("as it stands %1"), "as it stands %1"},
        {"in order", "%1 then %2", Text_Message(100, {"a", "b"}), "a then b"},
        {"a translation turns the order", "%2 vor %1", Text_Message(100, {"a", "b"}), "b vor a"},
        {"a marker twice", "%1 and %1", Text_Message(100, {"x"}), "x and x"},
        {"a marker without argument stays", "%1 %2 %3", Text_Message(100, {"x"}), "x %2 %3"},
        {"an argument's own markers are not expanded", "<%1>", Text_Message(100, {"%1 file%2.xml"}),
         "<%1 file%2.xml>"},
        {"percent without digit", "100% of %1", Text_Message(100, {"x"}), "100% of x"},
        {"percent at the end", "%1%", Text_Message(100, {"x"}), "x%"},
        {"a nested message reads in the same table", "outer %1",
         Text_Message(100, {Text_Message(101, {"in"})}), "outer [in]"},
    };
    // The what-string goes into the failure so a failing row names itself; in the nested case the
    // inner message with id 101 is filled from the same table first, giving "[in]", which then
    // stands in for %1.
    for (const Case& c : cases)
        EXPECT_EQ(c.message.Text(With_Pattern(c.pattern)), c.expected) << c.what;
}

// message() gives the English text while Text(table) rereads the same id and arguments in the
// given table, so one Status serves both outputs.
TEST(Text_Message, Status_Keeps_English_For_The_Command_Line_And_Follows_The_Window_Language) {
    Text_Table german;
    german.Load_Default_Texts();
    // Only Text_Cannot_Write is replaced; arguments are not translated, so the system's reason
    // stays in English inside the German sentence.
    german.Put_Text(Text_Cannot_Write, "\"%1\" kann nicht geschrieben werden: %2");

    const Status status =
        Status::Error(Text_Message(Text_Cannot_Write, {"/a/b.xml", "No space left on device"}));
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Cannot write \"/a/b.xml\": No space left on device");
    EXPECT_EQ(status.Text(german), "\"/a/b.xml\" kann nicht geschrieben werden: No space left on device");

    // An empty message is still a failure, never a success in disguise.
    const Status empty = Status::Error(std::string());
    EXPECT_FALSE(empty.ok());
    // An empty error string is reported as "unknown error" instead of nothing.
    EXPECT_EQ(empty.message(), "unknown error");
    EXPECT_EQ(Status::Ok().Text(german), "");
}

TEST(Text_Message, A_Blank_Slot_Of_An_Older_Language_File_Still_Says_Something) {
    // A language file written before these ids were used names them as unused slots (one blank).
    Text_Table older;
    older.Load_Default_Texts();
    // A lone blank marks an unused slot and falls back to the English default; the three blanks at
    // Text_Box_Yes show that any all-blank text does the same, while a real word like "Nein" is
    // kept.
    older.Put_Text(Text_Cannot_Write, " ");
    older.Put_Text(Text_Box_Yes, "   ");
    older.Put_Text(Text_Box_No, "Nein");
    EXPECT_EQ(Text_Message(Text_Cannot_Write, {"f.xml", "disk full"}).Text(older),
              "Cannot write \"f.xml\": disk full");
    EXPECT_EQ(Text_Or_English(older, Text_Box_Yes), "Yes");
    EXPECT_EQ(Text_Or_English(older, Text_Box_No), "Nein");
    // An empty text set on purpose (a lone pilcrow in the file) is also no caption at all.
    older.Put_Text(Text_Box_Cancel, "");
    EXPECT_EQ(Text_Or_English(older, Text_Box_Cancel), "Cancel");
}

TEST(Text_Message, Xml_Refusal_Reads_In_The_Language_Of_The_Table) {
    Text_Table italian;
    italian.Load_Default_Texts();
    italian.Put_Text(Text_Xml_Not_Valid_At_Byte, "\"%1\" non \xC3\xA8 un file XML valido: %2 (byte %3)");
    italian.Put_Text(Text_Xml_Two_Roots, "Pi\xC3\xB9 di un elemento radice");
    // Parser reasons sit in a block of ids starting at Text_Xml_Parser_Status_First, one per
    // pugixml status from 1 upward, hence the minus one.
    italian.Put_Text(Text_Xml_Parser_Status_First + pugi::status_end_element_mismatch - 1,
                     "Tag di apertura e chiusura diversi");

    pugi::xml_document doc;
    const Xml_Load_Result two_roots = Parse_Xml_Text("<a/><b/>", doc, "p.xml");
    ASSERT_EQ(two_roots.state, Xml_Load_State::Malformed);
    // The file name fills %1 and the reason %2 in both languages; the byte offset is %3, which
    // each pattern words its own way.
    EXPECT_EQ(two_roots.message.English(),
              "\"p.xml\" is not a valid XML file: More than one root element (at byte 5)");
    EXPECT_EQ(two_roots.message.Text(italian),
              "\"p.xml\" non \xC3\xA8 un file XML valido: Pi\xC3\xB9 di un elemento radice (byte 5)");

    // The parser's own reasons come from the table too, word for word in English.
    const Xml_Load_Result mismatch = Parse_Xml_Text("<a></b>", doc, "q.xml");
    ASSERT_EQ(mismatch.state, Xml_Load_State::Malformed);
    pugi::xml_document probe;
    // A separate pugixml parse of the same text yields the parser's own description, which the
    // English message must contain unchanged.
    const pugi::xml_parse_result parsed = probe.load_string("<a></b>");
    EXPECT_NE(mismatch.message.English().find(parsed.description()), std::string::npos)
        << mismatch.message.English();
    EXPECT_NE(mismatch.message.Text(italian).find("Tag di apertura e chiusura diversi"), std::string::npos);
}

TEST(Text_Message, Parser_Reasons_Match_The_Parser_Word_For_Word) {
    // The table's English reasons must read as the parser's own, status by status.
    const Text_Table& english = English_Text_Table();
    // The bound is the number of ids in the parser block, so each status with an id is checked
    // once; status 0, success, has no id.
    for (int status = 1; status <= Text_Xml_Parser_Status_Last - Text_Xml_Parser_Status_First + 1; ++status) {
        pugi::xml_parse_result result;
        // A parse result with only its status set is enough to get pugixml's description for that
        // status.
        result.status = static_cast<pugi::xml_parse_status>(status);
        EXPECT_EQ(english.Get_Text(Text_Xml_Parser_Status_First + status - 1), result.description())
            << status;
    }
}

// Test_Folder gives each test the dir folder and the Put helper used below.
class Text_Message_Build : public test::Test_Folder {};

TEST_F(Text_Message_Build, Image_Build_Refusal_Reads_In_The_Language_Of_The_Table) {
    // A ParGen.xml cut off inside an element makes Build_Images fail while reading it.
    Put("ParGen.xml", "<ParGen><a>");
    const Image_Build_Result build = Build_Images(dir);
    ASSERT_TRUE(build.error);
    // rfind from position 0 matches only at the start, so this checks a prefix of the English
    // message.
    EXPECT_EQ(build.error->message().rfind("Cannot build the device images: \"", 0), 0u)
        << build.error->message();

    Text_Table french;
    french.Load_Default_Texts();
    french.Put_Text(Text_Cannot_Build_Images, "Impossible de cr\xC3\xA9"
                                              "er les images de l'appareil : %1");
    french.Put_Text(Text_Xml_Not_Valid_At_Byte, "\xC2\xAB %1 \xC2\xBB n'est pas un fichier XML valide : %2");
    // words is the message behind the error, reread in the French table; the XML refusal naming
    // ParGen.xml is nested in the build refusal as its %1.
    const std::string shown = build.error->words.Text(french);
    EXPECT_EQ(shown.rfind("Impossible de cr\xC3\xA9"
                          "er les images de l'appareil : \xC2\xAB ",
                          0),
              0u)
        << shown;
    EXPECT_NE(shown.find("ParGen.xml \xC2\xBB n'est pas un fichier XML valide : "), std::string::npos)
        << shown;
}
