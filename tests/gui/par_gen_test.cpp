// The communication window: loading ParGen.xml into the controls, the two BACnet row sets, the DHCP
// disabling, the "." chains of the octet edits, OK (check, save, failures), Cancel and the window frame.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "comm/ParGen.h"
#include "toolkit/ui/Collapsible_Panel.h"
#include "comm/ui/UParGen.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// One configuration "Plant" made active, the built-in texts, and the window created as at start-up.
struct Fixture {
    // Default texts are loaded first because every caption, tool tip and title the tests compare
    // comes from this text table. The folder and its "bin" subfolder are created before Set_Files
    // gets the active configuration.
    Fixture() {
        program.state.texts.Load_Default_Texts();
        program.state.active.name = "Plant";
        program.state.active.folder = program.Path("PROJECTS/Plant");
        fs::create_directories(program.state.active.folder / "bin");
        Set_Files(program.state.active);
    }
    // Creates the window (after any file the test puts in place) and shows it, which loads the file.
    TFParGen& Show() {
        // The window is built only once per fixture. Later calls show the same hidden window
        // again, which is how the OK, Cancel and unreadable-file tests check that each showing
        // reloads ParGen.xml from disk.
        if (!form)
            form = std::make_unique<TFParGen>(program.state, program.services);
        form->show();
        // A window that is not exposed only logs a warning. The test goes on, since findChild and
        // the checks that follow do not need the window on screen.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("window not exposed");
        return *form;
    }
    // Returns the raw file text, so tests can compare the file byte for byte (Cancel and a refused
    // OK must leave it exactly as it was).
    std::string Par_Gen_Text() const { return program.File_Text("PROJECTS/Plant/ParGen.xml"); }
    // Reads through Load_ParGen, so callers compare parsed values and not the layout of the XML.
    ParGenParameters Saved() const { return Load_ParGen(program.state.active.folder).parameters; }

    // findChild searches every descendant by object name. qFatal stops the whole run at once, so a
    // renamed control is reported by its name instead of crashing on a null pointer later.
    template <class T> T* Get(const char* name) const {
        T* widget = form->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
    QCheckBox* Check(const char* name) const { return Get<QCheckBox>(name); }
    QComboBox* Combo(const char* name) const { return Get<QComboBox>(name); }
    // The application-wide focus widget is used because a "." typed into an octet moves the focus
    // to another edit, so each key must go to whoever holds the focus now.
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // The top of a control within its panel.
    int Top(const char* name) const { return Get<QWidget>(name)->y(); }

    test::Test_Program program;
    std::unique_ptr<TFParGen> form;
};

// Rows stand 28 pixels apart from the first row's top.
int Row_Top(const Fixture& f, int row) {
    // Row 1 is the BACnet type combo box. For example, row 8 lies 7 × 28 = 196 pixels below its
    // top.
    return f.Top("CB_BACnet_Slave_Type") + (row - 1) * 28;
}

// A selection of captions and fields from the BACnet/IP rows, including the gateway check box.
// They are checked together for visibility when the BACnet type changes.
const char* const Ip_Row_Controls[] = {"L_BACnet_IP_Slave_IP",
                                       "E_BACnet_IP_Slave_IP1",
                                       "E_BACnet_IP_Slave_IP4",
                                       "L_BACnet_IP_Slave_SM",
                                       "E_BACnet_IP_Slave_SM1",
                                       "CB_BACnet_IP_Slave_GAT",
                                       "E_BACnet_IP_Slave_GAT4",
                                       "L_BACnet_IP_Slave_Port",
                                       "E_BACnet_IP_Slave_Port",
                                       "E_BACnet_IP_Slave_Device_Name",
                                       "E_BACnet_IP_Slave_Device_Identifier"};

// The MS/TP rows in their order on screen: caption and field.
const std::pair<const char*, const char*> Mstp_Rows[] = {
    {"L_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate"},
    {"L_BACnet_MSTP_Slave_Parity", "CB_BACnet_MSTP_Slave_Parity"},
    {"L_BACnet_MSTP_Slave_Device_Name", "E_BACnet_MSTP_Slave_Device_Name"},
    {"L_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_MAC_Address"},
    {"L_BACnet_MSTP_Slave_Max_Master", "E_BACnet_MSTP_Slave_Max_Master"},
    {"L_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Max_Info_Frame"},
    {"L_BACnet_MSTP_Slave_Device_Instance", "E_BACnet_MSTP_Slave_Device_Instance"},
    {"L_BACnet_MSTP_Slave_Network", "E_BACnet_MSTP_Slave_Network"},
};

// The twelve S7comm octet edits in order: address, mask, gateway. Cable DHCP must disable all of
// them.
const char* const S7_Octets[] = {"E_S7_Protocol_IP1",  "E_S7_Protocol_IP2",  "E_S7_Protocol_IP3",
                                 "E_S7_Protocol_IP4",  "E_S7_Protocol_SM1",  "E_S7_Protocol_SM2",
                                 "E_S7_Protocol_SM3",  "E_S7_Protocol_SM4",  "E_S7_Protocol_GAT1",
                                 "E_S7_Protocol_GAT2", "E_S7_Protocol_GAT3", "E_S7_Protocol_GAT4"};
// The same twelve-octet layout for the BACnet/IP address, mask and gateway. These also follow the
// cable DHCP check box.
const char* const BACnet_Octets[] = {
    "E_BACnet_IP_Slave_IP1",  "E_BACnet_IP_Slave_IP2",  "E_BACnet_IP_Slave_IP3",  "E_BACnet_IP_Slave_IP4",
    "E_BACnet_IP_Slave_SM1",  "E_BACnet_IP_Slave_SM2",  "E_BACnet_IP_Slave_SM3",  "E_BACnet_IP_Slave_SM4",
    "E_BACnet_IP_Slave_GAT1", "E_BACnet_IP_Slave_GAT2", "E_BACnet_IP_Slave_GAT3", "E_BACnet_IP_Slave_GAT4"};

} // namespace

