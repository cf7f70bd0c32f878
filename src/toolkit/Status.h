// Errors the user must see travel as values, not exceptions: the window turns them into a message box.
#pragma once

#include <string>
#include <utility>

namespace tessaro {

// The outcome of an operation that can fail for reasons outside the program's rules (a file that
// cannot be written or parsed). An empty message means success; the message is shown as it stands.
class Status {
public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(std::string message) {
        Status s;
        s.message_ = std::move(message);
        if (s.message_.empty())
            s.message_ = "unknown error";
        return s;
    }
    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

} // namespace tessaro
