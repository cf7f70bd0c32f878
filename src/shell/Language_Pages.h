// The pages of the language list in the options dialog: six languages a page, each shown with its
// flag picture.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tessaro {

inline constexpr int Languages_Per_Page = 6;

// What one page of the language list shows.
struct Language_Page_View {
    int page = 1;                  // the page shown, from 1
    int page_count = 0;            // (languages + 5) / 6; 0 when there are no languages
    bool previous_visible = false; // hidden on page 1
    bool next_visible = false;     // hidden on the last page (shown, but without effect, with none)
    int first_entry = 0;           // list index of slot 1
    int visible_slots = 0;         // slots 1 to visible_slots are shown, the others hidden
};

// Number of pages for this many languages.
int Language_Page_Count(int language_count);

// The view of page (from 1) of a list of language_count languages.
Language_Page_View Language_Page(int language_count, int page);

// The page after Next (it moves only when that page exists) and after Previous (it stops at 1).
int Next_Language_Page(int language_count, int page);
int Previous_Language_Page(int page);

// The list index shown in slot (1 to 6) of page, or no value when that slot is hidden.
std::optional<int> Language_Slot_Entry(int language_count, int page, int slot);

// The flag picture of a language: <name>.bmp in the first language folder holding one, else
// DefaultFlag.bmp from the first holding that, else none. (The folders in their order of precedence:
// the user's LANGUAGE folder, then the languages the program ships.)
std::optional<std::filesystem::path> Flag_Picture(std::span<const std::filesystem::path> language_folders,
                                                  const std::string& language_name);
// The same with one folder.
std::optional<std::filesystem::path> Flag_Picture(const std::filesystem::path& language_folder,
                                                  const std::string& language_name);

} // namespace tessaro