// Each slot builds its own Fixture, so no window, file or queued message box answer carries over
// from one test to the next.
class Par_Gen_Test : public QObject {
    Q_OBJECT
private slots:
    void A_New_Configuration_Shows_The_Defaults_With_BACnet_IP();
    void The_Wi_Fi_Choice_Is_Always_Off_And_Disabled();
    void Switching_To_MSTP_And_Back_Restacks_The_BACnet_Rows();
    void Cable_DHCP_Disables_The_Address_Octets_But_Not_The_BACnet_Gateway_Or_The_Time_Out();
    void Dots_Typed_Into_The_First_S7_Octet_Fill_The_Whole_Address();
    void A_Dot_At_The_End_Of_A_Chain_Or_Before_A_Disabled_Edit_Changes_Nothing();
    // QtTest runs Edit_Limits_And_Lower_Casing once for each row added by this _data function, and
    // names a failure after the row.
    void Edit_Limits_And_Lower_Casing_data();
    void Edit_Limits_And_Lower_Casing();
    void OK_Saves_Every_Key_As_Typed_And_Closes();
    void A_Refused_Value_Shows_Its_Message_And_Keeps_The_Window_Open();
    void A_Write_Error_Is_Shown_And_Keeps_The_Window_Open();
    void Cancel_Writes_Nothing_And_The_Next_Showing_Reloads_The_File();
    void An_Unreadable_File_Opens_With_The_Defaults_And_Is_Kept_As_Bad_On_The_First_OK();
    void Resizing_Keeps_The_Client_Width();
    void The_Wheel_Over_The_Group_Scrolls_It_Even_Over_A_Drop_Down_List();
    void Set_Lang_Assigns_Captions_And_Hints_But_Leaves_The_Panel_Titles();
    void A_Panel_Folds_Away_From_Its_Header();
    void Tab_Walks_The_Panels_Row_By_Row();
    void The_Main_Window_Opens_It_Modally_For_The_Active_Configuration();
};

// No ParGen.xml is put in place, so every control must show the window's own defaults.
void Par_Gen_Test::A_New_Configuration_Shows_The_Defaults_With_BACnet_IP() {
    Fixture f;
    f.Show();
    QCOMPARE(f.form->windowTitle(), QString("Set Communication"));
    QCOMPARE(f.Get<QLabel>("L_Title")->text(), QString("Set Communication Setting"));

    // The device name edit starts empty, and the other edits start with the expected default text.
    const std::pair<const char*, const char*> edits[] = {
        {"E_EthConn_Device_Name", ""},
        {"E_EthConn_Pri_DNS_IP1", "8"},
        {"E_EthConn_Sec_DNS_IP4", "8"},
        {"E_S7_Protocol_IP1", "192"},
        {"E_S7_Protocol_IP4", "5"},
        {"E_S7_Protocol_SM3", "255"},
        {"E_S7_Protocol_SM4", "0"},
        {"E_S7_Protocol_GAT4", "1"},
        {"E_S7_Protocol_TimeOut", "100"},
        {"E_BACnet_IP_Slave_IP2", "168"},
        {"E_BACnet_IP_Slave_Port", "47808"},
        {"E_BACnet_IP_Slave_Device_Name", "devicename1"},
        {"E_BACnet_IP_Slave_Device_Identifier", "1"},
        {"E_BACnet_MSTP_Slave_Device_Name", "devicename1"},
        {"E_BACnet_MSTP_Slave_MAC_Address", "0"},
        {"E_BACnet_MSTP_Slave_Network", "1"},
    };
    // QVERIFY2 reports the name of the first edit whose text differs.
    for (const auto& [name, value] : edits)
        QVERIFY2(f.Edit(name)->text() == value, name);
    for (const char* name : {"CB_EthConn_En_DHCP_Cable", "CB_EthConn_Enable_DNS", "CB_S7_Protocol_En_GAT",
                             "CB_BACnet_IP_Slave_GAT", "CB_BACnet_Slave_Desc_32_Chars"})
        QVERIFY2(!f.Check(name)->isChecked(), name);
    QCOMPARE(f.Combo("CB_BACnet_Slave_Type")->currentText(), QString("BACnet/IP"));
    QCOMPARE(f.Combo("CB_BACnet_MSTP_Slave_Baudrate")->currentText(), QString("57600"));
    QCOMPARE(f.Combo("CB_BACnet_MSTP_Slave_Parity")->currentText(), QString("NONE"));

    // Type index 0 is BACnet/IP, so its rows are shown and every MS/TP caption and field is
    // hidden.
    for (const char* name : Ip_Row_Controls)
        QVERIFY2(f.Get<QWidget>(name)->isVisible(), name);
    for (const auto& [label, field] : Mstp_Rows)
        QVERIFY2(!f.Get<QWidget>(label)->isVisible() && !f.Get<QWidget>(field)->isVisible(), field);
    QCOMPARE(f.program.Messages_Problem(), QString());
    QVERIFY(f.program.message_box.shown.empty());
    // Opening and loading must not create the file; only OK writes it.
    QVERIFY(!fs::exists(f.program.state.active.files.par_gen)); // showing writes nothing
}

