// The editors' point-list menu as the user drives it: a refused import changes nothing and lists every
// problem, an import that passes fills the tables as one undoable step and OK saves it, and an export
// writes what the tables show, in the folder the dialogs remember.
#include <QAction>
#include <QTest>
#include <QToolButton>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "points/Point_List.h"
#include "points/Sheet.h"
#include "s7/S7_Columns.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "shell/Settings.h"
#include "support/Editor_Test_Support.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

// The shared test data folder comes from the TESSARO_TEST_DATA macro; the point-list files live
// under "points" in it.
const std::filesystem::path Points = std::filesystem::path(TESSARO_TEST_DATA) / "points";

// t is declared before window, so it is built first. The window's constructor uses t.state and
// t.services, and swapping the two members would hand it unbuilt objects.
template <typename Window> struct Editor {
    Editor_Test_State t;
    Window window{t.state, t.services};

    // The table file is copied into the configuration folder before showing, so Form_Show loads
    // it. A failing QVERIFY here ends only this helper, though the failure is still recorded.
    void Show(const std::string& table_file) {
        std::filesystem::copy_file(Points / table_file, t.Folder() / table_file);
        window.show();
        QVERIFY(window.Form_Show());
    }
    void Trigger(const char* action) {
        // The template keyword is required because findChild is called on an object whose type
        // depends on the template parameter.
        QAction* found = window.template findChild<QAction*>(action);
        QVERIFY2(found != nullptr, action);
        found->trigger();
    }
    // Every data cell of a grid, row by row, to compare before and after.
    static std::vector<std::string> Cells(const Grid& grid) {
        // Row 0 and column 0 are skipped. The remaining cells are compared as one flat list.
        std::vector<std::string> cells;
        for (int row = 1; row < grid.Row_Count(); ++row)
            for (int column = 1; column < grid.Column_Count(); ++column)
                cells.push_back(grid.Cell(column, row));
        return cells;
    }
};

} // namespace

