// The rules behind the update window and step 6: what the address fields show, which host the ping
// goes to, what is done before the window opens (images built and written) and what the update
// button does once the converter has answered (remember, write the job, start the updater). The
// window only moves these values in and out of its controls and shows the messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Process.h"
#include "shell/Program_State.h"
#include "toolkit/Status.h"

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

// The option index the list shows: the remembered index when it names one of the three options,
// otherwise the first option.
int Shown_Option_Index(int remembered_index);

// What step 6 does before the update window opens: runs the save checks of the three project files
// and builds both images of the active configuration (Build_Checked_Images), writes them into its bin
// folder, then reads its BACnet variant. A check that refuses (its message in the table's language),
// a build that stops, images that cannot be written, or no active configuration give an error, and the
// update window must not open (sending stale images, or none, is worse than stopping).
struct Update_Preparation {
    std::optional<std::string> error; // no value when the window may open
    int bacnet_type = 0;              // Get_Type_BACnet of the configuration, when there is no error
};
Update_Preparation Prepare_Device_Update(const Program_State& state);

// The choices of the update window when its update button is pressed.
struct Update_Request {
    Address_Fields fields;
    int option_index = 0;
    bool read_back = true;
    int bacnet_type = 0;
};

// Whether the updater Zuvuvezi_Zedivi.exe in the base folder can be started: no value when it is a
// file the system may run, otherwise the message naming its path (missing, not a file, or not
// executable), in the table's language. The update window asks this before it sends anything.
std::optional<std::string> Updater_Problem(const Program_State& state);

// The updater once it has been launched, or why it was not.
struct Update_Start {
    Status status;             // an error: nothing was started
    long long process_id = -1; // the running updater, when status is ok
};

// The update button once the converter has answered the ping: the last converter address becomes
// the fields joined with "." and the window's choices are remembered; then the job file
// Zuvuvezi_Zedivi.xml is written into the base folder and the updater Zuvuvezi_Zedivi.exe beside it
// is launched with an empty argument text, without waiting for it (the window watches it). An
// updater that Updater_Problem refuses is an error before anything is written or remembered. A job
// file that cannot be written is an error and the updater is not started, since it would run an
// earlier job; the address and choices stay remembered all the same. A launch that fails is an error
// naming the updater and the system's reason. Without an active configuration nothing is done
// (text 18).
Update_Start Execute_Update_Job(Program_State& state, const Update_Request& request,
                                Program_Starter& starter);

// What the window says when the updater has ended: whether it is a failure (shown as a warning as
// well) and the text, in the table's language.
struct Updater_End_Report {
    bool failed = false;
    std::string text;
};
Updater_End_Report Updater_End_Text(const Program_Exit& exit, const Text_Table& texts);

} // namespace tessaro
