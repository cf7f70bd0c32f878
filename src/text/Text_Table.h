// The table of every caption, hint, list item, column header and message by number (text id).
// Filled with the built-in English defaults, then overlaid entry by entry from a language file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// Number of text slots; also the exclusive upper bound of ids in language files.
inline constexpr int Text_Slots = 2900;

// One built-in English default: the text of one id. Ids that no window uses hold a single blank.
struct Default_Text {
    int id;
    const char* text;
};

// The built-in English defaults of every id a window of this configurator uses, ascending by id.
const std::vector<Default_Text>& Default_Texts();

class Text_Table {
public:
    // Empties the table, appends the 2900 defaults in id order and sets the count to 2900.
    void Load_Default_Texts();

    // The current text of id; an id outside the table gives the empty text.
    const std::string& Get_Text(int id) const;

    // Replaces the text of one entry (used by the language-file loader); ids outside are ignored.
    void Put_Text(int id, std::string text);

    // Number of entries: 0 before the defaults are loaded, then 2900.
    int Text_Count() const { return static_cast<int>(texts_.size()); }

private:
    std::vector<std::string> texts_;
};

} // namespace tessaro
