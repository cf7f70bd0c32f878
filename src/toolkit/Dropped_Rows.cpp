/*
 * Builds the dropped-rows warning for a table file: each list that lost rows gives one item, and
 * those items fill the outer message beside the file name and row limit.
 */
#include "toolkit/Dropped_Rows.h"

#include "text/Message_Texts.h"

namespace tessaro {

Text_Message Dropped_Rows_Message(std::string_view file_name, std::size_t max_rows, Dropped_In_List read,
                                  Dropped_In_List write) {
    if (read.dropped == 0 && write.dropped == 0)
        return {};
    // The lists that lost rows, joined by the table's separator: "3 in <list>, 1 in <list>".
    Text_Message lists;
    for (const Dropped_In_List& list : {read, write}) {
        if (list.dropped == 0)
            continue;
        Text_Message item(Text_Rows_Not_Loaded_In,
                          {std::to_string(list.dropped), std::string(list.list_name)});
        // With only write losing rows, lists is that item alone; with both, read's item comes
        // first in the pair.
        lists = lists.empty() ? std::move(item)
                              : Text_Message(Text_Pair_In_List, {std::move(lists), std::move(item)});
    }
    return Text_Message(Text_Rows_Not_Loaded,
                        {std::string(file_name), std::to_string(max_rows), std::move(lists)});
}

} // namespace tessaro
