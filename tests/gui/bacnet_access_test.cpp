// The BACnet access editor as the user drives it: showing with the long-names option, the unit
// picker on a double click, the Length fill on a type choice, the row buttons, OK and Cancel.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "bacnet/ui/UBACnet_Eng_Unit.h"
#include "support/Editor_Test_Support.h"
#include "support/Grid_Test_Support.h"

using namespace tessaro;
using namespace tessaro::test;
// The editor's column of a field.
constexpr int C(BACnet_Field field) {
    return BACnet_Column(field);
}

namespace {

// Rich_File is a fixture that several tests copy over the configuration's BACnet slave file before
// showing the window; its rows are the ones the later expectations name.
const std::string Rich_File = std::string(TESSARO_TEST_DATA) + "/bacnet/BACnet_Slave_editor.xml";

// Builds one row element with Eng_Unit 62, Position 0, Bit 0 and an empty Swap; Length defaults to
// "4". The mnemonic is pasted in as is, so callers pass text without XML special characters.
std::string Row(const std::string& type, const std::string& mnemonic, const std::string& length = "4") {
    return "<row Data_Type=\"" + type + "\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"" + length +
           "\" Swap=\"\" Mnemonic=\"" + mnemonic + "\"/>";
}

// Wraps the two row lists into the document the window loads; an empty string leaves that list
// with no rows.
std::string Table_File(const std::string& read_rows, const std::string& write_rows) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read_rows + "</BACnet_in_Read><BACnet_in_Write>" +
           write_rows + "</BACnet_in_Write></BACnet_to_Modbus>";
}

// The test state t is declared first, so it is built before the window and the picker that take
// references to its state and services, and it is destroyed after them.
struct Editor {
    Editor_Test_State t;
    TFBACnetSlaveSetAccess window{t.state, t.services};
    TFBACnet_Eng_Unit picker{t.state, t.services};

    // Gives the window this picker, which When_Picker_Opens then finds as the active modal widget
    // during an Eng. Unit double click.
    Editor() { window.Set_Unit_Picker(&picker); }
    // The table file the window loads on Form_Show and writes on OK; tests write or copy it before
    // showing.
    std::filesystem::path File() const { return t.state.active.files.bacnet_slave; }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    // The grids are found by object name; if a name changes, these return null and the tests crash
    // rather than fail.
    Grid_View* Read() { return window.findChild<Grid_View*>("ACG_BACnet_in_Read"); }
    Grid_View* Write() { return window.findChild<Grid_View*>("ACG_BACnet_in_Write"); }
    // Brings the Write grid to the front, so its cell editors and the row buttons act on that
    // table.
    void Show_Write_Tab() {
        window.findChild<QTabWidget*>()->setCurrentWidget(window.findChild<QWidget*>("TS_BACnet_in_Write"));
    }
    // Writes the general parameter file with BACnet_Desc_Chars_Limit 1 or 0. The option only takes
    // effect at the next Form_Show, which is why every caller shows the window again afterwards.
    void Long_Names(bool on) {
        Write_Text_File(t.state.active.files.par_gen, std::string("<Par_Gen><BACnet_Desc_Chars_Limit>") +
                                                          (on ? "1" : "0") +
                                                          "</BACnet_Desc_Chars_Limit></Par_Gen>");
    }
    // Form_Show loads the tables; waiting until the window is exposed and active makes key clicks,
    // popups and double clicks reach it.
    void Show() {
        window.show();
        QVERIFY(window.Form_Show());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Picks a type from the drop-down of a Data Type cell as the user does.
    void Choose_Type(Grid_View* view, int row, const QString& type) {
        // Opens the Data Type cell's drop-down editor, which the view creates as its own child;
        // this is why findChild on the view finds the combo.
        view->Set_Current_Cell(C(BACnet_Field::Data_Type), row);
        view->edit(view->currentIndex());
        auto* combo = view->findChild<QComboBox*>();
        QVERIFY(combo != nullptr);
        combo->showPopup();
        // On a drop-down that cannot be typed into, setCurrentText only selects an existing item,
        // so the comparison also proves the type is in this table's list.
        combo->setCurrentText(type);
        QCOMPARE(combo->currentText(), type);
        combo->hidePopup();
        // setCurrentText does not emit activated, so the user's choice is signalled by hand; the
        // editor then commits, and waiting until it is gone means the cell holds the new type.
        emit combo->activated(combo->currentIndex());
        QTRY_VERIFY(view->findChild<QComboBox*>() == nullptr);
    }
};

// While the picker is open, act plays the user; the picker is closed afterwards in any case.
template <typename Act> void When_Picker_Opens(Act act) {
    // The double click blocks in the picker's own event loop; a zero-delay timer runs inside that
    // loop, once the picker is the modal widget.
    QTimer::singleShot(0, [act] {
        auto* picker = qobject_cast<TFBACnet_Eng_Unit*>(QApplication::activeModalWidget());
        if (picker == nullptr) {
            QTest::qFail("the unit picker did not open", __FILE__, __LINE__);
            return;
        }
        act(*picker);
        // If act left the picker open, rejecting it ends its loop so the double click returns
        // instead of hanging the test.
        if (picker->isVisible())
            picker->reject();
    });
}

} // namespace