void Par_Gen_Test::The_Wi_Fi_Choice_Is_Always_Off_And_Disabled() {
    Fixture f;
    ParGenParameters stored;
    // Cable DHCP is saved as "1" so that the later check proves the rest of the file was loaded.
    stored.Set("Eth_Conn_DHCP_Cable", "1");
    QVERIFY(Save_ParGen(f.program.state.active.folder, stored).ok());
    // The file says "1" for Wi-Fi: the window never loads that key.
    std::string text = f.Par_Gen_Text();
    // The pattern is 22 characters: the tag, the digit "0" and the "<" that opens the closing tag,
    // so only an element holding exactly "0" matches. The lookup relies on Save_ParGen having
    // written the Wi-Fi key as 0.
    text.replace(text.find("<Eth_Conn_DHCP_WiFi>0<"), 22, "<Eth_Conn_DHCP_WiFi>1<");
    f.program.Put_File("PROJECTS/Plant/ParGen.xml", text);

    f.Show();
    QCheckBox* wifi = f.Check("CB_EthConn_En_DHCP_WiFi");
    QVERIFY(!wifi->isChecked());
    QVERIFY(!wifi->isEnabled());
    QVERIFY(f.Check("CB_EthConn_En_DHCP_Cable")->isChecked());
    // Re-laying out (a click on the cable choice) leaves it so.
    QTest::mouseClick(f.Check("CB_EthConn_En_DHCP_Cable"), Qt::LeftButton);
    QVERIFY(!wifi->isEnabled());
    // OK writes "0" for Wi-Fi even though the file held "1" before showing, because the value is
    // never taken from the file.
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.form->result(), TFParGen::Result_OK);
    QVERIFY(f.Par_Gen_Text().find("<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>") != std::string::npos);
}

void Par_Gen_Test::Switching_To_MSTP_And_Back_Restacks_The_BACnet_Rows() {
    Fixture f;
    f.Show();
    // The panel's content height is compared before and after the switch, to check that the panel
    // grows and shrinks with its rows.
    auto* panel = f.Get<Collapsible_Panel>("CP_BACnet_Slave");
    QComboBox* type = f.Combo("CB_BACnet_Slave_Type");
    // BACnet/IP: the description check box one row under the device identifier (row 7).
    QCOMPARE(f.Top("E_BACnet_IP_Slave_Device_Identifier"), Row_Top(f, 7));
    QCOMPARE(f.Top("CB_BACnet_Slave_Desc_32_Chars"), Row_Top(f, 8));
    const int ip_height = panel->Content()->height();
    // QRect::bottom() is top + height − 1, so the +1 gives the first pixel below the check box,
    // and a 12-pixel margin follows under it.
    QCOMPARE(ip_height, f.Get<QWidget>("CB_BACnet_Slave_Desc_32_Chars")->geometry().bottom() + 1 + 12);

    // Index 1 is "BACnet MS/TP". Its eight rows take rows 2 to 9, directly under the type combo
    // box.
    type->setCurrentIndex(1);
    for (const char* name : Ip_Row_Controls)
        QVERIFY2(!f.Get<QWidget>(name)->isVisible(), name);
    int row = 2;
    for (const auto& [label, field] : Mstp_Rows) {
        QVERIFY2(f.Get<QWidget>(label)->isVisible() && f.Get<QWidget>(field)->isVisible(), field);
        QCOMPARE(f.Top(label), Row_Top(f, row));
        QCOMPARE(f.Top(field), Row_Top(f, row));
        ++row;
    }
    // The description check box moves down to row 10. The BACnet/IP layout uses six rows (2 to 7),
    // the MS/TP layout uses eight, so the content grows by 2 × 28 = 56 pixels.
    QCOMPARE(f.Top("CB_BACnet_Slave_Desc_32_Chars"), Row_Top(f, 10));
    QCOMPARE(panel->Content()->height(), ip_height + 2 * 28);

    // Switching back must restore the BACnet/IP positions and the original height exactly, not
    // just show the rows again.
    type->setCurrentIndex(0);
    for (const char* name : Ip_Row_Controls)
        QVERIFY2(f.Get<QWidget>(name)->isVisible(), name);
    for (const auto& [label, field] : Mstp_Rows)
        QVERIFY2(!f.Get<QWidget>(field)->isVisible(), field);
    QCOMPARE(f.Top("E_BACnet_IP_Slave_IP1"), Row_Top(f, 2));
    QCOMPARE(f.Top("CB_BACnet_Slave_Desc_32_Chars"), Row_Top(f, 8));
    QCOMPARE(panel->Content()->height(), ip_height);
}

void Par_Gen_Test::Cable_DHCP_Disables_The_Address_Octets_But_Not_The_BACnet_Gateway_Or_The_Time_Out() {
    Fixture f;
    f.Show();
    QCheckBox* dhcp = f.Check("CB_EthConn_En_DHCP_Cable");
    // The first click checks cable DHCP and the second unchecks it. Each pass verifies the enabled
    // state against the new check state.
    for (bool checked : {true, false}) {
        QTest::mouseClick(dhcp, Qt::LeftButton);
        QCOMPARE(dhcp->isChecked(), checked);
        for (const char* name : S7_Octets)
            QVERIFY2(f.Edit(name)->isEnabled() == !checked, name);
        for (const char* name : BACnet_Octets)
            QVERIFY2(f.Edit(name)->isEnabled() == !checked, name);
        // The S7comm gateway check box is disabled together with the octets, while the BACnet/IP
        // gateway check box stays enabled in both states.
        QCOMPARE(f.Check("CB_S7_Protocol_En_GAT")->isEnabled(), !checked);
        QVERIFY(f.Check("CB_BACnet_IP_Slave_GAT")->isEnabled());
        QVERIFY(f.Edit("E_S7_Protocol_TimeOut")->isEnabled());
        QVERIFY(f.Edit("E_EthConn_Pri_DNS_IP1")->isEnabled());
    }
    // The gateway and DNS check boxes decide only what is checked, not what can be edited.
    QTest::mouseClick(f.Check("CB_S7_Protocol_En_GAT"), Qt::LeftButton);
    QTest::mouseClick(f.Check("CB_EthConn_Enable_DNS"), Qt::LeftButton);
    QVERIFY(f.Edit("E_S7_Protocol_GAT1")->isEnabled());
    QVERIFY(f.Edit("E_EthConn_Sec_DNS_IP1")->isEnabled());
}

