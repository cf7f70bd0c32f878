/*
 * Options dialog with three tabs: a paged language chooser of six slots with flags, internet and
 * update settings with a manual version check, and table settings. The check boxes and
 * language_in_use_ are a working copy loaded from state_.settings when the dialog is shown and
 * written back only by OK. A confirmed language click reloads the text table at once and refreshes
 * captions, through change_language_ when it is set, or this dialog's own Set_Lang otherwise. The
 * version check runs through version_query_ and reports to Show_Check_Result.
 */
#include "shell/ui/USoftOptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/Language_Pages.h"
#include "shell/Shell_Texts.h"
#include "shell/Version_Check.h"
#include "shell/ui/Version_Query.h"
#include "text/Language.h"
#include "toolkit/ui/Dialog_Frame.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Wrap_Check_Box.h"

namespace tessaro {

namespace {

// The box each flag is scaled into, keeping its aspect ratio.
constexpr int Flag_Width = 48;
constexpr int Flag_Height = 32;

} // namespace

TFSoftOptions::TFSoftOptions(Program_State& state, Platform_Services& services,
                             std::function<void()> change_language, QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services),
      change_language_(std::move(change_language)), version_query_(std::make_unique<Version_Query>()) {
    setObjectName("FSoftOptions");
    setModal(true);
    setFixedSize(560, 440);

    const Dialog_Frame frame = Make_Dialog_Frame(this);
    L_Title = frame.heading;
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });

    TS_Options = new QTabWidget(this);
    TS_Options->setObjectName("TS_Options");
    frame.content->addWidget(TS_Options, 1);

    // Language: the selected language, three rows of two slot_grid (1-3 left, 4-6 right), the page bar.
    TS_Language = new QWidget;
    TS_Language->setObjectName("TS_Language");
    auto* language = new QVBoxLayout(TS_Language);
    language->setContentsMargins(14, 12, 14, 10);
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName("L_Sel_Lang");
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);
    language->addWidget(L_Sel_Lang);
    auto* slot_grid = new QGridLayout;
    slot_grid->setHorizontalSpacing(24);
    slot_grid->setVerticalSpacing(10);
    // Slot k sits at row k % 3 and column k / 3. For example k = 4 is row 1, column 1, the middle
    // slot on the right. Clicks report it to LangClick as slot k + 1.
    for (int k = 0; k < 6; ++k) {
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QString("I_L%1").arg(k + 1));
        I_L[k]->setFixedSize(Flag_Width, Flag_Height);
        I_L[k]->setAlignment(Qt::AlignCenter);
        I_L[k]->setCursor(Qt::PointingHandCursor);
        QSizePolicy keep = I_L[k]->sizePolicy();
        keep.setRetainSizeWhenHidden(true); // a name without a flag stays where it is
        I_L[k]->setSizePolicy(keep);
        // Both the flag and the name are filtered, so a click on either chooses the language.
        I_L[k]->installEventFilter(this);
        L_L[k] = new QLabel(TS_Language);
        L_L[k]->setObjectName(QString("L_L%1").arg(k + 1));
        L_L[k]->setCursor(Qt::PointingHandCursor);
        L_L[k]->setMinimumWidth(150);
        L_L[k]->installEventFilter(this);
        auto* slot = new QHBoxLayout;
        slot->setSpacing(10);
        slot->addWidget(I_L[k]);
        slot->addWidget(L_L[k], 1);
        slot_grid->addLayout(slot, k % 3, k / 3);
    }
    language->addSpacing(6);
    language->addLayout(slot_grid);
    language->addStretch(1);
    auto* pages = new QHBoxLayout;
    Btn_Prev = new QPushButton(TS_Language);
    Btn_Prev->setObjectName("Btn_Prev");
    // Not auto-default, so Enter does not turn a page button into the default; it stays with OK.
    Btn_Prev->setAutoDefault(false);
    Btn_Next = new QPushButton(TS_Language);
    Btn_Next->setObjectName("Btn_Next");
    Btn_Next->setAutoDefault(false);
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName("L_Page_Lang");
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {Btn_Prev, Btn_Next}) {
        button->setMinimumWidth(90);
        // The buttons keep their room when hidden, so the page label does not shift on the first
        // or last page.
        QSizePolicy keep = button->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        button->setSizePolicy(keep);
    }
    pages->addWidget(Btn_Prev);
    pages->addWidget(L_Page_Lang, 1);
    pages->addWidget(Btn_Next);
    language->addLayout(pages);
    // One handler serves both directions; its argument tells forward from back.
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });
    TS_Options->addTab(TS_Language, QString());

    // Connection Options.
    TS_Connection = new QWidget;
    TS_Connection->setObjectName("TS_Connection");
    auto* connection = new QVBoxLayout(TS_Connection);
    connection->setContentsMargins(14, 14, 14, 10);
    CB_En_Con = new Wrap_Check_Box(TS_Connection);
    CB_En_Con->setObjectName("CB_En_Con");
    CB_Update = new Wrap_Check_Box(TS_Connection);
    CB_Update->setObjectName("CB_Update");
    auto* indented = new QHBoxLayout;
    indented->addSpacing(24);
    indented->addWidget(CB_Update, 1);
    auto* check_row = new QHBoxLayout;
    Btn_Check_Update = new QPushButton(TS_Connection);
    Btn_Check_Update->setObjectName("Btn_Check_Update");
    Btn_Check_Update->setAutoDefault(false);
    Btn_Check_Update->setMinimumSize(220, 30);
    check_row->addWidget(Btn_Check_Update);
    check_row->addStretch(1);
    LL_Check_Update = Make_Link_Label(TS_Connection, "LL_Check_Update");
    LL_Check_Update->setWordWrap(true); // a reason from the network may be long
    LL_Check_Update->hide();
    connection->addWidget(CB_En_Con);
    connection->addLayout(indented);
    connection->addSpacing(12);
    connection->addLayout(check_row);
    connection->addWidget(LL_Check_Update);
    connection->addStretch(1);
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this] { services_.url.Open_Url(Download_Page()); });
    TS_Options->addTab(TS_Connection, QString());

    // Software Settings.
    TS_Software_Settings = new QWidget;
    TS_Software_Settings->setObjectName("TS_Software_Settings");
    auto* software = new QVBoxLayout(TS_Software_Settings);
    software->setContentsMargins(14, 14, 14, 10);
    CB_Soft_Set_Jump_Table = new Wrap_Check_Box(TS_Software_Settings);
    CB_Soft_Set_Jump_Table->setObjectName("CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = new Wrap_Check_Box(TS_Software_Settings);
    CB_DoubleClick_Auto_Size->setObjectName("CB_DoubleClick_Auto_Size");
    software->addWidget(CB_Soft_Set_Jump_Table);
    software->addWidget(CB_DoubleClick_Auto_Size);
    software->addStretch(1);
    TS_Options->addTab(TS_Software_Settings, QString());

    // Any toggle re-evaluates what is enabled. Only the first two boxes affect it, but all four
    // are connected.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });

    Set_Lang();
}

