/*
 * Pages the language list six entries at a time, numbered from 1. Language_Page derives what a
 * page shows. Next and Previous stay within the page count, and Language_Slot_Entry maps a slot,
 * from 1, to a list index through the same view. Flag_Picture searches the folders in their order
 * of precedence.
 */
#include "shell/Language_Pages.h"

#include <algorithm>
#include <system_error>

namespace tessaro {

int Language_Page_Count(int language_count) {
    // A rounded-up division: 13 languages give (13 + 5) / 6 = 3 pages; a negative count counts as
    // 0.
    return (std::max(language_count, 0) + Languages_Per_Page - 1) / Languages_Per_Page;
}

Language_Page_View Language_Page(int language_count, int page) {
    Language_Page_View view;
    view.page = page;
    view.page_count = Language_Page_Count(language_count);
    view.previous_visible = page != 1;
    // With no languages page_count is 0, so page 1 still shows Next.
    view.next_visible = page != view.page_count;
    view.first_entry = (page - 1) * Languages_Per_Page;
    // Example: 13 languages on page 3 give first_entry 12 and 13 - 12 = 1 visible slot.
    view.visible_slots = std::clamp(language_count - view.first_entry, 0, Languages_Per_Page);
    return view;
}

int Next_Language_Page(int language_count, int page) {
    // With no languages the page stays where it is.
    return Language_Page_Count(language_count) >= page + 1 ? page + 1 : page;
}

int Previous_Language_Page(int page) {
    return page > 1 ? page - 1 : page;
}

std::optional<int> Language_Slot_Entry(int language_count, int page, int slot) {
    const Language_Page_View view = Language_Page(language_count, page);
    if (slot < 1 || slot > view.visible_slots)
        return std::nullopt;
    // Example: page 2, slot 3 gives 6 + 3 - 1 = 8.
    return view.first_entry + slot - 1;
}

std::optional<std::filesystem::path> Flag_Picture(std::span<const std::filesystem::path> language_folders,
                                                  const std::string& language_name) {
    // File names form the outer loop, so the language's own picture in any folder wins over
    // DefaultFlag.bmp in an earlier folder.
    for (const std::string& file : {language_name + ".bmp", std::string("DefaultFlag.bmp")}) {
        for (const std::filesystem::path& folder : language_folders) {
            std::error_code error;
            const std::filesystem::path picture = folder / file;
            if (std::filesystem::is_regular_file(picture, error))
                return picture;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Flag_Picture(const std::filesystem::path& language_folder,
                                                  const std::string& language_name) {
    return Flag_Picture(std::span<const std::filesystem::path>(&language_folder, 1), language_name);
}

} // namespace tessaro