void Par_Gen_Test::Dots_Typed_Into_The_First_S7_Octet_Fill_The_Whole_Address() {
    Fixture f;
    f.Show();
    QLineEdit* first = f.Edit("E_S7_Protocol_IP1");
    // A QLineEdit selects all its text when it gets the focus by Tab, so the first keys replace
    // the default "192".
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(first->selectedText(), QString("192")); // focus selects the whole text: typing replaces it
    // Each key is sent to the current focus widget, so the clicks follow the focus as each "."
    // moves it. The "." itself is never inserted.
    QTest::keyClicks(f.Focused(), "10");
    for (const char* part : {".", "1", "6", "8", ".", "0", ".", "5"}) // each "." jumps on
        QTest::keyClicks(f.Focused(), part);
    // Each octet that receives the focus has its text selected, so the typed digits replace it:
    // "168" goes into the second octet, "0" into the third, "5" into the fourth.
    QCOMPARE(first->text(), QString("10"));
    QCOMPARE(f.Edit("E_S7_Protocol_IP2")->text(), QString("168"));
    QCOMPARE(f.Edit("E_S7_Protocol_IP3")->text(), QString("0"));
    QCOMPARE(f.Edit("E_S7_Protocol_IP4")->text(), QString("5"));
    QCOMPARE(f.Focused(), f.Edit("E_S7_Protocol_IP4"));

    // A click into an octet selects it as Tab does.
    QLineEdit* third = f.Edit("E_S7_Protocol_IP3");
    // The click lands 4 pixels in from the left, halfway down. QTRY_COMPARE retries because the
    // selection may be made after the click has returned.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(4, third->height() / 2));
    QTRY_COMPARE(third->selectedText(), QString("0"));
    // The selected "0" is replaced, not appended to.
    QTest::keyClicks(third, "7");
    QCOMPARE(third->text(), QString("7"));
    f.Edit("E_S7_Protocol_IP4")->setFocus(Qt::TabFocusReason);

    // The chain runs on from the address into the mask, and from the primary into the secondary DNS.
    QTest::keyClicks(f.Focused(), ".");
    QCOMPARE(f.Focused(), f.Edit("E_S7_Protocol_SM1"));
    QCOMPARE(f.Edit("E_S7_Protocol_SM1")->selectedText(), QString("255"));
    f.Edit("E_EthConn_Pri_DNS_IP4")->setFocus();
    QTest::keyClicks(f.Focused(), ".");
    QCOMPARE(f.Focused(), f.Edit("E_EthConn_Sec_DNS_IP1"));
    // Other edits take "." like any character.
    f.Edit("E_S7_Protocol_TimeOut")->setFocus();
    f.Edit("E_S7_Protocol_TimeOut")->selectAll();
    QTest::keyClicks(f.Focused(), "1.5");
    QCOMPARE(f.Edit("E_S7_Protocol_TimeOut")->text(), QString("1.5"));
}

void Par_Gen_Test::A_Dot_At_The_End_Of_A_Chain_Or_Before_A_Disabled_Edit_Changes_Nothing() {
    Fixture f;
    f.Show();
    // These are the last edits of the S7comm, DNS and BACnet/IP chains; there is no edit to jump
    // on to.
    for (const char* last : {"E_S7_Protocol_GAT4", "E_EthConn_Sec_DNS_IP4", "E_BACnet_IP_Slave_GAT4"}) {
        QLineEdit* edit = f.Edit(last);
        edit->setFocus();
        // The cursor is moved to the end without selecting. If the "." were inserted it would be
        // appended, so unchanged text proves it was swallowed.
        edit->end(false);
        const QString before = edit->text();
        QTest::keyClicks(edit, ".");
        QCOMPARE(edit->text(), before);
        QCOMPARE(f.Focused(), static_cast<QWidget*>(edit));
    }
    // A next edit that cannot take the focus keeps it where it is.
    f.Edit("E_S7_Protocol_IP2")->setEnabled(false);
    QLineEdit* first = f.Edit("E_S7_Protocol_IP1");
    first->setFocus();
    first->end(false);
    QTest::keyClicks(first, ".");
    QCOMPARE(first->text(), QString("192"));
    QCOMPARE(f.Focused(), static_cast<QWidget*>(first));
}

