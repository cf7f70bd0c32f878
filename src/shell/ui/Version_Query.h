// Runs the version check off the user-interface thread, so the windows stay responsive while the
// maker's server is asked (for up to the query's own time limit), and hands its outcome back on the
// user-interface thread.
#pragma once

#include <QObject>

#include <functional>
#include <thread>

#include "shell/Version_Check.h"

namespace tessaro {

class Version_Query : public QObject {
public:
    explicit Version_Query(QObject* parent = nullptr);
    // Waits for a check still running (the query has its own time limit).
    ~Version_Query() override;

    // Runs check on a worker thread unless a check is running already (then false). done receives
    // the outcome on the thread that owns this object; a check that throws counts as a server that
    // could not be reached.
    bool Start(std::function<Version_Check_Result()> check,
               std::function<void(const Version_Check_Result&)> done);

    // True from Start until done has run.
    bool Running() const { return running_; }

private:
    std::thread worker_;
    bool running_ = false;
};

} // namespace tessaro
