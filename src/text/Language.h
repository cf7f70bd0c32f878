// Language files: text files in the LANGUAGE folder, one per language (name + ".lng"), that replace
// entries of the text table by id. Lines of the form
//     STR<id> = <text>
// set text <id>; every other line is ignored. In the text, "/#/" starts a comment and a pilcrow (U+00B6)
// keeps blanks at either end: a leading pilcrow is dropped and the text ends before the next one.
//
// Encoding: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one the file is
// Windows-1252. Lines end with CR LF, LF or CR. Files are applied whole; a malformed line is skipped
// on its own and never stops the rest.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Text_Table.h"

namespace tessaro {

// The language whose texts are built in; taken when the chosen language has no readable file.
inline constexpr std::string_view Fallback_Language = "English";

// Extension of a language file (the language name is the file name without it).
inline constexpr std::string_view Language_File_Extension = ".lng";

// The largest language file read. A file setting all 2900 texts with long messages takes well under
// 1 MB even in UTF-16; a file at this size, of any content, is applied within a few tens of megabytes.
inline constexpr std::size_t Max_Language_File_Bytes = 4u * 1024u * 1024u;

// Applies the lines of one language file, already read into memory, to the table (later lines win).
void Apply_Language_Text(Text_Table& table, std::string_view file_bytes);

// Applies one language file to the table; a file that cannot be read changes nothing.
void Load_Language_File(Text_Table& table, const std::filesystem::path& file);

// Rebuilds the table for language_name: the built-in defaults, then <name>.lng from the first of the
// folders that holds a readable one (the user's LANGUAGE folder comes before the languages the program
// ships, so a user's copy wins). When no folder holds it, language_name becomes "English" and
// English.lng, looked up the same way, corrects the defaults if there is one. A name that is empty,
// "." or "..", or holds a path separator, is missing.
void Init_Language(Text_Table& table, std::span<const std::filesystem::path> language_folders,
                   std::string& language_name);
// The same with one folder.
void Init_Language(Text_Table& table, const std::filesystem::path& language_folder,
                   std::string& language_name);

// The whole table as a language file that Apply_Language_Text reads back into the same texts: a
// UTF-8 byte-order mark, then one line "STR<id> = <text>" per id from 0 up, each ending in LF. A text
// that is empty or has a character up to U+0020 at either end is wrapped in pilcrows so the loader's
// trimming keeps it whole. Translators start a new language from it. (A text holding a line break,
// "/#/" or a pilcrow cannot pass through the format; neither the built-in texts nor the loader give one.)
std::string Language_File_Text(const Text_Table& table);

// The languages offered for choice: the names of the writable regular *.lng files in the folders
// (extension in any letter case), without the extension, each name once, sorted without regard to
// ASCII case.
std::vector<std::string> Language_List(std::span<const std::filesystem::path> language_folders);
// The same with one folder.
std::vector<std::string> Language_List(const std::filesystem::path& language_folder);

// The languages the options dialog offers: Language_List, with English among them also when no
// folder holds an English.lng (the built-in texts are English), in the same order.
std::vector<std::string> Offered_Languages(std::span<const std::filesystem::path> language_folders);

} // namespace tessaro
