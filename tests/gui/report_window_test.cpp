// The configuration report's windows: the map's hit test through the widget (pointing, clicking), a
// double click on a finding opening its editor at that row and column, "Check all" of an editor
// looking at its unsaved tables with the editor's row numbers, the main window's report button, and
// step 6 stopping on an error or asking on warnings, with scripted answers.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <string>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/ui/UBACnetSlaveSetAccess.h"
#include "report/Configuration_Review.h"
#include "report/Report_Window_Texts.h"
#include "report/ui/Exchange_Map_View.h"
#include "report/ui/UConfiguration_Report.h"
#include "s7/S7_Columns.h"
#include "s7/ui/US7_Protocol_Set_Access.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"
#include "toolkit/File_Io.h"
#include "toolkit/ui/Grid_View.h"
#include "update/ui/UBoot.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// One S7comm rule as the file holds it.
std::string Rule(const char* address, const char* type, int position, int bit, const char* mnemonic,
                 bool write = false) {
    return std::string("<row Enable=\"Y\" PLC_Address=\"") + address +
           "\" PLC_Port=\"102\" PLC_Type=\"S71200\" Rack=\"0\" Slot=\"1\" Data_Type=\"" + type +
           "\" Data_Identifier=\"DB\" DB_Number=\"10\" PLC_Area=\"Direct peripheral access (P)\" PLC_Add=\"" +
           std::to_string(position) + "\" PLC_Bit=\"" + std::to_string(bit) + "\" PollTime=\"1000\" " +
           (write ? "OnChange=\"Y\" OnCMD=\"N\" " : "") + "Position=\"" + std::to_string(position) +
           "\" Bit=\"" + std::to_string(bit) + "\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

// One BACnet object as the file holds it (binary types with their bit, others without).
std::string Object(const char* type, int position, int bit, int length, const char* mnemonic) {
    const bool binary = std::string(type).find("Binary") != std::string::npos;
    return std::string("<row Data_Type=\"") + type + "\" Eng_Unit=\"" + (binary ? "95" : "62") +
           "\" Position=\"" + std::to_string(position) + "\" Bit=\"" + (binary ? std::to_string(bit) : "") +
           "\" Length=\"" + std::to_string(length) + "\" Swap=\"\" Mnemonic=\"" + mnemonic + "\"/>";
}

std::string S7_File(const std::string& read, const std::string& write) {
    return "<S7_Protocol><S7_Protocol_Read>" + read + "</S7_Protocol_Read><S7_Protocol_Write>" + write +
           "</S7_Protocol_Write></S7_Protocol>";
}

std::string BACnet_File(const std::string& read, const std::string& write) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read + "</BACnet_in_Read><BACnet_in_Write>" + write +
           "</BACnet_in_Write></BACnet_to_Modbus>";
}

// A configuration whose two areas show every kind of byte: served and read (two PLC connections, a
// bit), read but served by no rule, and written and sent in the output area.
const std::string Mapped_S7 = S7_File(Rule("192.168.10.20", "Real", 0, 0, "Supply temp") +
                                          Rule("192.168.10.21", "Int", 10, 0, "Fan speed") +
                                          Rule("192.168.10.20", "Bit", 20, 3, "Fan run"),
                                      Rule("192.168.10.20", "Word", 5, 0, "Damper", true));
const std::string Mapped_BACnet = BACnet_File(
    Object("Analog Input", 0, 0, 4, "Supply temp") + Object("Analog Value", 10, 0, 2, "Fan speed") +
        Object("Binary Input", 20, 3, 1, "Fan run") + Object("Analog Input", 30, 0, 2, "Nobody fills this"),
    Object("Analog Out", 5, 0, 2, "Damper"));

// Runs action on the modal window named `name` as soon as it is the active modal one (a nested window
// opens over another, which is active until then). An action that leaves the window open has it
// cancelled.
void When_Window(const QString& name, std::function<void(QWidget*)> action, int tries = 400) {
    QTimer::singleShot(tries > 390 ? 0 : 10, [name, action = std::move(action), tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->objectName() == name) {
            action(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
        } else if (tries > 0) {
            When_Window(name, std::move(action), tries - 1);
        }
    });
}

