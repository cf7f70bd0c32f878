/*
 * The communication window builds three collapsible panels of captions, edits, check boxes and
 * drop-down lists inside one scrolling group. Each value control is recorded as a Binding to a
 * ParGen key and a hint id, and each caption as a Caption with a text id. Bindings drive the tab
 * order, the hints, loading through Write_Controls and saving through Read_Controls; captions
 * drive Set_Lang. On every non-spontaneous show the window loads ParGen.xml from the active
 * folder, and OK checks, keeps a copy of a malformed file, then saves. Move_GroupBoxs reapplies
 * enabling and BACnet row visibility after the DHCP or type choice changes, and Fit_Rows moves
 * rows down for wrapped captions.
 */
#include "comm/ui/UParGen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>

#include <map>
#include <vector>

#include "comm/ParGen_Bad_Copy.h"
#include "comm/Validation.h"
#include "comm/ui/ParGen_Form_Texts.h"
#include "shell/Shell_Texts.h"
#include "toolkit/ui/Address_Edits.h"
#include "toolkit/ui/Collapsible_Panel.h"
#include "toolkit/ui/Dialog_Frame.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/Wrap_Check_Box.h"

namespace tessaro {

namespace t = par_gen_text;

namespace {

// Geometry inside a panel: captions in the label column, fields beside them, rows 28 pixels apart.
constexpr int Label_X = 14;
// Width of the caption column. A check box with label_column set also uses it, so it shares its
// row with the fields.
constexpr int Label_Width = 172;
constexpr int Field_X = 191;
constexpr int Field_Width = 238;
// 191 + 238 - 14 = 415: a check box running from the caption's left edge to the field's right
// edge.
constexpr int Full_Width = Field_X + Field_Width - Label_X; // a check box spanning both columns
// The octets start 61 pixels apart and are 55 wide, which leaves a 6-pixel gap where Add_Octets
// places the dot.
constexpr std::array<int, 4> Octet_X = {191, 252, 313, 374};
constexpr int Octet_Width = 55;
constexpr int Row_Step = 28;
constexpr int First_Row_Top = 10;
constexpr int Control_Height = 24;
// Passed to Fit_Height; it is added below the lowest visible control.
constexpr int Panel_Bottom_Margin = 12; // below a panel's last visible control

// Design rows count from 1. Row 1 is at 10, and row 5 is at 10 + 4 * 28 = 122.
int Row_Top(int design_row) {
    return First_Row_Top + (design_row - 1) * Row_Step;
}

// The top a control has in the panel's design, before rows are pushed down for wrapped captions.
constexpr const char* Design_Top = "designTop";

// Stored as a dynamic Qt property on the widget, so Fit_Rows can find each widget's row again
// after it has been moved.
void Set_Design_Top(QWidget* widget, int top) {
    widget->setProperty(Design_Top, top);
}

// Gives each caption of a panel (a label or check box whose text wraps) the height its whole text
// needs at its width, and pushes the rows below a taller caption down by the extra height, so that a
// long caption (or a long translation) is shown whole, in the program's font. Rows keep the order and
// spacing of the design; a panel whose captions all fit on one line keeps its design exactly.
void Fit_Rows(QWidget* content) {
    // The map iterates in ascending top order, so the shift built up from higher rows is applied
    // to every lower row.
    std::map<int, std::vector<QWidget*>> rows; // by design top
    for (QObject* child : content->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        // The first time a widget is seen, its current y becomes its design top. Later calls reuse
        // that stored value, so fitting again after a language change or a visibility change does
        // not add shifts on top of earlier ones.
        if (!widget->property(Design_Top).isValid())
            Set_Design_Top(widget, widget->y());
        rows[widget->property(Design_Top).toInt()].push_back(widget);
    }
    int shift = 0;
    for (auto& [top, widgets] : rows) {
        int extra = 0;
        for (QWidget* widget : widgets) {
            // Each widget goes back to its design top plus the shift from the rows above, which
            // also undoes an earlier centring offset.
            widget->move(widget->x(), top + shift);
            if (widget->hasHeightForWidth()) {
                // Only controls reporting height-for-width count as captions here; a QLabel with
                // word wrap does. A caption is never made shorter than a single-line control.
                const int needed = std::max(Control_Height, widget->heightForWidth(widget->width()));
                widget->resize(widget->width(), needed);
                // A hidden caption is still resized but does not push the rows below, so the
                // hidden variant rows of the BACnet panel take no space.
                if (!widget->isHidden())
                    extra = std::max(extra, needed - Control_Height);
            }
        }
        // The single-line controls of the row stay centred beside a taller caption.
        if (extra > 0)
            for (QWidget* widget : widgets)
                if (!widget->hasHeightForWidth())
                    widget->move(widget->x(), top + shift + extra / 2);
        shift += extra;
    }
}

// The rows must be fitted before the panel height, because Fit_Height measures the controls at
// their fitted places.
void Fit_Panel(Collapsible_Panel* panel) {
    Fit_Rows(panel->Content());
    panel->Fit_Height(Panel_Bottom_Margin);
}

// The key must be in ParGen_Keys; the assert checks this in debug builds. Otherwise the first
// entry is returned rather than an invalid reference.
const ParGen_Key_Info& Key_Info(const char* key) {
    const std::optional<std::size_t> position = ParGen_Key_Position(key);
    Q_ASSERT(position);
    return ParGen_Keys[position.value_or(0)];
}

// Octet numbers are 1-based. ("S7_Protocol_IP", 0) gives "S7_Protocol_IP1".
QString Octet_Key(const char* key, std::size_t octet) {
    return QString::fromLatin1(key) + QString::number(octet + 1);
}

} // namespace

// ---- FormCreate ---------------------------------------------------------------------------------

TFParGen::TFParGen(Program_State& state, Platform_Services& services, QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services) {
    setObjectName("FParGen");
    setModal(true);
    // The close box is the only title-bar button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Every control and binding must exist before the calls below. Order_TAB_Panels walks the
    // bindings, Move_GroupBoxs sets which BACnet rows are shown, and Set_Lang then fits the
    // captions at their final texts and visibility.
    Create_Controls();

    // The height follows the user; the width always stays at the client width.
    setFixedWidth(Client_Width);
    // The window can shrink to 360 pixels high; the scrolling panel group takes up the difference.
    setMinimumHeight(360);
    resize(Client_Width, Client_Height);
    // Centred on the available area of the primary screen, when there is one.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

// Each Binding made in this file sets exactly one of edit, check and combo. The chain returns the
// one that is set and falls through to combo last.
QWidget* TFParGen::Bound_Control(const Binding& binding) {
    return binding.edit    ? static_cast<QWidget*>(binding.edit)
           : binding.check ? static_cast<QWidget*>(binding.check)
                           : static_cast<QWidget*>(binding.combo);
}

void TFParGen::Create_Controls() {
    // The lambda fills the frame's content layout. The panel group has to be created first,
    // because the three Create_ calls fill the Collapsible_Panel members it makes.
    const Dialog_Frame frame = Make_Full_Width_Frame(this, [this](QVBoxLayout* content) {
        Create_Panel_Group(content);
        Create_Ethernet_Connection();
        Create_S7_Protocol();
        Create_BACnet_Slave();
    });
    L_Title = frame.heading;
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    // A control that takes the focus inside the group is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && CPG->widget()->isAncestorOf(now))
            CPG->ensureWidgetVisible(now, 0, Row_Step / 2);
    });
}

