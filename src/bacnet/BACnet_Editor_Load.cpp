#include "bacnet/BACnet_Editor_Load.h"

#include <algorithm>

#include "bacnet/BACnet_Names.h"

namespace tessaro {

std::vector<std::string> BACnet_Position_Items(int area_bytes) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(std::max(area_bytes, 0)));
    for (int position = 0; position < area_bytes; ++position)
        items.push_back(std::to_string(position));
    return items;
}

std::string BACnet_Dropped_Rows_Message(const BACnet_Load_Result& load, int table_rows) {
    if (load.dropped_read == 0 && load.dropped_write == 0)
        return {};
    std::string message = std::string(BACnet_File_Name) + " holds more than " + std::to_string(table_rows) +
                          " rows in a list; only the first " + std::to_string(table_rows) +
                          " of each list were loaded. Rows not loaded:";
    if (load.dropped_read != 0)
        message.append(" ")
            .append(std::to_string(load.dropped_read))
            .append(" in ")
            .append(BACnet_Read_List_Name);
    if (load.dropped_read != 0 && load.dropped_write != 0)
        message += ",";
    if (load.dropped_write != 0)
        message.append(" ")
            .append(std::to_string(load.dropped_write))
            .append(" in ")
            .append(BACnet_Write_List_Name);
    message += ". Saving with OK will remove them from the file.";
    return message;
}

} // namespace tessaro
