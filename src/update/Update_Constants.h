// Text ids, file names and limits of the device update: the update window, the reachability test,
// the update job file and the start of the external updater. Windows and core use these names, never
// the bare numbers.
#pragma once

#include <chrono>
#include <cstddef>

#include "comm/ParGen.h" // BACnet_Type_IP, BACnet_Type_MSTP

namespace tessaro {

// Update window captions and hints.
inline constexpr int Text_Boot_Title = 1002;
inline constexpr int Text_Boot_Heading = 1003;
inline constexpr int Text_Boot_Address_Label = 1006;
inline constexpr int Text_Boot_Options_Label = 1014;
inline constexpr int Text_Boot_Option_Firmware_And_Configuration = 1015;
inline constexpr int Text_Boot_Option_Firmware = 1016;
inline constexpr int Text_Boot_Option_Configuration = 1017;
inline constexpr int Text_Boot_Read_Back = 1018;
inline constexpr int Text_Boot_Cancel = 1019;
inline constexpr int Text_Boot_Execute = 1020;
inline constexpr int Text_Boot_Address_Hint_1 = 1021; // the four address fields: 1021 to 1024 in order
inline constexpr int Text_Boot_Options_Hint = 1032;
inline constexpr int Text_Boot_Read_Back_Hint = 1033;
inline constexpr int Text_Boot_Cancel_Hint = 1034;
inline constexpr int Text_Boot_Execute_Hint = 1035;

// Messages of a failed reachability test.
inline constexpr int Text_Device_Not_Found = 1036; // warning: no reply with data
inline constexpr int Text_Check_Ip_Address = 1037; // error: the test could not be made

// Progress and outcome of the reachability test and of the updater run, shown in the window's
// progress band or as messages. %1, %2 ... mark the run-time values (text/Text_Fill.h).
inline constexpr int Text_Ping_Progress = 1600;          // %1 address, %2 attempt, %3 attempts at most
inline constexpr int Text_Ping_Cancelled = 1601;         // the test was cancelled
inline constexpr int Text_Device_Not_Found_At = 1602;    // warning, %1 address
inline constexpr int Text_Check_Ip_Address_Of = 1603;    // error, %1 address as typed
inline constexpr int Text_Updater_Missing = 1604;        // error, %1 the updater's path
inline constexpr int Text_Updater_Not_Executable = 1605; // error, %1 the updater's path
inline constexpr int Text_Updater_Running = 1606;        // %1 address
inline constexpr int Text_Updater_Ended_Ok = 1607;
inline constexpr int Text_Updater_Exit_Code = 1608;     // warning, %1 exit code
inline constexpr int Text_Updater_Signal = 1609;        // warning, %1 signal number
inline constexpr int Text_Updater_Still_Running = 1610; // %1 seconds waited
inline constexpr int Text_Updater_Not_Started = 1611;   // error, %1 path, %2 the system's reason
inline constexpr int Text_Updater_Not_A_File = 1612;    // error, %1 the updater's path (a folder, say)

// The update options, by their index in the window's list.
enum Update_Option : int {
    Update_Firmware_And_Configuration = 0, // firmware, then both images
    Update_Firmware = 1,                   // firmware only
    Update_Configuration = 2,              // both images only
};
inline constexpr int Update_Option_Count = 3;

// Files of the update, in the base folder unless said otherwise.
inline constexpr const char* Updater_File_Name = "Zuvuvezi_Zedivi.exe";
inline constexpr const char* Update_Job_File_Name = "Zuvuvezi_Zedivi.xml";
inline constexpr const char* Firmware_File_Name = "Sim48215.sim"; // in MASTER

// BACnet variant of a configuration (ParGen.xml's BACnet_Type): BACnet_Type_IP and BACnet_Type_MSTP
// of comm/ParGen.h, the one place they are defined.

// Values of ping_res, the result of the last ping attempt.
inline constexpr int Ping_No_Answer = 0;           // no answer event yet
inline constexpr int Ping_Reply_With_Data = 1;     // an echo reply carrying data
inline constexpr int Ping_Answer_Without_Data = 2; // a timeout or an error report

// Timing of the reachability test.
inline constexpr std::size_t Ping_Payload_Size = 1024;
inline constexpr std::chrono::milliseconds Ping_Attempt_Limit{400}; // wait for one answer
inline constexpr std::chrono::milliseconds Ping_Step{10};           // between two looks at the events
inline constexpr std::chrono::milliseconds Ping_Total_Limit{5000};  // no new attempt after this
inline constexpr int Ping_Successes_Needed = 2;
// Attempts of a test in which each one waits its full time: they start at 0, 400, ... 4800 ms.
inline constexpr int Ping_Full_Attempts = static_cast<int>(Ping_Total_Limit / Ping_Attempt_Limit) + 1;

// Wait for the external updater to end.
inline constexpr std::chrono::milliseconds Program_Poll_Interval{10};
inline constexpr std::chrono::milliseconds Program_Wait_Limit{150000};

} // namespace tessaro