void TFParGen::Create_Panel_Group(QVBoxLayout* content) {
    // The panel group: a vertically scrolling column of collapsible panels.
    CPG = new QScrollArea(this);
    CPG->setObjectName("CPG");
    CPG->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the group follows the viewport width, and the horizontal scroll bar
    // is off, so only vertical scrolling remains.
    CPG->setWidgetResizable(true);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area itself is not a tab stop; focus goes straight to the controls inside it.
    CPG->setFocusPolicy(Qt::NoFocus);
    CPG->verticalScrollBar()->setSingleStep(16);
    auto* group = new QWidget(CPG);
    group->setObjectName("CPG_Content");
    auto* group_layout = new QVBoxLayout(group);
    group_layout->setContentsMargins(2, 8, 2, 8);
    group_layout->setSpacing(8);
    CP_Ethernet_Connection = new Collapsible_Panel(group);
    CP_Ethernet_Connection->setObjectName("CP_Ethernet_Connection");
    CP_S7_Protocol = new Collapsible_Panel(group);
    CP_S7_Protocol->setObjectName("CP_S7_Protocol");
    CP_BACnet_Slave = new Collapsible_Panel(group);
    CP_BACnet_Slave->setObjectName("CP_BACnet_Slave");
    for (Collapsible_Panel* panel : {CP_Ethernet_Connection, CP_S7_Protocol, CP_BACnet_Slave}) {
        group_layout->addWidget(panel);
        panel->hide(); // Order_TAB_Panels shows them
    }
    // The stretch keeps the panels packed at the top when they are collapsed or shorter than the
    // viewport.
    group_layout->addStretch(1);
    CPG->setWidget(group);
    // The viewport's wheel events go through eventFilter below.
    CPG->viewport()->installEventFilter(this);
    content->addWidget(CPG);
}

