#include "shell/ui/Version_Query.h"

#include <QMetaObject>

namespace tessaro {

Version_Query::Version_Query(QObject* parent) : QObject(parent) {}

Version_Query::~Version_Query() {
    if (worker_.joinable())
        worker_.join();
    // A result posted but not yet delivered is dropped together with this object.
}

bool Version_Query::Start(std::function<bool()> check, std::function<void(bool newer)> done) {
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join(); // the previous check has ended: its result was delivered
    running_ = true;
    worker_ = std::thread([this, check = std::move(check), done = std::move(done)]() mutable {
        bool newer = false;
        try {
            newer = check();
        } catch (...) {
            newer = false;
        }
        QMetaObject::invokeMethod(
            this,
            [this, newer, done = std::move(done)] {
                running_ = false;
                done(newer);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace tessaro
