// The update window: asks for the converter's address and what to send, checks that the converter
// answers a ping, writes the update job and starts the external updater. Step 6 of the main window
// opens it through Update_Device, after the images have been built and written.
#pragma once

#include <QDialog>

#include "platform/Message_Box.h"
#include "shell/Program_State.h"
#include "update/Update_Window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaro {

class TFBoot : public QDialog {
    Q_OBJECT
public:
    TFBoot(Program_State& state, Message_Box_Service& message_box, QWidget* parent = nullptr);

    // Assigns every caption, hint and list item from the text table and selects the first option.
    // Runs at creation, on every showing and after a language change.
    void Set_Lang();

    int Form_Type = 1;  // kind of update: 1, over Ethernet (the only kind this configurator has)
    int BACnetType = 0; // 0 BACnet/IP, 1 BACnet MS/TP: decides the job's protection value
    int ping_res = 0;   // result of the last ping: 0 no answer, 1 reply with data, 2 answer without data

    // The four address fields' texts.
    Address_Fields Fields() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program_State& state_;
    Message_Box_Service& message_box_;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_Title = nullptr;
    QLabel* L_IP_Address = nullptr;
    std::array<QLineEdit*, 4> E_IP{};
    QLabel* L_Options = nullptr;
    QComboBox* CB_Options = nullptr;
    QCheckBox* CB_Read_Back = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;

    void Focus_Field(int index);
};

} // namespace tessaro