void TFParGen::Create_Ethernet_Connection() {
    QWidget* panel = CP_Ethernet_Connection->Content();
    L_EthConn_Device_Name = Add_Label(panel, "L_EthConn_Device_Name", 1, t::Eth_Device_Name);
    E_EthConn_Device_Name =
        Add_Edit(panel, "E_EthConn_Device_Name", 1, "Eth_Conn_Device_Name", t::Eth_Device_Name_Hint);
    CB_EthConn_En_DHCP_Cable = Add_Check(panel, "CB_EthConn_En_DHCP_Cable", 2, "Eth_Conn_DHCP_Cable",
                                         t::Eth_DHCP_Cable, t::Eth_DHCP_Cable_Hint, false);
    // ParGen_WiFi_Key is bound like any other key, so Read_Controls always saves its state, which
    // Write_Controls forces to off.
    CB_EthConn_En_DHCP_WiFi = Add_Check(panel, "CB_EthConn_En_DHCP_WiFi", 3, ParGen_WiFi_Key,
                                        t::Eth_DHCP_WiFi, t::Eth_DHCP_WiFi_Hint, false);
    CB_EthConn_Enable_DNS = Add_Check(panel, "CB_EthConn_Enable_DNS", 4, "Eth_Conn_Enable_DNS",
                                      t::Eth_Enable_DNS, t::Eth_Enable_DNS_Hint, false);
    Form_Row primary;
    L_EthConn_Primary_DNS = Add_Label(panel, "L_EthConn_Primary_DNS", 5, t::Eth_Primary_DNS);
    E_EthConn_Pri_DNS_IP = Add_Octets(panel, "E_EthConn_Pri_DNS_IP", 5, "Eth_Conn_Primary_DNS",
                                      t::Eth_Primary_DNS_Hints, primary);
    L_EthConn_Secondary_DNS = Add_Label(panel, "L_EthConn_Secondary_DNS", 6, t::Eth_Secondary_DNS);
    E_EthConn_Sec_DNS_IP = Add_Octets(panel, "E_EthConn_Sec_DNS_IP", 6, "Eth_Conn_Secondary_DNS",
                                      t::Eth_Secondary_DNS_Hints, row_eth_secondary_dns_);

    // The primary DNS octets, then the secondary ones, are handed to Chain_Octets as one sequence
    // of eight edits.
    std::vector<QLineEdit*> dns(E_EthConn_Pri_DNS_IP.begin(), E_EthConn_Pri_DNS_IP.end());
    dns.insert(dns.end(), E_EthConn_Sec_DNS_IP.begin(), E_EthConn_Sec_DNS_IP.end());
    Chain_Octets(dns);

    // A click on the cable DHCP choice (or on the Wi-Fi one, which is never enabled) relays out.
    connect(CB_EthConn_En_DHCP_Cable, &QCheckBox::toggled, this, [this] { Move_GroupBoxs(); });
    connect(CB_EthConn_En_DHCP_WiFi, &QCheckBox::toggled, this, [this] { Move_GroupBoxs(); });
}

void TFParGen::Create_S7_Protocol() {
    QWidget* panel = CP_S7_Protocol->Content();
    Form_Row row;
    L_S7_Protocol_IP = Add_Label(panel, "L_S7_Protocol_IP", 1, t::S7_IP);
    E_S7_Protocol_IP = Add_Octets(panel, "E_S7_Protocol_IP", 1, "S7_Protocol_IP", t::S7_IP_Hints, row);
    L_S7_Protocol_SM = Add_Label(panel, "L_S7_Protocol_SM", 2, t::S7_SM);
    E_S7_Protocol_SM = Add_Octets(panel, "E_S7_Protocol_SM", 2, "S7_Protocol_SM", t::S7_SM_Hints, row);
    // label_column set: the gateway check box takes the caption column of row 3, and the gateway
    // octets sit beside it.
    CB_S7_Protocol_En_GAT = Add_Check(panel, "CB_S7_Protocol_En_GAT", 3, "S7_Protocol_EN_GAT", t::S7_GAT,
                                      t::S7_GAT_Check_Hint, true);
    E_S7_Protocol_GAT = Add_Octets(panel, "E_S7_Protocol_GAT", 3, "S7_Protocol_GAT", t::S7_GAT_Hints, row);
    L_S7_Protocol_TimeOut = Add_Label(panel, "L_S7_Protocol_TimeOut", 4, t::S7_TimeOut);
    E_S7_Protocol_TimeOut =
        Add_Edit(panel, "E_S7_Protocol_TimeOut", 4, "S7_Protocol_TimeOut", t::S7_TimeOut_Hint);

    std::vector<QLineEdit*> chain;
    // The address, mask and gateway octets are chained in that order, twelve edits in all.
    for (const Octets* octets : {&E_S7_Protocol_IP, &E_S7_Protocol_SM, &E_S7_Protocol_GAT})
        chain.insert(chain.end(), octets->begin(), octets->end());
    Chain_Octets(chain);
}

