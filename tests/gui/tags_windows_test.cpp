// The PLC tag import of the S7comm editor and the BACnet objects from S7comm rules of the BACnet
// editor, driven as the user drives them: the file through the open-file dialog, the preview before
// anything is added, the rows added as one undoable step, and the editors' checks passing on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bacnet/ui/UBACnet_From_S7.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Protocol.h"
#include "s7/ui/UImport_PLC_Tags.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "support/Editor_Test_Support.h"
#include "support/Test_Program.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Maps a field of the Read list to its column in the read grid.
constexpr int R(S7_Field field) {
    return S7_Column(S7_List::Read, field);
}

const char* const Tag_File = "Name;Data Type;Logical Address;Comment\r\n"
                             "Start;Bool;%I0.0;\r\n"
                             "Speed;Real;%MD4;\r\n"
                             "Recipe;Array[0..3] of Int;%DB2.DBW0;\r\n"
                             "Level;Int;%MW8;\r\n";

// Only the type, position, bit and name change between rules; every other field is the same in
// every rule built here.
TS7_Rule Read_Rule(const char* type, const char* position, const char* bit, const char* name) {
    return {
        "Y", "192.168.0.9", "102", "S7300", "0", "2",      type, "DB", "1", "Direct peripheral access (P)",
        "0", "0",           "500", "",      "",  position, bit,  "N",  "N", name};
}

} // namespace

// Each slot makes its own Editor_Test_State, whose destructor fails the test if a planned
// message-box answer is left unused or an unplanned box appears.
class Tags_Windows_Test : public QObject {
    Q_OBJECT
private slots:
    void import_tags_shows_the_rules_then_adds_them_as_one_step() {
        Editor_Test_State t;
        S7_Protocol_Lists lists;
        lists.read = {Read_Rule("Word", "0", "0", "old")}; // bytes 0..1 in use
        QVERIFY(Save_S7_Protocol(t.state.active.files.s7_protocol, lists));
        const std::filesystem::path tags = t.Folder() / "tags" / "plc.csv";
        std::filesystem::create_directories(tags.parent_path());
        Write_Text_File(tags, Tag_File);
        // The first Browse receives the file. The second, in the reopened dialog below, receives
        // nullopt as a cancelled choice.
        t.open_dialog.answers = {tags.string(), std::nullopt};

        TFS7_Protocol_Set_Access window(t.state, t.services);
        QVERIFY(window.Form_Show());
        auto* button = window.findChild<QPushButton*>("Btn_Import_Tags");
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QString("Import PLC tags\u2026"));

