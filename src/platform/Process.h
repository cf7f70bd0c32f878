// Starting another program and waiting for it to end, behind an interface: the update window starts
// the external updater through it, and tests replace the program by a stand-in script.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace tessaro {

// How a wait for a started program ended.
enum class Program_End {
    Not_Started,   // the launch failed (missing file, no permission, not a program)
    Ended,         // the program ended within the limit (its exit code is not looked at)
    Still_Running, // the limit passed; the program goes on on its own
};

struct Program_Run {
    Program_End end = Program_End::Not_Started;
    long long process_id = -1; // the started process, or -1 when none was started
};

class Program_Starter {
public:
    virtual ~Program_Starter() = default;

    // Launches NomeSW with Parameter as its argument text and waits until it ends or the limit has
    // passed. tipo 0 asks for the program's window to be shown normally, any other value for it to
    // be hidden. Nothing is reported: the caller may look at the result but need not.
    virtual Program_Run Start_Program(const std::filesystem::path& NomeSW, const std::string& Parameter,
                                      int tipo) = 0;
};

// The system's launcher. On POSIX systems the program is started with posix_spawn, its process kept
// and polled with waitpid; an empty argument text passes no argument, any other text passes exactly
// one argument holding the whole text (no shell is involved, so nothing in it is interpreted). tipo
// has no meaning here: a program opens its windows itself. The program inherits the environment and
// the working folder.
//
// A program still running at the limit is left alone; its process is collected on a later start or
// when the starter is destroyed, if it has ended by then, so ended updaters do not linger.
class System_Program_Starter : public Program_Starter {
public:
    // Polls every poll_interval of the clock until limit has passed since polling began.
    explicit System_Program_Starter(Clock& clock, std::chrono::milliseconds limit = Default_Limit,
                                    std::chrono::milliseconds poll_interval = Default_Poll_Interval);
    // The same on the real clock.
    System_Program_Starter();
    ~System_Program_Starter() override;
    System_Program_Starter(const System_Program_Starter&) = delete;
    System_Program_Starter& operator=(const System_Program_Starter&) = delete;

    Program_Run Start_Program(const std::filesystem::path& NomeSW, const std::string& Parameter,
                              int tipo) override;

    static constexpr std::chrono::milliseconds Default_Limit{150000};
    static constexpr std::chrono::milliseconds Default_Poll_Interval{10};

private:
    void Collect_Ended();

    System_Clock system_clock_;
    Clock& clock_;
    std::chrono::milliseconds limit_;
    std::chrono::milliseconds poll_interval_;
    std::vector<long long> left_running_; // processes we stopped waiting for
};

} // namespace tessaro
