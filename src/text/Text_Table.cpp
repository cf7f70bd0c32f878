/*
 * Texts are kept in a vector indexed by id. Before Load_Default_Texts fills its 2900 slots, every
 * id is out of range, so Get_Text gives the empty text and Put_Text does nothing.
 */
#include "text/Text_Table.h"

namespace tessaro {

void Text_Table::Load_Default_Texts() {
    texts_.assign(Text_Slots, " ");
    for (const Default_Text& entry : Default_Texts())
        if (entry.id >= 0 && entry.id < Text_Slots)
            texts_[static_cast<std::size_t>(entry.id)] = entry.text;
}

const std::string& Text_Table::Get_Text(int id) const {
    static const std::string empty;
    if (id < 0 || id >= Text_Count())
        return empty;
    return texts_[static_cast<std::size_t>(id)];
}

void Text_Table::Put_Text(int id, std::string text) {
    if (id >= 0 && id < Text_Count())
        texts_[static_cast<std::size_t>(id)] = std::move(text);
}

} // namespace tessaro
