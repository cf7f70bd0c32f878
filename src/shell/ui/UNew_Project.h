// The new configuration dialog: asks for a name and creates the configuration's folder.
#pragma once

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaro {

class TFNew_Project : public Language_Dialog {
public:
    TFNew_Project(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    void Set_Lang() override;

    // OK: creates and activates the configuration named in the field, or shows why it cannot.
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program_State& state_;
    Platform_Services& services_;
    QLabel* L_Title = nullptr;
    QLabel* L_Name = nullptr;
    QLineEdit* E_Name = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

} // namespace tessaro