void Par_Gen_Test::Edit_Limits_And_Lower_Casing_data() {
    QTest::addColumn<QString>("edit");
    // Index 0 shows the BACnet/IP rows and index 1 the MS/TP rows. Each row picks the one that
    // shows its edit.
    QTest::addColumn<int>("type"); // BACnet variant that shows the edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // 7 + 40 = 47 characters are typed and 7 + 24 = 31 are kept, with the upper case left as
    // typed.
    QTest::addRow("host name: 31, as typed")
        << "E_EthConn_Device_Name" << 0 << "Hall-A " + QString(40, 'X') << "Hall-A " + QString(24, 'X');
    // 18 characters are typed. The first 15 are kept, all lower-cased.
    QTest::addRow("BACnet/IP name") << "E_BACnet_IP_Slave_Device_Name" << 0 << "Boiler2ROOMnorth77"
                                    << "boiler2roomnort";
    QTest::addRow("MS/TP name") << "E_BACnet_MSTP_Slave_Device_Name" << 1 << "AHU1Roof"
                                << "ahu1roof";
    // 18 characters are cut to 15. Digits and letters alike are accepted up to that limit.
    QTest::addRow("max master") << "E_BACnet_MSTP_Slave_Max_Master" << 1 << "12345678901234567X"
                                << "123456789012345";
    // Letters are taken here too; they are only lower-cased.
    QTest::addRow("device instance") << "E_BACnet_MSTP_Slave_Device_Instance" << 1 << "4194303AB"
                                     << "4194303ab";
    // 23 characters with spaces are kept, so the port edit has neither a length limit nor a
    // character filter.
    QTest::addRow("port: no limit") << "E_BACnet_IP_Slave_Port" << 0 << "47808 47809 47810 47811"
                                    << "47808 47809 47810 47811";
    QTest::addRow("octet: any text") << "E_S7_Protocol_IP1" << 0 << "Abc-300"
                                     << "Abc-300";
}

void Par_Gen_Test::Edit_Limits_And_Lower_Casing() {
    QFETCH(QString, edit);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    f.Show();
    // The type is set first so the edit is visible and can take the focus that the key clicks
    // need.
    f.Combo("CB_BACnet_Slave_Type")->setCurrentIndex(type);
    // The QByteArray from toLatin1 lives until the end of the full expression, long enough for the
    // lookup.
    QLineEdit* field = f.Edit(edit.toLatin1().constData());
    field->setFocus();
    // The text is selected so the typed text replaces the default instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
}

void Par_Gen_Test::OK_Saves_Every_Key_As_Typed_And_Closes() {
    Fixture f;
    f.Show();
    // "08" must reach the file unchanged: nothing normalises the octet.
    f.Edit("E_S7_Protocol_IP4")->setText("08"); // kept as typed
    f.Edit("E_EthConn_Device_Name")->setText("Hall A");
    f.Check("CB_S7_Protocol_En_GAT")->setChecked(true);
    // Once MS/TP is chosen this field is hidden and not checked, yet it is still saved as typed.
    f.Edit("E_BACnet_IP_Slave_Port")->setText("port?"); // a hidden BACnet/IP field is not checked for MS/TP
    f.Combo("CB_BACnet_Slave_Type")->setCurrentIndex(1);
    f.Combo("CB_BACnet_MSTP_Slave_Parity")->setCurrentIndex(2);
    f.Edit("E_BACnet_MSTP_Slave_Network")->setText("65534");
    // setChecked disables the octets without a click. Their texts must still be written.
    f.Check("CB_EthConn_En_DHCP_Cable")->setChecked(true); // disabled octets are saved too

    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.program.Messages_Problem(), QString());
    QVERIFY(f.program.message_box.shown.empty());
    QCOMPARE(f.form->result(), TFParGen::Result_OK);
    QVERIFY(!f.form->isVisible());

    // The expected text starts from the defaults and applies only the changes above, so the file
    // must match in every other key and in the writer's exact format.
    ParGenParameters expected;
    expected.Set("S7_Protocol_IP4", "08");
    expected.Set("Eth_Conn_Device_Name", "Hall A");
    expected.Set_Flag("S7_Protocol_EN_GAT", true);
    expected.Set("BACnet_PORT", "port?");
    // The combo boxes are stored as indices, not as their item texts.
    expected.Set_Index("BACnet_Type", 1);
    expected.Set_Index("BACnet_Ser_Parity", 2);
    expected.Set("BACnet_Ser_Network", "65534");
    expected.Set_Flag("Eth_Conn_DHCP_Cable", true);
    QCOMPARE(f.Par_Gen_Text(), ParGen_Text(expected));

    // The next showing loads what was saved.
    f.Show();
    QCOMPARE(f.Combo("CB_BACnet_Slave_Type")->currentIndex(), 1);
    QVERIFY(f.Get<QWidget>("E_BACnet_MSTP_Slave_Network")->isVisible());
    QCOMPARE(f.Edit("E_S7_Protocol_IP4")->text(), QString("08"));
    QVERIFY(!f.Edit("E_S7_Protocol_IP1")->isEnabled());
}

void Par_Gen_Test::A_Refused_Value_Shows_Its_Message_And_Keeps_The_Window_Open() {
    Fixture f;
    f.Show();
    // 0 is outside the time-out range of 1 to 60000 ms.
    f.Edit("E_S7_Protocol_TimeOut")->setText("0");
    // 10000 is one of the two excluded port values. Only the S7comm message shows, since checking
    // stops at the first refused value.
    f.Edit("E_BACnet_IP_Slave_Port")->setText("10000"); // also wrong, but the S7comm rules come first
    // The test message box takes its answers in order, one for each message shown. Each OK click
    // below uses one.
    f.program.message_box.answers = {Message_Answer::Ok, Message_Answer::Ok};
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    // Take_Messages also clears the list, so the next comparison sees only the message from the
    // second click.
    QCOMPARE(f.program.Take_Messages(),
             std::vector<std::string>{"Error S7comm!! TimeOut must be between 1 and 60000 ms"});
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.Edit("E_S7_Protocol_TimeOut")->text(), QString("0"));
    QVERIFY(!fs::exists(f.program.state.active.files.par_gen));

    // The user corrects it and sees the next failure.
    f.Edit("E_S7_Protocol_TimeOut")->setText("60000");
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.program.Take_Messages(),
             std::vector<std::string>{
                 "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"});
    QVERIFY(f.form->isVisible());
    QVERIFY(!fs::exists(f.program.state.active.files.par_gen));
    QCOMPARE(f.program.Messages_Problem(), QString());
}

