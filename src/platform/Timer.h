// Timers behind an interface, so a window's periodic work can be driven by a test: the Qt
// implementation lives in platform/qt, the manual one (fired by the test) below.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tessaro {

// A repeating timer whose handler runs on the user-interface thread. It behaves like a classic
// desktop timer: an interval and an enabled flag; enabling it starts a wait of the current interval,
// and enabling it again while it already runs changes nothing.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Set_Handler(std::function<void()> handler) = 0;
    virtual void Set_Interval(int milliseconds) = 0;
    virtual int Interval() const = 0;
    virtual void Set_Enabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

// Makes the timers of the windows.
class Timer_Service {
public:
    virtual ~Timer_Service() = default;
    virtual std::unique_ptr<Timer> Create_Timer() = 0;
};

// For tests: a timer that only ticks when the test calls Fire.
class Manual_Timer : public Timer {
public:
    void Set_Handler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void Set_Interval(int milliseconds) override { interval_ = milliseconds; }
    int Interval() const override { return interval_; }
    void Set_Enabled(bool enabled) override {
        if (enabled && !enabled_)
            ++starts;
        enabled_ = enabled;
    }
    bool Enabled() const override { return enabled_; }

    // One tick, as if the interval had passed; a disabled timer does not tick.
    void Fire() {
        if (enabled_ && handler_)
            handler_();
    }
    int starts = 0; // how many times the timer went from off to on

private:
    std::function<void()> handler_;
    int interval_ = 1000;
    bool enabled_ = false;
};

// For tests: makes Manual_Timers and keeps a pointer to each, in creation order. The timers belong to
// the windows that asked for them.
class Manual_Timer_Service : public Timer_Service {
public:
    std::unique_ptr<Timer> Create_Timer() override {
        auto timer = std::make_unique<Manual_Timer>();
        created.push_back(timer.get());
        return timer;
    }
    std::vector<Manual_Timer*> created;
};

} // namespace tessaro
