// The S7comm access editor as the user drives it: showing and loading, the row buttons with the
// copy flags of each table, OK with the check and the save, Cancel, and the warnings on showing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "s7/S7_Columns.h"
#include "s7/S7_Names.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "support/Editor_Test_Support.h"
#include "support/Grid_Test_Support.h"
#include "text/Message_Texts.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
using namespace tessaro::test;
// The grid column of a field in the Read and in the Write list.
constexpr int R(S7_Field field) {
    // Grid columns and rows count data from 1, and column 0 holds the row number (after the delete
    // test, row 8 still reads "8" there). The view's model is therefore one column and one row
    // lower, which is why the header lookups subtract 1 and model->index(1, R(...) - 1) reads grid
    // row 2.
    return S7_Column(S7_List::Read, field);
}
// Same mapping for the Write list, whose fields can sit in other columns than in the Read list.
constexpr int W(S7_Field field) {
    return S7_Column(S7_List::Write, field);
}

namespace {

// The tests copy this file over the active configuration's file and never edit it in place.
// std::filesystem::copy_file fails when the target exists, so each QVERIFY around it also checks
// that a fresh Editor starts without an S7 file.
const std::string Fixture_File = std::string(TESSARO_TEST_DATA) + "/s7/S7_Protocol.xml";

// A write rule that passes the check, as its S7_Protocol_Write row element.
std::string Write_Row(int n) {
    return "<row Enable=\"Y\" PLC_Address=\"10.0.0." + std::to_string(n) +
           "\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"0\" Slot=\"2\" Data_Type=\"Byte\" "
           "Data_Identifier=\"DB\" "
           "DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"0\" "
           "OnChange=\"N\" "
           "OnCMD=\"N\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"w" +
           std::to_string(n) + "\"/>";
}

// Member order matters: t is declared first so it is built before window, which is given
// references to t.state and t.services. Members are destroyed in reverse, so the window goes
// before the state it refers to.
struct Editor {
    Editor_Test_State t;
    TFS7_Protocol_Set_Access window{t.state, t.services};

    // The active configuration's S7 file, which Form_Show loads and OK writes. The tests compare
    // its text before and after to prove what was saved.
    std::filesystem::path File() const { return t.state.active.files.s7_protocol; }
    // Looked up by object name, so a renamed control makes these return nullptr and the test fails
    // on the null check or the first use.
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    Grid_View* View(const char* name) { return window.findChild<Grid_View*>(name); }
    // findChild without a name takes the first QTabWidget under the window; the page is then found
    // by its object name and made current.
    void Show_Tab(const char* name) {
        auto* tabs = window.findChild<QTabWidget*>();
        tabs->setCurrentWidget(window.findChild<QWidget*>(name));
    }
    // Writes raw text, so tests can build their own rule sets, including files too long or not
    // well formed to load.
    void Put_File(const std::string& text) { Write_Text_File(File(), text); }
};

} // namespace

