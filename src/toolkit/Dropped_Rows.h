// The warning shown when a table file held more rows in a list than the program loads: both table
// files (S7comm and BACnet) word it alike, and a save with OK would remove the rows left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/Text_Message.h"

namespace tessaro {

// A list of a table file and how many of its rows were left out.
struct Dropped_In_List {
    std::string_view list_name;
    std::size_t dropped = 0;
};

// "<file> holds more than <max_rows> rows in a list; ... Rows not loaded: 3 in <list>, 1 in <list>.
// Saving with OK will remove them from the file." Empty when neither list lost a row.
Text_Message Dropped_Rows_Message(std::string_view file_name, std::size_t max_rows, Dropped_In_List read,
                                  Dropped_In_List write);

} // namespace tessaro
