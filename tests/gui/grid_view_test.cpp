// The table view of the table editors over a core Grid: model contract, headers and hints, hidden
// columns, check-box and drop-down cells, the Enter-key walk, auto-size and row selection.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "shell/Settings.h"
#include "support/Grid_Test_Support.h"
#include "toolkit/ui/Grid_View.h"

using namespace tessaro;
using tessaro::test::Double_Click_Cell;

namespace {

// Columns: 0 row number, 1 check box, 2 free text, 3 drop-down, 4 hidden free text, 5 free text.
constexpr int Check = 1, Text = 2, Choice = 3, Hidden = 4, Last = 5;

// Builds a grid of six columns and the given number of rows, where row 0 holds the header texts.
// The model shows each grid row but row 0 as a data row, so Make_Grid(4) gives three model rows
// and the default of 6 gives five.
Grid Make_Grid(int rows = 6) {
    Grid grid(6, rows);
    grid.Set_Check_Box(Check, true);
    grid.Set_Hidden(Hidden, true);
    // The headers follow the column constants by position, so column Text (2) is headed "Name" and
    // the model's column Text - 1 reports that title.
    const char* headers[] = {"N", "Enable", "Name", "Type", "Swap", "Note"};
    for (int column = 0; column < 6; ++column)
        grid.Set_Cell(column, 0, headers[column]);
    return grid;
}

// Gives the texts "0" to "count - 1"; with a count of 1500, the cell value "1234" is among the
// items.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// Holds settings, grid and view as members; settings is declared first, so it exists when the
// view's initializer reads its two fields. The tests change those fields after the view is built
// and still expect the view to follow them.
struct Fixture {
    Application_Settings settings;
    Grid grid = Make_Grid();
    Grid_View view{{settings.enable_jump_field_tables, settings.double_click_auto_size}};

    // Attaches the grid before adding the drop-down editor and the hints. The five hints cover
    // model columns 0 to 4, which are grid columns 1 to 5, since grid column 0 holds the row
    // numbers: the fifth hint, "hint note", belongs to Last.
    Fixture() {
        view.Set_Grid(&grid);
        view.Model()->Set_Column_Editor(Choice, Grid_Cell_Editor::Drop_Down, {"Alpha", "Beta", "Gamma"});
        view.Model()->Set_Header_Hints({"hint enable", "hint name", "hint type", "hint swap", "hint note"});
        view.resize(600, 300);
        view.show();
        // Mouse and key events from QTest reach the view only once it is shown and active, so both
        // waits come before any test body runs.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
    }
    // Takes grid coordinates, maps them to a model index and returns the centre of that cell's
    // rectangle in viewport coordinates, which is where the mouse clicks are aimed.
    QPoint Cell_Center(int column, int row) const {
        return view.visualRect(view.Model()->Cell_Index(column, row)).center();
    }
};

} // namespace