// Each slot builds its own Editor, so no grid, copy flag or scripted answer carries over from one
// test to the next.
class S7_Access_Test : public QObject {
    Q_OBJECT
private slots:
    // Checks the window as constructed, before any Form_Show, and then that a language change
    // reaches the captions.
    void controls_and_texts() {
        Editor e;
        QCOMPARE(e.window.windowTitle(), QString("S7comm Access"));
        // 1350 x 337, or as much of it as the screen's available area holds (the row numbers, Delete
        // Row and Cancel stay on screen).
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The width is clamped to the available area and the height is not. For example, on an
        // area 1280 wide the expected size is 1280 x 337.
        QCOMPARE(e.window.size(), QSize(std::min(1350, available.width()), 337));
        for (const char* name :
             {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"})
            QVERIFY2(e.Button(name) != nullptr, name);
        QCOMPARE(e.Button("Btn_PasteRow")->text(), QString("Paste Row"));
        QCOMPARE(e.Button("Btn_OK")->toolTip(), QString("Confirm and save the S7comm Set Access List"));
        QCOMPARE(e.window.findChild<QLabel*>("L_SW_Code")->text(), QString("SW48215"));
        Grid_View* write = e.View("ACG_S7_Write");
        // Header sections are model columns, hence the minus one from the grid column.
        QCOMPARE(
            write->Model()->headerData(W(S7_Field::Mnemonic) - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
            QString("Insert the Description of S7comm Rule"));
        QCOMPARE(write->Model()->headerData(W(S7_Field::OnCMD) - 1, Qt::Horizontal).toString(),
                 QString("On CMD"));
        QCOMPARE(e.window.Write_Grid().Cell(0, 0), std::string("N"));
        // Each table has a fixed 512 rows, whatever the file holds; the overflow test below relies
        // on this.
        QCOMPARE(write->Model()->rowCount(), 512);
        QCOMPARE(write->Model()->Column_Editor(W(S7_Field::PLC_Area)), Grid_Cell_Editor::Drop_Down);
        // The Position list offers 1500 values, matching the 0 to 1499 range the OK check reports.
        QCOMPARE(write->Model()->Column_Items(W(S7_Field::Position))->rowCount(), 1500);
        QCOMPARE(write->Model()->Column_Editor(W(S7_Field::OnChange)), Grid_Cell_Editor::Check_Box);

        // A language change reaches every caption and header.
        e.t.state.texts.Put_Text(1206, "Zeile kopieren");
        e.t.state.texts.Put_Text(1243, "Beschreibung");
        e.window.Set_Lang();
        QCOMPARE(e.Button("Btn_CopyRow")->text(), QString("Zeile kopieren"));
        QCOMPARE(write->Model()->headerData(W(S7_Field::Mnemonic) - 1, Qt::Horizontal).toString(),
                 QString("Beschreibung"));
    }

    void showing_resets_and_loads() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Fixture_File, e.File()));
        QVERIFY(e.window.Form_Show());
        const Grid& read = e.window.Read_Grid();
        QCOMPARE(read.Cell(R(S7_Field::PLC_Address), 1), std::string("192.168.0.20"));
        // The address keeps its spaces, so the loader stores the file's value as it stands and
        // leaves judging it to the check.
        QCOMPARE(read.Cell(R(S7_Field::PLC_Address), 2), std::string(" 300.1.1.1 "));
        // Row 3 has no data in the file, yet its Enable box reads Y, as for every row the file
        // does not fill.
        QCOMPARE(read.Cell(R(S7_Field::Enable), 3), std::string("Y")); // empty rows start enabled
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 3), std::string());
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Position), 1), std::string("1499"));

        // Unsaved edits are gone at the next showing, also on the Write tab.
        e.window.Read_Grid().Set_Cell(R(S7_Field::Mnemonic), 5, "typed");
        // The Write tab is made current before the reject, so the Read_Tab_Visible check below
        // proves that showing returns to the Read tab.
        e.Show_Tab("TS_S7_Write");
        // Scripted answers are consumed in order by the message box the editor uses; Yes answers
        // the discard question that reject raises over the unsaved edit.
        e.t.box.answers = {Message_Answer::Yes};
        e.window.reject();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Discard the changes?"});
        QVERIFY(e.window.Form_Show());
        QCOMPARE(e.window.Read_Grid().Cell(R(S7_Field::Mnemonic), 5), std::string());
        QVERIFY(e.window.Read_Tab_Visible());

        // No file: two tables of empty, enabled rows.
        std::filesystem::remove(e.File());
        QVERIFY(e.window.Form_Show());
        QCOMPARE(e.window.Read_Grid().Cell(R(S7_Field::PLC_Address), 1), std::string());
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Enable), 512), std::string("Y"));
        QVERIFY(e.t.box.shown.empty());
    }

    void copy_in_one_tab_paste_in_the_other_is_refused() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Fixture_File, e.File()));
        QVERIFY(e.window.Form_Show());
        // No cell has been chosen, so the copy takes the current Read row, row 1, and raises only
        // the Read copy flag.
        e.Button("Btn_CopyRow")->click(); // Read row 1
        QVERIFY(e.window.Do_Copy_In_Read());
        e.Show_Tab("TS_S7_Write");
        e.View("ACG_S7_Write")->Set_Current_Cell(2, 3);
        // A row copied from Read cannot be pasted into Write. The refusal is one message, answered
        // Ok, and the target row stays empty.
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_PasteRow")->click();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::PLC_Address), 3), std::string());

        // Copied in the Write table, it pastes there, without a question on a row whose only
        // content is its Enable box.
        e.View("ACG_S7_Write")->Set_Current_Cell(5, 1);
        e.Button("Btn_CopyRow")->click();
        QVERIFY(e.window.Do_Copy_In_Write());
        QVERIFY(!e.window.Do_Copy_In_Read());
        // With Enable set to N, row 3 holds only its Enable value, which still counts as empty.
        // The paste must therefore ask nothing, and it overwrites Enable with the copied Y.
        e.window.Write_Grid().Set_Cell(W(S7_Field::Enable), 3, "N");
        e.View("ACG_S7_Write")->Set_Current_Cell(2, 3);
        e.Button("Btn_PasteRow")->click();
        QVERIFY(e.t.box.shown.empty());
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::PLC_Address), 3), std::string("10.0.0.7"));
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Enable), 3), std::string("Y"));
        // Reading through the model as well proves the view was told of the pasted row, not only
        // the grid behind it.
        QCOMPARE(e.View("ACG_S7_Write")
                     ->Model()
                     ->data(e.View("ACG_S7_Write")->Model()->Cell_Index(W(S7_Field::PLC_Address), 3)),
                 QVariant(QString("10.0.0.7")));

        // Onto a row in use: the question, and No leaves it.
        e.window.Write_Grid().Set_Cell(W(S7_Field::Mnemonic), 4, "keep");
        e.View("ACG_S7_Write")->Set_Current_Cell(2, 4);
        e.t.box.answers = {Message_Answer::No};
        e.Button("Btn_PasteRow")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"Row Already used. Do you want to overwrite the values?"});
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::PLC_Address), 4), std::string());

        // The next showing clears both flags; the buffer itself stays.
        QVERIFY(e.window.Form_Show());
        QVERIFY(!e.window.Do_Copy_In_Write());
        QCOMPARE(e.t.state.row_copy_buffer.size(), std::size_t(20));
    }

    void delete_asks_with_the_row_number() {
        Editor e;
        std::string rows;
        for (int n = 1; n <= 8; ++n)
            rows += Write_Row(n);
        e.Put_File("<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write>" + rows +
                   "</S7_Protocol_Write></S7_Protocol>");
        QVERIFY(e.window.Form_Show());
        e.Show_Tab("TS_S7_Write");
        e.View("ACG_S7_Write")->Set_Current_Cell(W(S7_Field::Mnemonic), 7);
        // First No, then Yes: the first click must leave the rows alone, and the second asks the
        // same question again before deleting.
        e.t.box.answers = {Message_Answer::No, Message_Answer::Yes};
        e.Button("Btn_DelRow")->click();
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Mnemonic), 7), std::string("w7"));
        e.Button("Btn_DelRow")->click();
        QCOMPARE(e.t.Take_Messages(), (std::vector<std::string>{"Are you sure to delete the Row number 7",
                                                                "Are you sure to delete the Row number 7"}));
        // Rows below the deleted one move up, so w8 is now row 7 and row 8 is empty. The
        // row-number column is not shifted and still reads 8.
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Mnemonic), 7), std::string("w8"));
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Mnemonic), 8), std::string());
        QCOMPARE(e.window.Write_Grid().Cell(0, 8), std::string("8"));
    }

    // Ctrl+C copies the selected cells as tab-separated text, Ctrl+V pastes a block at the current
    // cell through each cell's rules, whole or not at all, Delete clears the selection.
    void clipboard_like_a_spreadsheet_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: pasted
        // The list value is accepted in any case and stored as the list spells it: s7300 becomes
        // S7300, as checked below. The two lines fill rows 1 and 2 across PLC Address, PLC Port
        // and PLC Type.
        QTest::newRow("good, items in any case") << 1 << "10.0.0.1\t102\ts7300\n10.0.0.2\t103\tS71500\n"
                                                 << "";
        QTest::newRow("a value its list does not hold")
            << 1 << "10.0.0.1\t102\tS9\n"
            << "Nothing was pasted:\nRow 1, PLC Type: \"S9\" does not fit this cell (a list cell takes only "
               "one of its values, a check box Y or N)";
        // Starting at row 512, the second line would land on row 513. The whole paste is refused
        // and the message counts the one line that does not fit.
        QTest::newRow("more rows than the table has")
            << 512 << "10.0.0.1\n10.0.0.2\n"
            << "Nothing was pasted:\nRows that would fall below the last row of the table: 1";
    }
    // One body serves all three data rows: a non-empty expected message means a refused paste with
    // the grid left unchanged.
    void clipboard_like_a_spreadsheet() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Editor e;
        QVERIFY(e.window.Form_Show());
        Grid_View* view = e.View("ACG_S7_Read");
        // A copy of the grid by value, taken before the paste, so Same_Data can show that a
        // refused paste changed no cell.
        const Grid before = e.window.Read_Grid();
        view->Set_Current_Cell(R(S7_Field::PLC_Address), row);
        QApplication::clipboard()->setText(text);
        // An answer is queued only when a message is expected; an unexpected message then shows up
        // in the shown-messages check.
        if (!message.isEmpty())
            e.t.box.answers = {Message_Answer::Ok};
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        const Grid& read = e.window.Read_Grid();
        if (!message.isEmpty()) {
            QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{message.toStdString()});
            QVERIFY(read.Same_Data(before)); // nothing half-pasted
            return;
        }
        QVERIFY(e.t.box.shown.empty());
        QCOMPARE(read.Cell(R(S7_Field::PLC_Type), 1), std::string("S7300"));
        QCOMPARE(read.Cell(R(S7_Field::PLC_Port), 2), std::string("103"));
        QCOMPARE(read.Cell(R(S7_Field::PLC_Type), 2), std::string("S71500"));

        // Copy rows 1 and 2 from PLC Address to PLC Type, then clear them with Delete.
        view->selectionModel()->select(QItemSelection(view->Model()->Cell_Index(R(S7_Field::PLC_Address), 1),
                                                      view->Model()->Cell_Index(R(S7_Field::PLC_Type), 2)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // Copying gives back the same tab-separated block that was pasted, with PLC types in their
        // normalised spelling.
        QCOMPARE(QApplication::clipboard()->text(), QString("10.0.0.1\t102\tS7300\n10.0.0.2\t103\tS71500\n"));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(read.Cell(R(S7_Field::PLC_Address), 2), std::string());
        // Delete clears only the selected cells; Enable lies outside the selection and keeps its
        // Y.
        QCOMPARE(read.Cell(R(S7_Field::Enable), 2), std::string("Y")); // outside the selection
    }

    // Ctrl+D fills the selected rows down from the first, stepping the addresses; Ctrl+Z takes it back.
    void fill_down_and_undo() {
        Editor e;
        QVERIFY(e.window.Form_Show());
        Grid_View* view = e.View("ACG_S7_Read");
        Grid& read = e.window.Read_Grid();
        read.Set_Cell(R(S7_Field::Data_Type), 1, "Real");
        read.Set_Cell(R(S7_Field::PLC_Add), 1, "0");
        read.Set_Cell(R(S7_Field::Position), 1, "40");
        read.Set_Cell(R(S7_Field::Mnemonic), 1, "Temp 1");
        // Only the Mnemonic cells of rows 1 to 3 are selected, yet the fill also sets PLC_Add and
        // Position, so the whole first row is carried down.
        view->selectionModel()->select(QItemSelection(view->Model()->Cell_Index(R(S7_Field::Mnemonic), 1),
                                                      view->Model()->Cell_Index(R(S7_Field::Mnemonic), 3)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        // Each row steps 4 for this Real rule: PLC_Add goes 0, 4, 8 and Position 40, 44, 48. The
        // number in the mnemonic counts on as Temp 2 and Temp 3.
        QCOMPARE(read.Cell(R(S7_Field::PLC_Add), 3), std::string("8"));
        QCOMPARE(read.Cell(R(S7_Field::Position), 3), std::string("48"));
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 3), std::string("Temp 3"));
        // One Ctrl+Z takes back the whole fill: row 2 is empty again, and the source row is
        // untouched.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 2), std::string());
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 1), std::string("Temp 1"));
    }

    void insert_never_pushes_a_row_with_data_out() {
        Editor e;
        QVERIFY(e.window.Form_Show());
        Grid& read = e.window.Read_Grid();
        read.Set_Cell(R(S7_Field::Mnemonic), 1, "first");
        read.Set_Cell(R(S7_Field::Enable), 1, "N");
        // With data in the last row there is no room: inserting would push "last" out of the
        // table. The insert is refused with one message.
        read.Set_Cell(R(S7_Field::Mnemonic), 512, "last");
        e.View("ACG_S7_Read")->Set_Current_Cell(R(S7_Field::PLC_Port), 1);
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_InsRow")->click();
        QCOMPARE(e.t.Take_Messages().size(), std::size_t{1});
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 1), std::string("first"));
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 512), std::string("last"));
        // A blank last row (Enable alone does not count) makes room.
        read.Set_Cell(R(S7_Field::Mnemonic), 512, "");
        read.Set_Cell(R(S7_Field::Enable), 512, "N");
        // The current cell is still in row 1, so the new row goes there. Old row 1 moves down with
        // its own Enable value of N, and the blank last row falls off.
        e.Button("Btn_InsRow")->click();
        QVERIFY(e.t.box.shown.empty());
        QCOMPARE(read.Cell(R(S7_Field::Enable), 1), std::string("Y"));
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 1), std::string());
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 2), std::string("first"));
        QCOMPARE(read.Cell(R(S7_Field::Enable), 2), std::string("N"));
        QCOMPARE(read.Cell(R(S7_Field::Mnemonic), 512), std::string());
        const QAbstractItemModel* model = e.View("ACG_S7_Read")->model();
        // Model row 1 is grid row 2, so the view also shows the row in its new place.
        QCOMPARE(model->index(1, R(S7_Field::Mnemonic) - 1).data().toString(), QString("first"));
    }

    void ok_refuses_with_one_message_and_saves_nothing() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Fixture_File, e.File()));
        const std::string before = Read_Text_File(e.File());
        QVERIFY(e.window.Form_Show());
        e.window.Read_Grid().Set_Cell(R(S7_Field::PollTime), 1, "0");
        e.t.box.answers = {Message_Answer::Ok};
        // A failed check shows one error naming the row and list. It leaves the dialog open with a
        // Rejected result and does not rewrite the file.
        e.Button("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{
                     "Error row 1!! [S7comm Read] Poll Time must be between 1 and 100000000"});
        QCOMPARE(e.window.result(), int(QDialog::Rejected));
        QCOMPARE(Read_Text_File(e.File()), before);
        // A hand-edited Position beyond the area names the last position.
        e.window.Read_Grid().Set_Cell(R(S7_Field::PollTime), 1, "1");
        // 1500 is one past the last position; the message states the accepted range of 0 to 1499.
        e.window.Read_Grid().Set_Cell(R(S7_Field::Position), 1, "1500");
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"Error row 1!! [S7comm Read] Position must be between 0 and 1499"});
    }

    void round_trip_through_the_window() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Fixture_File, e.File()));
        const std::string original = Read_Text_File(e.File());
        // The window must be shown and exposed so that mouse clicks and in-place editors work on
        // real cell geometry.
        e.window.show();
        QVERIFY(e.window.Form_Show());
        QVERIFY(QTest::qWaitForWindowExposed(&e.window));

        // Read row 1: tick Swap with the mouse, pick another PLC type from its list, type a new name.
        Grid_View* read = e.View("ACG_S7_Read");
        // Scrolled into view first, because Cell_Center gives a point in the viewport and an
        // off-screen cell would miss the click.
        read->scrollTo(read->Model()->Cell_Index(R(S7_Field::Swap), 1));
        QTest::mouseClick(read->viewport(), Qt::LeftButton, {}, Cell_Center(*read, R(S7_Field::Swap), 1));
        read->Set_Current_Cell(R(S7_Field::PLC_Type), 1);
        read->edit(read->currentIndex());
        auto* combo = read->findChild<QComboBox*>();
        QVERIFY(combo != nullptr);
        combo->setCurrentText("S71500");
        // The signal is emitted as a user's pick would emit it, and QTRY_COMPARE waits until the
        // grid holds the new type.
        emit combo->activated(combo->currentIndex());
        QTRY_COMPARE(e.window.Read_Grid().Cell(R(S7_Field::PLC_Type), 1), std::string("S71500"));
        read->Set_Current_Cell(R(S7_Field::Mnemonic), 1);
        read->edit(read->currentIndex());
        auto* line = read->findChild<QLineEdit*>();
        QVERIFY(line != nullptr);
        line->setText("Boiler flow");
        // OK with the editor still open takes what it holds.

        // Write: copy row 1 into row 2.
        e.Show_Tab("TS_S7_Write");
        // Column 3, row 1 of Write; the following paste goes to row 2, which the file leaves
        // empty, so no question is asked.
        e.View("ACG_S7_Write")->Set_Current_Cell(3, 1);
        e.Button("Btn_CopyRow")->click();
        e.View("ACG_S7_Write")->Set_Current_Cell(3, 2);
        e.Button("Btn_PasteRow")->click();

        e.Button("Btn_OK")->click();
        QCOMPARE(e.window.result(), int(QDialog::Accepted));
        // The expected file is the original with three changes: the first S71200 becomes S71500,
        // the Boiler temperature row gets Swap Y and its new name, and the Write list's content is
        // repeated as the pasted row 2. This assumes the Write list in the file holds exactly one
        // row.
        std::string expected = original;
        expected = Replace_Once(expected, "PLC_Type=\"S71200\"", "PLC_Type=\"S71500\"");
        expected = Replace_Once(expected, "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"Boiler temperature\"",
                                "Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"Boiler flow\"");
        // 19 is the length of the opening tag, so the substring is everything between the Write
        // tags.
        const std::string write_row = expected.substr(expected.find("<S7_Protocol_Write>") + 19,
                                                      expected.find("</S7_Protocol_Write>") -
                                                          expected.find("<S7_Protocol_Write>") - 19);
        expected = Replace_Once(expected, "</S7_Protocol_Write>", write_row + "</S7_Protocol_Write>");
        QCOMPARE(Read_Text_File(e.File()), expected);
        QVERIFY(e.t.box.shown.empty());
    }

    void cancel_then_show_again() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Fixture_File, e.File()));
        const std::string before = Read_Text_File(e.File());
        // A zero-delay timer fires once exec's own event loop runs, when this dialog is the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<TFS7_Protocol_Set_Access*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->Read_Grid().Set_Cell(R(S7_Field::Mnemonic), 1, "changed");
            // No keeps the editor open with the edit; Yes discards it.
            e.t.box.answers = {Message_Answer::No};
            window->findChild<QPushButton*>("Btn_Cancel")->click();
            QVERIFY(window->isVisible());
            QCOMPARE(window->Read_Grid().Cell(R(S7_Field::Mnemonic), 1), std::string("changed"));
            e.t.box.answers = {Message_Answer::Yes};
            // Escape goes through the same discard question as Cancel; here Yes lets the dialog
            // close.
            QTest::keyClick(window, Qt::Key_Escape);
        });
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        // Two questions were asked, one for Cancel and one for Escape, and the file is unchanged.
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>(2, "Discard the changes?"));
        QCOMPARE(Read_Text_File(e.File()), before);
        // exec shows the window again, which reloads the file, so the discarded edit is gone and
        // the file's mnemonic is back.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<TFS7_Protocol_Set_Access*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            QCOMPARE(window->Read_Grid().Cell(R(S7_Field::Mnemonic), 1), std::string("Boiler temperature"));
            window->close(); // the close box saves nothing either
        });
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        QCOMPARE(Read_Text_File(e.File()), before);
    }

    void rows_beyond_the_table_are_reported_on_showing() {
        Editor e;
        std::string rows;
        // 514 rows for a 512-row table. Row k holds w(k % 200 + 1), so row 512 holds w113, and
        // rows 513 and 514 are the two reported as beyond the table.
        for (int n = 1; n <= 514; ++n)
            rows += Write_Row(n % 200 + 1);
        e.Put_File("<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write>" + rows +
                   "</S7_Protocol_Write></S7_Protocol>");
        e.t.box.answers = {Message_Answer::Ok};
        QVERIFY(e.window.Form_Show());
        const auto messages = e.t.Take_Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].find("2 in S7_Protocol_Write") != std::string::npos);
        QCOMPARE(e.window.Write_Grid().Cell(W(S7_Field::Mnemonic), 512), std::string("w113"));
    }

    void unreadable_file_keeps_the_window_closed() {
        Editor e;
        // The file ends inside an open element, so it cannot be parsed.
        e.Put_File("<S7_Protocol><S7_Protocol_Read>");
        e.t.box.answers = {Message_Answer::Ok};
        // exec returns Rejected after one error message, without a window to act on, and the
        // broken file is left as it was.
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        QCOMPARE(e.t.box.shown.size(), std::size_t(1));
        QCOMPARE(e.t.box.shown[0].kind, Message_Kind::Error);
        QCOMPARE(Read_Text_File(e.File()), std::string("<S7_Protocol><S7_Protocol_Read>"));
    }

    void unreadable_file_is_reported_in_the_window_language() {
        Editor e;
        e.Put_File("<S7_Protocol><S7_Protocol_Read>");
        // The message and every reason the parser may give, in another language.
        e.t.state.texts.Put_Text(Text_Xml_Not_Valid_At_Byte,
                                 "\xC2\xAB%1\xC2\xBB ist keine g\xC3\xBCltige XML-Datei: %2");
        for (int id = Text_Xml_Parser_Status_First; id <= Text_Xml_Parser_Status_Last; ++id)
            e.t.state.texts.Put_Text(id, "Parserfehler");
        e.t.box.answers = {Message_Answer::Ok};
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        const auto messages = e.t.Take_Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QCOMPARE(messages[0], "\xC2\xAB" + Path_Text(e.File()) +
                                  "\xC2\xBB ist keine g\xC3\xBCltige XML-Datei: Parserfehler");
    }
};

// QTEST_MAIN supplies main with an application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(S7_Access_Test)
#include "s7_access_test.moc"