// A double click on one line of the findings list, as the user gives it.
void Double_Click_Line(QTableView* view, int line) {
    const QModelIndex index = view->model()->index(line, 5);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

int Line_Of(const Configuration_Review& review, const std::string& file, const std::string& list, int row) {
    const auto& findings = review.report.findings;
    for (std::size_t k = 0; k < findings.size(); ++k)
        if (findings[k].file == file && findings[k].list == list && findings[k].row == row)
            return static_cast<int>(k);
    return -1;
}

} // namespace

class Report_Window_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Test_Program> program;

    Program_State& State() { return program->state; }
    fs::path Folder() { return State().active.folder; }
    void Put(const char* file, const std::string& text) {
        QVERIFY(Write_File_Atomic(Folder() / file, text).ok());
    }
    void Make_Configuration(const std::string& s7, const std::string& bacnet) {
        QVERIFY(Create_New_Configuration(State().paths, "Plant1", State().active).Created());
        Put("S7_Protocol.xml", s7);
        Put("BACnet_Slave.xml", bacnet);
    }
    TFConfiguration_Report* Report() { return program->windows->Windows().report; }
    QPushButton* Main_Button(const char* name) {
        return program->windows->Main_Window().findChild<QPushButton*>(name);
    }

private slots:
    void init() {
        program = std::make_unique<test::Test_Program>();
        program->Start();
    }
    void cleanup() {
        const QString problem = program->Messages_Problem();
        program.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // ---- the map: pointing at and clicking a byte through the widget --------------------------------

    void hit_test_names_the_rules_and_objects_of_a_byte_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QStringList>("users");   // what the click lists, rules first
        QTest::addColumn<QList<int>>("selected"); // bytes drawn as selected after the click
        QTest::newRow("a Real's third byte")
            << false << 2 << QStringList{"S7comm_Read row 1", "BACnet_in_Read row 1"}
            << QList<int>{0, 1, 2, 3};
        QTest::newRow("second connection")
            << false << 11 << QStringList{"S7comm_Read row 2", "BACnet_in_Read row 2"} << QList<int>{10, 11};
        QTest::newRow("a bit") << false << 20 << QStringList{"S7comm_Read row 3", "BACnet_in_Read row 3"}
                               << QList<int>{20};
        QTest::newRow("read, no rule")
            << false << 31 << QStringList{"BACnet_in_Read row 4"} << QList<int>{30, 31};
        QTest::newRow("unused") << false << 40 << QStringList{} << QList<int>{40};
        QTest::newRow("last byte") << false << 1499 << QStringList{} << QList<int>{1499};
        QTest::newRow("output") << true << 6 << QStringList{"S7comm_Write row 1", "BACnet_in_Write row 1"}
                                << QList<int>{5, 6};
    }
    void hit_test_names_the_rules_and_objects_of_a_byte() {
        QFETCH(bool, output);
        QFETCH(int, byte);
        QFETCH(QStringList, users);
        QFETCH(QList<int>, selected);
        Make_Configuration(Mapped_S7, Mapped_BACnet);
        TFConfiguration_Report* report = Report();
        bool checked = false;
        When_Window("FConfiguration_Report", [&](QWidget*) {
            const Exchange_Area area = output ? Exchange_Area::Output : Exchange_Area::Input;
            Exchange_Map_View* view = report->Map_View(area);
            report->findChild<QTabWidget*>("TS_Areas")->setCurrentWidget(view);
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QCOMPARE(view->Byte_Count(), 1500);
            const QPoint centre = view->Cell_Rect(byte).center();
            QCOMPARE(view->Byte_At(centre), byte);

            // Pointing names the byte's rules and objects under the map.
            QTest::mouseMove(view, centre);
            const QString hover = report->findChild<QLabel*>("L_Hover")->text();
            QVERIFY2(hover.startsWith("Byte " + QString::number(byte) + " "), qPrintable(hover));
            for (const QString& user : users)
                QVERIFY2(hover.contains(user), qPrintable(hover + " / " + user));
            if (users.isEmpty())
                QVERIFY2(hover.contains("nothing"), qPrintable(hover));

            // A click selects them: listed under the map, and every byte they use drawn as selected.
            QTest::mouseClick(view, Qt::LeftButton, {}, centre);
            QCOMPARE(view->Selected_Byte(), byte);
            QListWidget* list = report->Selected_List();
            QCOMPARE(list->count(), users.size());
            for (int k = 0; k < users.size(); ++k)
                QVERIFY2(list->item(k)->text().startsWith(users[k]), qPrintable(list->item(k)->text()));
            for (int other = 0; other < view->Byte_Count(); ++other)
                QVERIFY2(view->Is_Selected(other) == selected.contains(other),
                         qPrintable(QString::number(other)));

            // Outside the cells nothing is hit, and a click there clears the selection.
            QCOMPARE(view->Byte_At(QPoint(1, 1)), -1);
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(1, 1));
            QCOMPARE(view->Selected_Byte(), -1);
            QCOMPARE(list->count(), 0);
            checked = true;
        });
        Main_Button("Btn_Report")->click();
        QVERIFY(checked);
    }

    void map_marks_the_bytes_of_cross_table_findings() {
        Make_Configuration(Mapped_S7, Mapped_BACnet);
        const Configuration_Review review = Review_Configuration(Folder(), State().texts);
        const std::vector<Byte_Mark> marks = Byte_Marks(review.report, Exchange_Area::Input, 1500);
        // The object reading bytes 30 and 31, which no rule fills, is marked; a byte both sides agree on
        // is not.
        QVERIFY(marks[30] != Byte_Mark::None);
        QVERIFY(marks[31] != Byte_Mark::None);
        QCOMPARE(marks[11], Byte_Mark::None);
        QCOMPARE(marks[40], Byte_Mark::None);
    }

    // ---- a finding opens its editor at its row and column -------------------------------------------

    void double_click_on_a_finding_opens_the_editor_at_its_row_and_column() {
        Make_Configuration(Mapped_S7, Mapped_BACnet);
        const Configuration_Review review = Review_Configuration(Folder(), State().texts);
        const int line = Line_Of(review, "BACnet_Slave.xml", "BACnet_in_Read", 4);
        QVERIFY2(line >= 0, "the object that no rule fills has a finding");
        const std::string column = review.report.findings[static_cast<std::size_t>(line)].column;
        int current_row = 0, current_column = -1;
        bool read_tab = false, report_open_again = false;
        When_Window("FConfiguration_Report", [&](QWidget* window) {
            auto* report = static_cast<TFConfiguration_Report*>(window);
            When_Window("FBACnetSlaveSetAccess", [&](QWidget* editor_window) {
                auto* editor = static_cast<TFBACnetSlaveSetAccess*>(editor_window);
                read_tab = editor->Read_Tab_Visible();
                current_row = editor->Read_View()->Current_Row();
                current_column = editor->Read_View()->Current_Column();
            });
            Double_Click_Line(report->Findings_View(), line);
            // Back from the editor, the report is still open, made again from the files.
            report_open_again = report->isVisible();
        });
        Main_Button("Btn_Report")->click();
        QVERIFY(report_open_again);
        QVERIFY(read_tab);
        QCOMPARE(current_row, 4);
        int expected_column = 1;
        for (const BACnet_Field_Info& field : BACnet_Fields)
            if (column == field.attribute)
                expected_column = BACnet_Column(field.field);
        QCOMPARE(current_column, expected_column);
    }

    void enter_on_a_finding_opens_it_and_does_not_close_the_report() {
        Make_Configuration(Mapped_S7, Mapped_BACnet);
        const Configuration_Review review = Review_Configuration(Folder(), State().texts);
        const int line = Line_Of(review, "BACnet_Slave.xml", "BACnet_in_Read", 4);
        QVERIFY(line >= 0);
        int current_row = 0;
        bool report_open_again = false;
        std::string chosen_message;
        When_Window("FConfiguration_Report", [&](QWidget* window) {
            auto* report = static_cast<TFConfiguration_Report*>(window);
            QTableView* findings = report->Findings_View();
            findings->setFocus();
            findings->setCurrentIndex(findings->model()->index(line, 0));
            // The list may cut a long message; the line below it holds the whole of it.
            chosen_message = report->findChild<QLabel*>("L_Finding")->text().toStdString();
            When_Window("FBACnetSlaveSetAccess", [&](QWidget* editor_window) {
                current_row = static_cast<TFBACnetSlaveSetAccess*>(editor_window)->Read_View()->Current_Row();
            });
            QTest::keyClick(findings, Qt::Key_Return);
            report_open_again = report->isVisible();
        });
        Main_Button("Btn_Report")->click();
        QCOMPARE(current_row, 4);
        QVERIFY(report_open_again);
        QCOMPARE(chosen_message, review.report.findings[static_cast<std::size_t>(line)].message);
    }

    void report_button_needs_an_active_configuration() {
        program->message_box.answers.push_back(Message_Answer::Ok);
        Main_Button("Btn_Report")->click();
        const auto messages = program->Take_Messages();
        QCOMPARE(messages.size(), std::size_t(1));
        QCOMPARE(messages[0], State().texts.Get_Text(18));
    }

    // ---- Check all: the editor's tables as they stand ------------------------------------------------

    void check_all_looks_at_the_unsaved_tables_in_the_editors_row_numbers() {
        // On disk every object is served; in the editor, row 3 (below a blank row 2) reads bytes no rule
        // fills, not saved.
        Make_Configuration(Mapped_S7, BACnet_File(Object("Analog Input", 0, 0, 4, "Supply temp"), ""));
        bool found = false, unsaved_shown = false, moved = false;
        int row_after = 0;
        When_Window("FBACnetSlaveSetAccess", [&](QWidget* window) {
            auto* editor = static_cast<TFBACnetSlaveSetAccess*>(window);
            Grid& grid = editor->Read_Grid();
            grid.Set_Cell(BACnet_Column(BACnet_Field::Data_Type), 3, "Analog Input");
            grid.Set_Cell(BACnet_Column(BACnet_Field::Eng_Unit), 3, "62");
            grid.Set_Cell(BACnet_Column(BACnet_Field::Position), 3, "700");
            grid.Set_Cell(BACnet_Column(BACnet_Field::Length), 3, "4");
            grid.Set_Cell(BACnet_Column(BACnet_Field::Mnemonic), 3, "Unsaved object");
            editor->Read_View()->Rows_Changed(3, 3);
            editor->Read_View()->Set_Current_Cell(1, 1);
            QVERIFY(editor->Check_All_Button()->isVisible());
            When_Window("FConfiguration_Report", [&](QWidget* report_window) {
                auto* report = static_cast<TFConfiguration_Report*>(report_window);
                unsaved_shown = report->findChild<QLabel*>("L_Unsaved")->isVisible();
                const int line = Line_Of(report->Review(), "BACnet_Slave.xml", "BACnet_in_Read", 3);
                found = line >= 0;
                if (!found)
                    return;
                Double_Click_Line(report->Findings_View(), line);
                // A finding of the editor's own tables moves its current cell and closes the report.
                moved = !report->isVisible();
            });
            editor->Check_All_Button()->click();
            row_after = editor->Read_View()->Current_Row();
            program->message_box.answers.push_back(Message_Answer::Yes); // discard the changes
        });
        Main_Button("Btn_BACnet_SetAccess")->click();
        QVERIFY(found);
        QVERIFY(unsaved_shown);
        QVERIFY(moved);
        QCOMPARE(row_after, 3);
        // Nothing was saved by the report.
        QVERIFY(program->File_Text("PROJECTS/Plant1/BACnet_Slave.xml").find("Unsaved object") ==
                std::string::npos);
        program->Take_Messages();
    }

    void a_location_without_row_in_the_editors_file_keeps_its_unsaved_edits() {
        Make_Configuration(Mapped_S7, Mapped_BACnet);
        std::string after;
        bool report_stayed = false;
        When_Window("FS7_Protocol_Set_Access", [&](QWidget* window) {
            auto* editor = static_cast<TFS7_Protocol_Set_Access*>(window);
            const int mnemonic = S7_Column(S7_List::Read, S7_Field::Mnemonic);
            editor->Read_Grid().Set_Cell(mnemonic, 1, "Edited, not saved");
            When_Window("FConfiguration_Report", [&](QWidget* report_window) {
                auto* report = static_cast<TFConfiguration_Report*>(report_window);
                // A finding of the whole file (no row) cannot move the cursor, and must not show the
                // editor again, which would load the file over the edit.
                report->Open_Location({"S7_Protocol.xml", "S7comm_Read", 0, ""});
                report_stayed = report->isVisible();
            });
            editor->Check_All_Button()->click();
            after = editor->Read_Grid().Cell(mnemonic, 1);
            program->message_box.answers.push_back(Message_Answer::Yes); // discard the changes
        });
        Main_Button("Btn_S7_Protocol_Access")->click();
        QVERIFY(report_stayed);
        QCOMPARE(after, std::string("Edited, not saved"));
        program->Take_Messages();
    }

    // ---- step 6 runs the report before it builds -----------------------------------------------------

    void step_6_stops_on_an_error_with_the_list() {
        // Two read rules fill the same bytes: an error on the input area.
        Make_Configuration(S7_File(Rule("192.168.10.20", "Real", 0, 0, "First") +
                                       Rule("192.168.10.20", "Int", 2, 0, "Second"),
                                   ""),
                           BACnet_File(Object("Analog Input", 0, 0, 4, "First"), ""));
        const Configuration_Report report = Check_Configuration(Folder(), State().texts);
        QVERIFY(report.errors > 0);
        program->message_box.answers.push_back(Message_Answer::Ok);
        bool update_window_opened = false;
        When_Window("FBoot", [&](QWidget*) { update_window_opened = true; });
        Main_Button("Btn_CreateBin")->click();
        QVERIFY(!update_window_opened);
        const auto& shown = program->message_box.shown;
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].kind == Message_Kind::Error);
        const std::string& text = shown[0].text;
        QVERIFY2(text.rfind(State().texts.Get_Text(Report_Window_Text::Update_Stopped), 0) == 0,
                 text.c_str());
        for (const Finding& finding : report.findings)
            if (finding.severity == Finding_Severity::Error)
                QVERIFY2(text.find(Finding_Line(finding, State().texts)) != std::string::npos, text.c_str());
        QVERIFY(!fs::exists(State().active.files.bank1));
        QVERIFY(!fs::exists(State().active.files.bank2));
        program->Take_Messages();
        QTest::qWait(20); // the guard timer gives up
    }

    void step_6_asks_on_warnings_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("update anyway") << true;
        QTest::newRow("stop") << false;
    }
    void step_6_asks_on_warnings() {
        QFETCH(bool, yes);
        // Two write rules send the same bytes: a warning on the output area; nothing is an error.
        Make_Configuration(S7_File("", Rule("192.168.10.20", "Word", 0, 0, "First", true) +
                                           Rule("192.168.10.20", "Word", 0, 0, "Second", true)),
                           BACnet_File("", Object("Analog Out", 0, 0, 2, "Setpoint")));
        const Configuration_Report report = Check_Configuration(Folder(), State().texts);
        QCOMPARE(report.errors, 0);
        QVERIFY(report.warnings > 0);
        program->message_box.answers.push_back(yes ? Message_Answer::Yes : Message_Answer::No);
        bool update_window_opened = false;
        When_Window("FBoot", [&](QWidget*) { update_window_opened = true; });
        Main_Button("Btn_CreateBin")->click();
        const auto& shown = program->message_box.shown;
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY(shown[0].kind == Message_Kind::Confirmation);
        QVERIFY(shown[0].buttons == Message_Buttons::Yes_No);
        const std::string& text = shown[0].text;
        const std::string question = State().texts.Get_Text(Report_Window_Text::Update_Anyway);
        QCOMPARE(question, std::string("Update anyway?"));
        QVERIFY2(text.size() >= question.size() &&
                     text.compare(text.size() - question.size(), question.size(), question) == 0,
                 text.c_str());
        for (const Finding& finding : report.findings)
            if (finding.severity == Finding_Severity::Warning)
                QVERIFY2(text.find(Finding_Line(finding, State().texts)) != std::string::npos, text.c_str());
        QCOMPARE(update_window_opened, yes);
        QCOMPARE(fs::exists(State().active.files.bank1), yes);
        program->Take_Messages();
        QTest::qWait(20);
    }
};

QTEST_MAIN(Report_Window_Test)
#include "report_window_test.moc"
