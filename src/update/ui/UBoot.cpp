#include "update/ui/UBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "report/Configuration_Review.h"
#include "shell/Version_Check.h" // Software_Code
#include "text/Text_Fill.h"
#include "toolkit/ui/Address_Edits.h"
#include "toolkit/ui/Style.h"
#include "update/Send_Ping.h"
#include "update/Update_Constants.h"

namespace tessaro {

namespace {

constexpr int Window_Width = 449;

// One horizontal band of the window, with its own margins.
QFrame* Make_Band(QWidget* parent, const char* object_name, QBoxLayout* layout, int top, int bottom) {
    auto* band = new QFrame(parent);
    band->setObjectName(object_name);
    layout->setContentsMargins(20, top, 20, bottom);
    band->setLayout(layout);
    return band;
}

// Refuses any edit that would put a "." into an address field, a paste included.
class No_Dot_Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return input.contains(QLatin1Char('.')) ? Invalid : Acceptable;
    }
};

} // namespace

// The system's ICMP echo, clock and program starter, for a window not given any.
struct TFBoot::Own_Services {
    Socket_Icmp_Echo echo;
    System_Clock clock;
    System_Program_Starter starter{clock};
    Update_Services Services() { return {echo, clock, starter}; }
};

TFBoot::TFBoot(Program_State& state, Platform_Services& services, QWidget* parent)
    : TFBoot(state, services, std::make_unique<Own_Services>(), nullptr, parent) {}

TFBoot::TFBoot(Program_State& state, Platform_Services& services, Update_Services update_services,
               QWidget* parent)
    : TFBoot(state, services, nullptr, &update_services, parent) {}

TFBoot::~TFBoot() {
    // A window going away in the middle of a run gives the cursor back; an updater it watched goes on
    // on its own.
    if (Busy())
        QApplication::restoreOverrideCursor();
    if (updater_process_ >= 0)
        update_services_.starter.Release_Program(updater_process_);
}

