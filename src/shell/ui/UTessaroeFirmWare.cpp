#include "shell/ui/UTessaroeFirmWare.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

#include <cstdio>

#include <filesystem>

#include "bacnet/EDE_Export.h"
#include "report/Report_Window_Texts.h"
#include "report/ui/UConfiguration_Report.h"
#include "shell/Ede_File_Path.h"
#include "shell/Shell_Texts.h"
#include "shell/Version_Check.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/Version_Query.h"
#include "text/Language.h"
#include "text/Message_Texts.h"
#include "text/Text_Fill.h"
#include "text/Text_Message.h"
#include "toolkit/File_Io.h"
#include "toolkit/ui/Style.h"
#include "update/ui/UBoot.h"

namespace tessaro {

namespace {

// Geometry of the window: the step rows are 44 pixels apart, step 1 at 112; the client area is as
// high as the top of the step 6 button plus 152.
constexpr int Window_Width = 694;
constexpr int Step_1_Top = 112;
constexpr int Step_Spacing = 44;
constexpr int Step_6_Top = Step_1_Top + 5 * Step_Spacing; // 332
constexpr int Window_Height = Step_6_Top + 152;           // 484
constexpr int Rule_Top = Step_6_Top + 51;

// The version check's first wait after it is switched on, and the wait between later checks.
constexpr int First_Check_Interval_Ms = 60000;
constexpr int Later_Check_Interval_Ms = 7200000;

QPushButton* Make_Step_Button(QWidget* parent, const char* name, int left, int top, int width) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("step", true);
    button->setGeometry(left, top, width, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* Make_Glyph_Button(QWidget* parent, const char* name, Glyph glyph, int left) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setProperty("glyph", true);
    button->setGeometry(left, 12, 40, 40);
    button->setIcon(Paint_Glyph(glyph, 28));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TFTessaroeFirmWare::TFTessaroeFirmWare(Program_State& state, Platform_Services& services, Window_Set& windows)
    : state_(state), services_(services), windows_(windows) {
    Create_Controls();

    timer_update_ = services_.timers.Create_Timer();
    timer_update_->Set_Interval(First_Check_Interval_Ms);
    timer_update_->Set_Handler([this] { Timer_Update_Tick(); });
    version_query_ = std::make_unique<Version_Query>();
    Enable_Timer_Update();

    L_SW_Code->setText(QString::fromUtf8(Software_Code));

    Set_Lang();
}

TFTessaroeFirmWare::~TFTessaroeFirmWare() = default;

void TFTessaroeFirmWare::Create_Controls() {
    setObjectName("FTessaroeFirmWare");
    setFixedSize(Window_Width, Window_Height);
    // A fixed size and only the system menu with its close box: no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    L_SW_Code = Make_Software_Code_Label(this);
    L_SW_Code->setGeometry(20, 8, 240, 34);
    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName("L_SW_Desc");
    L_SW_Desc->setGeometry(22, 40, 320, 18);
    L_SW_Desc->setProperty("subtitle", true);

    LL_Update = Make_Link_Label(this, "LL_Update");
    LL_Update->setGeometry(270, 12, 266, 40); // between the identity and the three buttons
    LL_Update->setAlignment(Qt::AlignCenter);
    LL_Update->setWordWrap(true);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this] { services_.url.Open_Url(Download_Page()); });

    Btn_Info = Make_Glyph_Button(this, "Btn_Info", Glyph::Info, 546);
    Btn_Opz = Make_Glyph_Button(this, "Btn_Opz", Glyph::Options, 592);
    Btn_Close = Make_Glyph_Button(this, "Btn_Close", Glyph::Close, 638);

    L_Begin = new QLabel(this);
    L_Begin->setObjectName("L_Begin");
    L_Begin->setProperty("stepLabel", true);
    L_Begin->setGeometry(24, 73, 84, 22);
    P_Status = new QFrame(this);
    P_Status->setObjectName("P_Status");
    P_Status->setGeometry(110, 61, 570, 45);
    L_Name_Conf = new QLabel(P_Status);
    L_Name_Conf->setObjectName("L_Name_Conf");
    L_Name_Conf->setGeometry(12, 4, 548, 18);
    L_Name_Conf_L2 = new QLabel(P_Status);
    L_Name_Conf_L2->setObjectName("L_Name_Conf_L2");
    L_Name_Conf_L2->setGeometry(12, 23, 548, 18);
    QFont bold = L_Name_Conf_L2->font();
    bold.setBold(true);
    L_Name_Conf_L2->setFont(bold);

