#include "toolkit/Dropped_Rows.h"

namespace tessaro {

std::string Dropped_Rows_Message(std::string_view file_name, std::size_t max_rows, Dropped_In_List read,
                                 Dropped_In_List write) {
    if (read.dropped == 0 && write.dropped == 0)
        return {};
    const std::string limit = std::to_string(max_rows);
    std::string message = std::string(file_name) + " holds more than " + limit +
                          " rows in a list; only the first " + limit +
                          " of each list were loaded. Rows not loaded:";
    bool first = true;
    for (const Dropped_In_List& list : {read, write}) {
        if (list.dropped == 0)
            continue;
        message += first ? " " : ", ";
        message += std::to_string(list.dropped) + " in " + std::string(list.list_name);
        first = false;
    }
    message += ". Saving with OK will remove them from the file.";
    return message;
}

} // namespace tessaro