TFBoot::TFBoot(Program_State& state, Platform_Services& services, std::unique_ptr<Own_Services> own,
               const Update_Services* given, QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services), own_services_(std::move(own)),
      update_services_(given ? *given : own_services_->Services()) {
    setObjectName("FBoot");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title band: the software code and the heading.
    auto* title_layout = new QVBoxLayout;
    title_layout->setSpacing(2);
    L_SW_Code = Make_Software_Code_Label(this);
    L_Title = new QLabel(this);
    L_Title->setObjectName("L_Title");
    L_Title->setWordWrap(true); // a long heading wraps rather than being cut
    title_layout->addWidget(L_SW_Code);
    title_layout->addWidget(L_Title);
    outer->addWidget(Make_Band(this, "P_Title", title_layout, 12, 12));

    // Address band: the label and four small fields separated by "." labels.
    auto* address_layout = new QVBoxLayout;
    address_layout->setSpacing(6);
    L_IP_Address = new QLabel(this);
    L_IP_Address->setObjectName("L_IP_Address");
    address_layout->addWidget(L_IP_Address);
    auto* fields_row = new QHBoxLayout;
    fields_row->setSpacing(4);
    for (std::size_t k = 0; k < E_IP.size(); ++k) {
        if (k > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setObjectName(QStringLiteral("L_Dot%1").arg(k));
            dot->setProperty("dot", true);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            fields_row->addWidget(dot);
        }
        auto* field = new Octet_Edit(this);
        field->setObjectName(QStringLiteral("E_IP%1").arg(k + 1));
        field->setProperty("octet", true);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(64);
        field->setText(QString::fromStdString(Initial_Address_Fields[k]));
        field->setValidator(new No_Dot_Validator(field));
        fields_row->addWidget(field);
        E_IP[k] = field;
    }
    Chain_Octets({E_IP.begin(), E_IP.end()});
    fields_row->addStretch(1);
    address_layout->addLayout(fields_row);
    L_IP_Address->setBuddy(E_IP[0]);
    outer->addWidget(Make_Band(this, "P_Address", address_layout, 14, 8));

    // Options band: the label, the option list and Read Back.
    auto* options_layout = new QVBoxLayout;
    options_layout->setSpacing(6);
    L_Options = new QLabel(this);
    L_Options->setObjectName("L_Options");
    CB_Options = new QComboBox(this);
    CB_Options->setObjectName("CB_Options");
    CB_Options->setMinimumWidth(260);
    L_Options->setBuddy(CB_Options);
    CB_Read_Back = new QCheckBox(this);
    CB_Read_Back->setObjectName("CB_Read_Back");
    auto* options_row = new QHBoxLayout;
    options_row->setSpacing(16);
    options_row->addWidget(CB_Options);
    options_row->addWidget(CB_Read_Back);
    options_row->addStretch(1);
    options_layout->addWidget(L_Options);
    options_layout->addLayout(options_row);
    outer->addWidget(Make_Band(this, "P_Options", options_layout, 8, 16));

    // Progress band: what the window is doing while the ping or the updater runs, with a busy
    // indicator, and how the last run ended. Its height is fixed, so the window never changes size.
    auto* progress_layout = new QVBoxLayout;
    progress_layout->setSpacing(4);
    L_Progress = new QLabel(this);
    L_Progress->setObjectName("L_Progress");
    L_Progress->setWordWrap(true);
    L_Progress->setTextFormat(Qt::PlainText);
    L_Progress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Progress->setFixedHeight(L_Progress->fontMetrics().lineSpacing() * 3 + 2);
    PB_Busy = new QProgressBar(this);
    PB_Busy->setObjectName("PB_Busy");
    PB_Busy->setRange(0, 0); // no known end: a moving busy indicator
    PB_Busy->setTextVisible(false);
    PB_Busy->setFixedHeight(8);
    QSizePolicy keep_place = PB_Busy->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    PB_Busy->setSizePolicy(keep_place);
    PB_Busy->hide();
    progress_layout->addWidget(PB_Busy);
    progress_layout->addWidget(L_Progress);
    outer->addWidget(Make_Band(this, "P_Progress", progress_layout, 0, 4));

    // Button band: Cancel and the update button.
    auto* buttons_layout = new QHBoxLayout;
    buttons_layout->setSpacing(8);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setAutoDefault(false);
    Btn_Cancel->setMinimumWidth(96);
    Btn_Update = new QPushButton(this);
    Btn_Update->setObjectName("Btn_Update");
    Btn_Update->setDefault(true);
    Btn_Update->setMinimumWidth(180);
    buttons_layout->addStretch(1);
    buttons_layout->addWidget(Btn_Cancel);
    buttons_layout->addWidget(Btn_Update);
    outer->addWidget(Make_Band(this, "P_Buttons", buttons_layout, 10, 10));

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::Btn_CancelClick);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    setTabOrder(E_IP[0], E_IP[1]);
    setTabOrder(E_IP[1], E_IP[2]);
    setTabOrder(E_IP[2], E_IP[3]);
    setTabOrder(E_IP[3], CB_Options);
    setTabOrder(CB_Options, CB_Read_Back);
    setTabOrder(CB_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    step_timer_ = services_.timers.Create_Timer();
    step_timer_->Set_Handler([this] { Step_Tick(); });

    Set_Lang();
    // The client area is 449 wide and as high as the bands together.
    setFixedSize(Window_Width, outer->totalHeightForWidth(Window_Width) > 0
                                   ? outer->totalHeightForWidth(Window_Width)
                                   : outer->sizeHint().height());
}

void TFBoot::Set_Lang() {
    auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(Text_Boot_Title));
    L_Title->setText(text(Text_Boot_Heading));
    L_IP_Address->setText(text(Text_Boot_Address_Label));
    for (std::size_t k = 0; k < E_IP.size(); ++k)
        E_IP[k]->setToolTip(text(Text_Boot_Address_Hint_1 + static_cast<int>(k)));
    L_Options->setText(text(Text_Boot_Options_Label));
    CB_Options->clear();
    for (int id : {Text_Boot_Option_Firmware_And_Configuration, Text_Boot_Option_Firmware,
                   Text_Boot_Option_Configuration})
        CB_Options->addItem(text(id));
    CB_Options->setCurrentIndex(Update_Firmware_And_Configuration);
    CB_Options->setToolTip(text(Text_Boot_Options_Hint));
    CB_Read_Back->setText(text(Text_Boot_Read_Back));
    CB_Read_Back->setToolTip(text(Text_Boot_Read_Back_Hint));
    Btn_Cancel->setText(text(Text_Boot_Cancel));
    Btn_Cancel->setToolTip(text(Text_Boot_Cancel_Hint));
    Btn_Update->setText(text(Text_Boot_Execute));
    Btn_Update->setToolTip(text(Text_Boot_Execute_Hint));
}

