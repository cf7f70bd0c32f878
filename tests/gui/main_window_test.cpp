// The main window: start-up in a fresh base folder, the gate of the step buttons, the EDE file
// dialog, closing, the fixed captions after a language change and the periodic version check.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

#include "shell/Shell_Texts.h"
#include "shell/Version_Check.h"
#include "shell/ui/UAbout.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
using tessaro::test::Test_Program;

namespace {

// Settings that remember a project named Plant9 and English as the last language. None of the
// tests that use it create a PROJECTS/Plant9 folder, so at start-up the remembered configuration
// is missing.
const char* const Settings_Naming_Plant9 =
    "<Conf_Settings><lastproj><projectname>Plant9</projectname></lastproj>"
    "<lastlang><language>English</language></lastlang></Conf_Settings>";

// Builds a settings file whose lastinternet section holds each switch as "1" or "0". For example,
// (true, false) gives enable_internet 1 and enable_update 0, and version_check_timer expects that
// case to leave the update timer disabled.
std::string Settings_With_Update_Check(bool internet, bool update) {
    return std::string("<Conf_Settings><lastinternet><enable_internet>") + (internet ? "1" : "0") +
           "</enable_internet><enable_update>" + (update ? "1" : "0") +
           "</enable_update></lastinternet></Conf_Settings>";
}

} // namespace