TFSoftOptions::~TFSoftOptions() = default;

QString TFSoftOptions::Text(int id) const {
    return QString::fromStdString(state_.texts.Get_Text(id));
}

void TFSoftOptions::Set_Lang() {
    setWindowTitle(Text(Text_Options_Title));
    L_Title->setText(Text(Text_Options_Heading));
    TS_Options->setTabText(TS_Options->indexOf(TS_Language), Text(Text_Tab_Language));
    TS_Options->setTabText(TS_Options->indexOf(TS_Connection), Text(Text_Tab_Connection));
    TS_Options->setTabText(TS_Options->indexOf(TS_Software_Settings), Text(Text_Tab_Software_Settings));
    Btn_Prev->setText(Text(Text_Previous));
    Btn_Next->setText(Text(Text_Next));
    CB_En_Con->setText(Text(Text_Enable_Internet));
    CB_Update->setText(Text(Text_Check_Update_At_Start));
    Btn_Check_Update->setText(Text(Text_Check_Available_Update));
    CB_Soft_Set_Jump_Table->setText(Text(Text_Jump_Enter_Key));
    CB_DoubleClick_Auto_Size->setText(Text(Text_Double_Click_Auto_Size));
    Btn_OK->setText(Text(Text_Options_Ok));
    Btn_Cancel->setText(Text(Text_Options_Cancel));
    // Before the first show no list is built, so the page line reads "1 of 1" in the current
    // separator text. After that, the shown page is redrawn in the new texts.
    if (list_built_) {
        // After a language change the page being shown keeps its number in the new texts.
        Update_Lang_Page(show_page_);
    } else {
        L_Sel_Lang->setText(Text(Text_Selected_Language) + QString::fromStdString(language_in_use_));
        L_Page_Lang->setText(Text(Text_Page) + "1" + Text(Text_Page_Separator) + "1");
    }
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    // The working language starts from the saved setting each time the dialog opens.
    language_in_use_ = state_.settings.language;
    Create_Lang_List();
    Update_CheckBox();
    // The outcome of an earlier check is hidden when the dialog reopens.
    LL_Check_Update->hide();
    TS_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(state_.settings.enable_internet);
    CB_Update->setChecked(state_.settings.enable_update);
    CB_Soft_Set_Jump_Table->setChecked(state_.settings.enable_jump_field_tables);
    CB_DoubleClick_Auto_Size->setChecked(state_.settings.double_click_auto_size);
    Update_CheckBox(); // setChecked signals only on a change
    Language_Dialog::showEvent(event);
}

