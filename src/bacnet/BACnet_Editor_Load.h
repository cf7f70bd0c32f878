// What the BACnet access editor needs around loading its tables: the Position items of an exchange
// area (the warning about rows left out is BACnet_Dropped_Rows_Message, beside the loader).
#pragma once

#include <string>
#include <vector>

#include "bacnet/BACnet_Slave_File.h"

namespace tessaro {

// The items of the Position drop-down: "0" to area_bytes - 1, one per byte of the list's area.
std::vector<std::string> BACnet_Position_Items(int area_bytes);

} // namespace tessaro