class Grid_View_Test : public QObject {
    Q_OBJECT
private slots:
    // The tester is attached before the grid is set, so it checks every reset and data-change
    // signal from the attach, the resizes, the swap and the detach below.
    void model_contract() {
        Grid grid = Make_Grid(4);
        Grid_Model model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.Set_Grid(&grid);
        model.Set_Column_Editor(Choice, Grid_Cell_Editor::Drop_Down, {"Alpha", "Beta"});
        // Four grid rows less the header row gives 3. Six grid columns less the row-number column
        // gives 5, and the hidden column is still counted.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 5); // hidden columns stay model columns
        // Cell_Index takes grid coordinates: (Text, 2) is model column 1, row 1.
        QVERIFY(model.setData(model.Cell_Index(Text, 2), "abc"));
        QVERIFY(model.setData(model.Cell_Index(Check, 1), Qt::Checked, Qt::CheckStateRole));
        model.Rows_Changed(1, 3);
        model.Headers_Changed();
        // The same grid object given more, then fewer rows.
        grid = Make_Grid(9);
        // The grid is reassigned in place, so the model's pointer still holds; Grid_Resized
        // announces the new size, 9 grid rows giving 8 model rows. The column editor set before
        // the resize is kept.
        model.Grid_Resized();
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.Column_Editor(Choice), Grid_Cell_Editor::Drop_Down);
        grid = Make_Grid(2);
        model.Grid_Resized();
        QCOMPARE(model.rowCount(), 1);
        Grid other = Make_Grid(9);
        model.Set_Grid(&other);
        QCOMPARE(model.rowCount(), 8);
        // A null grid leaves the model with zero rows and no crash.
        model.Set_Grid(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void headers_row_numbers_hints_and_hidden_columns() {
        Fixture f;
        const Grid_Model* model = f.view.Model();
        QCOMPARE(model->headerData(Text - 1, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(model->headerData(Last - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("hint note"));
        // Vertical section 2 is grid row 3, so the row number shown is the grid row: section n
        // reads n + 1.
        QCOMPARE(model->headerData(2, Qt::Vertical).toString(), QString("3"));
        QVERIFY(f.view.isColumnHidden(Hidden - 1));
        QVERIFY(!f.view.isColumnHidden(Last - 1));
        QCOMPARE(f.view.verticalHeader()->sectionSize(0), Grid_Row_Height);
        // A language change rewrites row 0; the header follows.
        f.grid.Set_Cell(Text, 0, "Nom");
        // Row 0 is written straight into the grid, so the view is told through Headers_Changed
        // before the header is read again.
        f.view.Headers_Changed();
        QCOMPARE(model->headerData(Text - 1, Qt::Horizontal).toString(), QString("Nom"));
        // Check-box cells show their box, not their text.
        f.grid.Set_Cell(Check, 1, "Y");
        // The check-box column reports no display text, so "Y" is not painted beside the box; its
        // state comes through CheckStateRole only.
        QVERIFY(!model->data(model->Cell_Index(Check, 1), Qt::DisplayRole).isValid());
        QCOMPARE(model->data(model->Cell_Index(Check, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // Only "Y" reads as ticked. The empty string, "N" and any other text, even a lower-case "y",
    // read as cleared, so one click writes "Y"; a ticked cell becomes "N".
    void check_box_cell_stores_Y_and_N_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("untouched empty cell") << ""
                                              << "Y";
        QTest::newRow("ticked") << "Y"
                                << "N";
        QTest::newRow("cleared") << "N"
                                 << "Y";
        QTest::newRow("other text reads as cleared") << "y"
                                                     << "Y";
    }
    void check_box_cell_stores_Y_and_N() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Fixture f;
        f.grid.Set_Cell(Check, 2, before.toStdString());
        // The cell was written straight into the grid, so the view is told that row 2 changed
        // before it is clicked.
        f.view.Rows_Changed(2, 2);
        QSignalSpy edited(f.view.Model(), &Grid_Model::Cell_Edited);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.Cell_Center(Check, 2));
        QCOMPARE(QString::fromStdString(f.grid.Cell(Check, 2)), after);
        // One click makes exactly one edit and one Cell_Edited signal.
        QCOMPARE(edited.count(), 1);
        // Space on the current check-box cell toggles it back.
        f.view.Set_Current_Cell(Check, 2);
        QTest::keyClick(&f.view, Qt::Key_Space);
        // Toggles the value left by the click: after "Y" the space key gives "N", and after "N" it
        // gives "Y".
        QCOMPARE(f.grid.Cell(Check, 2), after == "Y" ? std::string("N") : std::string("Y"));
    }

    void drop_down_commits_a_chosen_item_only() {
        Fixture f;
        f.grid.Set_Cell(Choice, 1, "Legacy"); // not one of the items, as from a hand-edited file
        f.view.Rows_Changed(1, 1);
        QSignalSpy edited(f.view.Model(), &Grid_Model::Cell_Edited);
        const QModelIndex cell = f.view.Model()->Cell_Index(Choice, 1);
        f.view.setCurrentIndex(cell);
        // Opens the drop-down on a text that matches no item. The combo box is not editable, so it
        // can only take one of the three listed items, and its index is -1.
        f.view.edit(cell);
        auto* combo = f.view.findChild<QComboBox*>();
        QVERIFY(combo != nullptr);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentIndex(), -1); // the odd text is no item
        QCOMPARE(combo->count(), 3);
        // Leaving without a choice keeps the text.
        f.view.setCurrentIndex(f.view.Model()->Cell_Index(Text, 1));
        QTRY_VERIFY(f.view.findChild<QComboBox*>() == nullptr);
        QCOMPARE(f.grid.Cell(Choice, 1), std::string("Legacy"));
        QCOMPARE(edited.count(), 0);

        // A choice from the list is written at once and closes the editor.
        f.view.setCurrentIndex(cell);
        f.view.edit(cell);
        combo = f.view.findChild<QComboBox*>();
        QVERIFY(combo != nullptr);
        // setCurrentIndex alone does not emit activated, which Qt sends only on a user choice, so
        // the signal is emitted by hand for item 1, "Beta".
        combo->showPopup();
        combo->setCurrentIndex(1);
        combo->hidePopup();
        emit combo->activated(1);
        QTRY_COMPARE(f.grid.Cell(Choice, 1), std::string("Beta"));
        QCOMPARE(edited.count(), 1);
        QTRY_VERIFY(f.view.findChild<QComboBox*>() == nullptr);
        // The model refuses a text that is no item.
        QVERIFY(!f.view.Model()->setData(cell, "Delta"));
        QCOMPARE(f.grid.Cell(Choice, 1), std::string("Beta"));
    }

    void drop_down_with_1500_items_opens_its_list() {
        Fixture f;
        // Replaces the three items with 1500 number strings for this column only.
        f.view.Model()->Set_Column_Editor(Choice, Grid_Cell_Editor::Drop_Down, Numbers(1500));
        f.grid.Set_Cell(Choice, 3, "1234");
        const QModelIndex cell = f.view.Model()->Cell_Index(Choice, 3);
        f.view.setCurrentIndex(cell);
        // A double click opens the editor with its list dropped down.
        Double_Click_Cell(f.view, Choice, 3);
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = f.view.findChild<QComboBox*>()) != nullptr);
        QCOMPARE(combo->count(), 1500);
        // The editor opens on the item equal to the cell text, "1234", out of the 1500.
        QCOMPARE(combo->currentText(), QString("1234"));
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
    }

    // The list is as wide as its longest item, also in a column far narrower than the items.
    void drop_down_list_is_as_wide_as_its_longest_item() {
        Fixture f;
        const QString longest = "Direct peripheral access (P)";
        f.view.Model()->Set_Column_Editor(Choice, Grid_Cell_Editor::Drop_Down,
                                          {"Inputs (I)", longest.toStdString(), "Output (Q)"});
        // A 40 px column is far narrower than the longest item, so a list sized to the column
        // would cut it.
        f.view.Set_Column_Width(Choice, 40);
        Double_Click_Cell(f.view, Choice, 2);
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = f.view.findChild<QComboBox*>()) != nullptr);
        QTRY_VERIFY(combo->view()->isVisible());
        const int text_width = QFontMetrics(combo->view()->font()).horizontalAdvance(longest);
        // On failure the message shows the list's actual width.
        QVERIFY2(combo->view()->width() > text_width, qPrintable(QString::number(combo->view()->width())));
        combo->hidePopup();
    }

