// A message in words of the text table, put together only when it is shown, so that one message
// built deep in the core reads in the language the window is set to. A message is a text id whose
// text may hold the markers %1 to %9, each replaced by one argument, itself a message; or a plain
// run-time text (a file name, a number, a system's reason) shown as it stands.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

class Text_Table;

class Text_Message {
public:
    // The empty plain text.
    Text_Message() = default;
    // A run-time text shown as it stands (in no language).
    Text_Message(std::string plain); // NOLINT: a plain text is a message
    Text_Message(const char* plain); // NOLINT
    // The text of id, its markers %1, %2, ... replaced by the arguments in order.
    Text_Message(int id, std::vector<Text_Message> arguments = {});

    // The message in the language of texts; a marker without its argument is left as it stands.
    std::string Text(const Text_Table& texts) const;
    // The message in the built-in English texts (for the command line and logs).
    std::string English() const;

    bool empty() const { return id_ < 0 && plain_.empty(); }
    // The text id, or -1 for a plain text.
    int id() const { return id_; }
    const std::vector<Text_Message>& arguments() const { return arguments_; }

private:
    int id_ = -1;
    std::string plain_;
    std::vector<Text_Message> arguments_;
};

// The built-in English text table, loaded once.
const Text_Table& English_Text_Table();

// The text of id in texts; the built-in English one when texts holds only blanks there. A language
// file written before an id was used names it as an unused slot (a single blank); the message, caption
// or button then still says something.
const std::string& Text_Or_English(const Text_Table& texts, int id);

} // namespace tessaro
