// A made-up language whose every text is longer than its English one (as German or French texts often
// are) and full of accented letters, to see which caption does not fit its window before a translator
// does. The markers %1..%9 of messages and the blanks at the ends of a text are kept.
#pragma once

#include <string>

#include "text/Language.h"
#include "text/Text_Table.h"

namespace tessaro::test {

// The file name the pseudo-language is installed under, and the name it is chosen by.
inline constexpr const char* Pseudo_Language_Name = "Pseudo";

// One text of the pseudo-language: vowels accented, and about a third more characters.
inline std::string Pseudo_Text(const std::string& english) {
    if (english.find_first_not_of(' ') == std::string::npos)
        return english;
    std::string out;
    int letters = 0;
    for (std::size_t k = 0; k < english.size(); ++k) {
        const char c = english[k];
        if (c == '%' && k + 1 < english.size() && english[k + 1] >= '1' && english[k + 1] <= '9') {
            out += english.substr(k, 2);
            ++k;
            continue;
        }
        switch (c) {
        case 'a':
            out += "\xC3\xA4";
            break; // ä
        case 'e':
            out += "\xC3\xA9";
            break; // é
        case 'o':
            out += "\xC3\xB6";
            break; // ö
        case 'u':
            out += "\xC3\xBC";
            break; // ü
        case 'A':
            out += "\xC3\x84";
            break; // Ä
        case 'O':
            out += "\xC3\x96";
            break; // Ö
        default:
            out += c;
            break;
        }
        letters += c != ' ' ? 1 : 0;
    }
    // A third more, added inside the blanks that end the text so that joined texts keep their spacing.
    const std::size_t end = out.find_last_not_of(' ') + 1;
    const std::string grown = std::string(static_cast<std::size_t>((letters + 2) / 3), 'n');
    return out.substr(0, end) + grown + out.substr(end);
}

// The whole pseudo-language as a language file.
inline std::string Pseudo_Language_File() {
    Text_Table table;
    table.Load_Default_Texts();
    for (int id = 0; id < table.Text_Count(); ++id)
        table.Put_Text(id, Pseudo_Text(table.Get_Text(id)));
    return Language_File_Text(table);
}

} // namespace tessaro::test
