// The most rows a list of a table file may hold, and the refusal of a file beyond it, shared by the
// image build and the EDE export so that both refuse the same files with the same words.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/Text_Message.h"

namespace tessaro {

// Rows a list of a table file may hold for the image build; BACnet row numbers are 16-bit in the image.
// Readers load at most this many rows per list and count the rest.
inline constexpr std::size_t Max_Table_File_Rows = 65535;

// The rows one list of a table file holds, those loaded and those counted beyond the bound alike.
struct Table_List_Rows {
    std::string_view list;
    std::size_t rows = 0;
};

// Why a table file is refused for its size.
struct Table_Rows_Refusal {
    std::string list;  // the list at fault; empty when only the lists together are too many
    Text_Message text; // in plain words, e.g. "in S7_Protocol.xml, the list S7_Protocol_Read holds ..."
};

// The first list of file with more than Max_Table_File_Rows rows; then, when rows_numbered_together
// (the lists share one row numbering, as the BACnet lists do in the image), all lists together beyond
// it. No value when the file is within the limit.
std::optional<Table_Rows_Refusal> Table_Rows_Over_Limit(std::string_view file,
                                                        std::span<const Table_List_Rows> lists,
                                                        bool rows_numbered_together);

} // namespace tessaro
