// The bundle of operating-system services handed to every window. main() fills it with the Qt and
// system implementations; tests fill it with scripted ones.
#pragma once

#include "platform/Http_Get.h"
#include "platform/Message_Box.h"
#include "platform/Services.h"
#include "platform/Timer.h"

namespace tessaro {

struct Platform_Services {
    Message_Box_Service& message_box;
    Save_Dialog_Service& save_dialog;
    Open_Dialog_Service& open_dialog;
    Url_Service& url;
    Timer_Service& timers;
    Http_Get& http;
};

} // namespace tessaro
