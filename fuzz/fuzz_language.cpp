// Language files: any bytes, with or without a byte-order mark, applied over the built-in texts.
// Properties: the table keeps its 2900 entries, and every entry is well-formed UTF-8 (the windows
// show them as they are).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "text/Language.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const Text_Table defaults = [] {
        Text_Table table;
        table.Load_Default_Texts();
        return table;
    }();
    // One table for every input, put back to the defaults entry by entry afterwards: copying 2900
    // texts for each input would cost more than the loader itself.
    static Text_Table table = defaults;
    Apply_Language_Text(table, bytes);
    FUZZ_CHECK(table.Text_Count() == defaults.Text_Count());
    for (int id = 0; id < table.Text_Count(); ++id) {
        if (table.Get_Text(id) != defaults.Get_Text(id)) {
            FUZZ_CHECK(fuzz::Is_Utf8(table.Get_Text(id)));
            table.Put_Text(id, defaults.Get_Text(id));
        }
    }
    return 0;
}
