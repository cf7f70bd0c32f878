// The options dialog: the interface language (pages of six languages with their flags), the use of
// the internet for the version check, and two table-editing preferences.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tessaro {

class Version_Query;
struct Version_Check_Result;

class TFSoftOptions : public Language_Dialog {
public:
    // change_language re-applies every window's captions (the main window's Change_Language).
    TFSoftOptions(Program_State& state, Platform_Services& services, std::function<void()> change_language,
                  QWidget* parent = nullptr);
    ~TFSoftOptions() override;
    void Set_Lang() override;

    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Update_CheckBox();
    // A click on the picture or the name of slot 1 to 6.
    void LangClick(int slot);
    // Next (forward true) or Previous.
    void Btn_NextClick(bool forward);
    // The manual version check; its result appears in LL_Check_Update.
    void Btn_Check_UpdateClick();
    void Btn_OKClick();

    const std::string& Language_In_Use() const { return language_in_use_; }
    int Show_Page() const { return show_page_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show_Check_Result(const Version_Check_Result& result);
    QString Text(int id) const;

    Program_State& state_;
    Platform_Services& services_;
    std::function<void()> change_language_;
    std::unique_ptr<Version_Query> version_query_;

    std::string language_in_use_;
    std::vector<std::string> sl_languages_;
    int show_page_ = 1;
    bool list_built_ = false;

    QLabel* L_Title = nullptr;
    QTabWidget* TS_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Connection = nullptr;
    QWidget* TS_Software_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    QLabel* I_L[6] = {};
    QLabel* L_L[6] = {};
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

} // namespace tessaro