void TFParGen::Create_BACnet_Slave() {
    QWidget* panel = CP_BACnet_Slave->Content();
    L_BACnet_Slave_Type = Add_Label(panel, "L_BACnet_Slave_Type", 1, t::BACnet_Type);
    CB_BACnet_Slave_Type = Add_Combo(panel, "CB_BACnet_Slave_Type", 1, "BACnet_Type", t::BACnet_Type_Hint,
                                     Key_Info("BACnet_Type").items);

    // The variant rows in their order on screen: the BACnet/IP rows (design rows 2 to 7), then the MS/TP
    // rows (8 to 15). Each is shown when the core offers its key for the chosen type, and
    // Move_GroupBoxs stacks the shown ones from row 2 down.
    bacnet_rows_.reserve(14);
    // Each row's key is the one Key_Offered_For_BACnet_Type is asked about. Add_Octets appends its
    // edits and dots to the returned row, so an address row holds the caption, four octets and
    // three dots.
    const auto row = [this](const char* key, std::vector<QWidget*> widgets) -> Form_Row& {
        return bacnet_rows_.emplace_back(Form_Row{std::move(widgets), key});
    };
    L_BACnet_IP_Slave_IP = Add_Label(panel, "L_BACnet_IP_Slave_IP", 2, t::BACnet_IP);
    E_BACnet_IP_Slave_IP = Add_Octets(panel, "E_BACnet_IP_Slave_IP", 2, "BACnet_IP", t::BACnet_IP_Hints,
                                      row("BACnet_IP1", {L_BACnet_IP_Slave_IP}));
    L_BACnet_IP_Slave_SM = Add_Label(panel, "L_BACnet_IP_Slave_SM", 3, t::BACnet_SM);
    E_BACnet_IP_Slave_SM = Add_Octets(panel, "E_BACnet_IP_Slave_SM", 3, "BACnet_SM", t::BACnet_SM_Hints,
                                      row("BACnet_SM1", {L_BACnet_IP_Slave_SM}));
    CB_BACnet_IP_Slave_GAT = Add_Check(panel, "CB_BACnet_IP_Slave_GAT", 4, "BACnet_EN_GAT", t::BACnet_GAT,
                                       t::BACnet_GAT_Check_Hint, true);
    // The gateway row is keyed by the check box's key, so the check box and the gateway octets
    // show and hide together.
    E_BACnet_IP_Slave_GAT = Add_Octets(panel, "E_BACnet_IP_Slave_GAT", 4, "BACnet_GAT", t::BACnet_GAT_Hints,
                                       row("BACnet_EN_GAT", {CB_BACnet_IP_Slave_GAT}));
    L_BACnet_IP_Slave_Port = Add_Label(panel, "L_BACnet_IP_Slave_Port", 5, t::BACnet_Port);
    E_BACnet_IP_Slave_Port = Add_Edit(panel, "E_BACnet_IP_Slave_Port", 5, "BACnet_PORT", t::BACnet_Port_Hint);
    // For single edits, the row is recorded after both of its widgets exist.
    row("BACnet_PORT", {L_BACnet_IP_Slave_Port, E_BACnet_IP_Slave_Port});
    L_BACnet_IP_Slave_Device_Name =
        Add_Label(panel, "L_BACnet_IP_Slave_Device_Name", 6, t::BACnet_Device_Name);
    E_BACnet_IP_Slave_Device_Name = Add_Edit(panel, "E_BACnet_IP_Slave_Device_Name", 6, "BACnet_NAME_STA",
                                             t::BACnet_Device_Name_Hint, /*lower_case=*/true);
    row("BACnet_NAME_STA", {L_BACnet_IP_Slave_Device_Name, E_BACnet_IP_Slave_Device_Name});
    L_BACnet_IP_Slave_Device_Identifier =
        Add_Label(panel, "L_BACnet_IP_Slave_Device_Identifier", 7, t::BACnet_Device_Identifier);
    E_BACnet_IP_Slave_Device_Identifier = Add_Edit(panel, "E_BACnet_IP_Slave_Device_Identifier", 7,
                                                   "BACnet_DEV_IDE", t::BACnet_Device_Identifier_Hint);
    row("BACnet_DEV_IDE", {L_BACnet_IP_Slave_Device_Identifier, E_BACnet_IP_Slave_Device_Identifier});

    // The first MS/TP row. Its design row 8 matters only for the first layout, since
    // RePosition_Object_BACnet_Slave renumbers every shown row.
    L_BACnet_MSTP_Slave_Baudrate = Add_Label(panel, "L_BACnet_MSTP_Slave_Baudrate", 8, t::MSTP_Baudrate);
    CB_BACnet_MSTP_Slave_Baudrate =
        Add_Combo(panel, "CB_BACnet_MSTP_Slave_Baudrate", 8, "BACnet_Ser_Baudrate", t::MSTP_Baudrate_Hint,
                  Key_Info("BACnet_Ser_Baudrate").items);
    row("BACnet_Ser_Baudrate", {L_BACnet_MSTP_Slave_Baudrate, CB_BACnet_MSTP_Slave_Baudrate});
    L_BACnet_MSTP_Slave_Parity = Add_Label(panel, "L_BACnet_MSTP_Slave_Parity", 9, t::MSTP_Parity);
    CB_BACnet_MSTP_Slave_Parity = Add_Combo(panel, "CB_BACnet_MSTP_Slave_Parity", 9, "BACnet_Ser_Parity",
                                            t::MSTP_Parity_Hint, Key_Info("BACnet_Ser_Parity").items);
    row("BACnet_Ser_Parity", {L_BACnet_MSTP_Slave_Parity, CB_BACnet_MSTP_Slave_Parity});
    L_BACnet_MSTP_Slave_Device_Name =
        Add_Label(panel, "L_BACnet_MSTP_Slave_Device_Name", 10, t::MSTP_Device_Name);
    E_BACnet_MSTP_Slave_Device_Name =
        Add_Edit(panel, "E_BACnet_MSTP_Slave_Device_Name", 10, "BACnet_Ser_NAME_STA",
                 t::MSTP_Device_Name_Hint, /*lower_case=*/true);
    row("BACnet_Ser_NAME_STA", {L_BACnet_MSTP_Slave_Device_Name, E_BACnet_MSTP_Slave_Device_Name});
    L_BACnet_MSTP_Slave_MAC_Address =
        Add_Label(panel, "L_BACnet_MSTP_Slave_MAC_Address", 11, t::MSTP_MAC_Address);
    E_BACnet_MSTP_Slave_MAC_Address =
        Add_Edit(panel, "E_BACnet_MSTP_Slave_MAC_Address", 11, "BACnet_Ser_ID", t::MSTP_MAC_Address_Hint);
    row("BACnet_Ser_ID", {L_BACnet_MSTP_Slave_MAC_Address, E_BACnet_MSTP_Slave_MAC_Address});
    L_BACnet_MSTP_Slave_Max_Master =
        Add_Label(panel, "L_BACnet_MSTP_Slave_Max_Master", 12, t::MSTP_Max_Master);
    E_BACnet_MSTP_Slave_Max_Master =
        Add_Edit(panel, "E_BACnet_MSTP_Slave_Max_Master", 12, "BACnet_Ser_Max_Master",
                 t::MSTP_Max_Master_Hint, /*lower_case=*/true);
    row("BACnet_Ser_Max_Master", {L_BACnet_MSTP_Slave_Max_Master, E_BACnet_MSTP_Slave_Max_Master});
    L_BACnet_MSTP_Slave_Max_Info_Frame =
        Add_Label(panel, "L_BACnet_MSTP_Slave_Max_Info_Frame", 13, t::MSTP_Max_Info_Frame);
    E_BACnet_MSTP_Slave_Max_Info_Frame = Add_Edit(panel, "E_BACnet_MSTP_Slave_Max_Info_Frame", 13,
                                                  "BACnet_Ser_Max_Info_Frames", t::MSTP_Max_Info_Frame_Hint);
    row("BACnet_Ser_Max_Info_Frames",
        {L_BACnet_MSTP_Slave_Max_Info_Frame, E_BACnet_MSTP_Slave_Max_Info_Frame});
    L_BACnet_MSTP_Slave_Device_Instance =
        Add_Label(panel, "L_BACnet_MSTP_Slave_Device_Instance", 14, t::MSTP_Device_Instance);
    E_BACnet_MSTP_Slave_Device_Instance =
        Add_Edit(panel, "E_BACnet_MSTP_Slave_Device_Instance", 14, "BACnet_Ser_DEV_IDE",
                 t::MSTP_Device_Instance_Hint, /*lower_case=*/true);
    row("BACnet_Ser_DEV_IDE", {L_BACnet_MSTP_Slave_Device_Instance, E_BACnet_MSTP_Slave_Device_Instance});
    L_BACnet_MSTP_Slave_Network = Add_Label(panel, "L_BACnet_MSTP_Slave_Network", 15, t::MSTP_Network);
    E_BACnet_MSTP_Slave_Network =
        Add_Edit(panel, "E_BACnet_MSTP_Slave_Network", 15, "BACnet_Ser_Network", t::MSTP_Network_Hint);
    row("BACnet_Ser_Network", {L_BACnet_MSTP_Slave_Network, E_BACnet_MSTP_Slave_Network});

    // The description check box is not one of the variant rows. It is never hidden, and it is
    // always placed just after the last shown row.
    CB_BACnet_Slave_Desc_32_Chars =
        Add_Check(panel, "CB_BACnet_Slave_Desc_32_Chars", 16, "BACnet_Desc_Chars_Limit",
                  t::BACnet_Desc_32_Chars, t::BACnet_Desc_32_Chars_Hint, false);
    row_bacnet_desc_.widgets = {CB_BACnet_Slave_Desc_32_Chars};

    std::vector<QLineEdit*> chain;
    for (const Octets* octets : {&E_BACnet_IP_Slave_IP, &E_BACnet_IP_Slave_SM, &E_BACnet_IP_Slave_GAT})
        chain.insert(chain.end(), octets->begin(), octets->end());
    Chain_Octets(chain);

    // Choosing the other variant switches the row sets at once.
    connect(CB_BACnet_Slave_Type, &QComboBox::currentIndexChanged, this, [this] { Move_GroupBoxs(); });
}