    for (int step = 0; step < 6; ++step) {
        L_Step[step] = new QLabel(this);
        L_Step[step]->setObjectName(QString("L_Step_%1").arg(step + 1));
        L_Step[step]->setProperty("stepLabel", true);
        L_Step[step]->setGeometry(24, Step_1_Top + step * Step_Spacing + 5, 80, 22);
    }
    const int left = 110;
    const int width = 220;
    Btn_New = Make_Step_Button(this, "Btn_New", left, Step_1_Top, width);
    Btn_Open = Make_Step_Button(this, "Btn_Open", left + width + 10, Step_1_Top, width);
    Btn_Prm_Gen = Make_Step_Button(this, "Btn_Prm_Gen", left, Step_1_Top + Step_Spacing, width);
    Btn_S7_Protocol_Access =
        Make_Step_Button(this, "Btn_S7_Protocol_Access", left, Step_1_Top + 2 * Step_Spacing, width);
    Btn_BACnet_SetAccess =
        Make_Step_Button(this, "Btn_BACnet_SetAccess", left, Step_1_Top + 3 * Step_Spacing, width);
    Btn_BACnet_EDE_File =
        Make_Step_Button(this, "Btn_BACnet_EDE_File", left, Step_1_Top + 4 * Step_Spacing, width);
    Btn_CreateBin = Make_Step_Button(this, "Btn_CreateBin", left, Step_6_Top, width);
    // The report sits beside the last step before the update, as Open sits beside New: it is no step
    // of its own, and looking at it before step 6 is what it is for.
    Btn_Report =
        Make_Step_Button(this, "Btn_Report", left + width + 10, Step_1_Top + 4 * Step_Spacing, width);

    L_Quellon = Make_Link_Label(this, "L_Quellon");
    L_Quellon->setGeometry(400, Step_6_Top + 7, 280, 20);
    L_Quellon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Set_Link_Text(L_Quellon, QString::fromStdString(Maker_Web_Address()),
                  QString::fromStdString(Maker_Home_Page()));
    connect(L_Quellon, &QLabel::linkActivated, this, [this] { services_.url.Open_Url(Maker_Home_Page()); });

    QFrame* rule = Make_Rule(this);
    rule->setObjectName("Rule");
    rule->setGeometry(0, Rule_Top, Window_Width, 1);
    auto* footer = new QFrame(this);
    footer->setObjectName("P_Footer");
    footer->setGeometry(0, Rule_Top + 1, Window_Width, Window_Height - Rule_Top - 1);
    // The status area: confirmations of what the user cannot otherwise see (a save, an export), with
    // a button to open the folder of an exported file.
    L_Status = new QLabel(footer);
    L_Status->setObjectName("L_Status");
    L_Status->setGeometry(24, 12, Window_Width - 24 - 44 - 32, 40);
    L_Status->setWordWrap(true);
    L_Status->setTextFormat(Qt::PlainText);
    L_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Btn_Open_Folder = new QPushButton(footer);
    Btn_Open_Folder->setObjectName("Btn_Open_Folder");
    Btn_Open_Folder->setGeometry(24, 58, 160, 28);
    Btn_Open_Folder->setCursor(Qt::PointingHandCursor);
    Btn_Open_Folder->hide();
    connect(Btn_Open_Folder, &QPushButton::clicked, this, [this] {
        if (!status_folder_.empty())
            services_.url.Open_Url(QUrl::fromLocalFile(QString::fromStdString(Path_Text(status_folder_)))
                                       .toString()
                                       .toStdString());
    });
    auto* logo = new QLabel(footer);
    logo->setObjectName("I_Logo");
    logo->setPixmap(Paint_Maker_Logo(44));
    logo->setGeometry(Window_Width - 44 - 16, (footer->height() - 44) / 2, 44, 44);

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             Btn_Info, Btn_Opz, Btn_Close, Btn_New, Btn_Open, Btn_Prm_Gen, Btn_S7_Protocol_Access,
             Btn_BACnet_SetAccess, Btn_BACnet_EDE_File, Btn_Report, Btn_CreateBin})
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });

    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFTessaroeFirmWare::Set_Lang() {
    const Text_Table& t = state_.texts;
    auto text = [&t](int id) { return QString::fromStdString(t.Get_Text(id)); };
    L_Begin->setText(text(Text_Begin));
    for (int step = 0; step < 6; ++step)
        L_Step[step]->setText(text(Text_Step_1 + step));
    Btn_Info->setToolTip(text(Text_Info_Hint));
    Btn_Opz->setToolTip(text(Text_Options_Hint));
    Btn_Close->setToolTip(text(Text_Close_Hint));
    Btn_New->setText(text(Text_New_Configuration));
    Btn_New->setToolTip(text(Text_New_Hint));
    Btn_Open->setText(text(Text_Open_Configuration));
    Btn_Open->setToolTip(text(Text_Open_Hint));
    Btn_Prm_Gen->setText(text(Text_Set_Communication));
    Btn_Prm_Gen->setToolTip(text(Text_Communication_Hint));
    Btn_S7_Protocol_Access->setText(text(Text_S7comm_Access));
    Btn_S7_Protocol_Access->setToolTip(text(Text_S7comm_Hint));
    // Captions that were fixed English before they had text ids: an older language file that leaves
    // them blank keeps them in English.
    const auto caption = [&t](int id) { return QString::fromStdString(Text_Or_English(t, id)); };
    setWindowTitle(caption(Text_Main_Window_Title));
    L_SW_Desc->setText(caption(Text_Converter_Description));
    // The two BACnet steps have no hint.
    Btn_BACnet_SetAccess->setText(caption(Text_Set_BACnet_Access));
    Btn_BACnet_EDE_File->setText(caption(Text_BACnet_EDE_File));
    Btn_Report->setText(text(Report_Window_Text::Report_Button));
    Btn_Report->setToolTip(text(Report_Window_Text::Report_Button_Hint));
    Btn_CreateBin->setText(text(Text_Update_Device));
    Btn_CreateBin->setToolTip(text(Text_Update_Device_Hint));
    Set_Link_Text(LL_Update, text(Text_New_Version_Link), QString::fromStdString(Download_Page()));
    Btn_Open_Folder->setText(text(Text_Open_Folder));
    Btn_Open_Folder->setToolTip(text(Text_Open_Folder_Hint));
    Show_Status_Lines();
}

