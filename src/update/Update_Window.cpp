#include "update/Update_Window.h"

#include "toolkit/Ip_Text.h"
#include "update/Update_Texts.h"

namespace tessaro {

Address_Fields Prefill_Address_Fields(std::string_view last_address, const Address_Fields& current) {
    if (last_address.empty())
        return current;
    Split_IP_Result split = Split_IP_Text(last_address);
    if (!split.valid)
        return current;
    return split.parts;
}

std::string Join_Address_Fields(const Address_Fields& fields) {
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

Ping_Failure_Message Ping_Failure(int ping_res) {
    if (ping_res == 2)
        return {Message_Kind::Warning, Text_Device_Not_Found};
    return {Message_Kind::Error, Text_Check_Ip_Address};
}

int Shown_Option_Index(int remembered_index) {
    const int count = static_cast<int>(Text_Boot_Options.size());
    return remembered_index >= 0 && remembered_index < count ? remembered_index : 0;
}

} // namespace tessaro