        bool seen = false;
        // The action is queued before the click because button->click() does not return until the
        // dialog closes.
        When_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFImport_PLC_Tags*>(modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->CB_List->currentIndex(), 0); // the visible tab's list
            dialog->Btn_Browse->click();
            QCOMPARE(dialog->E_File->text(), QString::fromStdString(tags.string()));
            // The mapping is shown before anything is added; Import waits for the PLC's address and
            // for the unreadable row to be dealt with.
            QCOMPARE(dialog->ACG_Preview->rowCount(), 3);
            // Row 1 is Speed (%MD4). Column 3 shows the flags area, and column 8 shows its
            // position and bit.
            QCOMPARE(dialog->ACG_Preview->item(1, 3)->text(), QString("Flags (M) (Merker)"));
            QCOMPARE(dialog->ACG_Preview->item(1, 8)->text(), QString("4 / 0"));
            QVERIFY(!dialog->Btn_Import->isEnabled());
            dialog->E_PLC_Address->setText("192.168.0.20");
            QCOMPARE(dialog->LB_Problems->count(), 1);
            QCOMPARE(dialog->LB_Problems->item(0)->text(),
                     QString("plc.csv:4: structure and array types cannot be imported: Array[0..3] of Int"));
            QVERIFY(!dialog->Btn_Import->isEnabled());
            // Import is enabled only after both a PLC address and the skip choice are given.
            dialog->CB_Skip_Unreadable->setChecked(true);
            QVERIFY(dialog->Btn_Import->isEnabled());
            seen = true;
            dialog->Btn_Import->click();
        });
        button->click();
        QVERIFY(seen);

        Grid& read = window.Read_Grid();
        // The existing rule stays in row 1, and the three imports follow in rows 2 to 4. Start
        // lands at position 2, just past the old Word's bytes 0..1, while Speed and Level keep the
        // offsets 4 and 8 from their addresses.
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 1), std::string("old"));
        const std::pair<const char*, const char*> expected[] = {
            {"Start", "2"}, {"Speed", "4"}, {"Level", "8"}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.Cell(R(S7_Field::Mnemonic), i + 2), std::string(expected[i].first));
            QCOMPARE(read.Cell(R(S7_Field::Position), i + 2), std::string(expected[i].second));
            QCOMPARE(read.Cell(R(S7_Field::PLC_Address), i + 2), std::string("192.168.0.20"));
        }
        // One Ctrl+Z takes the whole import back; Ctrl+Y brings it again.
        Grid_View* view = window.findChild<Grid_View*>("ACG_S7_Read");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        // Rows 2 and 4 being empty shows that the first and last imported rows went back together.
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 2), std::string());
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 4), std::string());
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 4), std::string("Level"));

        // The folder of the file is where the dialog starts next time (cancelled here).
        When_Modal([&](QWidget* modal) {
            qobject_cast<TFImport_PLC_Tags*>(modal)->Btn_Browse->click();
            qobject_cast<QDialog*>(modal)->reject();
        });
        button->click();
        // Two requests were made: the first Browse and this one. The second request carries the
        // folder that the first one chose.
        QCOMPARE(t.open_dialog.requests.size(), std::size_t(2));
        QCOMPARE(t.open_dialog.requests[1].initial_folder, tags.parent_path().string());

        // OK passes the editor's check and saves the rules.
        window.findChild<QPushButton*>("Btn_OK")->click();
        QCOMPARE(t.Take_Messages(), std::vector<std::string>());
        // Four rules are saved: the old one plus the three imported.
        QCOMPARE(Load_S7_Protocol(t.state.active.files.s7_protocol).lists.read.size(), std::size_t(4));
    }

    // Four rules feed the dialog. The Real rule already has an object. The Bit rule and the write
    // rule have none. The Int rule is disabled, so it is listed but not ticked.
    void objects_from_rules_show_the_mapping_and_add_the_ticked_rules() {
        Editor_Test_State t;
        S7_Protocol_Lists lists;
        lists.read = {Read_Rule("Real", "0", "0", "covered"), Read_Rule("Bit", "4", "3", "alarm"),
                      Read_Rule("Int", "6", "0", "disabled")};
        lists.read[2].Enable = "N";
        lists.write = {Read_Rule("Word", "10", "0", "setpoint")};
        lists.write[0].PollTime = "0";
        QVERIFY(Save_S7_Protocol(t.state.active.files.s7_protocol, lists));
        TBACnet_Object_Table objects;
        // This single read object is what makes the first rule show as already having an object.
        objects.BACnet_in_Read = {{"Analog Input", "62", "0", "0", "4", "N", "Room temp"}};
        QVERIFY(Save_BACnet_Objects(t.Folder(), objects));

        TFBACnetSlaveSetAccess window(t.state, t.services);
        QVERIFY(window.Form_Show());
        auto* button = window.findChild<QPushButton*>("Btn_From_S7");
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QString("Create BACnet objects from S7comm rules\u2026"));
        bool seen = false;
        When_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFBACnet_From_S7*>(modal);
            QVERIFY(dialog != nullptr);
            QTableWidget* table = dialog->ACG_Links;
            QCOMPARE(table->rowCount(), 4);
            const std::pair<Qt::CheckState, QString> rows[] = {
                {Qt::Unchecked, "Analog Input (4) \u2014 has an object"},
                {Qt::Checked, "Binary Input (1)"},
                {Qt::Unchecked, "Analog Input (2)"},
                {Qt::Checked, "Analog Out (2)"},
            };
            for (int row = 0; row < 4; ++row) {
                QCOMPARE(table->item(row, 0)->checkState(), rows[row].first);
                QCOMPARE(table->item(row, 4)->text(), rows[row].second);
            }
            QCOMPARE(table->item(3, 0)->text(), QString("S7comm Write 1"));
            seen = true;
            dialog->Btn_Create->click();
        });
        button->click();
        QVERIFY(seen);
        const int type = BACnet_Column(BACnet_Field::Data_Type);
        // Only the ticked rows are created. The Binary Input follows the existing object in read
        // row 2 and takes bit 3 from the alarm rule. The write rule becomes write row 1.
        QCOMPARE(window.Read_Grid().Cell(type, 2), std::string("Binary Input"));
        QCOMPARE(window.Read_Grid().Cell(BACnet_Column(BACnet_Field::Bit), 2), std::string("3"));
        QCOMPARE(window.Read_Grid().Cell(BACnet_Column(BACnet_Field::Eng_Unit), 2), std::string("95"));
        QCOMPARE(window.Write_Grid().Cell(type, 1), std::string("Analog Out"));
        QCOMPARE(window.Write_Grid().Cell(BACnet_Column(BACnet_Field::Mnemonic), 1), std::string("setpoint"));

        // Both lists come back with one Ctrl+Z.
        QTest::keyClick(window.findChild<Grid_View*>("ACG_BACnet_in_Read"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Read_Grid().Cell(type, 2), std::string());
        QCOMPARE(window.Write_Grid().Cell(type, 1), std::string());
        QTest::keyClick(window.findChild<Grid_View*>("ACG_BACnet_in_Read"), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window.Write_Grid().Cell(type, 1), std::string("Analog Out"));

        // Every enabled rule has its object now: the window says so and opens nothing.
        t.box.answers = {Message_Answer::Ok};
        button->click();
        QCOMPARE(t.Take_Messages(),
                 std::vector<std::string>{"Every enabled S7comm rule has its BACnet object already"});

        window.findChild<QPushButton*>("Btn_OK")->click();
        QCOMPARE(t.Take_Messages(), std::vector<std::string>());
        // Two read objects remain after saving: the original one and the created Binary Input.
        QCOMPARE(Load_BACnet_Objects(t.Folder()).table.BACnet_in_Read.size(), std::size_t(2));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(Tags_Windows_Test)
#include "tags_windows_test.moc"