// Word wrap makes the label report height-for-width, so Fit_Rows treats it as a caption. Its text
// is set later, by Set_Lang.
QLabel* TFParGen::Add_Label(QWidget* panel, const char* name, int row, int caption_id) {
    auto* label = new QLabel(panel);
    captions_.push_back({label, caption_id});
    label->setObjectName(name);
    label->setGeometry(Label_X, Row_Top(row), Label_Width, Control_Height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QLineEdit* TFParGen::Add_Edit(QWidget* panel, const char* name, int row, const char* key, int hint_id,
                              bool lower_case) {
    QLineEdit* edit = lower_case ? new Lower_Case_Edit(panel) : new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setGeometry(Field_X, Row_Top(row), Field_Width, Control_Height);
    // A max_chars of 0 or less keeps QLineEdit's own length limit.
    if (const int max_chars = Key_Info(key).max_chars; max_chars > 0)
        edit->setMaxLength(max_chars);
    // Bindings are kept in creation order. That order becomes the tab order and the order in which
    // values are loaded and read back.
    bindings_.push_back({key, edit, nullptr, nullptr, hint_id});
    return edit;
}

QCheckBox* TFParGen::Add_Check(QWidget* panel, const char* name, int row, const char* key, int caption_id,
                               int hint_id, bool label_column) {
    auto* check = new Wrap_Check_Box(panel);
    captions_.push_back({check, caption_id});
    check->setObjectName(name);
    // Width: Label_Width when the check box shares its row with fields, Full_Width when it spans
    // both columns.
    check->setGeometry(Label_X, Row_Top(row), label_column ? Label_Width : Full_Width, Control_Height);
    bindings_.push_back({key, nullptr, check, nullptr, hint_id});
    return check;
}

QComboBox* TFParGen::Add_Combo(QWidget* panel, const char* name, int row, const char* key, int hint_id,
                               std::span<const char* const> items) {
    auto* combo = new QComboBox(panel);
    combo->setObjectName(name);
    combo->setGeometry(Field_X, Row_Top(row), Field_Width, Control_Height);
    // The items are the form's own fixed texts: they read the same in every language.
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    // The wheel over a list scrolls the group instead of changing the choice.
    combo->installEventFilter(this);
    bindings_.push_back({key, nullptr, nullptr, combo, hint_id});
    return combo;
}

// The design top is updated as well as the position. Fit_Rows starts from the stored design top,
// and without this update it would move the row back to where it was before.
void TFParGen::Place_Row(const Form_Row& row, int design_row) {
    for (QWidget* widget : row.widgets) {
        Set_Design_Top(widget, Row_Top(design_row));
        widget->move(widget->x(), Row_Top(design_row));
    }
}

// Builds four octet edits with a dot label between each pair, all on one design row, and appends
// them to form_row.
TFParGen::Octets TFParGen::Add_Octets(QWidget* panel, const char* name, int row, const char* key,
                                      int first_hint_id, Form_Row& form_row) {
    Octets octets{};
    for (std::size_t i = 0; i < octets.size(); ++i) {
        auto* edit = new Octet_Edit(panel);
        edit->setObjectName(QString::fromLatin1(name) + QString::number(i + 1));
        edit->setGeometry(Octet_X[i], Row_Top(row), Octet_Width, Control_Height);
        edit->setAlignment(Qt::AlignCenter);
        const QByteArray octet_key = Octet_Key(key, i).toLatin1();
        // The binding keeps the key name from ParGen_Keys, not octet_key's buffer, which goes away
        // at the end of this iteration.
        bindings_.push_back({Key_Info(octet_key.constData()).name, edit, nullptr, nullptr,
                             first_hint_id + static_cast<int>(i)});
        octets[i] = edit;
        form_row.widgets.push_back(edit);
        if (i + 1 < octets.size()) {
            auto* dot = new QLabel(QStringLiteral("."), panel);
            // The dot fills the gap up to the next octet: 252 - 191 - 55 = 6 pixels.
            dot->setGeometry(Octet_X[i] + Octet_Width, Row_Top(row),
                             Octet_X[i + 1] - Octet_X[i] - Octet_Width, Control_Height);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            form_row.widgets.push_back(dot);
        }
    }
    return octets;
}

void TFParGen::Show_Row(const Form_Row& row, bool visible) {
    for (QWidget* widget : row.widgets)
        widget->setVisible(visible);
}

// ---- panels and layout --------------------------------------------------------------------------

void TFParGen::Order_TAB_Panels() {
    // Titles are composed once, here: a later language change leaves them as they are.
    const auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    // The titles use the language current at construction; Set_Lang does not touch them.
    CP_Ethernet_Connection->Set_Title("1. " + text(par_gen_text::Ethernet_Connection));
    CP_S7_Protocol->Set_Title("2. " + text(par_gen_text::S7_Protocol));
    CP_BACnet_Slave->Set_Title("3. " + text(par_gen_text::BACnet_Slave));
    for (Collapsible_Panel* panel : {CP_Ethernet_Connection, CP_S7_Protocol, CP_BACnet_Slave})
        panel->show();

    // Tab order: the panels in turn, each through its rows top to bottom and left to right (the order
    // the controls were bound in), then OK and Cancel.
    QWidget* previous = nullptr;
    // Each control follows the one bound before it, and the last bound control leads to OK.
    for (const Binding& binding : bindings_) {
        QWidget* control = Bound_Control(binding);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);
}

// Each panel's enabling and visibility is set before it is fitted, so hidden rows take no space.
void TFParGen::Move_GroupBoxs() {
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_S7_Protocol();
    RePosition_Object_BACnet_Slave();
}

void TFParGen::RePosition_Object_Ethernet_Connection() {
    // The Wi-Fi choice is disabled again on every layout pass.
    CB_EthConn_En_DHCP_WiFi->setEnabled(false);
    Fit_Panel(CP_Ethernet_Connection);
}

void TFParGen::RePosition_Object_S7_Protocol() {
    // With an address from DHCP the S7comm address, mask and gateway cannot be edited (they are still
    // saved and checked); the time-out always can.
    const bool editable = !CB_EthConn_En_DHCP_Cable->isChecked();
    for (const Octets* octets : {&E_S7_Protocol_IP, &E_S7_Protocol_SM, &E_S7_Protocol_GAT})
        for (QLineEdit* edit : *octets)
            edit->setEnabled(editable);
    CB_S7_Protocol_En_GAT->setEnabled(editable);
    E_S7_Protocol_TimeOut->setEnabled(true);
    Fit_Panel(CP_S7_Protocol);
}

void TFParGen::RePosition_Object_BACnet_Slave() {
    // The list position decides the variant. Any position other than BACnet_Type_IP shows the
    // MS/TP rows.
    const int type = CB_BACnet_Slave_Type->currentIndex();
    // Row 1 holds the type list, so the variant rows stack from row 2.
    int row = 2;
    for (const Form_Row& variant_row : bacnet_rows_) {
        const bool offered = Key_Offered_For_BACnet_Type(variant_row.key, type);
        Show_Row(variant_row, offered);
        if (offered)
            Place_Row(variant_row, row++);
    }
    // With the IP type, six rows take rows 2 to 7 and the description goes to row 8. With MS/TP,
    // eight rows take rows 2 to 9 and it goes to row 10.
    Place_Row(row_bacnet_desc_, row);

    // The BACnet/IP octets follow the cable DHCP choice; the BACnet gateway check box stays enabled.
    const bool editable = !CB_EthConn_En_DHCP_Cable->isChecked();
    for (const Octets* octets : {&E_BACnet_IP_Slave_IP, &E_BACnet_IP_Slave_SM, &E_BACnet_IP_Slave_GAT})
        for (QLineEdit* edit : *octets)
            edit->setEnabled(editable);
    // The BACnet gateway check box stays enabled even while its octets are disabled by DHCP.
    CB_BACnet_IP_Slave_GAT->setEnabled(true);
    Fit_Panel(CP_BACnet_Slave);
}

// ---- captions -----------------------------------------------------------------------------------

void TFParGen::Set_Lang() {
    // Reads every text from the current table, so calling this again after a language change
    // re-labels everything but the panel titles.
    const auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(t::Title));
    L_Title->setText(text(t::Subtitle));
    Btn_OK->setText(text(t::Ok));
    Btn_OK->setToolTip(text(t::Ok_Hint));
    Btn_Cancel->setText(text(t::Cancel));
    Btn_Cancel->setToolTip(text(t::Cancel_Hint));
    for (const Caption& caption : captions_) {
        // Captions come only from Add_Label and Add_Check, so any control that is not a QLabel is
        // a check box. The static_cast relies on this.
        if (auto* label = qobject_cast<QLabel*>(caption.control))
            label->setText(text(caption.text_id));
        else
            static_cast<QCheckBox*>(caption.control)->setText(text(caption.text_id));
    }
    // Every bound control, including each octet, gets its own hint as a tooltip.
    for (const Binding& binding : bindings_)
        Bound_Control(binding)->setToolTip(text(binding.hint_id));

    // A caption longer than its column wraps, and the rows below it move down.
    for (Collapsible_Panel* panel : {CP_Ethernet_Connection, CP_S7_Protocol, CP_BACnet_Slave})
        Fit_Panel(panel);
}

// ---- values -------------------------------------------------------------------------------------

void TFParGen::Write_Controls(const ParGenParameters& parameters) {
    for (const Binding& binding : bindings_) {
        if (binding.edit) {
            // Edits show the stored text as is. Lower_Case_Edit takes it through Set_Stored_Text
            // rather than setText.
            const QString text = QString::fromStdString(parameters.Get(binding.key));
            if (auto* lower = dynamic_cast<Lower_Case_Edit*>(binding.edit))
                lower->Set_Stored_Text(text);
            else
                binding.edit->setText(text);
            // The cursor is put at the start, so a text longer than the edit shows its beginning.
            binding.edit->setCursorPosition(0);
        } else if (binding.check) {
            binding.check->setChecked(parameters.Flag(binding.key));
        } else if (binding.combo) {
            const int position = parameters.Index(binding.key);
            // A stored position outside the list, or a negative one, shows the first item.
            binding.combo->setCurrentIndex(position >= 0 && position < binding.combo->count() ? position : 0);
        }
    }
    // The Wi-Fi choice is never loaded: it is always off.
    CB_EthConn_En_DHCP_WiFi->setChecked(false);
}

// Builds a new parameter set from the controls alone, one entry per binding, whether the control
// is enabled, hidden or not. Called both for the check and for the save.
ParGenParameters TFParGen::Read_Controls() const {
    ParGenParameters parameters;
    for (const Binding& binding : bindings_) {
        if (binding.edit)
            parameters.Set(binding.key, binding.edit->text().toStdString());
        else if (binding.check)
            parameters.Set_Flag(binding.key, binding.check->isChecked());
        else if (binding.combo)
            parameters.Set_Index(binding.key, binding.combo->currentIndex());
    }
    return parameters;
}

// ---- showing, OK, Cancel ------------------------------------------------------------------------

void TFParGen::showEvent(QShowEvent* event) {
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous())
        FormShow();
    Language_Dialog::showEvent(event);
}

