#include "update/ui/UBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "report/Configuration_Review.h"
#include "shell/Version_Check.h" // Software_Code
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

TFBoot::~TFBoot() = default;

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

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    setTabOrder(E_IP[0], E_IP[1]);
    setTabOrder(E_IP[1], E_IP[2]);
    setTabOrder(E_IP[2], E_IP[3]);
    setTabOrder(E_IP[3], CB_Options);
    setTabOrder(CB_Options, CB_Read_Back);
    setTabOrder(CB_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    Set_Lang();
    // The client area is 449 wide and as high as the four bands together.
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
    if (busy_)
        return;
    QWidget* focused = QApplication::focusWidget();
    Set_Busy(true);
    const bool answered = Send_Ping(
        Join_Address_Fields(Fields()), update_services_.echo, update_services_.clock,
        [] { QCoreApplication::processEvents(QEventLoop::AllEvents); }, ping_res);
    if (!answered) {
        Set_Busy(false);
        const Ping_Failure_Message failure = Ping_Failure(ping_res);
        services_.message_box.Message_Box(failure.kind, Message_Buttons::Ok,
                                          state_.texts.Get_Text(failure.text_id));
        Focus_Field(0);
        return;
    }
    // The wait for the updater takes no input (it may last up to 150 s); show the window as busy first.
    repaint();
    const Status status = Execute_Update_Job(
        state_, {Fields(), CB_Options->currentIndex(), CB_Read_Back->isChecked(), BACnetType},
        update_services_.starter);
    Set_Busy(false);
    if (!status.ok())
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, status.message());
    if (focused && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

void TFBoot::Set_Busy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    for (QWidget* control : std::initializer_list<QWidget*>{E_IP[0], E_IP[1], E_IP[2], E_IP[3], CB_Options,
                                                            CB_Read_Back, Btn_Cancel, Btn_Update})
        control->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFBoot::reject() {
    // Closing while the ping runs would leave the test running in a hidden window. The close box and
    // Escape come here too.
    if (!busy_)
        Language_Dialog::reject();
}

void TFBoot::Focus_Field(int index) {
    QLineEdit* field = E_IP[static_cast<std::size_t>(index)];
    field->setFocus(Qt::OtherFocusReason);
    // As on entering a field with the keyboard, its text is selected, so typing replaces it.
    field->selectAll();
}

} // namespace tessaro
