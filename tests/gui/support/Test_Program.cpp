/*
 * Builds the configurator for one window test and drives its modal dialogs. The constructor binds
 * the scripted services into Platform_Services. Start builds the program state from the temporary
 * base folder and then the windows. Restart and the destructor tear the windows down before
 * anything they use goes away. When_Modal polls with single-shot timers until a modal widget
 * exists, runs the test's action on it, and rejects any QDialog the action left open.
 */
#include "support/Test_Program.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <fstream>

#include "shell/ui/UTessaroeFirmWare.h"
#include "toolkit/File_Io.h"

namespace tessaro::test {

// The header declares message_box through http before services, so each of them is already
// constructed when services takes them.
Test_Program::Test_Program() : services{message_box, save_dialog, open_dialog, url, timers, http} {}

Test_Program::~Test_Program() {
    http.Release(); // a version check still waiting must end before its window goes
    // Resetting explicitly destroys the windows now, while state and the scripted services they
    // refer to still exist.
    windows.reset();
}

void Test_Program::Start() {
    Start_Program(state, Base(), shipped_language);
    windows = std::make_unique<Application_Windows>(state, services);
}

void Test_Program::Restart() {
    windows->Main_Window().close();
    windows.reset();
    // Only the state is reset; folder_ is untouched, so the new run reads the files the first run
    // left in the same base folder.
    state = Program_State{};
    Start();
}

std::filesystem::path Test_Program::Base() const {
    return std::filesystem::path(folder_.path().toStdString());
}

void Test_Program::Put_File(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = Path(relative);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when Put_File returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Test_Program::File_Text(const std::string& relative) const {
    // A file that cannot be read gives the same empty string as a missing one.
    return Read_File(Path(relative)).value_or(std::string());
}

QString Test_Program::Messages_Problem() const {
    QString problem;
    if (!message_box.answers.empty())
        problem += QString("%1 queued answer(s) left over. ").arg(message_box.answers.size());
    if (message_box.unplanned > 0) {
        problem += QString("%1 unplanned message box(es):").arg(message_box.unplanned);
        for (const auto& shown : message_box.shown)
            problem += " [" + QString::fromStdString(shown.text) + "]";
    }
    if (!save_dialog.answers.empty())
        problem += QString("%1 save-dialog answer(s) left over.").arg(save_dialog.answers.size());
    return problem;
}

std::vector<std::string> Test_Program::Take_Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : message_box.shown)
        texts.push_back(shown.text);
    message_box.shown.clear();
    return texts;
}

namespace {

void When_Modal_Try(std::function<void(QWidget*)> action, int tries_left) {
    // Tries 400 down to 101 are queued with no delay (300 quick polls), and tries 100 down to 0
    // wait 10 ms each (about one more second). After that the action is dropped without being run.
    QTimer::singleShot(tries_left > 100 ? 0 : 10, [action = std::move(action), tries_left]() mutable {
        // The timer fires inside the dialog's own exec loop, which is why the dialog is open by
        // the time it is polled.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            action(modal);
            // An action that stopped early (a failed check) would leave the dialog open for ever.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
        } else if (tries_left > 0)
            When_Modal_Try(std::move(action), tries_left - 1); // not open yet: try again a little later
    });
}

} // namespace

// Call it before the click that opens the dialog, because that click blocks until the dialog
// closes.
void When_Modal(std::function<void(QWidget*)> action) {
    When_Modal_Try(std::move(action), 400);
}

} // namespace tessaro::test
