/*
 * Builds a message's wording only when Text is called. An id message takes its pattern from the
 * given table, or from the built-in English text where the table holds only blanks. Each marker is
 * then replaced by its argument, rendered with the same table, so nested messages are translated
 * too. English renders against a table of the defaults that is built once.
 */
#include "text/Text_Message.h"

#include <utility>

#include "text/Text_Table.h"

namespace tessaro {

Text_Message::Text_Message(std::string plain) : plain_(std::move(plain)) {}

Text_Message::Text_Message(const char* plain) : plain_(plain ? plain : "") {}

Text_Message::Text_Message(int id, std::vector<Text_Message> arguments)
    : id_(id), arguments_(std::move(arguments)) {}

std::string Text_Message::Text(const Text_Table& texts) const {
    if (id_ < 0)
        return plain_;
    // One pass over the table's text: an argument's own text is never searched for markers, so a
    // file name holding "%1" stays as it is.
    const std::string& pattern = Text_Or_English(texts, id_);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char c = pattern[k];
        if (c == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[k + 1] - '1');
            if (index < arguments_.size()) {
                out += arguments_[index].Text(texts);
                ++k;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string Text_Message::English() const {
    return Text(English_Text_Table());
}

const std::string& Text_Or_English(const Text_Table& texts, int id) {
    const std::string& text = texts.Get_Text(id);
    // An empty text also falls back, because find_first_not_of gives npos for it.
    if (text.find_first_not_of(' ') != std::string::npos)
        return text;
    return English_Text_Table().Get_Text(id);
}

const Text_Table& English_Text_Table() {
    // The lambda runs on first use only; C++ makes this static initialization thread-safe.
    static const Text_Table english = [] {
        Text_Table table;
        table.Load_Default_Texts();
        return table;
    }();
    return english;
}

} // namespace tessaro
