// The language files shipped in lang/: each must translate every text the program shows, nothing else,
// and come through the loader and the writer unchanged, so that a technician never meets a missing, cut
// or glued message in his language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "text/Language.h"
#include "text/Text_Table.h"
#include "toolkit/Legacy_String.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

const fs::path Lang_Folder = TESSARO_LANG_DIR;

// Put into every entry before a file is applied: an entry still holding it was not named by the file.
const std::string Not_Named = "\x01 not named \x01";

std::string Read_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> Shipped_Language_Files() {
    std::vector<fs::path> files;
    if (fs::is_directory(Lang_Folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(Lang_Folder))
            if (entry.path().extension() == ".lng")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool Is_Blank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// The pieces of a text matching pattern, sorted.
std::vector<std::string> Pieces(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// The numbers of two digits or more in a text (limits, ports, example addresses).
std::vector<std::string> Numbers(const std::string& text) {
    static const std::regex number("[0-9]{2,}");
    static const std::regex placeholder("%[0-9]+");
    return Pieces(std::regex_replace(text, placeholder, ""), number);
}

// The run-time values a text takes (%1, %2, ...); a translation may place them in its own order.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder("%[0-9]+");
    return Pieces(text, placeholder);
}

// Whether a text was decoded twice: UTF-8 read as Windows-1252 turns "ö" into "Ã¶". Such a text,
// written back to Windows-1252, is valid UTF-8 again with characters beyond ASCII; a sound German,
// Italian, French or Spanish text gives bytes that are not UTF-8 (or plain ASCII).
bool Decoded_Twice(const std::string& text) {
    const std::string narrowed = Utf8_To_Cp1252(text);
    const bool beyond_ascii = std::any_of(narrowed.begin(), narrowed.end(),
                                          [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyond_ascii && Utf16_To_Utf8(Utf8_To_Utf16(narrowed)) == narrowed;
}

TEST(Shipped_Languages, The_Repository_Ships_Translations) {
    EXPECT_FALSE(Shipped_Language_Files().empty()) << "no *.lng in " << Lang_Folder;
}

// Every line is a text line "STR<id> = <text>", each id once and inside the table.
void Every_Line_Sets_One_Text_Once(const fs::path& file) {
    const std::string bytes = Read_Bytes(file);
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "a shipped file starts with a UTF-8 byte-order mark";
    std::istringstream lines(bytes.substr(3));
    static const std::regex text_line("STR([0-9]+) = (.+)");
    std::map<int, int> times_named;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (!std::regex_match(line, match, text_line)) {
            ADD_FAILURE() << "line " << number << " is not a text line: " << line.substr(0, 80);
            continue;
        }
        const int id = std::stoi(match[1].str().substr(0, 6));
        EXPECT_LT(id, Text_Slots) << "line " << number;
        if (++times_named[id] == 2)
            ADD_FAILURE() << "id " << id << " is set twice (line " << number
                          << "); the loader keeps only the last";
    }
}

// Each id the program uses has a translation of the same shape: named by the file, not blank, with a
// blank at each end where the English text has one (the program joins these texts with row numbers,
// limits and names), the same run-time values (%1, %2, ...), quoted names, limits and numbers. Ids the
// program leaves blank stay blank.
void Translates_Every_Used_Text_And_No_Other(const fs::path& file) {
    Text_Table english;
    english.Load_Default_Texts();
    Text_Table table;
    table.Load_Default_Texts();
    for (int id = 0; id < Text_Slots; ++id)
        table.Put_Text(id, Not_Named);
    Load_Language_File(table, file);

    for (int id = 0; id < Text_Slots; ++id) {
        const std::string& source = english.Get_Text(id);
        const std::string& text = table.Get_Text(id);
        if (source == " ") {
            EXPECT_TRUE(text == " " || text == Not_Named)
                << "id " << id << " is not used by the program, yet the file gives it \"" << text << "\"";
            continue;
        }
        if (text == Not_Named) {
            ADD_FAILURE() << "id " << id << " (\"" << source << "\") is not translated";
            continue;
        }
        const bool blank = std::all_of(text.begin(), text.end(), Is_Blank);
        EXPECT_FALSE(blank) << "id " << id << " (\"" << source << "\") is blank";
        if (blank)
            continue;
        // A blank the English text has at an end separates it from the value joined there; a
        // translation may add one (French puts one before "?"), never drop one.
        EXPECT_TRUE(!Is_Blank(source.front()) || Is_Blank(text.front()))
            << "id " << id << ": the blank at the start of \"" << source << "\" is lost: \"" << text << "\"";
        EXPECT_TRUE(!Is_Blank(source.back()) || Is_Blank(text.back()))
            << "id " << id << ": the blank at the end of \"" << source << "\" is lost: \"" << text << "\"";
        EXPECT_FALSE(Decoded_Twice(text))
            << "id " << id << ": garbled characters (UTF-8 read as Windows-1252): \"" << text << "\"";
        EXPECT_EQ(Placeholders(text), Placeholders(source))
            << "id " << id << ": run-time values differ from \"" << source << "\": \"" << text << "\"";
        EXPECT_EQ(Numbers(text), Numbers(source))
            << "id " << id << ": numbers differ from \"" << source << "\": \"" << text << "\"";
    }
}

// Loaded and written out again (what `tessaro-cli texts FILE` prints), the file comes back byte for
// byte: no text is lost to the loader's trimming or comment marker, and the file is in the form a
// translator starts from.
void Comes_Back_Unchanged_Through_Loader_And_Writer(const fs::path& file) {
    Text_Table table;
    table.Load_Default_Texts();
    Load_Language_File(table, file);
    const std::string written = Language_File_Text(table);
    const std::string bytes = Read_Bytes(file);
    if (written == bytes)
        return;
    std::istringstream a(bytes), b(written);
    std::string line_a, line_b;
    for (int number = 1;; ++number) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b)
            break;
        if (line_a != line_b || more_a != more_b) {
            ADD_FAILURE() << "line " << number << " of the file: \"" << (more_a ? line_a : "<end>")
                          << "\"\nwritten back:  \"" << (more_b ? line_b : "<end>")
                          << "\"\n(rewrite the file with tessaro-cli texts FILE)";
            return;
        }
    }
    ADD_FAILURE() << "the file differs from what the writer gives back (line ends or byte-order mark)";
}

// Its flag picture lies beside it: a Windows bitmap of the size the language list shows (48 x 32).
void Has_Its_Flag_Picture(const fs::path& file) {
    fs::path flag = file;
    flag.replace_extension(".bmp");
    const std::string bytes = Read_Bytes(flag);
    ASSERT_GE(bytes.size(), 26u) << flag << " is missing or too short";
    EXPECT_EQ(bytes.substr(0, 2), "BM") << flag;
    const auto le32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<std::int32_t>(value);
    };
    EXPECT_EQ(le32(18), 48) << flag;
    EXPECT_EQ(std::abs(le32(22)), 32) << flag;
}

} // namespace

// Each check runs on every shipped file; a file that fails names itself in the message.
TEST(Shipped_Languages, Every_Line_Sets_One_Text_Once) {
    for (const fs::path& file : Shipped_Language_Files()) {
        SCOPED_TRACE(file.filename().string());
        Every_Line_Sets_One_Text_Once(file);
    }
}

TEST(Shipped_Languages, Translates_Every_Used_Text_And_No_Other) {
    for (const fs::path& file : Shipped_Language_Files()) {
        SCOPED_TRACE(file.filename().string());
        Translates_Every_Used_Text_And_No_Other(file);
    }
}

TEST(Shipped_Languages, Comes_Back_Unchanged_Through_Loader_And_Writer) {
    for (const fs::path& file : Shipped_Language_Files()) {
        SCOPED_TRACE(file.filename().string());
        Comes_Back_Unchanged_Through_Loader_And_Writer(file);
    }
}

TEST(Shipped_Languages, Has_Its_Flag_Picture) {
    for (const fs::path& file : Shipped_Language_Files()) {
        SCOPED_TRACE(file.filename().string());
        Has_Its_Flag_Picture(file);
    }
}
