// The configurator: finds its base folder, creates the program-wide state, the services and the
// windows, each once in the fixed order, and runs the user-interface loop until the main window closes.
#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "platform/Platform_Services.h"
#include "platform/qt/Qt_Services.h"
#include "shell/Base_Folder.h"
#include "shell/Program_State.h"
#include "shell/ui/Application_Windows.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "toolkit/ui/Style.h"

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

#if defined(Q_OS_UNIX)
// A termination request (SIGTERM at log-out or shut-down, SIGINT, SIGHUP) ends the run as the close box
// does, so the settings are saved. The handler only writes one byte to a socket; the event loop reads
// it, leaves every event loop and runs close (which closes the main window once there is one). A
// request that comes before the loop runs is carried out as soon as it does.
int termination_socket[2] = {-1, -1};

extern "C" void On_Termination_Signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(termination_socket[0], &byte, 1);
}

void Close_On_Termination_Signals(QApplication& application, std::function<void()> close) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, termination_socket) != 0)
        return; // the program still runs; a signal then ends it without saving
    auto* notifier = new QSocketNotifier(termination_socket[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [close = std::move(close)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(termination_socket[1], &byte, 1);
        // Every event loop is told to end first: a modal dialog that is open ends with
        // it, and a message box that closing would show (a failed save) returns at once
        // instead of waiting for a click nobody makes while the session ends.
        QCoreApplication::exit(0);
        close();
    });
    struct sigaction action = {};
    action.sa_handler = On_Termination_Signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal_number, &action, nullptr);
}
#endif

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
    tessaro::TFTessaroeFirmWare* main_window = nullptr;
#if defined(Q_OS_UNIX)
    Close_On_Termination_Signals(application, [&main_window] {
        if (main_window != nullptr)
            main_window->close(); // writes Tessaro.xml
    });
#endif

    tessaro::Qt_Message_Box message_box;
    tessaro::Qt_Save_Dialog save_dialog;
    tessaro::Qt_Open_Dialog open_dialog;
    tessaro::Qt_Url_Service url;
    tessaro::Qt_Timer_Service timers;
    tessaro::Curl_Http_Get http;
    tessaro::Platform_Services services{message_box, save_dialog, open_dialog, url, timers, http};

    // The base folder (MASTER, PROJECTS, LANGUAGE, Tessaro.xml): the executable's own folder for a
    // portable copy, the user's data folder for an installed program.
    const std::filesystem::path program_folder(
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdU16String());
    const tessaro::Base_Folder_Result where =
        tessaro::Find_Base_Folder(tessaro::System_Base_Folder_Inputs(program_folder));
    if (!where.folder) {
        // Before the base folder no language file can be read: the message is in English.
        std::fprintf(stderr, "tessaro: %s\n", where.error.c_str());
        message_box.Message_Box(tessaro::Message_Kind::Error, tessaro::Message_Buttons::Ok,
                                "Tessaro cannot start: " + where.error);
        return 1;
    }

    tessaro::Program_State state;
    tessaro::Start_Program(state, where.folder->base, where.folder->shipped_language);
    message_box.Set_Texts(state.texts);
    tessaro::Application_Windows windows(state, services);
    main_window = &windows.Main_Window();
    main_window->show();
    const int status = application.exec();
    main_window = nullptr;
    return status;
}
