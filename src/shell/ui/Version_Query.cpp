/*
 * Runs one check at a time on its own std::thread and posts the outcome back through a queued
 * call, so done runs and running_ is cleared on the thread that owns this object. The worker never
 * touches running_ and works only on its own copies. A finished worker is joined later, by the
 * next Start or by the destructor.
 */
#include "shell/ui/Version_Query.h"

#include <QMetaObject>

namespace tessaro {

Version_Query::Version_Query(QObject* parent) : QObject(parent) {}

Version_Query::~Version_Query() {
    if (worker_.joinable())
        worker_.join();
    // A result posted but not yet delivered is dropped together with this object.
}

bool Version_Query::Start(std::function<Version_Check_Result()> check,
                          std::function<void(const Version_Check_Result&)> done) {
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join(); // the previous check has ended: its result was delivered
    running_ = true;
    worker_ = std::thread([this, check = std::move(check), done = std::move(done)]() mutable {
        Version_Check_Result result;
        try {
            result = check();
        } catch (const std::exception& error) {
            result = {};
            result.failure = Version_Failure::Connection;
            result.detail = error.what();
        } catch (...) {
            result = {};
            result.failure = Version_Failure::Connection;
        }
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), done = std::move(done)] {
                // Cleared before done runs, so done may call Start again; that Start joins the
                // worker, which has already posted and is ending.
                running_ = false;
                done(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace tessaro
