/*
 * Runs the reachability test as a state machine that a caller advances one Step at a time. Each
 * step sends a request through Icmp_Echo when no attempt is waiting, then waits briefly for its
 * answer, timing everything by the injected Clock. Send_Ping drives one test to its end; the text
 * helpers turn ping_res and progress into Text_Table messages.
 */
#include "update/Send_Ping.h"

#include <algorithm>

#include "text/Text_Fill.h"
#include "update/Update_Constants.h"

namespace tessaro {

Ping_Test::Ping_Test(std::string host, Icmp_Echo& echo, Clock& clock)
    : host_(std::move(host)), echo_(echo), clock_(clock), start_(clock.Now()) {}

bool Ping_Test::Step() {
    if (finished_)
        return false;
    if (!waiting_) {
        attempt_start_ = clock_.Now();
        if (!echo_.Send_Echo(host_, Ping_Payload_Size)) {
            finished_ = true;
            send_failed_ = true;
            return false;
        }
        ++attempt_;
        waiting_ = true;
    }

    // One short wait for this attempt's answer.
    bool answered = false;
    const std::chrono::milliseconds waited = clock_.Now() - attempt_start_;
    if (waited < Ping_Attempt_Limit) {
        // The wait is capped by what is left of the attempt. With 395 ms already waited, it asks
        // for at most 5 ms instead of the full 10 ms step.
        const std::optional<std::size_t> answer =
            echo_.Wait_Answer(std::min(Ping_Step, Ping_Attempt_Limit - waited));
        if (answer) {
            ping_res_ = *answer > 0 ? Ping_Reply_With_Data : Ping_Answer_Without_Data;
            answered = true;
        }
    }
    // The clock is read again after the wait, so a wait that used up the attempt's remaining time
    // ends the attempt in this same step.
    if (!answered && clock_.Now() - attempt_start_ < Ping_Attempt_Limit)
        return true; // the attempt goes on

    // The attempt has ended; one that timed out is an answer event without data.
    waiting_ = false;
    if (!answered)
        ping_res_ = Ping_Answer_Without_Data;
    // successes_ grows only on a reply with data, because && short-circuits. The total limit is
    // tested only when an attempt ends, so an attempt started at 4990 ms still gets its full 400
    // ms.
    if ((ping_res_ == Ping_Reply_With_Data && ++successes_ >= Ping_Successes_Needed) ||
        clock_.Now() - start_ > Ping_Total_Limit) {
        finished_ = true;
        return false;
    }
    return true;
}

void Ping_Test::Cancel() {
    if (finished_)
        return;
    finished_ = true;
    cancelled_ = true;
}

int Ping_Test::Attempt_Count() const {
    // Never below Ping_Full_Attempts. Once quick answers push attempt_ to 15, the count is 15 too.
    return std::max(Ping_Full_Attempts, attempt_);
}

std::chrono::milliseconds Ping_Test::Elapsed() const {
    return clock_.Now() - start_;
}

bool Send_Ping(std::string_view host, Icmp_Echo& echo, Clock& clock,
               const std::function<void()>& process_events, int& ping_res) {
    Ping_Test test{std::string(host), echo, clock};
    // Events are processed after every wait, the last one included; a request that cannot be sent
    // waits for nothing.
    for (bool going = true; going;) {
        going = test.Step();
        if (process_events && !test.Send_Failed())
            process_events();
    }
    ping_res = test.ping_res();
    return test.Succeeded();
}

Ping_Failure_Message Ping_Failure(int ping_res) {
    if (ping_res == Ping_Answer_Without_Data)
        return {Text_Device_Not_Found, Message_Kind::Warning};
    return {Text_Check_Ip_Address, Message_Kind::Error};
}

std::string Ping_Failure_Text(int ping_res, std::string_view host, const Text_Table& texts) {
    const int id = Ping_Failure(ping_res).text_id == Text_Device_Not_Found ? Text_Device_Not_Found_At
                                                                           : Text_Check_Ip_Address_Of;
    return Fill_Text(texts.Get_Text(id), {host});
}

std::string Ping_Progress_Text(const Ping_Test& test, const Text_Table& texts) {
    return Fill_Text(texts.Get_Text(Text_Ping_Progress),
                     {test.Host(), std::to_string(std::max(test.Attempt(), 1)),
                      std::to_string(std::max(test.Attempt_Count(), 1))});
}

} // namespace tessaro