Address_Fields TFBoot::Fields() const {
    Address_Fields fields;
    for (std::size_t k = 0; k < E_IP.size(); ++k)
        fields[k] = E_IP[k]->text().toStdString();
    return fields;
}

void TFBoot::showEvent(QShowEvent* event) {
    Set_Lang();
    L_SW_Code->setText(QString::fromUtf8(Software_Code));
    const Address_Fields fields = Prefill_Address_Fields(state_.settings.ip_address, Fields());
    for (std::size_t k = 0; k < E_IP.size(); ++k)
        E_IP[k]->setText(QString::fromStdString(fields[k]));
    CB_Options->setCurrentIndex(Shown_Option_Index(state_.update.option_index));
    CB_Read_Back->setChecked(state_.update.read_back);
    L_Progress->clear(); // how an earlier run ended is news no more
    Language_Dialog::showEvent(event);
    Focus_Field(0);
}

bool TFBoot::Report_Allows_Update() {
    if (!state_.active.Is_Active())
        return true; // the preparation says why nothing can be updated
    const Configuration_Report report = Check_Configuration(state_.active.folder, state_.texts);
    switch (Update_Verdict(report)) {
    case Report_Verdict::Stop:
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                          Update_Stopped_Message(report, state_.texts));
        return false;
    case Report_Verdict::Ask:
        return services_.message_box.Message_Box(Message_Kind::Confirmation, Message_Buttons::Yes_No,
                                                 Update_Anyway_Message(report, state_.texts)) ==
               Message_Answer::Yes;
    case Report_Verdict::Go:
        break;
    }
    return true;
}

void TFBoot::Update_Device() {
    // The whole configuration is looked at first: an error stops the update with the list, warnings are
    // shown and the user decides.
    if (!Report_Allows_Update())
        return;
    const Update_Preparation preparation = Prepare_Device_Update(state_);
    if (preparation.error) {
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, *preparation.error);
        return;
    }
    BACnetType = preparation.bacnet_type;
    Form_Type = 1;
    exec();
}

void TFBoot::Btn_UpdateClick() {
    if (Busy())
        return;
    focus_before_ = QApplication::focusWidget();
    // An updater that cannot run is reported before anything is sent to the converter or written.
    if (const std::optional<std::string> problem = Updater_Problem(state_)) {
        L_Progress->clear();
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, *problem);
        return;
    }
    ping_ = std::make_unique<Ping_Test>(Join_Address_Fields(Fields()), update_services_.echo,
                                        update_services_.clock);
    ping_res = Ping_No_Answer;
    Set_Phase(Phase::Pinging);
    L_Progress->setText(QString::fromStdString(Ping_Progress_Text(*ping_, state_.texts)));
    // Each tick is one step of the test, which waits at most 10 ms: the window handles its events
    // (Cancel among them) between two steps.
    step_timer_->Set_Interval(0);
    step_timer_->Set_Enabled(true);
}

void TFBoot::Btn_CancelClick() {
    if (phase_ == Phase::Pinging)
        Cancel_Ping();
    else if (phase_ == Phase::Idle)
        Language_Dialog::reject();
}

void TFBoot::Step_Tick() {
    if (phase_ == Phase::Pinging) {
        ping_->Step();
        ping_res = ping_->ping_res();
        if (ping_->Finished())
            Ping_Ended();
        else
            L_Progress->setText(QString::fromStdString(Ping_Progress_Text(*ping_, state_.texts)));
    } else if (phase_ == Phase::Updating) {
        Poll_Updater();
    } else {
        step_timer_->Set_Enabled(false);
    }
}

void TFBoot::Cancel_Ping() {
    if (phase_ != Phase::Pinging)
        return;
    ping_->Cancel();
    Ping_Ended();
}

