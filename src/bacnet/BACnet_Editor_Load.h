// What the BACnet access editor needs around loading its tables: the Position items of an exchange
// area and the warning shown when the file held more rows than a table offers.
#pragma once

#include <string>
#include <vector>

#include "bacnet/BACnet_Slave_File.h"

namespace tessaro {

// The items of the Position drop-down: "0" to area_bytes - 1, one per byte of the list's area.
std::vector<std::string> BACnet_Position_Items(int area_bytes);

// A warning for the user when the loader left rows out because a list held more than table_rows
// (a save with OK would remove them from the file); empty when nothing was left out.
std::string BACnet_Dropped_Rows_Message(const BACnet_Load_Result& load, int table_rows);

} // namespace tessaro