// Each test slot gets a fresh Test_Program from init, and cleanup checks that the program reported
// no message problem. The helpers below reach the main window's controls by object name.
class Main_Window_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Test_Program> program;

    TFTessaroeFirmWare& Window() { return program->windows->Main_Window(); }
    // Finds a child of the main window by object name and type. A missing or wrongly typed control
    // stops the run with qFatal, which names the control, instead of returning null and crashing
    // later on the pointer.
    template <typename T = QWidget> T* Control(const char* name) {
        T* control = Window().findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QString Text_Of(const char* label) { return Control<QLabel>(label)->text(); }
    // Reads a caption by text id from the program's current text table, so the comparison follows
    // whatever language was loaded rather than fixed English.
    QString Table(int id) { return QString::fromStdString(program->state.texts.Get_Text(id)); }
    void Click(const char* button) { Control<QAbstractButton>(button)->click(); }

private slots:
    void init() { program = std::make_unique<Test_Program>(); }
    // The problem is read while the program still exists. The check comes after the reset, so a
    // failing QVERIFY2, which returns from the slot, still finds the program destroyed.
    void cleanup() {
        const QString problem = program->Messages_Problem();
        program.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // There is no settings file and no folders, so Start must create the three base folders and
    // show the captions for no configuration.
    void first_start_in_an_empty_folder() {
        program->Start();
        for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
            QVERIFY2(std::filesystem::is_directory(program->Path(folder)), folder);
        QCOMPARE(Text_Of("L_Name_Conf"), QString("None Configuration Opened "));
        QCOMPARE(Text_Of("L_Name_Conf_L2"), QString("Use Step1 to open or create new configuration"));
        QCOMPARE(Window().size(), QSize(694, 484));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(Window().minimumSize(), Window().maximumSize());
        QCOMPARE(Window().windowTitle(), QString("Quellon - Configurator SW48215 - BACnet Slave / S7comm "));
        QCOMPARE(Control<QPushButton>("Btn_New")->y(), 112);
        QCOMPARE(Control<QPushButton>("Btn_CreateBin")->y(), 332);
        QCOMPARE(Control<QPushButton>("Btn_Prm_Gen")->toolTip(),
                 QString("Set the main parameters of Protocols"));

        // One Ok answer is queued before the click. The step refuses through a modal error box,
        // which takes the next queued answer.
        program->message_box.answers.push_back(Message_Answer::Ok);
        Click("Btn_Prm_Gen");
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        QCOMPARE(program->message_box.shown[0].text, std::string("Error! Project not Valid"));
        QVERIFY(program->message_box.shown[0].kind == Message_Kind::Error);
        QVERIFY(program->message_box.shown[0].buttons == Message_Buttons::Ok);
    }

    // One data row per step button. Every one of them must refuse while the remembered
    // configuration's folder is missing.
    void deleted_configuration_refuses_every_step_and_is_remembered_data() {
        QTest::addColumn<QString>("button");
        for (const char* button : {"Btn_Prm_Gen", "Btn_S7_Protocol_Access", "Btn_BACnet_SetAccess",
                                   "Btn_BACnet_EDE_File", "Btn_CreateBin"})
            QTest::newRow(button) << QString(button);
    }
    // The settings name Plant9, but no folder exists. Start-up must show no configuration opened,
    // every step must refuse with the same error and request no file, and closing must still write
    // Plant9 back.
    void deleted_configuration_refuses_every_step_and_is_remembered() {
        QFETCH(QString, button);
        program->Put_File("Tessaro.xml", Settings_Naming_Plant9);
        program->Start();
        QCOMPARE(Text_Of("L_Name_Conf"), Table(Text_None_Configuration_Opened));
        QCOMPARE(Text_Of("L_Name_Conf_L2"), Table(Text_Use_Step1));

        program->message_box.answers.push_back(Message_Answer::Ok);
        Click(button.toUtf8().constData());
        QCOMPARE(program->Take_Messages(), std::vector<std::string>{"Error! Project not Valid"});
        // Even the EDE button must not reach its file dialog once the project is refused.
        QVERIFY(program->save_dialog.requests.empty());

        // Closing writes the settings again, and the remembered project name must survive although
        // its folder was never found.
        Window().close();
        QVERIFY(program->File_Text("Tessaro.xml").find("<projectname>Plant9</projectname>") !=
                std::string::npos);
    }

    // Each row pairs a step button with the object name of the modal editor that the button must
    // open.
    void step_buttons_open_their_editors_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("step 3") << "Btn_S7_Protocol_Access"
                                << "FS7_Protocol_Set_Access";
        QTest::newRow("step 4") << "Btn_BACnet_SetAccess"
                                << "FBACnetSlaveSetAccess";
    }
    // The Plant folder and its bin exist, but there are no project files. The editor is cancelled,
    // and cancelling must write neither the S7 file nor the BACnet file.
    void step_buttons_open_their_editors() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        program->Put_File(
            "Tessaro.xml",
            "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        std::filesystem::create_directories(program->Path("PROJECTS/Plant/bin"));
        program->Start();
        QString opened;
        // The callback receives the modal dialog that the click opens. It records the dialog's
        // object name and presses Cancel so the dialog closes.
        test::When_Modal([&](QWidget* modal) {
            opened = modal->objectName();
            modal->findChild<QPushButton*>("Btn_Cancel")->click();
        });
        Click(button.toUtf8().constData());
        QCOMPARE(opened, window);
        QVERIFY(!std::filesystem::exists(program->Path("PROJECTS/Plant/S7_Protocol.xml")));
        QVERIFY(!std::filesystem::exists(program->Path("PROJECTS/Plant/BACnet_Slave.xml")));
    }

    // Closing with the Close button and closing with a QCloseEvent must produce byte-identical
    // settings files.
    void close_box_writes_the_settings_like_the_close_button() {
        program->Put_File("Tessaro.xml", Settings_Naming_Plant9);
        program->Start();
        Window().show();
        Click("Btn_Close");
        QVERIFY(!Window().isVisible());
        const std::string by_button = program->File_Text("Tessaro.xml");

        // The file is removed between the two closes, so the comparison proves that the close
        // event wrote it anew.
        std::filesystem::remove(program->Path("Tessaro.xml"));
        Window().show();
        QCloseEvent close_box; // what the window system sends for the close box and the system menu
        QCoreApplication::sendEvent(&Window(), &close_box);
        // An accepted close event means the window lets itself be closed.
        QVERIFY(close_box.isAccepted());
        QCOMPARE(program->File_Text("Tessaro.xml"), by_button);
        QVERIFY(by_button.find("<projectname>Plant9</projectname>") != std::string::npos);
    }

    // A folder standing at the settings path makes the write fail. One error box must appear, and
    // the window must hide all the same.
    void a_settings_file_that_cannot_be_written_is_reported_and_the_window_still_closes() {
        program->Start();
        Window().show();
        std::filesystem::create_directories(program->Path("Tessaro.xml")); // a folder in the way
        program->message_box.answers.push_back(Message_Answer::Ok);
        Click("Btn_Close");
        QVERIFY(!Window().isVisible());
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        QVERIFY(program->message_box.shown[0].kind == Message_Kind::Error);
    }

    // The dialog opens in the project folder and offers two CSV filters. A chosen name without an
    // extension gets .csv appended, so "out" becomes out.csv and no file named out is made.
    void ede_export_adds_csv_and_writes_the_file() {
        std::filesystem::create_directories(program->Path("PROJECTS/Plant1/bin"));
        program->Put_File("Tessaro.xml",
                          "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
                          "</Conf_Settings>");
        program->Start();
        const std::filesystem::path folder = program->Path("PROJECTS/Plant1");
        program->save_dialog.answers.push_back((folder / "out").string());
        Click("Btn_BACnet_EDE_File");
        QCOMPARE(program->save_dialog.requests.size(), std::size_t(1));
        QCOMPARE(program->save_dialog.requests[0].initial_folder, folder.string());
        QCOMPARE(
            program->save_dialog.requests[0].filter,
            std::string("CSV (MS-DOS) (*.csv)|*.csv|CSV (MS-DOS), standard EDE layout 2.3 (*.csv)|*.csv"));
        // File type 0 is the first filter, the classic layout.
        QCOMPARE(program->save_dialog.requests[0].file_type, 0); // the classic layout at first
        const std::string written = program->File_Text("PROJECTS/Plant1/out.csv");
        // An rfind at position 0 that returns 0 is a starts-with check. The header names the
        // project as Quellon--Plant1.
        QVERIFY2(written.rfind("PROJECT_NAME; Quellon--Plant1;;;;;;\r\n", 0) == 0, written.c_str());
        QVERIFY(!std::filesystem::exists(folder / "out"));
        QVERIFY(program->message_box.shown.empty()); // a success is confirmed in the status area

        // The standard file type writes the standard layout, and the choice is remembered.
        program->save_dialog.answers.push_back((folder / "standard.csv").string());
        // Choosing the filter at index 1 must write the standard layout and record it in the
        // settings as <layout>standard</layout>.
        program->save_dialog.file_types.push_back(1);
        Click("Btn_BACnet_EDE_File");
        const std::string standard = program->File_Text("PROJECTS/Plant1/standard.csv");
        QVERIFY2(standard.rfind("# Proposal_Engineering-Data-Exchange - B.I.G.-EU;", 0) == 0,
                 standard.c_str());
        QVERIFY(program->File_Text("Tessaro.xml").find("<lastede><layout>standard</layout></lastede>") !=
                std::string::npos);

        // A nullopt answer stands for the user cancelling the dialog. The remembered choice must
        // still preselect file type 1, and no message may be shown.
        program->save_dialog.answers.push_back(std::nullopt); // the user cancels the file dialog
        Click("Btn_BACnet_EDE_File");
        QCOMPARE(program->save_dialog.requests.back().file_type, 1);
        QVERIFY(program->message_box.shown.empty());
    }

    // The BACnet table holds two read rows and one write row, which is why the export must report
    // 3 objects.
    void ede_export_and_editor_saves_are_confirmed_in_the_status_area() {
        std::filesystem::create_directories(program->Path("PROJECTS/Plant1/bin"));
        program->Put_File("Tessaro.xml",
                          "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
                          "</Conf_Settings>");
        // Three objects: two read, one written.
        program->Put_File("PROJECTS/Plant1/BACnet_Slave.xml",
                          "<BACnet_to_Modbus><BACnet_in_Read>"
                          "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" "
                          "Length=\"4\" Mnemonic=\"T1\"/>"
                          "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"4\" Bit=\"\" "
                          "Length=\"4\" Mnemonic=\"T2\"/>"
                          "</BACnet_in_Read><BACnet_in_Write>"
                          "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"0\" Bit=\"\" "
                          "Length=\"4\" Mnemonic=\"V1\"/>"
                          "</BACnet_in_Write></BACnet_to_Modbus>");
        program->Start();
        // Before anything is saved, the status label is empty and Open Folder is hidden.
        QVERIFY(Text_Of("L_Status").isEmpty());
        QVERIFY(Control("Btn_Open_Folder")->isHidden());

        const std::filesystem::path folder = program->Path("PROJECTS/Plant1");
        program->save_dialog.answers.push_back((folder / "points").string());
        Click("Btn_BACnet_EDE_File");
        QVERIFY(program->message_box.shown.empty());
        // The status gives the object count and the full path, including the appended .csv.
        QCOMPARE(Text_Of("L_Status"),
                 QString::fromStdString("3 objects written to " + Path_Text(folder / "points.csv")));
        QVERIFY(!Control("Btn_Open_Folder")->isHidden());
        QCOMPARE(Control<QPushButton>("Btn_Open_Folder")->text(), QString("Open Folder"));
        // Open Folder must open the folder that holds the export, as a file URL, and not the
        // exported file itself.
        Click("Btn_Open_Folder");
        QCOMPARE(
            program->url.opened,
            std::vector<std::string>{
                QUrl::fromLocalFile(QString::fromStdString(Path_Text(folder))).toString().toStdString()});

        // A failed export says so in a message and confirms nothing.
        program->save_dialog.answers.push_back((folder / "missing" / "x.csv").string());
        program->message_box.answers.push_back(Message_Answer::Ok);
        Click("Btn_BACnet_EDE_File");
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        QVERIFY(Text_Of("L_Status").startsWith("3 objects written to "));

        // An editor closed with OK has saved its file: the status area says which and when.
        test::When_Modal([](QWidget* modal) { modal->findChild<QPushButton*>("Btn_OK")->click(); });
        Click("Btn_Prm_Gen");
        QVERIFY(std::filesystem::exists(folder / "ParGen.xml"));
        QVERIFY2(QRegularExpression("^ParGen\\.xml saved at \\d\\d:\\d\\d:\\d\\d$")
                     .match(Text_Of("L_Status"))
                     .hasMatch(),
                 qPrintable(Text_Of("L_Status")));
        QVERIFY(Control("Btn_Open_Folder")->isHidden());

        // Cancel saves nothing, and the status area keeps what it said.
        const QString before = Text_Of("L_Status");
        test::When_Modal([](QWidget* modal) { modal->findChild<QPushButton*>("Btn_Cancel")->click(); });
        Click("Btn_S7_Protocol_Access");
        QCOMPARE(Text_Of("L_Status"), before);
        test::When_Modal([](QWidget* modal) { modal->findChild<QPushButton*>("Btn_OK")->click(); });
        Click("Btn_S7_Protocol_Access");
        QVERIFY2(Text_Of("L_Status").startsWith("S7_Protocol.xml saved at "),
                 qPrintable(Text_Of("L_Status")));
    }

    // Each row gives the answer to the overwrite question and whether the old content must be
    // replaced. Only Yes replaces it.
    void ede_export_asks_before_overwriting_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("yes") << int(Message_Answer::Yes) << true;
        QTest::newRow("no") << int(Message_Answer::No) << false;
        QTest::newRow("cancel") << int(Message_Answer::Cancel) << false;
    }
    // The existing file ends in upper-case .CSV. The question must still appear, and no second
    // .csv may be appended, so the extension check has to ignore case.
    void ede_export_asks_before_overwriting() {
        QFETCH(int, answer);
        QFETCH(bool, overwritten);
        program->Put_File("PROJECTS/Plant1/out.CSV", "old");
        program->Put_File("Tessaro.xml",
                          "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
                          "</Conf_Settings>");
        program->Start();
        program->save_dialog.answers.push_back(program->Path("PROJECTS/Plant1/out.CSV").string());
        program->message_box.answers.push_back(Message_Answer(answer));
        Click("Btn_BACnet_EDE_File");
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        QCOMPARE(program->message_box.shown[0].text,
                 std::string("File already exists! Do you want to overwrite the file?"));
        QVERIFY(program->message_box.shown[0].buttons == Message_Buttons::Yes_No_Cancel);
        QCOMPARE(program->File_Text("PROJECTS/Plant1/out.CSV") != "old", overwritten);
        QVERIFY(!std::filesystem::exists(program->Path("PROJECTS/Plant1/out.CSV.csv")));
    }

    // Every target lies in the base folder or in the project folder. A target that is not a
    // regular file gets one message. A target that reaches one of the project's own files gets the
    // other.
    void ede_export_refuses_what_must_not_be_replaced_data() {
        QTest::addColumn<QString>("target"); // inside the base folder, as chosen in the file dialog
        QTest::addColumn<int>("text");
        const int not_a_file = Text_Ede_Target_Not_A_File;
        const int own_file = Text_Ede_Target_Project_File;
        QTest::newRow("folder") << "folder.csv" << not_a_file;
        QTest::newRow("FIFO") << "pipe.csv" << not_a_file;
        QTest::newRow("link to a device") << "null.csv" << not_a_file;
        QTest::newRow("link to a FIFO") << "pipe link.csv" << not_a_file;
        // A hard link is not a symlink, so this row needs the refusal to recognise the same file,
        // not merely a resolved path.
        QTest::newRow("link to BACnet_Slave.xml") << "table link.csv" << own_file;
        QTest::newRow("hard link to ParGen.xml") << "PROJECTS/Plant1/pargen.csv" << own_file;
        QTest::newRow("link to bank2.bin") << "PROJECTS/Plant1/image.csv" << own_file;
    }
    // Every kind of target is set up in one run. Only the row's target is chosen, and afterwards
    // every target must be left exactly as it was made.
    void ede_export_refuses_what_must_not_be_replaced() {
        // Refused before the question whether to replace the file: a Yes would be a write that must
        // not happen.
        QFETCH(QString, target);
        QFETCH(int, text);
        namespace fs = std::filesystem;
        program->Put_File("PROJECTS/Plant1/BACnet_Slave.xml", "<BACnet_to_Modbus/>");
        program->Put_File("PROJECTS/Plant1/ParGen.xml", "<Par_Gen/>");
        fs::create_directories(program->Path("PROJECTS/Plant1/bin"));
        program->Put_File("PROJECTS/Plant1/bin/bank2.bin", "image");
        program->Put_File("Tessaro.xml",
                          "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
                          "</Conf_Settings>");
        fs::create_directory(program->Path("folder.csv"));
        // mkfifo returns 0 on success. A FIFO is among the targets because opening one for writing
        // can block until a reader appears.
        QCOMPARE(::mkfifo(program->Path("pipe.csv").c_str(), 0600), 0);
        fs::create_symlink("/dev/null", program->Path("null.csv"));
        fs::create_symlink(program->Path("pipe.csv"), program->Path("pipe link.csv"));
        fs::create_symlink(program->Path("PROJECTS/Plant1/BACnet_Slave.xml"),
                           program->Path("table link.csv"));
        // A relative symlink resolves against the folder of the link, PROJECTS/Plant1, so this
        // link reaches bin/bank2.bin.
        fs::create_symlink("bin/bank2.bin", program->Path("PROJECTS/Plant1/image.csv"));
        fs::create_hard_link(program->Path("PROJECTS/Plant1/ParGen.xml"),
                             program->Path("PROJECTS/Plant1/pargen.csv"));
        program->Start();

        const fs::path path = program->Path(target.toStdString());
        program->save_dialog.answers.push_back(path.string());
        program->message_box.answers.push_back(Message_Answer::Ok);
        Click("Btn_BACnet_EDE_File");
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        // The message is the table text for the row followed by the full path in double quotes.
        QCOMPARE(program->message_box.shown[0].text,
                 program->state.texts.Get_Text(text) + "\"" + path.string() + "\"");
        QVERIFY(program->message_box.shown[0].kind == Message_Kind::Error);
        // The folder, the FIFO and the links must keep their kind, and the project files must keep
        // their content.
        QVERIFY(fs::is_directory(program->Path("folder.csv")));
        QVERIFY(fs::is_fifo(program->Path("pipe.csv")));
        QVERIFY(fs::is_symlink(program->Path("null.csv")) && fs::is_symlink(program->Path("pipe link.csv")));
        QCOMPARE(program->File_Text("PROJECTS/Plant1/BACnet_Slave.xml"), std::string("<BACnet_to_Modbus/>"));
        QCOMPARE(program->File_Text("PROJECTS/Plant1/ParGen.xml"), std::string("<Par_Gen/>"));
        QCOMPARE(program->File_Text("PROJECTS/Plant1/bin/bank2.bin"), std::string("image"));
    }

    // Each row gives the two switches, the server's answer and whether the link to a newer version
    // must appear.
    void version_check_timer_data() {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("answer"); // empty: the query fails
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer version") << true << true << "VER. 1.004" << true;
        QTest::newRow("same version") << true << true << "VER. 1.003" << false;
        QTest::newRow("no version known") << true << true << "VER. 0.000" << false;
        QTest::newRow("no answer") << true << true << "" << false;
        QTest::newRow("update check off") << true << false << "VER. 1.004" << false;
        QTest::newRow("internet off") << false << true << "VER. 1.004" << false;
    }
    void version_check_timer() {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        QFETCH(QString, answer);
        QFETCH(bool, newer);
        program->Put_File("Tessaro.xml", Settings_With_Update_Check(internet, update));
        program->Start();
        // A dynamic_cast to a reference throws if the timer is of any other type, which fails the
        // test.
        auto& timer = dynamic_cast<Manual_Timer&>(Window().Timer_Update());
        // The first check comes after 60000 ms, one minute. The timer is enabled only when both
        // switches are on.
        QCOMPARE(timer.Interval(), 60000);
        QCOMPARE(timer.Enabled(), internet && update);
        if (!timer.Enabled())
            return;
        program->http.Answer(answer.toStdString(), !answer.isEmpty());
        // With the server held, the timer must stay disabled until the query finishes, so no
        // second query starts. After the release it is enabled again with 7200000 ms, two hours.
        program->http.Hold(); // a slow server: the window goes on while it is asked
        timer.Fire();
        QVERIFY(!timer.Enabled()); // resting while the query runs
        QTRY_COMPARE(program->http.Requests(), 1);
        program->http.Release();
        QTRY_VERIFY(timer.Enabled());
        QCOMPARE(timer.Interval(), 7200000);
        QCOMPARE(program->http.Last_Url(), Version_Query_Url());
        auto* link = Control<QLabel>("LL_Update");
        QCOMPARE(!link->isHidden(), newer);
        if (newer) {
            QVERIFY(link->text().contains(Table(Text_New_Version_Link)));
            // Emitting linkActivated stands for clicking the label's link, which must open the
            // download page.
            emit link->linkActivated(QString());
            QCOMPARE(program->url.opened, std::vector<std::string>{Download_Page()});
            // The next check, two hours later, finds nothing newer and hides the link again.
            program->http.Answer("VER. 1.003");
            timer.Fire();
            QTRY_COMPARE(program->http.Requests(), 2);
            QTRY_VERIFY(link->isHidden());
        }
    }

    // Three links are activated: the Quellon label, the logo in the about window and its web link.
    // The final comparison requires all three to open Maker_Home_Page, so the first one also ends
    // with the SW48215 query.
    void links_open_the_makers_pages() {
        program->Start();
        emit Control<QLabel>("L_Quellon")->linkActivated(QString());
        QCOMPARE(program->url.opened.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(program->url.opened[0]).endsWith("/HOME/default.asp?frompg=SW48215"));
        QWidget* about = program->windows->Windows().about;
        QTest::mouseClick(about->findChild<QLabel*>("I_Logo"), Qt::LeftButton);
        emit about->findChild<QLabel*>("LL_Web")->linkActivated(QString());
        QCOMPARE(program->url.opened, std::vector<std::string>(3, Maker_Home_Page()));
        // The about window has this fixed size.
        QCOMPARE(program->windows->Windows().about->size(), QSize(425, 148));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Main_Window_Test)
#include "main_window_test.moc"
