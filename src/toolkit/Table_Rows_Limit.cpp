#include "toolkit/Table_Rows_Limit.h"

namespace tessaro {

std::optional<Table_Rows_Refusal> Table_Rows_Over_Limit(std::string_view file,
                                                        std::span<const Table_List_Rows> lists,
                                                        bool rows_numbered_together) {
    const std::string file_name(file);
    const std::string limit = std::to_string(Max_Table_File_Rows);
    std::size_t all_rows = 0;
    for (const Table_List_Rows& list : lists) {
        if (list.rows > Max_Table_File_Rows)
            return Table_Rows_Refusal{std::string(list.list), "in " + file_name + ", the list " +
                                                                  std::string(list.list) + " holds " +
                                                                  std::to_string(list.rows) +
                                                                  " rows; the image build takes at most " +
                                                                  limit + " rows in a list."};
        all_rows += list.rows;
    }
    if (rows_numbered_together && all_rows > Max_Table_File_Rows)
        return Table_Rows_Refusal{{},
                                  file_name + " holds " + std::to_string(all_rows) +
                                      " rows in its two lists; the image numbers rows up to " + limit + "."};
    return std::nullopt;
}

} // namespace tessaro
