#include "text/Language.h"

#include <algorithm>
#include <optional>

#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// Keeps a text's leading and trailing blanks through the trimming of a line.
constexpr char16_t Pilcrow = u'\u00B6';

// Drops every character up to U+0020 at both ends, as Trim does for UTF-8 text.
std::u16string_view Trim_Units(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}

// Applies one line, already decoded. Characters are UTF-16 code units throughout.
void Apply_Line(Text_Table& table, std::u16string_view raw_line) {
    const std::u16string_view line = Trim_Units(raw_line);
    if (line.substr(0, 3) != u"STR")
        return;
    const std::size_t equal = line.find(u'=');
    if (equal == std::u16string_view::npos)
        return;
    // The id ends one character before the "=": the format writes one blank there, so a line
    // "STR12=x" yields the id 1 and "STR5=x" no id at all. Files in use rely on exactly this reading.
    const std::size_t id_end = equal - 1;
    if (id_end <= 3)
        return;
    const std::optional<std::int32_t> id = Read_Int(Utf16_To_Utf8(Trim_Units(line.substr(3, id_end - 3))));
    if (!id || *id < 0 || *id >= table.Text_Count())
        return;

    std::u16string_view value = Trim_Units(line.substr(equal + 1));
    if (value.empty())
        return;
    if (const std::size_t comment = value.find(u"/#/"); comment != std::u16string_view::npos) {
        // A value that is nothing but a comment leaves the entry as it was, like an empty value.
        value = Trim_Units(value.substr(0, comment));
        if (value.empty())
            return;
    }
    if (value.front() == Pilcrow)
        value.remove_prefix(1);
    if (const std::size_t end = value.find(Pilcrow); end != std::u16string_view::npos)
        value = value.substr(0, end);
    table.Put_Text(*id, Utf16_To_Utf8(value));
}

// Lines end with CR LF, LF or CR. Splitting at every CR and every LF gives the same lines, plus an
// empty one inside each CR LF, which is skipped like any empty line.
void Apply_Lines(Text_Table& table, std::u16string_view text) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        Apply_Line(table, text.substr(begin, i - begin));
        begin = i + 1;
    }
    Apply_Line(table, text.substr(begin));
}

// Decodes UTF-8 text as a whole, then applies its lines. Decoding the whole text gives the same
// lines as decoding line by line: CR and LF bytes never occur inside a multi-byte sequence, and a
// sequence cut short by one is invalid either way. Invalid sequences decode to U+FFFD.
void Apply_Utf8_Lines(Text_Table& table, std::string_view text) {
    Apply_Lines(table, Utf8_To_Utf16(text));
}

// Decodes UTF-16 bytes (after the byte-order mark), then applies the lines. An odd last byte is not a
// whole character and is dropped.
void Apply_Utf16_Lines(Text_Table& table, std::string_view bytes, bool big_endian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    Apply_Lines(table, units);
}

fs::path Path_From_Utf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// A language name names a file inside the LANGUAGE folder only: no separators, no "." or "..", and
// no NUL, which the operating system would take as the end of the path.
bool Is_Plain_Language_Name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The bytes of the language's file from the first folder holding a readable one. The extension may be
// in any letter case, as the language list accepts it; the exact ".lng" is tried first.
std::optional<std::string> Read_Language_File(std::span<const fs::path> folders, std::string_view name) {
    if (!Is_Plain_Language_Name(name))
        return std::nullopt;
    for (const fs::path& folder : folders) {
        for (int variant = 0; variant < 8; ++variant) {
            std::string file_name(name);
            file_name += '.';
            file_name += (variant & 1) ? 'L' : 'l';
            file_name += (variant & 2) ? 'N' : 'n';
            file_name += (variant & 4) ? 'G' : 'g';
            if (std::optional<std::string> bytes =
                    Read_File(folder / Path_From_Utf8(file_name), Max_Language_File_Bytes))
                return bytes;
        }
    }
    return std::nullopt;
}

} // namespace

