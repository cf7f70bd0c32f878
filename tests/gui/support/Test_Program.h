// A whole configurator for one window test: a fresh temporary base folder, scripted services and
// the windows created in their fixed order. Files the test needs at start-up (Tessaro.xml, language
// files, configurations) are put into the base folder before Start.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "shell/ui/Application_Windows.h"

namespace tessaro::test {

class Test_Program {
public:
    Test_Program();
    ~Test_Program();

    // Creates the program-wide state and the windows, as the program's start does.
    void Start();
    // Ends the run (the main window closes, which saves the settings) and starts a new one in the same
    // base folder.
    void Restart();

    std::filesystem::path Base() const;
    std::filesystem::path Path(const std::string& relative) const { return Base() / relative; }
    // Writes a file under the base folder (folders created as needed).
    void Put_File(const std::string& relative, const std::string& bytes) const;
    // Reads a file under the base folder; empty when missing.
    std::string File_Text(const std::string& relative) const;

    // Empty when every queued answer was used and no message box appeared unplanned; else why not.
    QString Messages_Problem() const;
    // The texts of the messages shown so far, and forgets them.
    std::vector<std::string> Take_Messages();

    Scripted_Message_Box message_box;
    Scripted_Save_Dialog save_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    Http_Get http;
    Platform_Services services;

    Program_State state;
    std::unique_ptr<Application_Windows> windows;

private:
    QTemporaryDir folder_;
};

// Runs action on the next modal dialog as soon as it is open (tests drive modal windows with it).
// The action closes the dialog; one that leaves it open (for example after a failed check) has it
// cancelled.
void When_Modal(std::function<void(QWidget*)> action);

} // namespace tessaro::test
