// Errors the user must see travel as values, not exceptions: the window turns them into a message box.
#pragma once

#include <string>
#include <utility>

#include "text/Text_Message.h"

namespace tessaro {

// The outcome of an operation that can fail for reasons outside the program's rules (a file that
// cannot be written or parsed). No message means success. The message is kept in words of the text
// table, so that the window shows it in its language (Text) and the command line in English (message).
class Status {
public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(Text_Message message) {
        Status s;
        s.text_ = std::move(message);
        s.message_ = s.text_.English();
        if (s.message_.empty()) {
            s.text_ = Text_Message("unknown error");
            s.message_ = s.text_.English();
        }
        return s;
    }
    static Status Error(std::string message) { return Error(Text_Message(std::move(message))); }
    static Status Error(const char* message) { return Error(Text_Message(message)); }
    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    // The message in the built-in English texts.
    const std::string& message() const { return message_; }
    // The message in the language of texts.
    std::string Text(const Text_Table& texts) const { return ok() ? std::string() : text_.Text(texts); }
    const Text_Message& text_message() const { return text_; }

private:
    Text_Message text_;
    std::string message_;
};

} // namespace tessaro
