// Text ids of the update window and its messages. Windows and core use these names, never the bare
// numbers.
#pragma once

#include <array>

namespace tessaro {

inline constexpr int Text_Boot_Title = 1002;         // window title
inline constexpr int Text_Boot_Heading = 1003;       // heading under the software code
inline constexpr int Text_Boot_Address_Label = 1006; // label of the four address fields
inline constexpr int Text_Boot_Options_Label = 1014; // label of the option list
inline constexpr int Text_Boot_Read_Back = 1018;     // check box caption
inline constexpr int Text_Boot_Cancel = 1019;
inline constexpr int Text_Boot_Update = 1020;
inline constexpr int Text_Boot_Options_Hint = 1032;
inline constexpr int Text_Boot_Read_Back_Hint = 1033;
inline constexpr int Text_Boot_Cancel_Hint = 1034;
inline constexpr int Text_Boot_Update_Hint = 1035;
inline constexpr int Text_Device_Not_Found = 1036; // the converter did not answer the ping
inline constexpr int Text_Check_Ip_Address = 1037; // the ping could not be sent

// The update options in list order (the option index is the position): firmware and configuration,
// firmware only, configuration only.
inline constexpr std::array<int, 3> Text_Boot_Options = {1015, 1016, 1017};

// Hints of the four address fields, in order.
inline constexpr std::array<int, 4> Text_Boot_Address_Hints = {1021, 1022, 1023, 1024};

} // namespace tessaro
