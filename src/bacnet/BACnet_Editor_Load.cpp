/*
 * Builds the Position drop-down items of an exchange area: decimal strings, one per byte, from
 * "0".
 */
#include "bacnet/BACnet_Editor_Load.h"

#include <algorithm>

namespace tessaro {

std::vector<std::string> BACnet_Position_Items(int area_bytes) {
    std::vector<std::string> items;
    // Clamped at zero so a negative size reserves nothing and the loop adds no item.
    items.reserve(static_cast<std::size_t>(std::max(area_bytes, 0)));
    for (int position = 0; position < area_bytes; ++position)
        items.push_back(std::to_string(position));
    return items;
}

} // namespace tessaro
