// The new and open configuration dialogs, driven through the main window's Step 1 buttons.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "shell/Shell_Texts.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"

using namespace tessaro;
using tessaro::test::Test_Program;
using tessaro::test::When_Modal;

// Each slot gets a fresh Test_Program and checks in cleanup that no message problem remains. The
// dialogs are reached only through the main window's buttons, and the modal dialog is handled by
// When_Modal.
class New_Open_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Test_Program> program;

    TFTessaroeFirmWare& Window() { return program->windows->Main_Window(); }
    QString Label(const char* name) { return Window().findChild<QLabel*>(name)->text(); }
    QString Table(int id) { return QString::fromStdString(program->state.texts.Get_Text(id)); }
    void Click(const char* name) { Window().findChild<QPushButton*>(name)->click(); }

    // Presses New, types name into the dialog and presses Enter; when the name is refused, the dialog
    // stays open and is then cancelled. Returns whether the dialog was still open after Enter.
    bool New_With(const QString& name) {
        bool stayed_open = false;
        When_Modal([&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>("E_Name");
            // A leftover name from an earlier show would be appended to by keyClicks, so the field
            // must be empty.
            QVERIFY(field->text().isEmpty()); // emptied at every show
            QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(field));
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return); // Enter does the same as OK
            // Whether the dialog is still visible after Enter is what tells an accepted name from
            // a refused one.
            stayed_open = dialog->isVisible();
            if (stayed_open) {
                QCOMPARE(field->text(), name); // the typed name stays for correction
                dialog->findChild<QPushButton*>("Btn_Cancel")->click();
            }
        });
        Click("Btn_New");
        return stayed_open;
    }

