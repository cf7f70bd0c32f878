// The communication window (work step 2, "Set Communication"): the parameters of the converter's
// Ethernet connection, its S7comm side and its BACnet side, in three collapsible panels. Each showing
// loads ParGen.xml of the active configuration; OK checks the values and saves the file; Cancel and
// the close box write nothing.
#pragma once

#include <QDialog>

#include <array>
#include <span>
#include <vector>

#include "comm/ParGen.h"
#include "platform/Platform_Services.h"
#include "shell/Program_State.h"
#include "toolkit/ui/Language_Dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class QVBoxLayout;

namespace tessaro {

class Collapsible_Panel;

class TFParGen : public Language_Dialog {
    Q_OBJECT
public:
    // The window's results: OK after a successful save, Cancel otherwise.
    static constexpr int Result_OK = 1;
    static constexpr int Result_Cancel = 2;
    // The client width the window always returns to, and the height it is created with.
    static constexpr int Client_Width = 460;
    static constexpr int Client_Height = 700;

    // FormCreate: builds the controls, stacks the panels and sets the captions from the text table,
    // which must hold this run's language.
    TFParGen(Program_State& state, Platform_Services& services, QWidget* parent = nullptr);

    // Assigns the title, the header subtitle, the button captions and every caption and hint of the
    // panels from the text table, through the ids each control was bound with (the panel titles keep
    // the language they had at creation).
    void Set_Lang() override;

    // Shows or hides, enables or disables and re-stacks the rows of the three panels after the
    // BACnet variant and the cable DHCP choice, and fits each panel's height.
    void Move_GroupBoxs();

    // Checks the values of the controls; on the first failing rule shows its message and returns false.
    bool Controllo_Dati();

    // Cancel and the close box: closes with the result Cancel, writing nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One control bound to one key of the parameter set, with the text id of its hint.
    struct Binding {
        const char* key;
        QLineEdit* edit = nullptr;
        QCheckBox* check = nullptr;
        QComboBox* combo = nullptr;
        int hint_id = 0;
    };
    // A label or check box and the text id of its caption.
    struct Caption {
        QWidget* control;
        int text_id;
    };
    // A caption and the controls of one row of a panel, moved, shown and hidden together; key, when
    // set, is the parameter whose offer (Key_Offered_For_BACnet_Type) shows the row.
    struct Form_Row {
        std::vector<QWidget*> widgets;
        const char* key = nullptr;
    };
    using Octets = std::array<QLineEdit*, 4>;

    void Create_Controls();
    void Create_Panel_Group(QVBoxLayout* content);
    void Create_Ethernet_Connection();
    void Create_S7_Protocol();
    void Create_BACnet_Slave();
    void Order_TAB_Panels();
    void FormShow();
    void Btn_OKClick();
    void RePosition_Object_Ethernet_Connection();
    void RePosition_Object_S7_Protocol();
    void RePosition_Object_BACnet_Slave();

    // Control factories: each places its controls on the design row of the panel and binds them to
    // their key, caption and hint (an address's four octets take the hint ids from first_hint_id on).
    QLabel* Add_Label(QWidget* panel, const char* name, int row, int caption_id);
    QLineEdit* Add_Edit(QWidget* panel, const char* name, int row, const char* key, int hint_id,
                        bool lower_case = false);
    QCheckBox* Add_Check(QWidget* panel, const char* name, int row, const char* key, int caption_id,
                         int hint_id, bool label_column);
    QComboBox* Add_Combo(QWidget* panel, const char* name, int row, const char* key, int hint_id,
                         std::span<const char* const> items);
    Octets Add_Octets(QWidget* panel, const char* name, int row, const char* key, int first_hint_id,
                      Form_Row& form_row);
    static QWidget* Bound_Control(const Binding& binding);
    static void Place_Row(const Form_Row& row, int design_row);
    static void Show_Row(const Form_Row& row, bool visible);

    void Write_Controls(const ParGenParameters& parameters);
    ParGenParameters Read_Controls() const;
    void Show_Error(const std::string& text);

