// The update window: asks for the converter's address and what to send, checks that the converter
// answers a ping, writes the update job and starts the external updater. Step 6 of the main window
// runs Update_Device, which builds and writes the images and then shows this window modally.
#pragma once

#include <array>
#include <memory>

#include "platform/Clock.h"
#include "platform/Icmp_Echo.h"
#include "platform/Platform_Services.h"
#include "platform/Process.h"
#include "platform/Timer.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"
#include "update/Update_Window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tessaro {

class Ping_Test;

// What the update window reaches outside the program: the ICMP echo of the ping, the clock it is
// timed by, and the starter of the external updater. Tests pass scripted ones.
struct Update_Services {
    Icmp_Echo& echo;
    Clock& clock;
    Program_Starter& starter;
};

class TFBoot : public Language_Dialog {
    Q_OBJECT
public:
    // With the system's ICMP echo, clock and program starter, owned by the window.
    TFBoot(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);
    // With the given ones (tests).
    TFBoot(Program_State& state, Platform_Services& services, Update_Services update_services,
           QWidget* parent = nullptr);
    ~TFBoot() override;

    // Step 6 of the main window: the configuration report first (errors stop with their list, warnings
    // are shown with "Update anyway?"), then builds and writes the images of the active configuration,
    // then shows the window modally with the configuration's BACnet variant. A build that stops or
    // images that cannot be written are shown as an error, and the window does not open.
    void Update_Device();

    // Assigns every caption, hint and list item from the text table and selects the first option.
    // Runs at creation, on every showing and after a language change.
    void Set_Lang() override;

    int Form_Type = 1;  // kind of update: 1, over Ethernet (the only kind this configurator has)
    int BACnetType = 0; // 0 BACnet/IP, 1 BACnet MS/TP: decides the job's protection value
    int ping_res = 0;   // result of the last ping: 0 no answer, 1 reply with data, 2 answer without data

    // The four address fields' texts.
    Address_Fields Fields() const;

    // What the window is doing: waiting for input, looking for the converter (the reachability test,
    // which Cancel ends at once), or watching the updater it started (which it waits for; the window
    // stays responsive but cannot be closed meanwhile, so the images are not rebuilt under the
    // updater's feet).
    enum class Phase { Idle, Pinging, Updating };
    Phase Current_Phase() const { return phase_; }
    // True while the ping or the updater runs: the window takes no other input then.
    bool Busy() const { return phase_ != Phase::Idle; }
    // The progress band's line: what runs, or how the last run ended.
    QString Progress_Text() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Own_Services; // the system's services when none are given
    TFBoot(Program_State& state, Platform_Services& services, std::unique_ptr<Own_Services> own,
           const Update_Services* given, QWidget* parent);

    Program_State& state_;
    Platform_Services& services_;
    std::unique_ptr<Own_Services> own_services_;
    Update_Services update_services_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<Ping_Test> ping_;            // the test under way, or the last one
    long long updater_process_ = -1;             // the updater being watched
    std::chrono::milliseconds updater_start_{0}; // when it was started, on the window's clock
    QWidget* focus_before_ = nullptr;            // the control that had the focus at the press
    std::unique_ptr<Timer> step_timer_;          // drives the test's steps and the updater's polls

    QLabel* L_SW_Code = nullptr;
    QLabel* L_Title = nullptr;
    QLabel* L_IP_Address = nullptr;
    std::array<QLineEdit*, 4> E_IP{};
    QLabel* L_Options = nullptr;
    QComboBox* CB_Options = nullptr;
    QCheckBox* CB_Read_Back = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;
    QLabel* L_Progress = nullptr;
    QProgressBar* PB_Busy = nullptr;

    void Btn_UpdateClick();
    // The report's verdict on the active configuration, told to the user: false when the update stops.
    bool Report_Allows_Update();
    void Btn_CancelClick();
    void Step_Tick();
    void Ping_Ended();
    void Poll_Updater();
    void Cancel_Ping();
    void Set_Phase(Phase phase);
    void Restore_Focus();
    void Focus_Field(int index);
};

} // namespace tessaro
