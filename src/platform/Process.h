// Starting another program and waiting for it to end, behind an interface: the update window starts
// the external updater through it, and tests replace the program by a stand-in script.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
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

// A program launched without waiting for it.
struct Program_Launch {
    long long process_id = -1; // -1 when the launch failed
    std::string error;         // why it failed, in the system's words (only then)
};

// How a launched program ended.
struct Program_Exit {
    bool signalled = false; // ended by a signal rather than by exiting
    int code = 0;           // the exit code, or the signal's number when signalled
};

class Program_Starter {
public:
    virtual ~Program_Starter() = default;

    // Launches NomeSW with Parameter as its argument text and returns at once; tipo as for Start_Program.
    virtual Program_Launch Launch_Program(const std::filesystem::path& NomeSW, const std::string& Parameter,
                                          int tipo) = 0;
    // Looks at a launched program without waiting: no value while it runs, its exit once it has ended.
    // A program that has ended is collected, so ask once more only while it runs.
    virtual std::optional<Program_Exit> Poll_Program(long long process_id) = 0;
    // Stops looking at a program that still runs: it goes on on its own and is collected later.
    virtual void Release_Program(long long process_id) = 0;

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
    Program_Launch Launch_Program(const std::filesystem::path& NomeSW, const std::string& Parameter,
                                  int tipo) override;
    std::optional<Program_Exit> Poll_Program(long long process_id) override;
    void Release_Program(long long process_id) override;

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
