// Runs the version check off the user-interface thread, so the windows stay responsive while the
// maker's server is asked, and hands its answer back on the user-interface thread.
#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace tessaro {

class Version_Query : public QObject {
public:
    explicit Version_Query(QObject* parent = nullptr);
    // Waits for a check still running (the query has its own time limit).
    ~Version_Query() override;

    // Runs check on a worker thread unless a check is running already (then false). done receives
    // the result on the thread that owns this object; a check that throws counts as "no update".
    bool Start(std::function<bool()> check, std::function<void(bool newer)> done);

    // True from Start until done has run.
    bool Running() const { return running_; }

private:
    std::thread worker_;
    bool running_ = false;
};

} // namespace tessaro
