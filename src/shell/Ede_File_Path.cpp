#include "shell/Ede_File_Path.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

std::string With_Csv_Extension(const std::string& chosen_path) {
    // Characters are UTF-16 code units, as everywhere in the stored formats.
    const std::u16string units = Utf8_To_Utf16(chosen_path);
    const std::u16string last = units.size() >= 4 ? units.substr(units.size() - 4) : units;
    if (Equal_Ignore_Ascii_Case(Utf16_To_Utf8(last), ".CSV"))
        return chosen_path;
    return chosen_path + ".csv";
}

} // namespace tessaro