    Program_State& state_;
    Platform_Services& services_;
    std::vector<Binding> bindings_;
    std::vector<Caption> captions_;
    // True after a showing found a ParGen.xml that is not well-formed XML: the first OK keeps a copy of
    // it beside it before the file is replaced.
    bool unreadable_file_ = false;

    // Frame.
    QLabel* L_Title = nullptr;
    QScrollArea* CPG = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    Collapsible_Panel* CP_Ethernet_Connection = nullptr;
    Collapsible_Panel* CP_S7_Protocol = nullptr;
    Collapsible_Panel* CP_BACnet_Slave = nullptr;

    // Panel 1: Ethernet connection.
    QLabel* L_EthConn_Device_Name = nullptr;
    QLineEdit* E_EthConn_Device_Name = nullptr;
    QCheckBox* CB_EthConn_En_DHCP_Cable = nullptr;
    QCheckBox* CB_EthConn_En_DHCP_WiFi = nullptr;
    QCheckBox* CB_EthConn_Enable_DNS = nullptr;
    QLabel* L_EthConn_Primary_DNS = nullptr;
    Octets E_EthConn_Pri_DNS_IP{};
    QLabel* L_EthConn_Secondary_DNS = nullptr;
    Octets E_EthConn_Sec_DNS_IP{};
    Form_Row row_eth_secondary_dns_;

    // Panel 2: S7comm.
    QLabel* L_S7_Protocol_IP = nullptr;
    Octets E_S7_Protocol_IP{};
    QLabel* L_S7_Protocol_SM = nullptr;
    Octets E_S7_Protocol_SM{};
    QCheckBox* CB_S7_Protocol_En_GAT = nullptr;
    Octets E_S7_Protocol_GAT{};
    QLabel* L_S7_Protocol_TimeOut = nullptr;
    QLineEdit* E_S7_Protocol_TimeOut = nullptr;

    // Panel 3: BACnet slave.
    QLabel* L_BACnet_Slave_Type = nullptr;
    QComboBox* CB_BACnet_Slave_Type = nullptr;
    QLabel* L_BACnet_IP_Slave_IP = nullptr;
    Octets E_BACnet_IP_Slave_IP{};
    QLabel* L_BACnet_IP_Slave_SM = nullptr;
    Octets E_BACnet_IP_Slave_SM{};
    QCheckBox* CB_BACnet_IP_Slave_GAT = nullptr;
    Octets E_BACnet_IP_Slave_GAT{};
    QLabel* L_BACnet_IP_Slave_Port = nullptr;
    QLineEdit* E_BACnet_IP_Slave_Port = nullptr;
    QLabel* L_BACnet_IP_Slave_Device_Name = nullptr;
    QLineEdit* E_BACnet_IP_Slave_Device_Name = nullptr;
    QLabel* L_BACnet_IP_Slave_Device_Identifier = nullptr;
    QLineEdit* E_BACnet_IP_Slave_Device_Identifier = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Baudrate = nullptr;
    QComboBox* CB_BACnet_MSTP_Slave_Baudrate = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Parity = nullptr;
    QComboBox* CB_BACnet_MSTP_Slave_Parity = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Device_Name = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_Device_Name = nullptr;
    QLabel* L_BACnet_MSTP_Slave_MAC_Address = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_MAC_Address = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Max_Master = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_Max_Master = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Max_Info_Frame = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_Max_Info_Frame = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Device_Instance = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_Device_Instance = nullptr;
    QLabel* L_BACnet_MSTP_Slave_Network = nullptr;
    QLineEdit* E_BACnet_MSTP_Slave_Network = nullptr;
    QCheckBox* CB_BACnet_Slave_Desc_32_Chars = nullptr;
    // The BACnet/IP rows (design rows 2 to 7) and the MS/TP rows, in their order on screen.
    std::vector<Form_Row> bacnet_rows_; // the BACnet/IP rows, then the MS/TP rows
    Form_Row row_bacnet_desc_;
};

} // namespace tessaro
