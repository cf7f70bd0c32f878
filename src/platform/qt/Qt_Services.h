// The Qt implementations of the platform services used by the windows.
#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/Services.h"
#include "platform/Timer.h"
#include "text/Text_Table.h"

namespace tessaro {

// Shows a QMessageBox of the given kind over the active window, its title and buttons in the words of
// the text table once Set_Texts named it (the built-in English before).
class Qt_Message_Box : public Message_Box_Service {
public:
    Message_Answer Message_Box(Message_Kind kind, Message_Buttons buttons, const std::string& text) override;
    // The text, then the lines in a read-only text field that scrolls, then OK.
    void Message_List(Message_Kind kind, const std::string& text,
                      const std::vector<std::string>& lines) override;
    void Set_Texts(const Text_Table& texts) { texts_ = &texts; }

private:
    const Text_Table* texts_ = nullptr;
};

// A QFileDialog asking for a file to save.
class Qt_Save_Dialog : public Save_Dialog_Service {
public:
    std::optional<std::string> Ask_Save_Path(const std::string& initial_folder, const std::string& filter,
                                             int* file_type = nullptr) override;
};

// A QFileDialog asking for an existing file to open.
class Qt_Open_Dialog : public Open_Dialog_Service {
public:
    std::optional<std::string> Ask_Open_Path(const std::string& initial_folder,
                                             const std::string& filter) override;
};

// QDesktopServices::openUrl.
class Qt_Url_Service : public Url_Service {
public:
    void Open_Url(const std::string& url) override;
};

// A QTimer on the user-interface thread.
class Qt_Timer : public Timer {
public:
    Qt_Timer();
    void Set_Handler(std::function<void()> handler) override;
    void Set_Interval(int milliseconds) override;
    int Interval() const override;
    void Set_Enabled(bool enabled) override;
    bool Enabled() const override;

private:
    QTimer timer_;
    std::function<void()> handler_;
};

class Qt_Timer_Service : public Timer_Service {
public:
    std::unique_ptr<Timer> Create_Timer() override { return std::make_unique<Qt_Timer>(); }
};

// "Description (*.csv)|*.csv" (pairs of description and pattern separated by "|") to Qt's
// "Description (*.csv);;..." form.
QString Qt_File_Filter(const std::string& filter);

} // namespace tessaro
