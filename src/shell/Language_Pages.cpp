#include "shell/Language_Pages.h"

#include <algorithm>
#include <system_error>

namespace tessaro {

int Language_Page_Count(int language_count) {
    return (std::max(language_count, 0) + Languages_Per_Page - 1) / Languages_Per_Page;
}

Language_Page_View Language_Page(int language_count, int page) {
    Language_Page_View view;
    view.page = page;
    view.page_count = Language_Page_Count(language_count);
    view.previous_visible = page != 1;
    view.next_visible = page != view.page_count;
    view.first_entry = (page - 1) * Languages_Per_Page;
    view.visible_slots = std::clamp(language_count - view.first_entry, 0, Languages_Per_Page);
    return view;
}

int Next_Language_Page(int language_count, int page) {
    return Language_Page_Count(language_count) >= page + 1 ? page + 1 : page;
}

int Previous_Language_Page(int page) {
    return page > 1 ? page - 1 : page;
}

std::optional<int> Language_Slot_Entry(int language_count, int page, int slot) {
    const Language_Page_View view = Language_Page(language_count, page);
    if (slot < 1 || slot > view.visible_slots)
        return std::nullopt;
    return view.first_entry + slot - 1;
}

std::optional<std::filesystem::path> Flag_Picture(const std::filesystem::path& language_folder,
                                                  const std::string& language_name) {
    std::error_code error;
    const std::filesystem::path own = language_folder / (language_name + ".bmp");
    if (std::filesystem::is_regular_file(own, error))
        return own;
    const std::filesystem::path fallback = language_folder / "DefaultFlag.bmp";
    if (std::filesystem::is_regular_file(fallback, error))
        return fallback;
    return std::nullopt;
}

} // namespace tessaro
