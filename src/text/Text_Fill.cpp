/*
 * Copies text in one left-to-right pass and replaces each marker that has a matching value.
 */
#include "text/Text_Fill.h"

#include <vector>

namespace tessaro {

std::string Fill_Text(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> value_list(values);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') {
            // A marker "%3" gives index 2, the third value; "%0" never matches and is copied.
            const std::size_t index = static_cast<std::size_t>(text[k + 1] - '1');
            if (index < value_list.size()) {
                filled += value_list[index];
                ++k;
                continue;
            }
        }
        filled += text[k];
    }
    return filled;
}

} // namespace tessaro