    void free_text_and_read_only_cells() {
        Fixture f;
        // Editor None makes Last read-only, while Text keeps its default free-text editor.
        f.view.Model()->Set_Column_Editor(Last, Grid_Cell_Editor::None);
        const QModelIndex text = f.view.Model()->Cell_Index(Text, 4);
        QVERIFY(f.view.Model()->flags(text) & Qt::ItemIsEditable);
        QVERIFY(!(f.view.Model()->flags(f.view.Model()->Cell_Index(Last, 4)) & Qt::ItemIsEditable));
        f.view.setCurrentIndex(text);
        // The first key opens the editor and lands in it; the editor takes the keys after it.
        QTest::keyClick(&f.view, 'P', Qt::ShiftModifier);
        auto* line = f.view.findChild<QLineEdit*>();
        QVERIFY(line != nullptr);
        QCOMPARE(QApplication::focusWidget(), line);
        QTest::keyClicks(line, "ump 7");
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(f.grid.Cell(Text, 4), std::string("Pump 7"));
    }

    // A hand-made value of megabytes is shown from its start only (the view would lay all of it out
    // glyph by glyph), never cut inside a character; its editor gets it whole and a commit keeps it.
    void long_text_is_shown_from_its_start_and_edited_whole() {
        Fixture f;
        const std::string value = "\xE2\x82\xAC" + std::string(3 * 1024 * 1024, 'x'); // a euro sign first
        f.grid.Set_Cell(Text, 2, value);
        const QModelIndex index = f.view.Model()->Cell_Index(Text, 2);
        const QString shown = f.view.Model()->data(index, Qt::DisplayRole).toString();
        // The shown text is cut to at most 4096 characters, yet keeps more than 1000.
        QVERIFY(shown.size() > 1000);
        QVERIFY(shown.size() <= 4096);
        QVERIFY(shown.startsWith(QString::fromUtf8("\xE2\x82\xAC") + "xxx"));
        QVERIFY(!shown.contains(QChar::ReplacementCharacter));
        // EditRole still returns the whole 3 MB value, so writing the editor's text back leaves
        // the grid unchanged, as the next two lines check.
        QCOMPARE(f.view.Model()->data(index, Qt::EditRole).toString().toStdString(), value);
        f.view.Model()->setData(index, f.view.Model()->data(index, Qt::EditRole), Qt::EditRole);
        QVERIFY(f.grid.Cell(Text, 2) == value);
        // The cut falls before a character that would not fit whole.
        const std::string cut = std::string(4095, 'y') + "\xE2\x82\xAC";
        f.grid.Set_Cell(Text, 3, cut);
        QCOMPARE(f.view.Model()->data(f.view.Model()->Cell_Index(Text, 3), Qt::DisplayRole).toString(),
                 QString(4095, 'y'));
    }