void Apply_Language_Text(Text_Table& table, std::string_view file_bytes) {
    if (file_bytes.starts_with("\xEF\xBB\xBF"))
        Apply_Utf8_Lines(table, file_bytes.substr(3));
    else if (file_bytes.starts_with("\xFF\xFE"))
        Apply_Utf16_Lines(table, file_bytes.substr(2), false);
    else if (file_bytes.starts_with("\xFE\xFF"))
        Apply_Utf16_Lines(table, file_bytes.substr(2), true);
    else
        Apply_Utf8_Lines(table, Cp1252_To_Utf8(file_bytes));
}

void Load_Language_File(Text_Table& table, const fs::path& file) {
    if (const std::optional<std::string> bytes = Read_File(file, Max_Language_File_Bytes))
        Apply_Language_Text(table, *bytes);
}

void Init_Language(Text_Table& table, std::span<const fs::path> language_folders,
                   std::string& language_name) {
    table.Load_Default_Texts();
    if (const std::optional<std::string> bytes = Read_Language_File(language_folders, language_name)) {
        Apply_Language_Text(table, *bytes);
        return;
    }
    language_name = std::string(Fallback_Language);
    if (const std::optional<std::string> bytes = Read_Language_File(language_folders, language_name))
        Apply_Language_Text(table, *bytes);
}

void Init_Language(Text_Table& table, const fs::path& language_folder, std::string& language_name) {
    Init_Language(table, std::span<const fs::path>(&language_folder, 1), language_name);
}

std::string Language_File_Text(const Text_Table& table) {
    static constexpr std::string_view Pilcrow_Utf8 = "\xC2\xB6";
    std::string out = "\xEF\xBB\xBF";
    for (int id = 0; id < table.Text_Count(); ++id) {
        const std::string& text = table.Get_Text(id);
        const bool wrap = text.empty() || static_cast<unsigned char>(text.front()) <= ' ' ||
                          static_cast<unsigned char>(text.back()) <= ' ';
        out += "STR";
        out += std::to_string(id);
        out += " = ";
        if (wrap)
            out += Pilcrow_Utf8;
        out += text;
        if (wrap)
            out += Pilcrow_Utf8;
        out += '\n';
    }
    return out;
}

std::vector<std::string> Language_List(std::span<const fs::path> language_folders) {
    constexpr fs::perms any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const std::size_t extension_length = Language_File_Extension.size();
    const auto language_of = [&](const std::string& file_name) {
        return std::string_view(file_name).substr(0, file_name.size() - extension_length);
    };
    std::vector<std::string> names; // file names, sorted as such (the order a folder listing gives)
    for (const fs::path& language_folder : language_folders) {
        std::error_code error;
        for (fs::directory_iterator it(language_folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code status_error;
            const fs::file_status status = it->status(status_error);
            // A read-only file (no write permission bit) and anything that is not a regular file is not
            // offered.
            if (status_error || !fs::is_regular_file(status) ||
                (status.permissions() & any_write) == fs::perms::none)
                continue;
            std::string name = Path_Text(it->path().filename());
            // A file named only ".lng" would give a language without a name, which cannot be chosen.
            if (name.size() <= extension_length ||
                !Equal_Ignore_Ascii_Case(std::string_view(name).substr(name.size() - extension_length),
                                         Language_File_Extension))
                continue;
            // The same language in a later folder (a shipped file the user has a copy of) is listed once.
            const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& earlier) {
                return language_of(earlier) == language_of(name);
            });
            if (!listed)
                names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end(), Less_Ignore_Ascii_Case);
    for (std::string& name : names)
        name.resize(name.size() - extension_length);
    return names;
}

std::vector<std::string> Language_List(const fs::path& language_folder) {
    return Language_List(std::span<const fs::path>(&language_folder, 1));
}

std::vector<std::string> Offered_Languages(std::span<const fs::path> language_folders) {
    std::vector<std::string> names = Language_List(language_folders);
    const auto english = [](const std::string& name) { return Equal_Ignore_Ascii_Case(name, "English"); };
    if (std::none_of(names.begin(), names.end(), english)) {
        // Where a sorted listing puts it: before the first name that sorts after it, case aside.
        const auto after = std::find_if(names.begin(), names.end(), [](const std::string& name) {
            return Less_Ignore_Ascii_Case("English", name);
        });
        names.insert(after, "English");
    }
    return names;
}

} // namespace tessaro