private slots:
    void init() { program = std::make_unique<Test_Program>(); }
    void cleanup() {
        const QString problem = program->Messages_Problem();
        program.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // New must create the folder together with its bin, make the configuration active and derive
    // the paths of its files from it, without writing the settings file.
    void new_creates_and_activates_the_configuration() {
        program->Start();
        Window().show();
        QVERIFY(!New_With("Plant1"));
        QVERIFY(std::filesystem::is_directory(program->Path("PROJECTS/Plant1/bin")));
        QCOMPARE(Label("L_Name_Conf"), Table(Text_Opened_Configuration));
        QCOMPARE(Label("L_Name_Conf_L2"), QString("Plant1"));
        QCOMPARE(program->state.active.files.par_gen, program->Path("PROJECTS/Plant1/ParGen.xml"));
        QCOMPARE(program->state.active.files.bank2, program->Path("PROJECTS/Plant1/bin/bank2.bin"));
        QVERIFY(!std::filesystem::exists(program->Path("Tessaro.xml"))); // New does not save the settings
    }

    // Rows cover a name whose folder already exists, an empty name and a name with a slash that
    // would make a nested path. Only the first row has its own message.
    void new_refuses_a_name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << "Plant1"
                                  << "Error! Name project is not valid because directory already exists";
        QTest::newRow("empty") << ""
                               << "Error! Name Project is not valid";
        QTest::newRow("refused by the file system") << "a/b"
                                                    << "Error! Name project is not valid";
    }
    void new_refuses_a_name() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Plant1 exists without a bin, so the later check that no bin appeared shows that nothing
        // was made inside it either.
        std::filesystem::create_directories(program->Path("PROJECTS/Plant1"));
        program->Start();
        Window().show();
        program->message_box.answers.push_back(Message_Answer::Ok);
        QVERIFY(New_With(name));
        QCOMPARE(program->message_box.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(program->message_box.shown[0].text), message);
        QVERIFY(program->message_box.shown[0].kind == Message_Kind::Error);
        // Nothing changed: no configuration active, no folder made.
        QCOMPARE(Label("L_Name_Conf"), Table(Text_None_Configuration_Opened));
        QVERIFY(!program->state.active.Is_Active());
        QVERIFY(!std::filesystem::exists(program->Path("PROJECTS/Plant1/bin")));
        // The slash must not have produced a folder named a.
        QVERIFY(!std::filesystem::exists(program->Path("PROJECTS/a")));
    }

    void new_refuses_a_name_with_control_characters_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("line break") << "Plant\n2";
        QTest::newRow("tab") << "Plant\t2";
        QTest::newRow("escape") << "\x1b[2JPlant";
        QTest::newRow("line separator") << QString::fromUtf8("Plant\u20282");
    }
    // insert puts the text into the field the way a paste does, bypassing typed keystrokes.
    // Exactly one error must follow, and PROJECTS must stay empty.
    void new_refuses_a_name_with_control_characters() {
        // Such a name cannot be typed but can come from the clipboard; it would break every line that
        // shows it (the status line, the list of the open dialog, the EDE file's header).
        QFETCH(QString, name);
        program->Start();
        Window().show();
        program->message_box.answers.push_back(Message_Answer::Ok);
        QString kept;
        When_Modal([&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>("E_Name");
            field->insert(name); // as a paste puts it
            QTest::keyClick(field, Qt::Key_Return);
            kept = field->text();
            if (dialog->isVisible())
                dialog->findChild<QPushButton*>("Btn_Cancel")->click();
        });
        Click("Btn_New");
        // The refused name stays in the field unchanged.
        QCOMPARE(kept, name);
        QCOMPARE(program->Take_Messages(), std::vector<std::string>{"Error! Name project is not valid"});
        QVERIFY(!program->state.active.Is_Active());
        QVERIFY(std::filesystem::is_empty(program->Path("PROJECTS")));
    }

    // The active name is plant1 in lower case, while the folder on disk is spelled Plant1. The
    // dialog must preselect Plant1, and after OK the active name takes the spelling found on disk.
    void open_preselects_the_active_configuration_without_regard_to_case() {
        for (const char* name : {"Alpha", "Plant1", "Zulu"})
            std::filesystem::create_directories(program->Path(std::string("PROJECTS/") + name));
        program->Start();
        // The active folder as an earlier run on a case-insensitive file system would have left it.
        program->state.active.name = "plant1";
        program->state.active.folder = program->Path("PROJECTS/plant1");
        QString preselected;
        When_Modal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("LB_Conf");
            preselected = list->currentItem() ? list->currentItem()->text() : QString();
            // Exactly one entry is selected, not only a current item.
            QCOMPARE(list->selectedItems().size(), 1);
            dialog->findChild<QPushButton*>("Btn_OK")->click();
        });
        Click("Btn_Open");
        QCOMPARE(preselected, QString("Plant1"));
        QCOMPARE(program->state.active.name, std::string("Plant1"));
        QCOMPARE(Label("L_Name_Conf_L2"), QString("Plant1"));
    }

    // The first round moves to row 1 and cancels, which must activate nothing. The second round
    // clicks row 1 and presses Enter, which opens Beta.
    void open_takes_the_clicked_entry_and_cancel_changes_nothing() {
        for (const char* name : {"Alpha", "Beta"})
            std::filesystem::create_directories(program->Path(std::string("PROJECTS/") + name));
        program->Start();
        Window().show();
        When_Modal([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("LB_Conf");
            QCOMPARE(list->currentRow(), 0); // nothing active: the first entry
            list->setCurrentRow(1);
            dialog->findChild<QPushButton*>("Btn_Cancel")->click();
        });
        Click("Btn_Open");
        QVERIFY(!program->state.active.Is_Active());

        When_Modal([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("LB_Conf");
            // Mouse events for a list go to its viewport, at the centre of the item's rectangle.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            QTest::keyClick(list, Qt::Key_Return); // Enter does the same as OK
        });
        Click("Btn_Open");
        QCOMPARE(program->state.active.name, std::string("Beta"));
        QCOMPARE(program->state.active.folder, program->Path("PROJECTS/Beta"));
        QCOMPARE(Label("L_Name_Conf_L2"), QString("Beta"));
    }

    // The configuration is active after start, and then its folder is deleted. The list must come
    // up empty, and OK with nothing to pick must deactivate the configuration and restore the
    // captions for no configuration.
    void open_with_no_configurations_leaves_none_active() {
        std::filesystem::create_directories(program->Path("PROJECTS/Plant1"));
        program->Put_File(
            "Tessaro.xml",
            "<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj></Conf_Settings>");
        program->Start();
        QVERIFY(program->state.active.Is_Active());
        std::filesystem::remove_all(program->Path("PROJECTS/Plant1"));
        bool empty = false;
        When_Modal([&](QWidget* dialog) {
            empty = dialog->findChild<QListWidget*>("LB_Conf")->count() == 0;
            dialog->findChild<QPushButton*>("Btn_OK")->click();
        });
        Click("Btn_Open");
        QVERIFY(empty);
        QVERIFY(!program->state.active.Is_Active());
        QCOMPARE(Label("L_Name_Conf"), Table(Text_None_Configuration_Opened));
        QCOMPARE(Label("L_Name_Conf_L2"), Table(Text_Use_Step1));
    }
};

// QTEST_MAIN runs every private slot. The moc include builds the Q_OBJECT class that is defined in
// this file.
QTEST_MAIN(New_Open_Test)
#include "new_open_test.moc"
