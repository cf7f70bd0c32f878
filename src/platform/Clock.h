// Time behind an interface, so the waits of the reachability test and of the updater start can be
// driven by a test without real time passing.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

namespace tessaro {

// A monotonic clock that can also wait.
class Clock {
public:
    virtual ~Clock() = default;
    // Time since an arbitrary fixed point; never goes backwards.
    virtual std::chrono::milliseconds Now() = 0;
    // Blocks the calling thread for about the given time.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The real clock: std::chrono::steady_clock and a real sleep.
class System_Clock : public Clock {
public:
    std::chrono::milliseconds Now() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

// For tests: time moves only when Sleep or Advance is called; every sleep is recorded.
class Fake_Clock : public Clock {
public:
    std::chrono::milliseconds Now() override { return now; }
    void Sleep(std::chrono::milliseconds duration) override {
        sleeps.push_back(duration);
        now += duration;
    }
    void Advance(std::chrono::milliseconds duration) { now += duration; }

    std::chrono::milliseconds now{1000000}; // an arbitrary start, far from zero
    std::vector<std::chrono::milliseconds> sleeps;
};

} // namespace tessaro