void TFSoftOptions::Create_Lang_List() {
    // The list is rebuilt from the language folders on every show, and paging starts again at page
    // 1.
    sl_languages_ = Offered_Languages(Language_Folders(state_.paths));
    list_built_ = true;
    show_page_ = 1;
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::Update_Lang_Page(int page) {
    const int count = static_cast<int>(sl_languages_.size());
    // The page number is taken from view.page, not from the argument, both for display and for the
    // Prev and Next buttons.
    const Language_Page_View view = Language_Page(count, page);
    L_Sel_Lang->setText(Text(Text_Selected_Language) + QString::fromStdString(language_in_use_));
    L_Page_Lang->setText(Text(Text_Page) + QString::number(view.page) + Text(Text_Page_Separator) +
                         QString::number(view.page_count));
    Btn_Prev->setVisible(view.previous_visible);
    Btn_Next->setVisible(view.next_visible);
    for (int k = 0; k < 6; ++k) {
        // Slots past the page's visible_slots hide both name and flag.
        const bool shown = k < view.visible_slots;
        L_L[k]->setVisible(shown);
        if (!shown) {
            I_L[k]->hide();
            continue;
        }
        // Slot k shows entry view.first_entry + k of the list.
        const std::string& name = sl_languages_[static_cast<std::size_t>(view.first_entry + k)];
        L_L[k]->setText(QString::fromStdString(name));
        QPixmap flag;
        // When there is no picture, or it fails to load, the pixmap stays null and the flag is
        // hidden. The name keeps its place because of the retained size.
        if (const auto picture = Flag_Picture(Language_Folders(state_.paths), name))
            flag.load(QString::fromStdU16String(picture->u16string()));
        if (flag.isNull()) {
            I_L[k]->clear();
            I_L[k]->hide();
        } else {
            I_L[k]->setPixmap(
                flag.scaled(Flag_Width, Flag_Height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            I_L[k]->show();
        }
    }
}

void TFSoftOptions::Btn_NextClick(bool forward) {
    const int count = static_cast<int>(sl_languages_.size());
    // The next page depends on the list size; the previous page only on the current one.
    show_page_ = forward ? Next_Language_Page(count, show_page_) : Previous_Language_Page(show_page_);
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::Update_CheckBox() {
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // Example: with internet unticked, the update box is disabled, so the button is disabled even
    // when the update box is ticked. A running query also keeps the button off.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() &&
                                 !version_query_->Running());
}

void TFSoftOptions::LangClick(int slot) {
    const auto entry = Language_Slot_Entry(static_cast<int>(sl_languages_.size()), show_page_, slot);
    // No entry for this slot on the current page means nothing happens.
    if (!entry)
        return;
    const std::string name = sl_languages_[static_cast<std::size_t>(*entry)];
    // The question is three texts from the table placed around the old and the new language names.
    const std::string question = state_.texts.Get_Text(Text_Change_Language_From) + language_in_use_ +
                                 state_.texts.Get_Text(Text_Change_Language_To) + name +
                                 state_.texts.Get_Text(Text_Change_Language_End);
    if (services_.message_box.Message_Box(Message_Kind::Confirmation, Message_Buttons::Yes_No, question) !=
        Message_Answer::Yes)
        return;
    language_in_use_ = name;
    // The program's language name stays as it is until OK: the table is rebuilt for the new language
    // through a copy of the name, which Init_Language may turn into English.
    std::string loading = name;
    Init_Language(state_.texts, Language_Folders(state_.paths), loading);
    // In Application_Windows this callback is the main window's Change_Language. Without a
    // callback, only this dialog's captions are redone.
    if (change_language_)
        change_language_();
    else
        Set_Lang();
    // Written again here, so it shows the new name whichever refresh path ran.
    L_Sel_Lang->setText(Text(Text_Selected_Language) + QString::fromStdString(language_in_use_));
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    // The query runs on a worker for up to its time limit; until its outcome comes the window says so
    // and takes no second press.
    if (!version_query_->Start([&http = services_.http] { return Query_Version(http); },
                               [this](const Version_Check_Result& result) { Show_Check_Result(result); }))
        return;
    // Escaped because this label also shows HTML links; plain text must appear literally.
    LL_Check_Update->setText(Text(Text_Version_Checking).toHtmlEscaped());
    LL_Check_Update->show();
    Btn_Check_Update->setEnabled(false);
}

void TFSoftOptions::Show_Check_Result(const Version_Check_Result& result) {
    // Only a newer version gives a link to the download page; every other outcome is shown as
    // escaped text.
    if (result.outcome == Version_Outcome::Newer) {
        Set_Link_Text(LL_Check_Update, Text(Text_Manual_New_Version_Link),
                      QString::fromStdString(Download_Page()));
    } else {
        LL_Check_Update->setText(
            QString::fromStdString(Version_Result_Text(result, state_.texts)).toHtmlEscaped());
    }
    LL_Check_Update->show();
    Update_CheckBox(); // the button as the two check boxes allow
}

void TFSoftOptions::Btn_OKClick() {
    // Settings change only here; closing any other way leaves state_.settings as it was.
    state_.settings.language = language_in_use_;
    state_.settings.enable_internet = CB_En_Con->isChecked();
    state_.settings.enable_update = CB_Update->isChecked(); // its tick counts also while it is disabled
    state_.settings.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    state_.settings.double_click_auto_size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < 6; ++k)
            if (watched == I_L[k] || watched == L_L[k]) {
                // Slots are numbered from 1 for LangClick, so index k becomes k + 1.
                LangClick(k + 1);
                return true;
            }
    }
    return Language_Dialog::eventFilter(watched, event);
}

} // namespace tessaro
