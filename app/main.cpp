// The configurator: creates the program-wide state, the services and the windows, each once in the
// fixed order, and runs the user-interface loop until the main window closes.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <filesystem>

#include "platform/Platform_Services.h"
#include "platform/qt/Qt_Services.h"
#include "shell/Program_State.h"
#include "shell/ui/Application_Windows.h"
#include "toolkit/ui/Style.h"
#include "shell/ui/UTessaroeFirmWare.h"

namespace {

// On X11 and Wayland desktops a missing display would make Qt abort; say so in one line instead.
bool Display_Available() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (!Display_Available()) {
        std::fputs("tessaro: no display available (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    tessaro::Apply_Application_Style(application);

    // The base folder (MASTER, PROJECTS, LANGUAGE, Tessaro.xml) is the executable's own folder.
    const QString base = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const std::filesystem::path base_folder(base.toStdU16String());

    tessaro::Qt_Message_Box message_box;
    tessaro::Qt_Save_Dialog save_dialog;
    tessaro::Qt_Url_Service url;
    tessaro::Qt_Timer_Service timers;
    tessaro::Curl_Http_Get http;
    tessaro::Platform_Services services{message_box, save_dialog, url, timers, http};

    tessaro::Program_State state;
    tessaro::Application_Windows windows(state, services, base_folder);
    windows.Main_Window().show();
    return application.exec();
}