    // Enter moves right across visible grid columns and skips Hidden, so it goes Choice to Last.
    // From Last it wraps to Check on the next row, and column 0 is never reached. From the last
    // cell, (Last, 5) in six rows, it goes back to (Check, 1). With the setting off, the cell
    // stays.
    void enter_walks_through_visible_cells_data() {
        QTest::addColumn<bool>("jump");
        QTest::addColumn<int>("from_column");
        QTest::addColumn<int>("from_row");
        QTest::addColumn<int>("to_column");
        QTest::addColumn<int>("to_row");
        QTest::newRow("one column right") << true << Check << 2 << Text << 2;
        QTest::newRow("over the hidden column") << true << Choice << 2 << Last << 2;
        QTest::newRow("last column to next row") << true << Last << 2 << Check << 3;
        QTest::newRow("last cell to the first") << true << Last << 5 << Check << 1;
        QTest::newRow("setting off: no move") << false << Text << 2 << Text << 2;
    }
    void enter_walks_through_visible_cells() {
        QFETCH(bool, jump);
        QFETCH(int, from_column);
        QFETCH(int, from_row);
        QFETCH(int, to_column);
        QFETCH(int, to_row);
        Fixture f;
        // The setting is changed after the view is built, so it must be read when the key arrives.
        f.settings.enable_jump_field_tables = jump;
        f.view.Set_Current_Cell(from_column, from_row);
        QTest::keyClick(&f.view, Qt::Key_Return);
        QCOMPARE(f.view.Current_Column(), to_column);
        QCOMPARE(f.view.Current_Row(), to_row);
        // The view's own currentIndex must move too, not only the grid coordinates it reports.
        QCOMPARE(f.view.currentIndex(), f.view.Model()->Cell_Index(to_column, to_row));
    }

    void enter_in_an_editor_commits_then_walks() {
        Fixture f;
        f.settings.enable_jump_field_tables = true;
        f.view.Set_Current_Cell(Text, 1);
        // Typing on a free-text cell opens its editor with "x" in it.
        QTest::keyClicks(&f.view, "x");
        auto* line = f.view.findChild<QLineEdit*>();
        QVERIFY(line != nullptr);
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(f.grid.Cell(Text, 1), std::string("x"));
        // Return in the editor first commits "x", then walks on from Text to Choice on the same
        // row.
        QTRY_COMPARE(f.view.Current_Column(), Choice);
        QCOMPARE(f.view.Current_Row(), 1);
    }

    void header_double_click_sizes_the_column_when_set() {
        // Runs once with auto-size off and once with it on, each time with a fresh fixture.
        for (bool auto_size : {false, true}) {
            Fixture f;
            f.settings.double_click_auto_size = auto_size;
            // 80 wide letters in a 30 px column: auto-sizing has to widen it past 200 px.
            f.grid.Set_Cell(Last, 2, std::string(80, 'W'));
            f.view.Rows_Changed(2, 2);
            f.view.setColumnWidth(Last - 1, 30);
            QSignalSpy clicked(&f.view, &Grid_View::Cell_Double_Clicked);
            // 10 px into Last's header section, at height 5, lands inside that section.
            const int x = f.view.horizontalHeader()->sectionViewportPosition(Last - 1) + 10;
            QTest::mouseDClick(f.view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.at(0).at(0).toInt(), Last);
            // A header double click is reported as row 0, the header row of the grid, whether or
            // not the column is resized.
            QCOMPARE(clicked.at(0).at(1).toInt(), 0);
            if (auto_size)
                QVERIFY(f.view.columnWidth(Last - 1) > 200);
            else
                QCOMPARE(f.view.columnWidth(Last - 1), 30);
        }
    }

    void double_click_on_a_picker_column_opens_no_editor() {
        Fixture f;
        // Turns off editing on double click for Text, as for a column whose value is picked some
        // other way.
        f.view.Set_Double_Click_Edits(Text, false);
        QSignalSpy clicked(&f.view, &Grid_View::Cell_Double_Clicked);
        Double_Click_Cell(f.view, Text, 3);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), Text);
        QCOMPARE(clicked.at(0).at(1).toInt(), 3);
        // The double click is still reported with grid coordinates (Text, 3), but no editor is
        // opened.
        QVERIFY(!f.view.Is_Editing());
        QVERIFY(f.view.findChild<QLineEdit*>() == nullptr);
    }

    void click_on_a_row_number_selects_the_row() {
        Fixture f;
        QHeaderView* rows = f.view.verticalHeader();
        // Clicks inside vertical header section 3, 5 px from its top.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          QPoint(5, rows->sectionViewportPosition(3) + 5));
        // Section 3 is grid row 4. The view reports grid rows, selects model row 3 whole and
        // writes 4 back to the grid's current_row.
        QCOMPARE(f.view.Current_Row(), 4);
        QVERIFY(f.view.selectionModel()->isRowSelected(3, QModelIndex()));
        QCOMPARE(f.grid.current_row, 4);
    }
};

QTEST_MAIN(Grid_View_Test)
#include "grid_view_test.moc"