void TFTessaroeFirmWare::Show_Status_Lines() {
    const Status_Lines lines = Configuration_Status_Lines(state_.active, state_.texts);
    L_Name_Conf->setText(QString::fromStdString(lines.line1));
    L_Name_Conf_L2->setText(QString::fromStdString(lines.line2));
}

void TFTessaroeFirmWare::Btn_Click(QAbstractButton* button) {
    if (button == Btn_New) {
        Create_New_Project();
    } else if (button == Btn_Open) {
        Open_Project();
    } else if (button == Btn_Close) {
        close();
    } else if (button == Btn_Info) {
        windows_.about->exec();
    } else if (button == Btn_Opz) {
        if (windows_.soft_options->exec() == QDialog::Accepted) {
            Save_Setting();
            Enable_Timer_Update();
        }
    } else if (!state_.active.Is_Active()) {
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                          state_.texts.Get_Text(Text_Project_Not_Valid));
    } else if (button == Btn_Prm_Gen) {
        Show_Step_Window(windows_.par_gen, state_.active.files.par_gen);
    } else if (button == Btn_S7_Protocol_Access) {
        Show_Step_Window(windows_.s7_protocol_access, state_.active.files.s7_protocol);
    } else if (button == Btn_BACnet_SetAccess) {
        Show_Step_Window(windows_.bacnet_slave_access, state_.active.files.bacnet_slave);
    } else if (button == Btn_BACnet_EDE_File) {
        BACnet_EDE_File();
    } else if (button == Btn_Report) {
        windows_.report->Show_Active_Configuration();
    } else if (button == Btn_CreateBin) {
        Update_Device();
    }
}

void TFTessaroeFirmWare::Update_Device() {
    // Builds and writes the images, then shows the update window (or reports why it cannot open).
    windows_.boot->Update_Device();
}

void TFTessaroeFirmWare::Show_Step_Window(QDialog* window, const std::filesystem::path& file) {
    // An editor closes accepted only once its file is saved; the save is confirmed here, since the
    // editor is gone by then.
    if (window->exec() != QDialog::Accepted)
        return;
    const Local_Time now = Current_Local_Time();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    Show_Status_Message(
        Fill_Text(state_.texts.Get_Text(Text_File_Saved), {Path_Text(file.filename()), time}));
}

void TFTessaroeFirmWare::Show_Status_Message(const std::string& text, const std::filesystem::path& folder) {
    L_Status->setText(QString::fromStdString(text));
    L_Status->setToolTip(QString::fromStdString(text)); // the whole text, should the line cut it
    status_folder_ = folder;
    Btn_Open_Folder->setVisible(!folder.empty());
}

