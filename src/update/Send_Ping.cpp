#include "update/Send_Ping.h"

#include <algorithm>

#include "update/Update_Constants.h"

namespace tessaro {

bool Send_Ping(std::string_view host, Icmp_Echo& echo, Clock& clock,
               const std::function<void()>& process_events, int& ping_res) {
    ping_res = Ping_No_Answer;
    const std::chrono::milliseconds start = clock.Now();
    int successes = 0;
    for (;;) {
        const std::chrono::milliseconds attempt_start = clock.Now();
        if (!echo.Send_Echo(host, Ping_Payload_Size))
            return false;

        // Wait for this attempt's answer in short steps, letting the window process its events.
        bool answered = false;
        for (;;) {
            const std::chrono::milliseconds waited = clock.Now() - attempt_start;
            if (waited >= Ping_Attempt_Limit)
                break;
            const std::optional<std::size_t> answer =
                echo.Wait_Answer(std::min(Ping_Step, Ping_Attempt_Limit - waited));
            if (answer) {
                ping_res = *answer > 0 ? Ping_Reply_With_Data : Ping_Answer_Without_Data;
                answered = true;
            }
            if (process_events)
                process_events();
            if (answered)
                break;
        }
        // An attempt that timed out is an answer event without data.
        if (!answered)
            ping_res = Ping_Answer_Without_Data;

        if (ping_res == Ping_Reply_With_Data && ++successes >= Ping_Successes_Needed)
            break;
        if (clock.Now() - start > Ping_Total_Limit)
            break;
    }
    return ping_res == Ping_Reply_With_Data;
}

Ping_Failure_Message Ping_Failure(int ping_res) {
    if (ping_res == Ping_Answer_Without_Data)
        return {Text_Device_Not_Found, Message_Kind::Warning};
    return {Text_Check_Ip_Address, Message_Kind::Error};
}

} // namespace tessaro
