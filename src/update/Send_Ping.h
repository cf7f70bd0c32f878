// The reachability test of the update window: is there a converter answering at the address typed?
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Icmp_Echo.h"
#include "platform/Message_Box.h"
#include "text/Text_Table.h"

namespace tessaro {

// The reachability test as a sequence of short steps, so a window can run it from a timer, show how
// far it has come and cancel it between two steps.
//
// It pings host until it has answered twice with data or more than 5000 ms have passed since the
// start; each attempt waits at most 400 ms for its answer. ping_res starts at 0; every answer event
// overwrites it: 1 for an echo reply with data, 2 for an answer without data or an attempt that timed
// out. It is never reset between attempts. The test succeeds exactly when ping_res is 1 at the end.
// A sending error (host not an address, no socket) ends the test at once, leaving ping_res as it was.
class Ping_Test {
public:
    Ping_Test(std::string host, Icmp_Echo& echo, Clock& clock);

    // One step: sends the next attempt's request when none is waiting, then waits at most 10 ms for
    // its answer. Does nothing once the test has ended. True while the test goes on.
    bool Step();

    // Ends the test at once: no further request is sent and the test counts as failed.
    void Cancel();

    bool Finished() const { return finished_; }
    bool Cancelled() const { return cancelled_; }
    // True when the test ended with the converter answering (ping_res 1): not cancelled, no sending error.
    bool Succeeded() const { return finished_ && !cancelled_ && !send_failed_ && ping_res_ == 1; }
    // True when the test ended because a request could not be sent.
    bool Send_Failed() const { return send_failed_; }
    int ping_res() const { return ping_res_; }
    const std::string& Host() const { return host_; }

    // The attempt under way or last made, counting from 1; 0 before the first request.
    int Attempt() const { return attempt_; }
    // How many attempts the test makes: 13 when each waits its full time (the last one starting
    // before 5000 ms have passed). Prompt answers without data make it try more often; the figure
    // then grows with Attempt(), never below it.
    int Attempt_Count() const;
    // Time since the test began.
    std::chrono::milliseconds Elapsed() const;

private:
    std::string host_;
    Icmp_Echo& echo_;
    Clock& clock_;
    std::chrono::milliseconds start_;
    std::chrono::milliseconds attempt_start_{0};
    int ping_res_ = 0;
    int attempt_ = 0;
    int successes_ = 0;
    bool waiting_ = false; // a request was sent and its attempt has not ended
    bool finished_ = false;
    bool cancelled_ = false;
    bool send_failed_ = false;
};

// Runs a whole Ping_Test on host, calling process_events after each wait, and returns whether the
// converter answered; ping_res receives the test's ping_res.
bool Send_Ping(std::string_view host, Icmp_Echo& echo, Clock& clock,
               const std::function<void()>& process_events, int& ping_res);

// How the update window reports a failed test: "Device Not Found!" as a warning when the converter
// was asked but gave no reply with data, otherwise "Error!!! Check the Ip Address" as an error.
struct Ping_Failure_Message {
    int text_id;
    Message_Kind kind;
};
Ping_Failure_Message Ping_Failure(int ping_res);

// The same report naming the address that was tried, in the table's language.
std::string Ping_Failure_Text(int ping_res, std::string_view host, const Text_Table& texts);

// The progress line while the test runs: the address and "attempt N of M".
std::string Ping_Progress_Text(const Ping_Test& test, const Text_Table& texts);

} // namespace tessaro