void Par_Gen_Test::A_Write_Error_Is_Shown_And_Keeps_The_Window_Open() {
    Fixture f;
    f.Show();
    // The configuration folder vanished while the window was open.
    fs::remove_all(f.program.state.active.folder);
    f.Edit("E_EthConn_Device_Name")->setText("typed");
    f.program.message_box.answers = {Message_Answer::Ok};
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.program.message_box.shown.size(), std::size_t(1));
    QCOMPARE(f.program.message_box.shown[0].kind, Message_Kind::Error);
    // The error message must name the file, whatever else the platform's error text contains.
    QVERIFY(f.program.message_box.shown[0].text.find("ParGen.xml") != std::string::npos);
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.Edit("E_EthConn_Device_Name")->text(), QString("typed"));

    // Once the folder is back, OK saves.
    fs::create_directories(f.program.state.active.folder);
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.form->result(), TFParGen::Result_OK);
    QCOMPARE(f.Saved().Get("Eth_Conn_Device_Name"), std::string("typed"));
    QCOMPARE(f.program.Messages_Problem(), QString());
}

void Par_Gen_Test::Cancel_Writes_Nothing_And_The_Next_Showing_Reloads_The_File() {
    Fixture f;
    ParGenParameters stored;
    stored.Set("S7_Protocol_TimeOut", "250");
    stored.Set_Index("BACnet_Type", 1);
    // The stored MS/TP type and time-out of 250 differ from the defaults, so the reload after
    // Cancel can be told apart from a reset.
    QVERIFY(Save_ParGen(f.program.state.active.folder, stored).ok());
    const std::string before = f.Par_Gen_Text();

    // The loop runs once with the Cancel button and once with close(), which goes through the
    // window's close handling. Both must give Result_Cancel.
    for (const char* way : {"Cancel", "close box"}) {
        f.Show();
        QCOMPARE(f.Edit("E_S7_Protocol_TimeOut")->text(), QString("250"));
        f.Edit("E_S7_Protocol_TimeOut")->setText("999");
        f.Combo("CB_BACnet_Slave_Type")->setCurrentIndex(0);
        if (std::string(way) == "Cancel")
            QTest::mouseClick(f.Get<QPushButton>("Btn_Cancel"), Qt::LeftButton);
        else
            f.form->close();
        QCOMPARE(f.form->result(), TFParGen::Result_Cancel);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.Par_Gen_Text(), before);
    }
    // The edits from both rounds ("999", BACnet/IP) must be gone: the window shows what the file
    // holds.
    f.Show();
    QCOMPARE(f.Edit("E_S7_Protocol_TimeOut")->text(), QString("250"));
    QCOMPARE(f.Combo("CB_BACnet_Slave_Type")->currentIndex(), 1);
    QVERIFY(!f.Get<QWidget>("E_BACnet_IP_Slave_IP1")->isVisible());
    QCOMPARE(f.program.Messages_Problem(), QString());
}