void TFBoot::Ping_Ended() {
    step_timer_->Set_Enabled(false);
    ping_res = ping_->ping_res();
    if (ping_->Cancelled()) {
        Set_Phase(Phase::Idle);
        L_Progress->setText(QString::fromStdString(state_.texts.Get_Text(Text_Ping_Cancelled)));
        Restore_Focus();
        return;
    }
    if (!ping_->Succeeded()) {
        Set_Phase(Phase::Idle);
        L_Progress->clear();
        const Ping_Failure_Message failure = Ping_Failure(ping_res);
        services_.message_box.Message_Box(failure.kind, Message_Buttons::Ok,
                                          Ping_Failure_Text(ping_res, ping_->Host(), state_.texts));
        Focus_Field(0);
        return;
    }
    const Update_Start start = Execute_Update_Job(
        state_, {Fields(), CB_Options->currentIndex(), CB_Read_Back->isChecked(), BACnetType},
        update_services_.starter);
    if (!start.status.ok()) {
        Set_Phase(Phase::Idle);
        L_Progress->clear();
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, start.status.Text(state_.texts));
        Restore_Focus();
        return;
    }
    updater_process_ = start.process_id;
    updater_start_ = update_services_.clock.Now();
    Set_Phase(Phase::Updating);
    L_Progress->setText(
        QString::fromStdString(Fill_Text(state_.texts.Get_Text(Text_Updater_Running), {ping_->Host()})));
    step_timer_->Set_Interval(static_cast<int>(Program_Poll_Interval.count()));
    step_timer_->Set_Enabled(true);
}

void TFBoot::Poll_Updater() {
    if (const std::optional<Program_Exit> exit = update_services_.starter.Poll_Program(updater_process_)) {
        step_timer_->Set_Enabled(false);
        updater_process_ = -1;
        Set_Phase(Phase::Idle);
        const Updater_End_Report report = Updater_End_Text(*exit, state_.texts);
        L_Progress->setText(QString::fromStdString(report.text));
        if (report.failed)
            services_.message_box.Message_Box(Message_Kind::Warning, Message_Buttons::Ok, report.text);
        Restore_Focus();
        return;
    }
    if (update_services_.clock.Now() - updater_start_ >= Program_Wait_Limit) {
        // The updater goes on on its own; the window takes input again.
        step_timer_->Set_Enabled(false);
        update_services_.starter.Release_Program(updater_process_);
        updater_process_ = -1;
        Set_Phase(Phase::Idle);
        L_Progress->setText(QString::fromStdString(Fill_Text(
            state_.texts.Get_Text(Text_Updater_Still_Running),
            {std::to_string(std::chrono::duration_cast<std::chrono::seconds>(Program_Wait_Limit).count())})));
        Restore_Focus();
    }
}

void TFBoot::Set_Phase(Phase phase) {
    if (phase == phase_)
        return;
    const bool was_busy = Busy();
    phase_ = phase;
    const bool idle = phase == Phase::Idle;
    for (QWidget* control : std::initializer_list<QWidget*>{E_IP[0], E_IP[1], E_IP[2], E_IP[3], CB_Options,
                                                            CB_Read_Back, Btn_Update})
        control->setEnabled(idle);
    // Cancel ends the test; the updater, once started, is left to finish its work.
    Btn_Cancel->setEnabled(phase != Phase::Updating);
    if (phase == Phase::Pinging)
        Btn_Cancel->setFocus(Qt::OtherFocusReason);
    PB_Busy->setVisible(!idle);
    if (!was_busy && !idle)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else if (was_busy && idle)
        QApplication::restoreOverrideCursor();
}

void TFBoot::Restore_Focus() {
    if (focus_before_ && focus_before_->isEnabled() && isAncestorOf(focus_before_))
        focus_before_->setFocus(Qt::OtherFocusReason);
    focus_before_ = nullptr;
}

QString TFBoot::Progress_Text() const {
    return L_Progress->text();
}

void TFBoot::reject() {
    // Escape and the close box come here. While the converter is looked for, they end the test (as
    // Cancel does); while the updater runs, the window stays.
    if (phase_ == Phase::Pinging)
        Cancel_Ping();
    else if (phase_ == Phase::Idle)
        Language_Dialog::reject();
}

void TFBoot::closeEvent(QCloseEvent* event) {
    if (phase_ == Phase::Updating) {
        event->ignore();
        return;
    }
    // The close box during the test ends it and then closes the window.
    Cancel_Ping();
    Language_Dialog::closeEvent(event);
}

void TFBoot::Focus_Field(int index) {
    QLineEdit* field = E_IP[static_cast<std::size_t>(index)];
    field->setFocus(Qt::OtherFocusReason);
    // As on entering a field with the keyboard, its text is selected, so typing replaces it.
    field->selectAll();
}

} // namespace tessaro
