// The open configuration dialog: lists the configurations in PROJECTS and lets the user choose one.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaro {

class TFOpenConf : public Language_Dialog {
public:
    TFOpenConf(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    void Set_Lang() override;

    // The name chosen in the dialog; the main window activates it after OK.
    const std::string& Name_Conf() const { return name_conf_; }

    // Fills the list from PROJECTS and preselects the active configuration (else the first entry).
    void Load_Existing_Configuration();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program_State& state_;
    Platform_Services& services_;
    std::vector<std::string> names_;
    std::string name_conf_;
    QLabel* L_Title = nullptr;
    QLabel* L_List = nullptr;
    QListWidget* LB_Conf = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

} // namespace tessaro
