// A whole configurator for one window test: a fresh temporary base folder, scripted services and
// the windows created in their fixed order. Files the test needs at start-up (Tessaro.xml, language
// files, configurations) are put into the base folder before Start.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "shell/ui/Application_Windows.h"

namespace tessaro::test {

// An HTTP client for the version check that answers every request with body (or fails when ok is
// false) and counts the requests. It may be called from the version check's worker thread.
class Fake_Http_Get : public Http_Get {
public:
    Http_Response Get(const std::string& url, const std::vector<std::string>& headers) override {
        std::unique_lock lock(mutex_);
        ++requests_;
        released_.wait(lock, [this] { return !held_; });
        last_url_ = url;
        Http_Response response;
        response.ok = ok;
        response.status = ok ? 200 : 0;
        if (ok)
            response.body = body;
        else
            response.error = "no answer";
        return response;
    }
    void Answer(std::string text, bool answer_ok = true) {
        std::lock_guard lock(mutex_);
        body = std::move(text);
        ok = answer_ok;
    }
    // While held, a request waits (as over a slow network) until Release.
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string Last_Url() {
        std::lock_guard lock(mutex_);
        return last_url_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    std::string body = "VER. 0.000";
    bool ok = true;
    int requests_ = 0;
    std::string last_url_;
};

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
    Scripted_Open_Dialog open_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    Fake_Http_Get http;
    Platform_Services services;

    Program_State state;
    std::unique_ptr<Application_Windows> windows;
    // The languages an installed program ships (read after the base folder's LANGUAGE); none when empty.
    std::filesystem::path shipped_language;

private:
    QTemporaryDir folder_;
};

// Runs action on the next modal dialog as soon as it is open (tests drive modal windows with it).
// The action closes the dialog; one that leaves it open (for example after a failed check) has it
// cancelled.
void When_Modal(std::function<void(QWidget*)> action);

} // namespace tessaro::test
