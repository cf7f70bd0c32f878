/*
 * Launches programs with posix_spawn and follows them with waitpid. Start_Program launches a
 * program, then polls on the injected clock until it ends or the limit passes, and at the limit
 * hands the process to Release_Program. Released ids wait in left_running_; Collect_Ended reaps
 * those that have ended at every launch and in the destructor.
 */
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace tessaro {

System_Program_Starter::System_Program_Starter(Clock& clock, std::chrono::milliseconds limit,
                                               std::chrono::milliseconds poll_interval)
    : clock_(clock), limit_(limit), poll_interval_(poll_interval) {}

System_Program_Starter::System_Program_Starter()
    : clock_(system_clock_), limit_(Default_Limit), poll_interval_(Default_Poll_Interval) {}

System_Program_Starter::~System_Program_Starter() {
    Collect_Ended();
}

void System_Program_Starter::Collect_Ended() {
    // Without blocking, an id counts as ended when waitpid collects it now or when it is no longer
    // our child (ECHILD); ids still running stay in the list.
    const auto ended = [](long long id) {
        const pid_t result = ::waitpid(static_cast<pid_t>(id), nullptr, WNOHANG);
        return result == static_cast<pid_t>(id) || (result < 0 && errno == ECHILD);
    };
    left_running_.erase(std::remove_if(left_running_.begin(), left_running_.end(), ended),
                        left_running_.end());
}

Program_Launch System_Program_Starter::Launch_Program(const std::filesystem::path& NomeSW,
                                                      const std::string& Parameter, int /*tipo*/) {
    Collect_Ended();

    std::string program = NomeSW.string();
    std::string argument = Parameter;
    // argv points into program and argument, so both must live until posix_spawn returns; argv[0]
    // is the program path.
    std::vector<char*> argv{program.data()};
    if (!argument.empty())
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    Program_Launch launch;
    pid_t process = -1;
    // posix_spawn returns its error number instead of setting errno. It does not search PATH, so a
    // bare name is taken relative to the working folder.
    if (const int error = ::posix_spawn(&process, program.c_str(), nullptr, nullptr, argv.data(), environ);
        error != 0) {
        launch.error = std::strerror(error);
        return launch;
    }
    launch.process_id = process;
    return launch;
}

std::optional<Program_Exit> System_Program_Starter::Poll_Program(long long process_id) {
    int status = 0;
    const pid_t result = ::waitpid(static_cast<pid_t>(process_id), &status, WNOHANG);
    // EINTR is reported as still running, so the caller simply polls again.
    if (result == 0 || (result < 0 && errno == EINTR))
        return std::nullopt; // still running, or ask again
    Program_Exit exit;
    if (result == static_cast<pid_t>(process_id)) {
        if (WIFSIGNALED(status)) {
            exit.signalled = true;
            exit.code = WTERMSIG(status);
        } else if (WIFEXITED(status)) {
            exit.code = WEXITSTATUS(status);
        }
    }
    // Otherwise (ECHILD) someone else collected it, for example with SIGCHLD set to be ignored: it
    // has ended, and its exit code is not known; it counts as 0.
    return exit;
}

void System_Program_Starter::Release_Program(long long process_id) {
    left_running_.push_back(process_id);
}

Program_Run System_Program_Starter::Start_Program(const std::filesystem::path& NomeSW,
                                                  const std::string& Parameter, int tipo) {
    const Program_Launch launch = Launch_Program(NomeSW, Parameter, tipo);
    // A failed launch gives Not_Started with process id -1; the error text is not passed on.
    if (launch.process_id < 0)
        return {};

    Program_Run run;
    run.process_id = launch.process_id;
    const std::chrono::milliseconds start = clock_.Now();
    for (;;) {
        // Polling comes before the limit check, so a program found ended at the last poll counts
        // as Ended. With the defaults, 150000 ms at 10 ms per poll, a Fake_Clock records 15000
        // sleeps before Still_Running.
        if (Poll_Program(launch.process_id)) {
            run.end = Program_End::Ended;
            return run;
        }
        if (clock_.Now() - start >= limit_) {
            Release_Program(launch.process_id);
            run.end = Program_End::Still_Running;
            return run;
        }
        clock_.Sleep(poll_interval_);
    }
}

} // namespace tessaro