class BACnet_Access_Test : public QObject {
    Q_OBJECT
private slots:
    // Checks the window's fixed texts and shape: the Swap column is hidden in both tables, the
    // Read type list has 13 entries, and the Position list has 1500 entries (0 to 1499).
    void controls_and_texts() {
        Editor e;
        QCOMPARE(e.window.windowTitle(), QString("BACnet Set Access"));
        QCOMPARE(e.window.size(), QSize(764, 337));
        QVERIFY(e.window.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(e.Read()->isColumnHidden(C(BACnet_Field::Swap) - 1));
        QVERIFY(e.Write()->isColumnHidden(C(BACnet_Field::Swap) - 1));
        QCOMPARE(e.Read()->Model()->Column_Items(C(BACnet_Field::Data_Type))->rowCount(), 13);
        QCOMPARE(e.Write()->Model()->Column_Items(C(BACnet_Field::Data_Type))->stringList().first(),
                 QString("Analog Out"));
        QCOMPARE(e.Write()->Model()->Column_Items(C(BACnet_Field::Position))->rowCount(), 1500);
        QCOMPARE(e.Read()->Model()->headerData(C(BACnet_Field::Eng_Unit) - 1, Qt::Horizontal).toString(),
                 QString("Eng. Unit"));
        QCOMPARE(e.Read()->columnWidth(C(BACnet_Field::Data_Type) - 1), 150);
        // Every button carries its hint; only Copy Row and Paste Row show it.
        QCOMPARE(e.Button("Btn_CopyRow")->toolTip(), QString("Copy all Fields of the Selected Row"));
        QCOMPARE(e.Button("Btn_OK")->toolTip(), QString());
        // OK has no tooltip; its hint is shown only as a status tip.
        QCOMPARE(e.Button("Btn_OK")->statusTip(), QString("Confirm and save the SNMP Trap List"));
    }

    // Without the option each table has 2000 rows. With it, each has 1000 rows, while the header
    // row, column widths and the hidden Swap column survive the re-show.
    void long_names_option_sizes_the_tables() {
        Editor e;
        QVERIFY(e.window.Form_Show()); // no ParGen.xml: option off
        QCOMPARE(e.Read()->Model()->rowCount(), 2000);
        e.Read()->setColumnWidth(C(BACnet_Field::Mnemonic) - 1, 300);
        e.Long_Names(true);
        QVERIFY(e.window.Form_Show());
        QVERIFY(e.window.Desc_Lenght);
        QCOMPARE(e.Read()->Model()->rowCount(), 1000);
        QCOMPARE(e.Write()->Model()->rowCount(), 1000);
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Data_Type), 0),
                 std::string("Data Type")); // headers kept
        QCOMPARE(e.Read()->columnWidth(C(BACnet_Field::Data_Type) - 1), 150);
        QVERIFY(e.Read()->isColumnHidden(C(BACnet_Field::Swap) - 1));
        e.Long_Names(false);
        QVERIFY(e.window.Form_Show());
        QCOMPARE(e.Write()->Model()->rowCount(), 2000);
        // Column 0 holds the row number, so the last row's number cell reads "2000" once the
        // tables are back to full size.
        QCOMPARE(e.window.Write_Grid().Cell(0, 2000), std::string("2000"));
    }

    // With long names on, 1000 Read rows and 1 Write row make 1001 requests. That is one over the
    // limit of 1000 counted across both lists, even though each table alone holds its rows.
    void too_many_objects_with_long_names() {
        Editor e;
        e.Long_Names(true);
        std::string read;
        for (int n = 0; n < 1000; ++n)
            read += Row("Analog Input", "r");
        Write_Text_File(e.File(), Table_File(read, Row("Analog Out", "w")));
        QVERIFY(e.window.Form_Show());
        // Each message box shown takes the next queued answer, so one answer is queued for each
        // expected box.
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"Error!! Too many Requests. Max requests 1000"});
        QCOMPARE(e.window.result(), int(QDialog::Rejected));
        // Rows the table cannot hold are told on showing.
        Write_Text_File(e.File(), Table_File(read + Row("Analog Input", "extra"), ""));
        e.t.box.answers = {Message_Answer::Ok};
        QVERIFY(e.window.Form_Show());
        const auto messages = e.t.Take_Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].find("1 in BACnet_in_Read") != std::string::npos);
    }

    // Double-clicking an Eng. Unit cell opens the picker instead of an in-place editor; the
    // header, and every other column, behave differently.
    void unit_picker_on_double_click() {
        Editor e;
        e.Show();
        // An empty cell: empty code and "-> unknown"; a typed code comes back into the cell.
        When_Picker_Opens([](TFBACnet_Eng_Unit& picker) {
            QCOMPARE(picker.E_Selected_EU->text(), QString());
            QCOMPARE(picker.Label5->text(), QString("-> unknown"));
            picker.E_Selected_EU->setText("95");
            picker.Btn_OK->click();
        });
        Double_Click_Cell(*e.Read(), C(BACnet_Field::Eng_Unit), 3);
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Eng_Unit), 3), std::string("95"));
        // The cell shows the unit beside the number it holds.
        const QModelIndex unit = e.Read()->Model()->Cell_Index(C(BACnet_Field::Eng_Unit), 3);
        // The display role appends the unit's name to the code, while the edit role and the grid
        // keep only the number.
        QCOMPARE(e.Read()->Model()->data(unit).toString(), QString("95 no-units"));
        QCOMPARE(e.Read()->Model()->data(unit, Qt::EditRole).toString(), QString("95"));
        QVERIFY(!e.Read()->Is_Editing());

        // Cancel leaves the cell as it was.
        When_Picker_Opens([](TFBACnet_Eng_Unit& picker) {
            QCOMPARE(picker.Label5->text(), QString("-> no-units"));
            // Selecting a unit inside the picker and then pressing Cancel must still leave the
            // cell untouched.
            picker.Btn_Select_Eng_Unit->click();
            picker.Btn_Cancel->click();
        });
        Double_Click_Cell(*e.Read(), C(BACnet_Field::Eng_Unit), 3);
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Eng_Unit), 3), std::string("95"));

        // The header of the column is no unit: no picker (an unexpected modal window would hang here).
        QHeaderView* header = e.Read()->horizontalHeader();
        // The double click lands 5 pixels inside the Eng. Unit header section.
        Double_Click(header->viewport(),
                     QPoint(header->sectionViewportPosition(C(BACnet_Field::Eng_Unit) - 1) + 5, 5));
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Eng_Unit), 0), std::string("Eng. Unit"));

        // Other columns edit in place.
        Double_Click_Cell(*e.Read(), C(BACnet_Field::Mnemonic), 3);
        // QTRY is used because the in-place editor opens only after the double click's events have
        // been processed.
        QTRY_VERIFY(e.Read()->Is_Editing());
    }

    // A name the EDE file and the device would cut is marked with a hint saying what is kept; the limit
    // follows the long-names option.
    void a_name_too_long_for_the_device_is_marked() {
        // Row 1's name has 27 characters and is cut to its first 16. Row 2's name has exactly 16
        // characters and is not marked, so only names longer than 16 are flagged.
        Editor e;
        Write_Text_File(e.File(), Table_File(Row("Analog Input", "Supply air temperature AHU1") +
                                                 Row("Analog Input", "Sixteen chars ok"),
                                             ""));
        QVERIFY(e.window.Form_Show());
        Grid_Model* model = e.Read()->Model();
        const QModelIndex long_name = model->Cell_Index(C(BACnet_Field::Mnemonic), 1);
        QCOMPARE(model->data(long_name, Qt::ToolTipRole).toString(),
                 QString("Only the first 16 characters of the name are kept in the EDE file and the device: "
                         "Supply air tempe"));
        QVERIFY(model->data(long_name, Qt::BackgroundRole).isValid());
        QVERIFY(!model->data(model->Cell_Index(C(BACnet_Field::Mnemonic), 2), Qt::BackgroundRole).isValid());
        e.Long_Names(true);
        QVERIFY(e.window.Form_Show());
        // The same index is read after the re-show, so the model object outlives Form_Show; with
        // long names on, the mark is gone.
        QVERIFY(!model->data(long_name, Qt::BackgroundRole).isValid());
    }

    // Choosing a type writes that type's length over whatever Length held: Large Analog Value
    // gives 8, Binary Value 1, Analog Input 4 and Binary Input 1.
    void length_fill_on_a_type_choice() {
        Editor e;
        e.Show();
        // Write table: the choice overrides a typed 4.
        e.Show_Write_Tab();
        e.window.Write_Grid().Set_Cell(C(BACnet_Field::Length), 2, "4");
        e.Choose_Type(e.Write(), 2, "Large Analog Value");
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Data_Type), 2),
                 std::string("Large Analog Value"));
        // QTRY waits for the Length fill, which follows the editor's commit rather than happening
        // within it.
        QTRY_COMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Length), 2), std::string("8"));
        QCOMPARE(
            e.Write()->Model()->data(e.Write()->Model()->Cell_Index(C(BACnet_Field::Length), 2)).toString(),
            QString("8"));
        e.Choose_Type(e.Write(), 2, "Binary Value");
        QTRY_COMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Length), 2), std::string("1"));
        // Read table: fills too, with the Read list's own types.
        e.window.findChild<QTabWidget*>()->setCurrentIndex(0);
        e.window.Read_Grid().Set_Cell(C(BACnet_Field::Length), 1, "3");
        e.Choose_Type(e.Read(), 1, "Analog Input");
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Data_Type), 1), std::string("Analog Input"));
        QTRY_COMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Length), 1), std::string("4"));
        e.Choose_Type(e.Read(), 1, "Binary Input");
        QTRY_COMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Length), 1), std::string("1"));
    }

    // Copy Row remembers the row together with the table it came from; pasting into the other
    // table is refused and leaves the target row empty.
    void row_buttons() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Rich_File, e.File()));
        QVERIFY(e.window.Form_Show());
        // Copied in Read, refused in Write.
        e.Read()->Set_Current_Cell(C(BACnet_Field::Mnemonic), 2);
        e.Button("Btn_CopyRow")->click();
        QVERIFY(e.window.Do_Copy_Read());
        e.Show_Write_Tab();
        e.Write()->Set_Current_Cell(C(BACnet_Field::Mnemonic), 5);
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_PasteRow")->click();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Data_Type), 5), std::string());
        // Insert is refused while the last row holds data (it would be pushed out of the table); with
        // the last row blank, Insert at row 1 asks nothing. Delete asks with the row number.
        e.window.Write_Grid().Set_Cell(C(BACnet_Field::Mnemonic), 2000, "last");
        e.Write()->Set_Current_Cell(C(BACnet_Field::Length), 1);
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_InsRow")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"Insert Row is not possible: the last row of the table holds data, "
                                          "which would be pushed out of the table. Delete a row first."});
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Mnemonic), 2000), std::string("last"));
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Data_Type), 1), std::string("Analog Out"));
        // A single space counts as blank, so the last row no longer holds data and Insert is
        // allowed.
        e.window.Write_Grid().Set_Cell(C(BACnet_Field::Mnemonic), 2000, " ");
        e.Button("Btn_InsRow")->click();
        QVERIFY(e.t.box.shown.empty());
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Data_Type), 1),
                 std::string()); // no mark in this editor
        // The inserted blank row pushed the former row 1 down to row 2, and the blank last row
        // dropped off the end.
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Mnemonic), 2), std::string("Valve"));
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Mnemonic), 2000), std::string());
        e.Write()->Set_Current_Cell(C(BACnet_Field::Length), 3);
        e.t.box.answers = {Message_Answer::Yes};
        e.Button("Btn_DelRow")->click();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Are you sure to delete the Row number 3"});
        // After the delete, the row that was below row 3 moves up into it.
        QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Mnemonic), 3), std::string("Door"));
    }

    // Position 1497 with Length 4 covers positions 1497 to 1500, past the last position 1499. OK
    // therefore refuses, and the file keeps its bytes.
    void ok_refuses_with_one_message() {
        Editor e;
        Write_Text_File(e.File(),
                        Table_File("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"1497\" "
                                   "Bit=\"\" Length=\"4\" Swap=\"\" Mnemonic=\"t\"/>",
                                   ""));
        const std::string before = Read_Text_File(e.File());
        QVERIFY(e.window.Form_Show());
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_OK")->click();
        QCOMPARE(
            e.t.Take_Messages(),
            std::vector<std::string>{
                "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate"});
        QCOMPARE(e.window.result(), int(QDialog::Rejected));
        QCOMPARE(Read_Text_File(e.File()), before);
    }

    // A blank row between filled ones is left out and every row below it is saved; a row with data but
    // no type is refused with its row as shown.
    void ok_saves_the_rows_below_a_blank_row() {
        Editor e;
        Write_Text_File(e.File(), Table_File(Row("Analog Input", "a") + Row("Analog Input", "b"), ""));
        QVERIFY(e.window.Form_Show());
        Grid_Model* read = e.Read()->Model();
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Mnemonic), 4), "orphan"));
        e.t.box.answers = {Message_Answer::Ok};
        e.Button("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"Error row 4!! [BACnet in Read] Data Type is missing: choose the "
                                          "object's type, or clear the row"});
        // The type choice also fills Length; Position and Eng. Unit are set so that row 4 passes
        // the checks.
        e.Choose_Type(e.Read(), 4, "Analog Value");
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Position), 4), "8"));
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Eng_Unit), 4), "62"));
        e.Button("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{});
        QCOMPARE(e.window.result(), int(QDialog::Accepted));
        const std::string saved = Read_Text_File(e.File());
        QVERIFY2(saved.find("Mnemonic=\"orphan\"") != std::string::npos, saved.c_str());
        // Three rows are saved: a, b and orphan. The blank row 3 is dropped rather than ending the
        // list.
        QCOMPARE(Load_BACnet_Objects(e.File().parent_path()).table.BACnet_in_Read.size(), std::size_t{3});
    }

    // Every kind of edit is undone back to the file as it was opened, and done again.
    void undo_and_redo_of_every_edit() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Rich_File, e.File()));
        const std::string original = Read_Text_File(e.File());
        e.Show();
        Grid_View* read = e.Read();
        Grid_Model* model = read->Model();
        // A copy of the grid is taken before any edit, to compare against after undo and redo.
        const Grid opened = e.window.Read_Grid();
        // The edits that follow make six undo steps: the type choice (with its Length fill), the
        // rename, the insert, the row delete, the paste and the Delete-key clear.
        e.Choose_Type(read, 1, "Accumulator"); // one step with the Length it fills
        QVERIFY(model->setData(model->Cell_Index(C(BACnet_Field::Mnemonic), 2), "renamed"));
        read->Set_Current_Cell(C(BACnet_Field::Data_Type), 2);
        e.Button("Btn_InsRow")->click();
        e.t.box.answers = {Message_Answer::Yes};
        e.Button("Btn_DelRow")->click();
        // The clipboard holds one tab-separated row, with an empty field for Bit; it is pasted at
        // the current cell of row 7.
        QApplication::clipboard()->setText("Analog Value\t62\t40\t\t4\tpasted\n");
        read->Set_Current_Cell(C(BACnet_Field::Data_Type), 7);
        QTest::keyClick(read, Qt::Key_V, Qt::ControlModifier);
        read->selectionModel()->select(model->Cell_Index(C(BACnet_Field::Mnemonic), 1),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(read, Qt::Key_Delete);
        // Only the row delete asks a question; Insert, paste and the Delete key show no box.
        QCOMPARE(e.t.Take_Messages().size(), std::size_t{1}); // the delete question
        const Grid edited = e.window.Read_Grid();
        QVERIFY(!edited.Same_Data(opened));

        for (int step = 0; step < 6; ++step)
            QTest::keyClick(read, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(e.window.Read_Grid().Same_Data(opened));
        for (int step = 0; step < 6; ++step)
            QTest::keyClick(read, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(e.window.Read_Grid().Same_Data(edited));
        // The grid's context menu offers the same: its Undo takes back the last step (the Delete).
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            QStringList names;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    names << action->text();
            QCOMPARE(names, QStringList({"Undo", "Redo", "Cut", "Copy", "Paste", "Clear", "Fill down"}));
            // Every step has just been redone, so Redo is disabled; Undo is the first action and
            // Redo the second, with no separator before them.
            QVERIFY(!menu->actions()[1]->isEnabled()); // nothing to redo
            menu->actions()[0]->trigger();
            menu->close();
        });
        emit read->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Mnemonic), 1),
                 opened.Cell(C(BACnet_Field::Mnemonic), 1));
        // Five more undos, on top of the menu's one, bring all six steps back, so OK must write
        // the file byte for byte as it was opened.
        for (int step = 0; step < 5; ++step)
            QTest::keyClick(read, Qt::Key_Z, Qt::ControlModifier);
        e.Button("Btn_OK")->click();
        QCOMPARE(e.window.result(), int(QDialog::Accepted));
        QCOMPARE(Read_Text_File(e.File()), original);
    }

    // Ctrl+F filters the rows: row numbers keep their values, an edit goes to the real row, Escape
    // shows every row again and leaves the window open.
    void filter_rows() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Rich_File, e.File()));
        e.Show();
        Grid_View* read = e.Read();
        QTest::keyClick(read, Qt::Key_F, Qt::ControlModifier);
        auto* filter = e.window.findChild<QLineEdit*>("E_Filter");
        QTRY_VERIFY(filter->isVisible() && filter->hasFocus());
        QTest::keyClicks(filter, "ALARM");
        QVERIFY(read->isRowHidden(0));
        QVERIFY(!read->isRowHidden(1)); // row 2, "Alarm <high> & \"low\""
        QCOMPARE(read->Model()->headerData(1, Qt::Vertical).toString(), QString("2"));
        // Cell_Index counts grid rows, not visible rows, so row 2 here is the same row the
        // filtered view shows as "2".
        QVERIFY(read->Model()->setData(read->Model()->Cell_Index(C(BACnet_Field::Eng_Unit), 2), "98"));
        QCOMPARE(e.window.Read_Grid().Cell(C(BACnet_Field::Eng_Unit), 2), std::string("98"));
        // Escape clears the filter itself; the test checks that it does not also close the dialog.
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(!filter->isVisible());
        QVERIFY(!read->isRowHidden(0));
        QVERIFY(e.window.isVisible());
    }

    // The picker's Temperature / degrees-Fahrenheit choice gives unit 64 in Read row 1.
    void round_trip_through_the_window() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Rich_File, e.File()));
        const std::string original = Read_Text_File(e.File());
        e.Show();
        // Read row 1: unit 64 from the picker.
        When_Picker_Opens([](TFBACnet_Eng_Unit& picker) {
            picker.CB_Select_Type->setCurrentText("Temperature");
            picker.CB_Select_Unit->setCurrentText("degrees-Fahrenheit");
            picker.Btn_Select_Eng_Unit->click();
            picker.Btn_OK->click();
        });
        Double_Click_Cell(*e.Read(), C(BACnet_Field::Eng_Unit), 1);
        // Read: a new row 3, filled in.
        e.Read()->Set_Current_Cell(C(BACnet_Field::Data_Type), 3);
        e.Button("Btn_InsRow")->click();
        e.Choose_Type(e.Read(), 3, "Accumulator");
        Grid_Model* read = e.Read()->Model();
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Eng_Unit), 3), "95"));
        // Length is set after the type choice, so the 2 replaces the length the choice filled in.
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Position), 3), "20"));
        QVERIFY(read->setData(read->Cell_Index(C(BACnet_Field::Length), 3), "2"));
        e.Read()->Set_Current_Cell(C(BACnet_Field::Mnemonic), 3);
        // A Shift+H key press starts editing with "H" already typed, so the name becomes "Hours";
        // changing tabs ends that edit before OK.
        QTest::keyClick(e.Read(), 'H', Qt::ShiftModifier); // opens the editor with the key in it
        auto* line = e.Read()->findChild<QLineEdit*>();
        QVERIFY(line != nullptr);
        QTest::keyClicks(line, "ours");
        // Write: row 2 becomes an Analog Value (Length 4); row 3 is deleted.
        e.Show_Write_Tab();
        e.Choose_Type(e.Write(), 2, "Analog Value");
        e.Write()->Set_Current_Cell(C(BACnet_Field::Mnemonic), 3);
        e.t.box.answers = {Message_Answer::Yes};
        e.Button("Btn_DelRow")->click();
        e.Button("Btn_OK")->click();
        // Only the delete question appears; OK saves without any further box.
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Are you sure to delete the Row number 3"});
        QCOMPARE(e.window.result(), int(QDialog::Accepted));

        // The expected save escapes <, & and " but not >, and writes non-ASCII text as is. Write
        // row 2 keeps its Bit 7 and Swap Y, since a type choice changes only Length. The file ends
        // with the comment the save appends.
        const std::string expected =
            "<BACnet_to_Modbus><BACnet_in_Read>"
            "<row Data_Type=\"Analog Input\" Eng_Unit=\"64\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"\" "
            "Mnemonic=\"Room temperature\"/>"
            "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"4\" Bit=\"0\" Length=\"\" Swap=\"Y\" "
            "Mnemonic=\"Alarm &lt;high> &amp; &quot;low&quot;\"/>"
            "<row Data_Type=\"Accumulator\" Eng_Unit=\"95\" Position=\"20\" Bit=\"\" Length=\"2\" Swap=\"\" "
            "Mnemonic=\"Hours\"/>"
            "<row Data_Type=\"Multi State Value\" Eng_Unit=\"95\" Position=\"5\" Bit=\"\" Length=\"2\" "
            "Swap=\"N\" "
            "Mnemonic=\"Mode Büro\"/>"
            "<row Data_Type=\"Large Analog Value\" Eng_Unit=\"19\" Position=\"10\" Bit=\"\" Length=\"8\" "
            "Swap=\"\" "
            "Mnemonic=\"Energy counter of the main line 1\"/>"
            "</BACnet_in_Read><BACnet_in_Write>"
            "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"\" "
            "Mnemonic=\"Valve\"/>"
            "<row Data_Type=\"Analog Value\" Eng_Unit=\"95\" Position=\"4\" Bit=\"7\" Length=\"4\" "
            "Swap=\"Y\" "
            "Mnemonic=\"Pump\"/>"
            "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.003-->";
        QCOMPARE(Read_Text_File(e.File()), expected);
        QVERIFY(original != expected);
    }

    // exec blocks, so the edit, resize and Cancel happen in a timer that runs inside the dialog's
    // loop. The Yes answer confirms discarding the changes.
    void cancel_then_show_again_keeps_the_size() {
        Editor e;
        QVERIFY(std::filesystem::copy_file(Rich_File, e.File()));
        const std::string before = Read_Text_File(e.File());
        QTimer::singleShot(0, [&] {
            QCOMPARE(QApplication::activeModalWidget(), &e.window);
            e.window.Write_Grid().Set_Cell(C(BACnet_Field::Mnemonic), 1, "changed");
            e.window.resize(700, 450); // a size that fits the screen is kept
            e.t.box.answers = {Message_Answer::Yes};
            e.Button("Btn_Cancel")->click();
        });
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{"Discard the changes?"});
        QCOMPARE(Read_Text_File(e.File()), before);
        QTimer::singleShot(0, [&] {
            // On the second showing the discarded edit is gone and the user's size of 700 by 450
            // is kept; close() ends exec as Rejected.
            QCOMPARE(e.window.Write_Grid().Cell(C(BACnet_Field::Mnemonic), 1), std::string("Valve"));
            QCOMPARE(e.window.size(), QSize(700, 450));
            e.window.close();
        });
        QCOMPARE(e.window.exec(), int(QDialog::Rejected));
        QCOMPARE(Read_Text_File(e.File()), before);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(BACnet_Access_Test)
#include "bacnet_access_test.moc"
