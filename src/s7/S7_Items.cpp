/*
 * Builds the Position drop-down items, the decimal texts "0" to area_bytes - 1, and none when
 * area_bytes is zero or negative.
 */
#include "s7/S7_Items.h"

namespace tessaro {

std::vector<std::string> S7_Position_Items(int area_bytes) {
    std::vector<std::string> items;
    if (area_bytes <= 0)
        return items;
    items.reserve(static_cast<std::size_t>(area_bytes));
    for (int position = 0; position < area_bytes; ++position)
        items.push_back(std::to_string(position));
    return items;
}

} // namespace tessaro
