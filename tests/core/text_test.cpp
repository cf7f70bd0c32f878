/*
 * Checks the text table and language files. The built-in defaults fill 2900 slots, with a lone
 * blank in every unused one, and Fill_Text expands %N markers. Load_Language_File applies STR
 * lines from files in several encodings over those defaults. Init_Language picks a file from one
 * or more folders or falls back to English, and Language_List and Offered_Languages list what can
 * be chosen. Language_File_Text writes a table that reads back unchanged. Temp_Folder gives each
 * test its own empty folder under the system temp directory and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "text/Language.h"
#include "text/Text_Fill.h"
#include "text/Text_Table.h"

using namespace tessaro;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Each call builds a fresh table, so a test can keep one copy untouched as the reference while
// loading into another.
Text_Table Defaults() {
    Text_Table table;
    table.Load_Default_Texts();
    return table;
}

// ---- built-in texts ------------------------------------------------------------------------------

TEST(Default_Texts, Exactly_The_Ids_Of_The_Windows_Hold_Texts_And_Every_Other_Slot_Is_One_Blank) {
    Text_Table table;
    EXPECT_EQ(table.Text_Count(), 0);
    // A new table holds nothing; loading the defaults fills every slot from 0 to 2899, used or
    // not.
    table.Load_Default_Texts();
    ASSERT_EQ(table.Text_Count(), 2900);

    // Ranges of ids the windows use; a dropped or stray entry shows up here.
    const std::pair<int, int> used[] = {{0, 6},       {9, 26},      {100, 110},   {200, 207},   {300, 321},
                                        {400, 422},   {451, 462},   {726, 790},   {929, 958},   {1002, 1003},
                                        {1006, 1006}, {1014, 1024}, {1032, 1037}, {1100, 1105}, {1200, 1324},
                                        {1325, 1353}, {1375, 1424}, {1475, 1493}, {1550, 1596}, {1600, 1612},
                                        {1620, 1630},
                                        // messages built by the core, message boxes, fixed captions
                                        {1650, 1689}, {1690, 1697}, {1700, 1711}, {1720, 1735},
                                        {2500, 2570}, {2590, 2599}, {2600, 2609}};
    std::set<int> expected;
    for (const auto& [first, last] : used)
        for (int id = first; id <= last; ++id)
            expected.insert(id);

    // Default_Texts must list each id once, in ascending order, and only real texts: neither the
    // lone blank that fills unused slots nor an empty string.
    int previous = -1;
    for (const Default_Text& entry : Default_Texts()) {
        EXPECT_GT(entry.id, previous) << "defaults must be ascending and unique";
        previous = entry.id;
        EXPECT_NE(std::string(entry.text), " ") << entry.id;
        EXPECT_NE(std::string(entry.text), "") << entry.id;
    }
    // Each slot is checked both ways: an id in the ranges must not read as the lone blank, and
    // every other id must.
    for (int id = 0; id < table.Text_Count(); ++id)
        EXPECT_EQ(table.Get_Text(id) != " ", expected.count(id) == 1) << "id " << id;

    // Spot checks just outside the ranges, e.g. 7 right after 0..6, 99 right before 100, and 2899,
    // the last slot.
    for (const int blank : {7,    8,    27,   61,   99,   111,  423,  450,  791,  1000, 1025, 1106,
                            1199, 1354, 1597, 1649, 1698, 1712, 1736, 2499, 2571, 2610, 2899})
        EXPECT_EQ(table.Get_Text(blank), " ") << blank;
    // Ids outside 0..2899 read as the empty string, not as the blank placeholder.
    EXPECT_EQ(table.Get_Text(-1), "");
    EXPECT_EQ(table.Get_Text(2900), "");
}

TEST(Fill_Text, Puts_Each_Value_At_Its_Marker_Once) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    // A marker with no value, such as %3 when one value is given, stays as written, and so do %0
    // and a % not followed by a digit.
    const Case cases[] = {
        {"%1 objects written to %2", {"12", "/tmp/a.csv"}, "12 objects written to /tmp/a.csv"},
        {"%2 before %1", {"one", "two"}, "two before one"}, // a translation may reorder
        {"%1 and %1", {"x"}, "x and x"},
        {"no markers", {"x"}, "no markers"},
        {"%3 has no value, 100% stays, %0 too", {"a"}, "%3 has no value, 100% stays, %0 too"},
        {"ends in %", {"a"}, "ends in %"},
        {"file %1", {"50%2 off.csv"}, "file 50%2 off.csv"}, // inserted values are not looked at again
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        std::string filled;
        // Fill_Text takes a braced list, so the switch spells out lists of one or two values;
        // every case here has one of those counts.
        switch (c.values.size()) {
        case 1:
            filled = Fill_Text(c.text, {c.values[0]});
            break;
        case 2:
            filled = Fill_Text(c.text, {c.values[0], c.values[1]});
            break;
        }
        EXPECT_EQ(filled, c.expected) << c.text;
    }
}

TEST(Default_Texts, Tricky_Texts_Keep_Their_Blanks_And_Quotes) {
    const Text_Table table = Defaults();
    // Whole-text comparison catches a lost leading or trailing blank, as in " / " or "Page ", and
    // any change to the quotes inside.
    const std::pair<int, const char*> cases[] = {
        {9, "None Configuration Opened "},
        {11, "Opened Configuration of the Converter : "},
        {304, "Selected Language : "},
        {305, "Page "},
        {306, " / "},
        {316, "Do you want to change the Language from "},
        {317, " to "},
        {782,
         "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
        {1036, "Device Not Found!"},
        {1270, "Error row "},
        {1277, "!! [S7comm Read] Position must be between 0 and "},
        {1285, "!! [S7comm Write] Position must be between 0 and "},
        {2532, "Error row "},
        {2535, "!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        {2556, "!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
        {2559, "Error!! Too many Requests. Max requests "},
        // Asked by both table editors before deleting a row.
        {2560, "Are you sure to delete the Row number "},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(table.Get_Text(id), text) << "id " << id;
}

// ---- language files --------------------------------------------------------------------------------

class Temp_Folder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized test names carry a '/' before the case name; replacing it keeps the folder
        // a single path component.
        for (char& c : name)
            if (c == '/')
                c = '_';
        // The process id and test name keep folders of parallel runs apart; remove_all clears what
        // an aborted earlier run left behind.
        dir = fs::temp_directory_path() / ("tessaro_text_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Put(const fs::path& name, const std::string& bytes) {
        // Binary mode writes the bytes exactly, including the NUL and CR bytes several loader
        // cases rely on.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    fs::path dir;
};

std::string Utf16_Bytes(std::u16string_view text, bool big_endian) {
    // The byte order mark for the chosen order comes first, then each UTF-16 code unit as two
    // bytes, high byte first only when big-endian; a character above U+FFFF arrives from the u""
    // literal as two units, so it takes four bytes.
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

struct Loader_Case {
    std::string name;
    std::string file;
    // Every entry that must differ from the built-in default afterwards; all others must not.
    std::vector<std::pair<int, std::string>> changed;
};

// gtest prints a failing parameter through PrintTo; showing only the name keeps the two-megabyte
// case out of the log.
void PrintTo(const Loader_Case& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Loader_Case> Loader_Cases() {
    const std::string big(2 * 1024 * 1024, 'x');
    // The cases pin down the line syntax: pilcrows wrap a text to keep its blanks, a lone pilcrow
    // gives an empty text, "/#/" starts a comment, an empty value leaves the default alone, only
    // the uppercase STR prefix counts, and a later line for an id wins. STR12=x sets id 1 and
    // STR5=x sets nothing, so with no blank before the equals sign the character there is not part
    // of the id.
    return {
        {"OnlyLineChangesOnlyItsText", "STR0 = Start", {{0, "Start"}}},
        {"PilcrowsKeepBlanks", "STR9 = \xB6 Nothing open \xB6", {{9, " Nothing open "}}},
        {"CommentCut", "STR9 = Nothing open /#/ shown at start", {{9, "Nothing open"}}},
        {"SinglePilcrowIsEmptyText", "STR9 = \xB6", {{9, ""}}},
        {"TextEndsAtSecondPilcrow", "STR9 = \xB6 a \xB6 b \xB6", {{9, " a "}}},
        {"CommentThenPilcrows", "STR9 = \xB6 a \xB6 /#/ note", {{9, " a "}}},
        {"EmptyValueKeepsText", "STR9 =   ", {}},
        {"ValueEmptyOnlyAfterCommentKeepsText", "STR9 = /#/ note\nSTR10 =  /#/", {}},
        {"IdWithBlankBeforeEquals", "STR12 = x", {{12, "x"}}},
        {"NoBlankBeforeEqualsLosesLastDigit", "STR12=x", {{1, "x"}}},
        {"NoBlankAfterSingleDigitIsSkipped", "STR5=x\nSTR=x", {}},
        {"BlanksAroundIdAreTrimmed", "STR 7  = x", {{7, "x"}}},
        {"OnlyFirstEqualsSeparates", "STR7 = a=b", {{7, "a=b"}}},
        {"NotNumbersAndNoEqualsSkipped", "STRx = y\nSTR-1 = y\nSTR+3 = y\nSTR3 y\nSTR0x1 = y", {}},
        {"LastIdIsApplied", "STR2899 = x", {{2899, "x"}}},
        {"IdOfTableSizeIsSkipped", "STR2900 = x\nSTR99999999999 = x", {}},
        {"LaterLineWins", "STR5 = first\nSTR5 = second", {{5, "second"}}},
        {"LowerCasePrefixIgnored", "str5 = x\nStr6 = y", {}},
        {"LineTrimmedFirst", "  \tSTR5 = x \t\nfree comment line\n\n", {{5, "x"}}},
        {"CrOnlyLineEnds", "STR5 = a\rSTR6 = b\r\rSTR7 = c", {{5, "a"}, {6, "b"}, {7, "c"}}},
        {"Windows1252",
         "STR5 = \xB6\xE9t\xE9 \x80 \xB6\r\nSTR6 = \x81",
         {{5, "\u00E9t\u00E9 \u20AC "}, {6, "\xC2\x81"}}},
        {"Utf8Mark",
         "\xEF\xBB\xBFSTR5 = \xC2\xB6 \xC3\xA9 \xC2\xB6\r\nSTR6 = \xE2\x82\xAC",
         {{5, " \u00E9 "}, {6, "\u20AC"}}},
        {"InvalidUtf8BecomesReplacement",
         "\xEF\xBB\xBFSTR5 = a\xFF"
         "b\xC3",
         {{5, "a\uFFFDb\uFFFD"}}},
        {"Utf16LittleEndian",
         Utf16_Bytes(u"STR5 = \u00B6 \u00E9 \u00B6\r\nSTR6 = \u20AC\rSTR7 = z", false),
         {{5, " \u00E9 "}, {6, "\u20AC"}, {7, "z"}}},
        {"Utf16BigEndian",
         Utf16_Bytes(u"STR5 = \u00B6 \u00E9 \u00B6\nSTR6 = \U0001F600", true),
         {{5, " \u00E9 "}, {6, "\U0001F600"}}},
        {"OddByteAfterUtf16MarkDropped",
         Utf16_Bytes(u"STR5 = a\r\nSTR6 = b", false) + "c",
         {{5, "a"}, {6, "b"}}},
        {"MarkOnly", "\xFF\xFE", {}},
        {"TwoMegabyteLine", "STR5 = " + big + "\nSTR6 = y", {{5, big}, {6, "y"}}},
        {"BinaryGarbage",
         "\x00\x01\xFF\xFE\x80=\xB6/#/STR\x00\x90\nSTR5 = x\n\x00\xC3STR6 \x00= y"s,
         {{5, "x"}}},
    };
}

// Without a byte order mark the bytes are read in the single-byte encoding the Windows1252 case is
// named after; with a UTF-8 mark, invalid bytes become U+FFFD; a UTF-16 mark in either order
// selects UTF-16, and an odd byte left at the end is dropped.
class Language_File : public Temp_Folder, public ::testing::WithParamInterface<Loader_Case> {};

TEST_P(Language_File, Applies_The_Lines_It_Should_And_Nothing_Else) {
    const Loader_Case& c = GetParam();
    // defaults stays untouched as the reference for every id the case does not list.
    const Text_Table defaults = Defaults();
    Text_Table table = Defaults();
    Load_Language_File(table, Put("case.lng", c.file));
    ASSERT_EQ(table.Text_Count(), 2900);
    std::map<int, std::string> changed(c.changed.begin(), c.changed.end());
    // All 2900 ids are compared, so a line that touches a wrong id fails as well as a missed
    // change.
    for (int id = 0; id < table.Text_Count(); ++id) {
        const auto it = changed.find(id);
        const std::string& expected = it == changed.end() ? defaults.Get_Text(id) : it->second;
        if (table.Get_Text(id) != expected) {
            // substr keeps the failure line short in the two-megabyte case.
            ADD_FAILURE() << "id " << id << ": got \"" << table.Get_Text(id).substr(0, 80)
                          << "\", expected \"" << expected.substr(0, 80) << "\"";
        }
    }
}

// Instances are named after their cases, so those names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Language_File, ::testing::ValuesIn(Loader_Cases()),
                         [](const ::testing::TestParamInfo<Loader_Case>& info) { return info.param.name; });

using Language_Init = Temp_Folder;

TEST_F(Language_Init, Missing_Language_Falls_Back_To_English_And_Its_File) {
    Text_Table table;
    std::string name = "Klingon";
    // With no file for the asked name, Init_Language rewrites name to English and still fills the
    // built-in texts.
    Init_Language(table, dir, name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(table.Text_Count(), 2900);
    EXPECT_EQ(table.Get_Text(9), "None Configuration Opened ");

    // Once English.lng exists in the folder it is applied over the built-in English texts.
    Put("English.lng", "STR0 = Go");
    name = "Klingon";
    Init_Language(table, dir, name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(table.Get_Text(0), "Go");
}

TEST_F(Language_Init, Each_Language_Starts_From_The_Defaults) {
    // Deutsch sets ids 1036 and 0 while Fran sets only id 0, so id 1036 shows whether the table
    // was reset between languages.
    Put("Deutsch.lng", "STR1036 = Ger\xE4t nicht gefunden!\nSTR0 = Anfang");
    Put("Fran.LNG", "STR0 = D\xE9"
                    "but");
    Text_Table table;
    std::string name = "Deutsch";
    Init_Language(table, dir, name);
    EXPECT_EQ(name, "Deutsch");
    EXPECT_EQ(table.Get_Text(1036), "Ger\u00E4t nicht gefunden!");

    // The list offers "Fran" for Fran.LNG, so the same name must load it.
    name = "Fran";
    Init_Language(table, dir, name);
    EXPECT_EQ(name, "Fran");
    EXPECT_EQ(table.Get_Text(0), "D\u00E9but");
    // Loading Fran starts again from the defaults, so Deutsch's text at 1036 does not linger.
    EXPECT_EQ(table.Get_Text(1036), "Device Not Found!");
}

TEST_F(Language_Init, Names_Reaching_Outside_The_Folder_Or_Unreadable_Files_Count_As_Missing) {
    const fs::path folder = dir / "LANGUAGE";
    fs::create_directories(folder / "Dutch.lng"); // exists, but is no file
    Put("outside.lng", "STR0 = Outside");
    Put("LANGUAGE/..lng", "STR0 = Dots");
    Put("LANGUAGE/.lng", "STR0 = Empty");
    Put("LANGUAGE/x", "STR0 = Nul");
    // Several bad names have a planted file they could reach: "../outside" the file one level up,
    // "." and "" the files ..lng and .lng, "Dutch" a folder, and "x\0y" the file x if the name
    // were cut at the NUL. Every name must fall back to English.
    for (const std::string& bad : {"../outside"s, "..\\outside"s, "."s, ".."s, ""s, "Dutch"s, "x\0y"s}) {
        Text_Table table;
        std::string name = bad;
        Init_Language(table, folder, name);
        EXPECT_EQ(name, "English") << bad;
        // Begin is the built-in text of id 0, so any planted STR0 that was read would show here.
        EXPECT_EQ(table.Get_Text(0), "Begin") << bad;
    }
}

// The user's LANGUAGE folder and the languages an installed program ships: the user's copy of a file
// wins, the shipped files fill in what the user has not got.
class Language_Lookup : public Temp_Folder {
protected:
    void SetUp() override {
        Temp_Folder::SetUp();
        fs::create_directories(dir / "user");
        fs::create_directories(dir / "shipped");
    }
    // The user's folder comes first, and the lookups search the folders in this order.
    std::vector<fs::path> Folders() const { return {dir / "user", dir / "shipped"}; }
};

TEST_F(Language_Lookup, The_Users_File_Wins_And_Shipped_Files_Fill_In) {
    Put("user/Deutsch.lng", "STR0 = Benutzer");
    Put("shipped/Deutsch.lng", "STR0 = Geliefert\nSTR1 = Nur geliefert");
    Put("shipped/Italiano.lng", "STR0 = Inizio");
    Put("shipped/English.lng", "STR0 = Shipped English");
    struct Case {
        std::string language;
        std::string expected_name;
        std::string text0;
        std::string text1;
    };
    // Deutsch reads only the user's file, Italiano only the shipped one, and Klingon falls back to
    // English through the shipped English.lng; "Step 1", the default of id 1, shows that no other
    // file was mixed in.
    for (const Case& c :
         {Case{"Deutsch", "Deutsch", "Benutzer", "Step 1"}, // the shipped file is not mixed in
          Case{"Italiano", "Italiano", "Inizio", "Step 1"},
          Case{"Klingon", "English", "Shipped English", "Step 1"}}) {
        Text_Table table;
        std::string name = c.language;
        Init_Language(table, Folders(), name);
        EXPECT_EQ(name, c.expected_name) << c.language;
        EXPECT_EQ(table.Get_Text(0), c.text0) << c.language;
        EXPECT_EQ(table.Get_Text(1), c.text1) << c.language;
    }
    // A user's English.lng corrects the built-in texts in place of the shipped one.
    Put("user/English.lng", "STR0 = User English");
    // With English.lng in both folders, the user's copy is the one applied.
    Text_Table table;
    std::string name = "Klingon";
    Init_Language(table, Folders(), name);
    EXPECT_EQ(table.Get_Text(0), "User English");
}

TEST_F(Language_Lookup, An_Unreadable_Users_File_Gives_Way_To_The_Shipped_One) {
    fs::create_directories(dir / "user/Deutsch.lng"); // a folder of that name: nothing to read
    Put("shipped/Deutsch.lng", "STR0 = Geliefert");
    Text_Table table;
    std::string name = "Deutsch";
    // A user's entry that cannot be read is passed over for the shipped file of the same name, and
    // the language keeps its name.
    Init_Language(table, Folders(), name);
    EXPECT_EQ(name, "Deutsch");
    EXPECT_EQ(table.Get_Text(0), "Geliefert");
}

TEST_F(Language_Lookup, Lists_Each_Language_Of_Both_Folders_Once) {
    Put("user/Deutsch.lng", "STR0 = x");
    Put("user/eigene.lng", "STR0 = x");
    Put("shipped/Deutsch.lng", "STR0 = x");
    Put("shipped/Italiano.lng", "STR0 = x");
    Put("shipped/English.lng", "STR0 = x");
    // Deutsch, found in both folders, is listed once, and sorting ignores case, which puts
    // "eigene" between Deutsch and English; a missing folder adds nothing.
    EXPECT_EQ(Language_List(Folders()),
              (std::vector<std::string>{"Deutsch", "eigene", "English", "Italiano"}));
    EXPECT_EQ(Language_List(std::vector<fs::path>{dir / "user", dir / "missing"}),
              (std::vector<std::string>{"Deutsch", "eigene"}));
}

using Language_Folder = Temp_Folder;

TEST_F(Language_Folder, Lists_Writable_Language_Files_Sorted_Without_Case) {
    // Only names ending in .lng, in any case, with a non-empty stem count: "lng", ".lng", "x.lngx"
    // and notes.txt are left out.
    for (const char* file : {"b.lng", "A.lng", "c.lng", "E.LNG", "notes.txt", "lng", ".lng", "x.lngx"})
        Put(file, "STR0 = x");
    Put("readonly.lng", "STR0 = x");
    // With every write bit removed, readonly.lng is left out, as the list holds only writable
    // files.
    fs::permissions(dir / "readonly.lng",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // A folder named like a language file is not listed either.
    fs::create_directory(dir / "folder.lng");
    // Names lose their extension and keep their own spelling, sorted as if all were one case.
    EXPECT_EQ(Language_List(dir), (std::vector<std::string>{"A", "b", "c", "E"}));
    EXPECT_TRUE(Language_List(dir / "missing").empty());
}

// English is offered also without an English.lng (its texts are built in), in its sorted place, and
// only once when a file of that name exists in any case.
TEST_F(Language_Folder, English_Is_Always_Offered) {
    const std::vector<fs::path> folders{dir};
    // English is offered with no file at all.
    EXPECT_EQ(Offered_Languages(folders), (std::vector<std::string>{"English"}));
    for (const char* file : {"Deutsch.lng", "Italiano.lng"})
        Put(file, "STR0 = x");
    EXPECT_EQ(Offered_Languages(folders), (std::vector<std::string>{"Deutsch", "English", "Italiano"}));
    // A file spelled ENGLISH takes English's place under its own spelling instead of adding a
    // second entry.
    Put("ENGLISH.lng", "STR0 = x");
    EXPECT_EQ(Offered_Languages(folders), (std::vector<std::string>{"Deutsch", "ENGLISH", "Italiano"}));
}

} // namespace

// ---- writing a table as a language file ---------------------------------------------------------

TEST(Language_File_Text, Reads_Back_Into_The_Same_Table) {
    Text_Table source;
    source.Load_Default_Texts();
    // Texts the loader's trimming would change unless wrapped: empty, blanks or controls at the ends,
    // a pilcrow-free text holding "=" and non-ASCII letters, and a text that is only blanks.
    source.Put_Text(0, "");
    source.Put_Text(1, " leading");
    source.Put_Text(2, "trailing\t");
    source.Put_Text(3, "a = b \xC3\xA9t\xC3\xA9");
    source.Put_Text(4, "   ");
    source.Put_Text(2899, "last");

    // The written file starts with a UTF-8 byte order mark and has one "STRn = text" line per id;
    // texts the loader would trim, such as id 0's empty text or id 9's trailing blank, are wrapped
    // in pilcrows, while a plain text like id 15 is written bare.
    const std::string file = Language_File_Text(source);
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF"s + "STR0 = \xC2\xB6\xC2\xB6\n"));
    EXPECT_NE(file.find("\nSTR1 = \xC2\xB6 leading\xC2\xB6\n"), std::string::npos);
    EXPECT_NE(file.find("\nSTR9 = \xC2\xB6None Configuration Opened \xC2\xB6\n"), std::string::npos);
    EXPECT_NE(file.find("\nSTR15 = New Configuration\n"), std::string::npos);
    // The file ends with the last slot's line and a newline.
    EXPECT_TRUE(file.ends_with("\nSTR2899 = last\n"));

    // Applied over a table holding other texts everywhere, every entry comes back exactly.
    Text_Table target;
    target.Load_Default_Texts();
    // Every slot first gets "x", so an id the file leaves out keeps "x" and fails the comparison
    // below.
    for (int id = 0; id < target.Text_Count(); ++id)
        target.Put_Text(id, "x");
    // Apply_Language_Text takes the text itself, so the round trip needs no file on disk.
    Apply_Language_Text(target, file);
    for (int id = 0; id < source.Text_Count(); ++id)
        ASSERT_EQ(target.Get_Text(id), source.Get_Text(id)) << "id " << id;
}
