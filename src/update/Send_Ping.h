// The reachability test of the update window: is there a converter answering at the address typed?
#pragma once

#include <functional>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Icmp_Echo.h"
#include "platform/Message_Box.h"

namespace tessaro {

// Pings host (the four address fields joined with ".") until it has answered twice with data or more
// than 5000 ms have passed since the start; each attempt waits at most 400 ms for its answer, in steps
// of at most 10 ms, calling process_events after each step so the window stays responsive.
//
// ping_res is set to 0 first; every answer event overwrites it: 1 for an echo reply with data, 2 for
// an answer without data or an attempt that timed out. It is never reset between attempts.
// Returns true exactly when ping_res is 1 at the end (the last answer was a reply with data).
// A sending error (host not an address, no socket) ends the test at once with false and leaves
// ping_res as it was.
bool Send_Ping(std::string_view host, Icmp_Echo& echo, Clock& clock,
               const std::function<void()>& process_events, int& ping_res);

// How the update window reports a failed test: "Device Not Found!" as a warning when the converter
// was asked but gave no reply with data, otherwise "Error!!! Check the Ip Address" as an error.
struct Ping_Failure_Message {
    int text_id;
    Message_Kind kind;
};
Ping_Failure_Message Ping_Failure(int ping_res);

} // namespace tessaro