void Par_Gen_Test::An_Unreadable_File_Opens_With_The_Defaults_And_Is_Kept_As_Bad_On_The_First_OK() {
    Fixture f;
    // The text is cut off inside open elements, so the parser fails even though it begins with
    // valid values.
    const std::string damaged = "<Par_Gen><S7_Protocol_TimeOut>250</S7_Protocol_TimeOut><BACnet_Type>1";
    f.program.Put_File("PROJECTS/Plant/ParGen.xml", damaged);
    // The error is shown on every showing while the file is still damaged, so each showing needs
    // its own answer.
    f.program.message_box.answers = {Message_Answer::Ok, Message_Answer::Ok}; // one for each showing
    f.Show();
    // The parser's error is shown once the window is open; the controls hold the defaults.
    QTRY_COMPARE(f.program.message_box.shown.size(), std::size_t(1));
    QCOMPARE(f.program.message_box.shown[0].kind, Message_Kind::Error);
    QVERIFY(f.program.message_box.shown[0].text.find("ParGen.xml") != std::string::npos);
    f.program.Take_Messages();
    // Neither 250 nor type 1 from the damaged text is used; the time-out shows its default 100 and
    // the type index is 0.
    QCOMPARE(f.Edit("E_S7_Protocol_TimeOut")->text(), QString("100"));
    QCOMPARE(f.Combo("CB_BACnet_Slave_Type")->currentIndex(), 0);

    // Cancel leaves the damaged file alone.
    QTest::mouseClick(f.Get<QPushButton>("Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(f.Par_Gen_Text(), damaged);
    // Cancel neither renames nor copies the damaged file.
    QVERIFY(!fs::exists(f.program.state.active.folder / "ParGen.xml.bad"));

    // The first OK keeps it as ParGen.xml.bad, then writes the new file.
    f.Show();
    QTRY_COMPARE(f.program.message_box.shown.size(), std::size_t(1));
    f.program.Take_Messages();
    f.Edit("E_S7_Protocol_TimeOut")->setText("300");
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.form->result(), TFParGen::Result_OK);
    // The kept copy holds the damaged text exactly, and the new file holds the value typed after
    // it.
    QCOMPARE(f.program.File_Text("PROJECTS/Plant/ParGen.xml.bad"), damaged);
    QCOMPARE(f.Saved().Get("S7_Protocol_TimeOut"), std::string("300"));

    // The file now loads: no message, and a later OK leaves the kept copy as it is.
    f.Show();
    // The short wait gives a late error box time to appear. None must appear now that the file
    // parses.
    QTest::qWait(20);
    QVERIFY(f.program.message_box.shown.empty());
    QTest::mouseClick(f.Get<QPushButton>("Btn_OK"), Qt::LeftButton);
    // A second OK must not overwrite the kept copy with the current file.
    QCOMPARE(f.program.File_Text("PROJECTS/Plant/ParGen.xml.bad"), damaged);
    QCOMPARE(f.program.Messages_Problem(), QString());
}

void Par_Gen_Test::Resizing_Keeps_The_Client_Width() {
    Fixture f;
    f.Show();
    // The window opens at its client size.
    QCOMPARE(f.form->size(), QSize(TFParGen::Client_Width, TFParGen::Client_Height));
    f.form->resize(720, 520);
    // A wider request is reduced to a width of 460 while the height is kept. A narrower one is
    // raised to 460 too, so the width is fixed.
    QCOMPARE(f.form->width(), 460);
    QCOMPARE(f.form->height(), 520);
    f.form->resize(300, 760);
    QCOMPARE(f.form->size(), QSize(460, 760));
}

void Par_Gen_Test::The_Wheel_Over_The_Group_Scrolls_It_Even_Over_A_Drop_Down_List() {
    Fixture f;
    f.Show();
    // At a height of 400 the three expanded panels no longer fit, so the group gets a scroll
    // range.
    f.form->resize(460, 400); // the panels no longer fit
    auto* group = f.Get<QScrollArea>("CPG");
    QScrollBar* bar = group->verticalScrollBar();
    // QTRY_VERIFY waits for the layout to update the scroll bar's range after the resize.
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    // One notch, delivered as Qt delivers one from the mouse: to the widget under the pointer, then
    // up its parents while it is ignored (an event sent by a test does not travel by itself).
    const auto wheel = [](QWidget* under_pointer, int delta) {
        const QPoint spot = under_pointer->mapToGlobal(under_pointer->rect().center());
        // The position is mapped again for each widget because a wheel event carries coordinates
        // local to its receiver. The loop stops at the window so the event never leaves it.
        for (QWidget* target = under_pointer; target; target = target->parentWidget()) {
            // The angle delta of 120 units is one notch. The pixel delta is zero, as with an
            // ordinary mouse wheel.
            QWheelEvent event(QPointF(target->mapFromGlobal(spot)), QPointF(spot), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
            if (event.isAccepted() || target->isWindow())
                break;
        }
    };
    wheel(f.Edit("E_S7_Protocol_IP1"), -120); // turned towards the user: down
    const int one_notch = bar->value();
    // A notch scrolls the application's wheel scroll lines (3 by default in Qt) times the bar's
    // single step.
    QCOMPARE(one_notch, QApplication::wheelScrollLines() * bar->singleStep());

    QComboBox* type = f.Combo("CB_BACnet_Slave_Type");
    wheel(type, -120);
    // The wheel over the combo box must not change its choice; it is passed on to the scroll area
    // instead.
    QCOMPARE(type->currentIndex(), 0); // the choice did not change
    // The second notch adds one more step, clamped to the bar's maximum when the range is shorter.
    QCOMPARE(bar->value(), std::min(2 * one_notch, bar->maximum()));
    // Two notches up bring the bar back to 0, which is also its lower bound.
    wheel(type, 120);
    wheel(type, 120);
    QCOMPARE(bar->value(), 0);
}

void Par_Gen_Test::Set_Lang_Assigns_Captions_And_Hints_But_Leaves_The_Panel_Titles() {
    Fixture f;
    f.Show();
    QCOMPARE(f.Get<Collapsible_Panel>("CP_Ethernet_Connection")->Title(), QString("1. Ethernet Connection"));
    QCOMPARE(f.Get<Collapsible_Panel>("CP_S7_Protocol")->Title(), QString("2. S7comm"));
    QCOMPARE(f.Get<Collapsible_Panel>("CP_BACnet_Slave")->Title(), QString("3. BACnet Slave"));
    QCOMPARE(f.Get<QPushButton>("Btn_OK")->toolTip(), QString("Confirm and Save the current configuration"));
    QCOMPARE(f.Edit("E_S7_Protocol_GAT3")->toolTip(), QString("Insert Third byte of Default Gateway"));
    QCOMPARE(f.Check("CB_BACnet_Slave_Desc_32_Chars")->text(), QString("BACnet description up to 32 chars"));

    // Each text id is then checked on the control that displays it. The panel titles are not taken
    // from this table.
    Text_Table& texts = f.program.state.texts;
    texts.Put_Text(400, "Kommunikation");
    texts.Put_Text(406, "S7-Kommunikation");
    texts.Put_Text(417, "Gateway (S7)");
    texts.Put_Text(421, "Drittes Byte");
    texts.Put_Text(766, "Netz 1..65534");
    texts.Put_Text(403, "Abbrechen");
    // Set_Lang is called directly. It rereads the table without the window being shown again.
    f.form->Set_Lang();
    QCOMPARE(f.form->windowTitle(), QString("Kommunikation"));
    QCOMPARE(f.Check("CB_S7_Protocol_En_GAT")->text(), QString("Gateway (S7)"));
    QCOMPARE(f.Edit("E_S7_Protocol_GAT3")->toolTip(), QString("Drittes Byte"));
    QCOMPARE(f.Edit("E_BACnet_MSTP_Slave_Network")->toolTip(), QString("Netz 1..65534"));
    QCOMPARE(f.Get<QPushButton>("Btn_Cancel")->text(), QString("Abbrechen"));
    QCOMPARE(f.Get<Collapsible_Panel>("CP_S7_Protocol")->Title(), QString("2. S7comm"));
    // The list items are the form's own and do not change.
    QCOMPARE(f.Combo("CB_BACnet_Slave_Type")->itemText(1), QString("BACnet MS/TP"));
}

void Par_Gen_Test::A_Panel_Folds_Away_From_Its_Header() {
    Fixture f;
    f.Show();
    auto* panel = f.Get<Collapsible_Panel>("CP_Ethernet_Connection");
    QVERIFY(panel->Is_Expanded());
    const int s7_top = f.Get<QWidget>("CP_S7_Protocol")->y();
    // A click on the header toggles the panel, folding it now and opening it again below.
    QTest::mouseClick(panel->Header(), Qt::LeftButton);
    QVERIFY(!panel->Is_Expanded());
    QVERIFY(!f.Edit("E_EthConn_Device_Name")->isVisible());
    // QTRY_VERIFY waits because the panels below move up after the click has returned.
    QTRY_VERIFY(f.Get<QWidget>("CP_S7_Protocol")->y() < s7_top); // the panels below move up
    QTest::mouseClick(panel->Header(), Qt::LeftButton);
    QVERIFY(f.Edit("E_EthConn_Device_Name")->isVisible());
}

void Par_Gen_Test::Tab_Walks_The_Panels_Row_By_Row() {
    Fixture f;
    f.Show();
    f.Edit("E_EthConn_Device_Name")->setFocus();
    QStringList walked{"E_EthConn_Device_Name"};
    // The walk stops at Btn_Cancel. The cap of 60 steps ends it if the focus never gets there; the
    // expected walk has 45 entries.
    while (walked.size() < 60 && walked.back() != "Btn_Cancel") {
        QTest::keyClick(f.Focused(), Qt::Key_Tab);
        walked << f.Focused()->objectName();
    }
    const QStringList octets = {"1", "2", "3", "4"};
    // Builds the names of one four-octet address, e.g. "E_S7_Protocol_IP" gives IP1 to IP4.
    const auto address = [&](const QString& name) {
        QStringList names;
        for (const QString& octet : octets)
            names << name + octet;
        return names;
    };
    // The Wi-Fi check box is disabled and the MS/TP rows hidden: neither takes the focus.
    const QStringList expected =
        QStringList{"E_EthConn_Device_Name", "CB_EthConn_En_DHCP_Cable", "CB_EthConn_Enable_DNS"} +
        address("E_EthConn_Pri_DNS_IP") + address("E_EthConn_Sec_DNS_IP") + address("E_S7_Protocol_IP") +
        address("E_S7_Protocol_SM") + QStringList{"CB_S7_Protocol_En_GAT"} + address("E_S7_Protocol_GAT") +
        QStringList{"E_S7_Protocol_TimeOut", "CB_BACnet_Slave_Type"} + address("E_BACnet_IP_Slave_IP") +
        address("E_BACnet_IP_Slave_SM") + QStringList{"CB_BACnet_IP_Slave_GAT"} +
        address("E_BACnet_IP_Slave_GAT") +
        QStringList{"E_BACnet_IP_Slave_Port",
                    "E_BACnet_IP_Slave_Device_Name",
                    "E_BACnet_IP_Slave_Device_Identifier",
                    "CB_BACnet_Slave_Desc_32_Chars",
                    "Btn_OK",
                    "Btn_Cancel"};
    // On a mismatch, QCOMPARE on two QStringLists reports the first entry where the orders differ.
    QCOMPARE(walked, expected);
}

void Par_Gen_Test::The_Main_Window_Opens_It_Modally_For_The_Active_Configuration() {
    test::Test_Program program;
    // The settings file names Plant as the last project, so starting the program makes Plant the
    // active configuration.
    program.Put_File("Tessaro.xml",
                     "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    fs::create_directories(program.Path("PROJECTS/Plant/bin"));
    program.Start();
    // The communication window already exists right after start-up, before the button opens it.
    QVERIFY(program.windows->Windows().par_gen != nullptr);

    QString opened;
    int result = -1;
    // The button's click blocks while the window runs modally, so the callback does the typing and
    // presses OK from inside that modal run.
    test::When_Modal([&](QWidget* modal) {
        opened = modal->objectName();
        modal->findChild<QLineEdit*>("E_S7_Protocol_TimeOut")->setText("250");
        modal->findChild<QPushButton*>("Btn_OK")->click();
        result = static_cast<QDialog*>(modal)->result();
    });
    // This call returns only after the callback has closed the window with OK.
    program.windows->Main_Window().findChild<QPushButton*>("Btn_Prm_Gen")->click();
    QCOMPARE(opened, QString("FParGen"));
    QCOMPARE(result, TFParGen::Result_OK);
    // The value is read back from the Plant folder on disk, proving the window saved for the
    // active configuration.
    QCOMPARE(Load_ParGen(program.Path("PROJECTS/Plant")).parameters.Get("S7_Protocol_TimeOut"),
             std::string("250"));
    QCOMPARE(program.Messages_Problem(), QString());
}

// QTEST_MAIN creates the QApplication and runs the slots in their declared order. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Par_Gen_Test)
#include "par_gen_test.moc"