class Point_List_Window_Test : public QObject {
    Q_OBJECT
private slots:
    void menu_texts() {
        // No table is loaded; the menu and action texts are already set once the window is built.
        Editor<TFS7_Protocol_Set_Access> e;
        auto* menu = e.window.findChild<QToolButton*>("Btn_Points");
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->text(), QString("Point list"));
        QCOMPARE(e.window.findChild<QAction*>("Act_Import")->text(), QString("Import..."));
        QCOMPARE(e.window.findChild<QAction*>("Act_Export")->toolTip(),
                 QString("Write the table to a point list (CSV or XLSX)"));
    }

    void refused_import_lists_every_problem_and_changes_nothing() {
        Editor<TFS7_Protocol_Set_Access> e;
        e.Show("S7_Protocol.xml");
        const auto read_before = e.Cells(e.window.Read_Grid());
        // The list lies outside the configuration folder, so the folder remembered afterwards can
        // be told apart from the default.
        const std::filesystem::path list = e.t.base.path().toStdString() + "/bad list.csv";
        Write_Text_File(list,
                        "List;PLC_Address;PLC_Port;PLC_Type;Rack;Slot;Data_Type;Data_Identifier;DB_Number;"
                        "PLC_Area;PLC_Add;PLC_Bit;PollTime;Position;Bit\r\n"
                        "Read;10.0.0.1;102;S7300;0;2;Real;DB;1;Inputs (I);0;0;100;0;0\r\n"
                        "Read;10.0.0.1;102;S7300;7;2;Real;DB;1;Inputs (I);0;0;100;0;0\r\n"
                        "Write;10.0.0.1;102;S7300;0;2;Real;DB;1;Inputs (I);0;0;100;9999;0\r\n");
        e.t.open_dialog.answers = {list.string()};
        // The first answer goes to the question before importing, the second to the box that lists
        // the problems.
        e.t.box.answers = {Message_Answer::No, Message_Answer::Ok}; // replace the rows of the tables
        e.Trigger("Act_Import");
        QCOMPARE(e.t.open_dialog.requests.size(), std::size_t(1));
        // Before any import, the open dialog starts in the configuration folder.
        QCOMPARE(e.t.open_dialog.requests[0].initial_folder, e.t.Folder().string()); // nothing remembered yet
        const std::vector<std::string> messages = e.t.Take_Messages();
        // The first message is the question; the second is the list of problems, which names every
        // refused row, not just the first.
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(messages[1],
                 std::string("The point list was not imported. Correct these rows and import it again:\n"
                             "bad list.csv:3: Rack: !! [S7comm Read] Rack must be between 0 and 3\n"
                             "bad list.csv:4: Position: !! [S7comm Write] Position must be between 0 "
                             "and 1499"));
        // Both the grid and the table file on disk are compared, so a refused import changes
        // neither.
        QVERIFY(e.Cells(e.window.Read_Grid()) == read_before);
        QCOMPARE(Read_Text_File(e.t.Folder() / "S7_Protocol.xml"),
                 Read_Text_File(Points / "S7_Protocol.xml"));
        // The folder of the chosen file is remembered, in the settings file too.
        QCOMPARE(e.t.state.settings.point_list_folder, e.t.base.path().toStdString());
        // Reading the settings file back from the base path shows the folder was written to disk,
        // not only kept in memory.
        QCOMPARE(Read_Settings(e.t.state.paths.base).point_list_folder, e.t.base.path().toStdString());
    }

    void import_fills_the_tables_undoably_and_ok_saves_it() {
        Editor<TFBACnetSlaveSetAccess> e;
        std::filesystem::copy_file(Points / "bacnet_points.xlsx", e.t.Folder() / "list.xlsx");
        e.window.show();
        // The table starts empty, so no question is asked and the one Ok answer is left for the
        // import's message.
        QVERIFY(e.window.Form_Show()); // an empty table: nothing to ask
        e.t.open_dialog.answers = {(e.t.Folder() / "list.xlsx").string()};
        e.t.box.answers = {Message_Answer::Ok};
        e.Trigger("Act_Import");
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"3 rows imported. Check them, then press OK to save the table."});
        // The mnemonic keeps its leading and trailing spaces and its non-ASCII letters as read
        // from the XLSX.
        QCOMPARE(e.window.Read_Grid().Cell(BACnet_Column(BACnet_Field::Mnemonic), 2),
                 std::string(" Grüße 007 "));
        QCOMPARE(e.window.Write_Grid().Cell(BACnet_Column(BACnet_Field::Data_Type), 1),
                 std::string("Analog Out"));
        QVERIFY(!std::filesystem::exists(e.t.Folder() / "BACnet_Slave.xml")); // OK saves, not the import

        // One undo takes both tables back.
        auto* undo = e.window.findChild<QUndoStack*>();
        QVERIFY(undo != nullptr);
        undo->undo();
        QCOMPARE(e.window.Read_Grid().Cell(BACnet_Column(BACnet_Field::Mnemonic), 1), std::string());
        QCOMPARE(e.window.Write_Grid().Cell(BACnet_Column(BACnet_Field::Data_Type), 1), std::string());
        // Redo puts the rows back so that the next import appends to them.
        undo->redo();

        // Appending the same list again doubles it; then OK saves what the tables show.
        e.t.open_dialog.answers = {(e.t.Folder() / "list.xlsx").string()};
        // Yes appends to the existing rows. Read row 4 repeats row 2, since the list has two read
        // rows and one write row.
        e.t.box.answers = {Message_Answer::Yes, Message_Answer::Ok};
        e.Trigger("Act_Import");
        // The folder of list.xlsx was remembered, so the dialog now starts there.
        QCOMPARE(e.t.open_dialog.requests.back().initial_folder, e.t.Folder().string());
        QCOMPARE(e.window.Read_Grid().Cell(BACnet_Column(BACnet_Field::Mnemonic), 4),
                 std::string(" Grüße 007 "));
        e.t.Take_Messages();
        e.window.findChild<QPushButton*>("Btn_OK")->click();
        QCOMPARE(e.t.Take_Messages(), std::vector<std::string>{});
        TBACnet_Object_Table saved = Load_BACnet_Objects(e.t.Folder()).table;
        // Importing the list twice gives 2 + 2 read objects and 1 + 1 write objects.
        QCOMPARE(saved.BACnet_in_Read.size(), std::size_t(4));
        QCOMPARE(saved.BACnet_in_Write.size(), std::size_t(2));
    }

    void export_writes_the_tables_as_shown() {
        Editor<TFBACnetSlaveSetAccess> e;
        e.Show("BACnet_Slave.xml");
        // An edit not yet saved goes out with the rest; a name without extension takes the type's.
        e.window.Write_Grid().Set_Cell(BACnet_Column(BACnet_Field::Mnemonic), 1, "Edited");
        const std::filesystem::path target = e.t.Folder() / "points";
        e.t.save_dialog.answers = {target.string()};
        // File type index 1 gives the ".xlsx" that is appended to the name without an extension.
        e.t.save_dialog.file_types = {1};
        e.t.box.answers = {Message_Answer::Ok};
        e.Trigger("Act_Export");
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"3 rows exported to " + target.string() + ".xlsx"});
        const Sheet_Read_Result read = Read_Sheet(target.string() + ".xlsx");
        QVERIFY(read.status.ok());
        // One header row plus the three exported rows. The last row is the edited write row, and
        // its last cell holds the mnemonic.
        QCOMPARE(read.sheet.rows.size(), std::size_t(4));
        QCOMPARE(read.sheet.rows[3].back(), std::string("Edited"));

        // An existing file is replaced only on Yes.
        Write_Text_File(e.t.Folder() / "old.csv", "keep");
        e.t.save_dialog.answers = {(e.t.Folder() / "old.csv").string()};
        // On No only the question is shown and the existing file keeps its content.
        e.t.box.answers = {Message_Answer::No};
        e.Trigger("Act_Export");
        QCOMPARE(e.t.Take_Messages(),
                 std::vector<std::string>{"The file already exists. Do you want to replace it?"});
        QCOMPARE(Read_Text_File(e.t.Folder() / "old.csv"), std::string("keep"));
        e.t.save_dialog.answers = {(e.t.Folder() / "old.csv").string()};
        e.t.box.answers = {Message_Answer::Yes, Message_Answer::Ok};
        e.Trigger("Act_Export");
        // The CSV starts with the 3-byte UTF-8 byte order mark, followed by the header, which
        // begins "List;Data".
        QCOMPARE(Read_Text_File(e.t.Folder() / "old.csv").substr(0, 12),
                 std::string("\xEF\xBB\xBFList;Data"));
        // The save dialog starts in the folder of the last chosen file.
        QCOMPARE(e.t.save_dialog.requests.back().initial_folder, e.t.Folder().string());
    }
};

// QTEST_MAIN runs the slots in order. The .moc include is needed for the Q_OBJECT class declared
// in this file.
QTEST_MAIN(Point_List_Window_Test)
#include "point_list_window_test.moc"
