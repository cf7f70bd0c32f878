// The rules behind the update window: what its address fields show, which host the ping goes to and
// which message a failed ping gives. The window only moves these values in and out of its controls.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Message_Box.h"

namespace tessaro {

// The texts of the four address fields, first octet first, exactly as typed.
using Address_Fields = std::array<std::string, 4>;

// What the four fields show before the first showing of the window.
inline const Address_Fields Initial_Address_Fields = {"0", "0", "0", "0"};

// The fields when the window is shown: the four parts of the last converter address when it is not
// empty and is a valid dotted address (each part 0..255, trimmed), otherwise the fields as they were.
Address_Fields Prefill_Address_Fields(std::string_view last_address, const Address_Fields& current);

// The host the ping goes to and the address the job file and the settings take: the four field
// texts joined with ".", as typed.
std::string Join_Address_Fields(const Address_Fields& fields);

// The message of a failed ping: text 1036 as a warning when the last answer came without data
// (ping_res 2), otherwise text 1037 as an error (no answer event at all, or the ping could not be
// sent).
struct Ping_Failure_Message {
    Message_Kind kind;
    int text_id;
};
Ping_Failure_Message Ping_Failure(int ping_res);

// The option index the list shows: the remembered index when it names one of the three options,
// otherwise the first option.
int Shown_Option_Index(int remembered_index);

} // namespace tessaro