void TFParGen::FormShow() {
    // A missing or malformed file still gives parameters, with defaults for what could not be
    // read, which are shown in the controls.
    const ParGen_Load_Result loaded = Load_ParGen(state_.active.folder);
    Write_Controls(loaded.parameters);
    // Laid out again after the values are written, because the DHCP and type choices just loaded
    // decide enabling and the BACnet rows.
    Move_GroupBoxs();
    // Every showing starts at the top of the panel group.
    CPG->verticalScrollBar()->setValue(0);
    unreadable_file_ = loaded.state == Xml_Load_State::Malformed;
    if (unreadable_file_) {
        // The window opens with the defaults; the parser's error is shown over it.
        const std::string message = loaded.status.Text(state_.texts);
        // The message is copied into the lambda. The zero-delay timer shows the error box only
        // after the window has finished showing.
        QTimer::singleShot(0, this, [this, message] { Show_Error(message); });
    }
}

bool TFParGen::Controllo_Dati() {
    // Checks what the controls hold now, not the file; only the first failing rule's message is
    // shown.
    const std::optional<int> failing = tessaro::Controllo_Dati(Read_Controls());
    if (!failing)
        return true;
    Show_Error(state_.texts.Get_Text(*failing));
    return false;
}

void TFParGen::Btn_OKClick() {
    // A failed check leaves the window open with nothing written.
    if (!Controllo_Dati())
        return;
    if (!state_.active.Is_Active()) {
        // Never reached through the main window, which opens this window only for an active configuration.
        Show_Error(state_.texts.Get_Text(Text_Project_Not_Valid));
        return;
    }
    // The controls are read again, separately from the check, so the saved parameters are a new
    // set.
    const ParGenParameters parameters = Read_Controls();
    if (unreadable_file_) {
        // The file shown with the defaults could not be read: keep it beside before replacing it.
        if (const Status kept = Keep_ParGen_Bad_Copy(state_.active.folder); !kept) {
            Show_Error(kept.Text(state_.texts));
            return;
        }
    }
    if (const Status saved = Save_ParGen(state_.active.folder, parameters); !saved) {
        Show_Error(saved.Text(state_.texts)); // the window stays open with the values as typed
        return;
    }
    // Reset so that a later OK in this same showing does not copy again over a file that is now
    // well-formed.
    unreadable_file_ = false;
    done(Result_OK);
}

// The close box and the Escape key reach QDialog::reject, which here closes the window with
// Result_Cancel and writes nothing.
void TFParGen::reject() {
    done(Result_Cancel);
}

void TFParGen::Show_Error(const std::string& text) {
    // A modal error box with a single OK button.
    services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok, text);
}

// ---- window events ------------------------------------------------------------------------------

void TFParGen::resizeEvent(QResizeEvent* event) {
    Language_Dialog::resizeEvent(event);
    // Any width other than Client_Width, for example from a system resize, is put back while the
    // new height is kept.
    if (width() != Client_Width)
        resize(Client_Width, height());
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the panel group scrolls the group by the system's lines per notch, also over a
    // drop-down list, and counts as handled.
    if (event->type() == QEvent::Wheel &&
        (watched == CPG->viewport() || qobject_cast<QComboBox*>(watched) != nullptr)) {
        // The wheel event is passed to the vertical scroll bar, which scrolls the group by the
        // system's lines per notch. Returning true stops the list from also handling it.
        QCoreApplication::sendEvent(CPG->verticalScrollBar(), event);
        event->accept();
        return true;
    }
    return Language_Dialog::eventFilter(watched, event);
}

} // namespace tessaro
