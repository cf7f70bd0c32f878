// The main window: the numbered steps of a configuration's life, the status of the active
// configuration, the options, About and Close buttons, and the periodic version check.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "shell/ui/Window_Set.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace tessaro {

class Version_Query;

class TFTessaroeFirmWare : public QWidget {
    Q_OBJECT
public:
    // The window over the program-wide state, which start-up has built (Start_Program): its controls,
    // the version-check timer and the captions of the state's language.
    TFTessaroeFirmWare(Program_State& state, Platform_Services& services, Window_Set& windows);
    ~TFTessaroeFirmWare() override;

    // Assigns the captions and hints and shows the status lines of the active state.
    void Set_Lang();
    // The one handler of every button of the window.
    void Btn_Click(QAbstractButton* button);
    // Every window's Set_Lang, in the fixed order (called after a language change).
    void Change_Language();
    // Writes the settings file; a failure is shown as an error message.
    void Save_Setting();
    // Step 5: asks for the EDE file and exports the active configuration's BACnet objects to it.
    void BACnet_EDE_File();
    // Enables the version-check timer exactly when internet use and the update check are allowed.
    void Enable_Timer_Update();

    Timer& Timer_Update() { return *timer_update_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Create_Controls();
    void Create_New_Project();
    void Open_Project();
    void Show_Status_Lines();
    void Update_Device();
    // Shows an editor modally; when it closes accepted (its file saved), the status area says so.
    void Show_Step_Window(QDialog* window, const std::filesystem::path& file);
    // Shows text in the status area, with the Open Folder button when folder is given.
    void Show_Status_Message(const std::string& text, const std::filesystem::path& folder = {});
    void Timer_Update_Tick();
    void Show_Update_Link(bool newer);

    Program_State& state_;
    Platform_Services& services_;
    Window_Set& windows_;
    std::unique_ptr<Timer> timer_update_;
    std::unique_ptr<Version_Query> version_query_;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* LL_Update = nullptr;
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* Btn_Close = nullptr;
    QLabel* L_Begin = nullptr;
    QFrame* P_Status = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Step[6] = {};
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_S7_Protocol_Access = nullptr;
    QPushButton* Btn_BACnet_SetAccess = nullptr;
    QPushButton* Btn_BACnet_EDE_File = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    QPushButton* Btn_Report = nullptr; // the configuration report, beside step 5
    QLabel* L_Quellon = nullptr;
    QLabel* L_Status = nullptr;
    QPushButton* Btn_Open_Folder = nullptr;
    std::filesystem::path status_folder_; // the folder Btn_Open_Folder opens
};

} // namespace tessaro
