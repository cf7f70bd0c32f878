/*
 * Checks a table file's list row counts against Max_Table_File_Rows. The first list beyond it is
 * refused by name before any sum is checked. Only when rows are numbered together is the total
 * also checked, giving a refusal with no list name. E.g. lists of 40000 and 30000 rows each pass,
 * but together 70000 exceed 65535.
 */
#include "toolkit/Table_Rows_Limit.h"

#include "text/Message_Texts.h"

namespace tessaro {

std::optional<Table_Rows_Refusal> Table_Rows_Over_Limit(std::string_view file,
                                                        std::span<const Table_List_Rows> lists,
                                                        bool rows_numbered_together) {
    const std::string file_name(file);
    const std::string limit = std::to_string(Max_Table_File_Rows);
    std::size_t all_rows = 0;
    for (const Table_List_Rows& list : lists) {
        if (list.rows > Max_Table_File_Rows)
            return Table_Rows_Refusal{std::string(list.list),
                                      Text_Message(Text_List_Over_Limit, {file_name, std::string(list.list),
                                                                          std::to_string(list.rows), limit})};
        all_rows += list.rows;
    }
    if (rows_numbered_together && all_rows > Max_Table_File_Rows)
        return Table_Rows_Refusal{
            {}, Text_Message(Text_Lists_Over_Limit, {file_name, std::to_string(all_rows), limit})};
    return std::nullopt;
}

} // namespace tessaro