void TFTessaroeFirmWare::Create_New_Project() {
    if (windows_.new_project->exec() != QDialog::Accepted)
        return;
    Show_Status_Lines();
    Show_Status_Message(""); // what it said was about the configuration before
}

void TFTessaroeFirmWare::Open_Project() {
    if (windows_.open_conf->exec() != QDialog::Accepted)
        return;
    Open_Configuration(state_.paths, windows_.open_conf->Name_Conf(), state_.active);
    Show_Status_Lines();
    Show_Status_Message(""); // what it said was about the configuration before
}

void TFTessaroeFirmWare::Change_Language() {
    Set_Lang();
    const std::initializer_list<Language_Dialog*> others = {windows_.new_project,
                                                            windows_.open_conf,
                                                            windows_.soft_options,
                                                            windows_.boot,
                                                            windows_.par_gen,
                                                            windows_.s7_protocol_access,
                                                            windows_.bacnet_slave_access,
                                                            windows_.bacnet_eng_unit,
                                                            windows_.report};
    for (Language_Dialog* window : others)
        if (window)
            window->Set_Lang();
}

void TFTessaroeFirmWare::Save_Setting() {
    const Status status = tessaro::Save_Setting(state_);
    if (!status.ok())
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                          status.Text(state_.texts));
}

void TFTessaroeFirmWare::closeEvent(QCloseEvent* event) {
    // Closing by any means (Close button, system menu, close box) writes the settings; a write that
    // fails is reported, and the program still closes.
    Save_Setting();
    event->accept();
}

void TFTessaroeFirmWare::BACnet_EDE_File() {
    // The file type chooses the layout: the classic file, or the standard EDE template; the choice is
    // remembered for the next export.
    int file_type = state_.settings.ede_standard_layout ? 1 : 0;
    const std::optional<std::string> chosen = services_.save_dialog.Ask_Save_Path(
        Path_Text(state_.active.folder), Ede_File_Types(state_.texts), &file_type);
    if (!chosen)
        return;
    const bool standard = file_type == 1;
    if (standard != state_.settings.ede_standard_layout) {
        state_.settings.ede_standard_layout = standard;
        Save_Setting();
    }
    const std::filesystem::path path = std::filesystem::path(With_Csv_Extension(*chosen));
    // A target that must not be replaced is refused before the user is asked whether to replace it.
    if (const auto refused = Check_EDE_Target(state_.active.folder, path)) {
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                          EDE_Target_Message(*refused, state_.texts));
        return;
    }
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        services_.message_box.Message_Box(Message_Kind::Confirmation, Message_Buttons::Yes_No_Cancel,
                                          state_.texts.Get_Text(Text_Ede_File_Exists)) != Message_Answer::Yes)
        return;
    std::size_t objects = 0;
    const Status status = Export_EDE(state_.active.folder, state_.active.name, path, Current_Local_Time(),
                                     standard ? EDE_Layout::Standard : EDE_Layout::Classic, &objects);
    if (!status.ok()) {
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, status.Text(state_.texts));
        return;
    }
    Show_Status_Message(
        Fill_Text(state_.texts.Get_Text(Text_Ede_Written), {std::to_string(objects), Path_Text(path)}),
        path.parent_path());
}

void TFTessaroeFirmWare::Enable_Timer_Update() {
    timer_update_->Set_Enabled(state_.settings.enable_internet && state_.settings.enable_update);
}

void TFTessaroeFirmWare::Timer_Update_Tick() {
    // The check runs off the user-interface thread. The timer rests until the answer is shown, then
    // waits two hours, unless the options have switched the check off in the meantime.
    timer_update_->Set_Enabled(false);
    version_query_->Start([&http = services_.http] { return Query_Version(http); },
                          [this](const Version_Check_Result& result) {
                              // Only a newer version is worth a word here; the options window tells
                              // the other outcomes apart when asked.
                              Show_Update_Link(result.outcome == Version_Outcome::Newer);
                              timer_update_->Set_Interval(Later_Check_Interval_Ms);
                              Enable_Timer_Update();
                          });
}

void TFTessaroeFirmWare::Show_Update_Link(bool newer) {
    Set_Link_Text(LL_Update, QString::fromStdString(state_.texts.Get_Text(Text_New_Version_Link)),
                  QString::fromStdString(Download_Page()));
    LL_Update->setVisible(newer);
}

} // namespace tessaro
