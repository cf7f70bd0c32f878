// The options dialog: pages of the language list, flag pictures, the language change and its
// confirmation, the Connection Options rules, OK and Cancel.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "shell/Shell_Texts.h"
#include "shell/Version_Check.h"
#include "shell/ui/USoftOptions.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"

using namespace tessaro;
using tessaro::test::Test_Program;
using tessaro::test::When_Modal;

namespace {

// A language file that renames the Begin label and the Set Communication step, and tries to rename
// the two BACnet steps' captions, which stay English (they are not texts of the table).
std::string Language_File(const std::string& name) {
    // Each of the three values ends in the language name, so a test can tell which file was
    // loaded: the name "Deutsch" gives the Begin label "Beginn Deutsch". Lines end in CR LF, and
    // each key is written once per file.
    return "STR0 = Beginn " + name + "\r\nSTR20 = Kommunikation " + name + "\r\nSTR309 = Internet " + name +
           "\r\n";
}

// A solid 24 by 16 picture. The tests save it as BMP and later read back its centre pixel, so the
// colour alone tells which file the dialog used.
QImage Flag(Qt::GlobalColor colour) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Each test slot runs against its own Test_Program, which init creates and cleanup destroys.
// Helpers that use program are only valid between those two calls.
class Soft_Options_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Test_Program> program;

    // Returns the main window of the current program, so it must not be used after cleanup has
    // reset the program.
    TFTessaroeFirmWare& Main() { return program->windows->Main_Window(); }
    // Looks a control up by object name and stops the whole run with qFatal when it is missing. A
    // renamed control then fails at once instead of giving a null pointer. T defaults to QWidget,
    // for checks that need no particular type.
    template <typename T = QWidget> static T* In(QWidget* window, const QString& name) {
        T* control = window->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    // isHidden reports only the widget's own hidden flag, not whether its parents are visible, so
    // a slot counts as shown exactly when the dialog has not hidden it.
    static bool Shown(QWidget* window, const QString& name) { return !In(window, name)->isHidden(); }
    // Each name becomes both the file name under LANGUAGE and the suffix of its texts. The tests
    // call this before Start.
    void Add_Languages(std::initializer_list<const char*> names) {
        for (const char* name : names)
            program->Put_File(std::string("LANGUAGE/") + name + ".lng", Language_File(name));
    }
    // Opens the options dialog from the main window and runs action in it.
    void In_Options(std::function<void(QWidget*)> action) {
        // The action is registered before the click because the click opens the modal dialog, and
        // the action must already be waiting for it. Every action here ends by pressing Cancel or
        // OK, which closes the dialog.
        When_Modal(std::move(action));
        In<QAbstractButton>(&Main(), "Btn_Opz")->click();
    }

private slots:
    // A fresh program per test keeps files, settings and queued answers from leaking into the next
    // test.
    void init() { program = std::make_unique<Test_Program>(); }
    void cleanup() {
        // The problem text is read before the reset, while the program still exists. The check
        // comes after the reset, so the program is torn down even when QVERIFY2 fails and returns
        // early.
        const QString problem = program->Messages_Problem();
        program.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Six language files and the built-in English: seven languages, two pages.
    void seven_languages_fill_two_pages() {
        // The names are given unsorted and in mixed case. The expected order a, B, C, d, English,
        // f shows the list is sorted without regard to case, with the built-in English among them.
        // Seven entries at six per page leave g alone on page 2.
        Add_Languages({"g", "B", "a", "d", "C", "f"});
        program->Start();
        In_Options([](QWidget* dialog) {
            QCOMPARE(In<QTabWidget>(dialog, "TS_Options")->currentWidget()->objectName(),
                     QString("TS_Language"));
            QCOMPARE(In<QLabel>(dialog, "L_Page_Lang")->text(), QString("Page 1 / 2"));
            QCOMPARE(In<QLabel>(dialog, "L_Sel_Lang")->text(), QString("Selected Language : English"));
            QVERIFY(!Shown(dialog, "Btn_Prev"));
            QVERIFY(Shown(dialog, "Btn_Next"));
            const char* expected[] = {"a", "B", "C", "d", "English", "f"}; // 1-3 left column, 4-6 right
            for (int k = 1; k <= 6; ++k) {
                QVERIFY(Shown(dialog, QString("L_L%1").arg(k)));
                QCOMPARE(In<QLabel>(dialog, QString("L_L%1").arg(k))->text(), QString(expected[k - 1]));
            }
            // Slots 1 and 3 share an x position, so they form one column; slot 4 starts further
            // right.
            QVERIFY(In(dialog, "L_L1")->x() == In(dialog, "L_L3")->x());
            QVERIFY(In(dialog, "L_L4")->x() > In(dialog, "L_L1")->x());

            // Moving to the last page hides Next and shows Prev.
            In<QPushButton>(dialog, "Btn_Next")->click();
            QCOMPARE(In<QLabel>(dialog, "L_Page_Lang")->text(), QString("Page 2 / 2"));
            QVERIFY(Shown(dialog, "Btn_Prev"));
            QVERIFY(!Shown(dialog, "Btn_Next"));
            // On page 2 only the first slot is filled. Both the name and the picture of the unused
            // slots are hidden.
            QCOMPARE(In<QLabel>(dialog, "L_L1")->text(), QString("g"));
            for (int k = 2; k <= 6; ++k) {
                QVERIFY(!Shown(dialog, QString("L_L%1").arg(k)));
                QVERIFY(!Shown(dialog, QString("I_L%1").arg(k)));
            }
            In<QPushButton>(dialog, "Btn_Prev")->click();
            QCOMPARE(In<QLabel>(dialog, "L_Page_Lang")->text(), QString("Page 1 / 2"));
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    // Without any language file English, whose texts are built in, is still offered.
    void without_language_files_english_is_offered() {
        // No file is written under LANGUAGE, so the list holds English alone and fits on one page.
        program->Start();
        In_Options([](QWidget* dialog) {
            QCOMPARE(In<QLabel>(dialog, "L_Page_Lang")->text(), QString("Page 1 / 1"));
            QCOMPARE(In<QLabel>(dialog, "L_L1")->text(), QString("English"));
            for (int k = 2; k <= 6; ++k) {
                QVERIFY(!Shown(dialog, QString("L_L%1").arg(k)));
                QVERIFY(!Shown(dialog, QString("I_L%1").arg(k)));
            }
            QVERIFY(!Shown(dialog, "Btn_Prev"));
            QVERIFY(!Shown(dialog, "Btn_Next"));
            // Clicking a slot that holds no language must not raise the change question.
            QTest::mouseClick(In(dialog, "L_L2"), Qt::LeftButton); // a hidden slot asks nothing
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    // A language's own BMP is preferred, then DefaultFlag.bmp, then no picture at all. The
    // pictures are written after Start, yet the next opening of the dialog picks them up.
    void flag_pictures_fall_back_to_the_default_flag_then_to_none() {
        Add_Languages({"Deutsch", "Italiano"});
        program->Start();
        const std::string folder = (program->Base() / "LANGUAGE").string();
        QVERIFY(Flag(Qt::red).save(QString::fromStdString(folder + "/Italiano.bmp"), "BMP"));
        In_Options([](QWidget* dialog) {
            QVERIFY(!Shown(dialog, "I_L1")); // Deutsch: neither its own flag nor a default flag
            QVERIFY(Shown(dialog, "L_L1"));  // its name still shows
            // The order is Deutsch, English, Italiano, so Italiano sits in slot 3.
            QVERIFY(Shown(dialog, "I_L3"));  // Italiano, after the built-in English
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
        // Only the default flag is added. Deutsch now shows blue, while Italiano keeps its own red
        // picture.
        QVERIFY(Flag(Qt::blue).save(QString::fromStdString(folder + "/DefaultFlag.bmp"), "BMP"));
        In_Options([](QWidget* dialog) {
            QVERIFY(Shown(dialog, "I_L1"));
            const QImage shown = In<QLabel>(dialog, "I_L1")->pixmap().toImage();
            // The centre pixel is compared rather than the whole image, so any scaling of the
            // picture does not matter.
            QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::blue));
            const QImage own = In<QLabel>(dialog, "I_L3")->pixmap().toImage();
            QCOMPARE(QColor(own.pixel(own.width() / 2, own.height() / 2)), QColor(Qt::red));
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    void connection_options_enabling_and_ok() {
        // The settings file starts with both Internet and update turned on, which is why the
        // update timer runs right after Start.
        program->Put_File("Tessaro.xml", "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                                         "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
        program->Start();
        QVERIFY(Main().Timer_Update().Enabled());
        In_Options([](QWidget* dialog) {
            auto* internet = In<QCheckBox>(dialog, "CB_En_Con");
            auto* update = In<QCheckBox>(dialog, "CB_Update");
            auto* check = In<QPushButton>(dialog, "Btn_Check_Update");
            QVERIFY(internet->isChecked() && update->isChecked());
            QVERIFY(update->isEnabled() && check->isEnabled());
            // Unticking Internet disables both the update box and the check button.
            internet->click();
            QVERIFY(!update->isEnabled()); // both at once
            QVERIFY(!check->isEnabled());
            QVERIFY(update->isChecked()); // keeps its tick while disabled
            internet->click();
            update->click();
            // The check button needs both boxes ticked, while the update box needs only Internet.
            QVERIFY(update->isEnabled() && !check->isEnabled());
            // The end state is Internet off, update still ticked, and the jump table box newly
            // ticked.
            update->click();
            internet->click();
            In<QCheckBox>(dialog, "CB_Soft_Set_Jump_Table")->click();
            In<QPushButton>(dialog, "Btn_OK")->click();
        });
        // OK stores each box as it stands: the update tick survives while disabled.
        // double_click_auto_size was not touched, so it keeps its default. With Internet off, the
        // update timer stops.
        QVERIFY(!program->state.settings.enable_internet);
        QVERIFY(program->state.settings.enable_update);
        QVERIFY(program->state.settings.enable_jump_field_tables);
        QVERIFY(!program->state.settings.double_click_auto_size);
        QVERIFY(!Main().Timer_Update().Enabled());
        // OK writes the settings file at once.
        const std::string saved = program->File_Text("Tessaro.xml");
        QVERIFY(saved.find("<enable_internet>0</enable_internet>") != std::string::npos);
        QVERIFY(saved.find("<enable_update>1</enable_update>") != std::string::npos);
        QVERIFY(saved.find("<enable_jump_field_tables>1</enable_jump_field_tables>") != std::string::npos);
    }

    // One row per server answer. The current version is 1.003, as the up-to-date text shows. Both
    // a bare number and a prefixed one are read. An answer without a well-formed number is
    // reported as a failure to reach the server.
    void manual_version_check_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reached");  // false: the request itself fails
        QTest::addColumn<QString>("shown"); // empty: the link to the download page
        const QString up_to_date = "No Update Available: this configurator (version 1.003) is up to date.";
        const QString unreachable = "The configurator could not reach the update server: ";
        QTest::newRow("newer") << "VER. 1.004" << true << "";
        QTest::newRow("newer, without a blank") << "1.004" << true << "";
        QTest::newRow("same") << "VER. 1.003" << true << up_to_date;
        QTest::newRow("none known") << "VER. 0.000" << true << up_to_date;
        QTest::newRow("not a version")
            << "VER. 1.0" << true << unreachable + "its answer holds no version number";
        QTest::newRow("no network") << "" << false << unreachable + "no connection (no answer)";
    }
    void manual_version_check() {
        QFETCH(QString, answer);
        QFETCH(bool, reached);
        QFETCH(QString, shown);
        program->Put_File("Tessaro.xml", "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                                         "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
        program->Start();
        // The canned answer is set before the dialog opens and is used by the next request.
        program->http.Answer(answer.toStdString(), reached);
        In_Options([&](QWidget* dialog) {
            auto* result = In<QLabel>(dialog, "LL_Check_Update");
            auto* button = In<QPushButton>(dialog, "Btn_Check_Update");
            QVERIFY(result->isHidden());
            // A slow server: the window says it is asking and takes no second press meanwhile.
            program->http.Hold();
            button->click();
            QCOMPARE(result->text(), QString("Asking the update server\u2026"));
            QVERIFY(!result->isHidden());
            QVERIFY(!button->isEnabled());
            // QTRY_COMPARE waits because the request is sent asynchronously after the click.
            QTRY_COMPARE(program->http.Requests(), 1);
            // click on a disabled QPushButton does nothing, so the request count must stay at one
            // after the release.
            button->click();
            program->http.Release();
            QTRY_VERIFY(button->isEnabled());
            QCOMPARE(program->http.Requests(), 1);
            if (shown.isEmpty()) {
                QVERIFY(result->text().contains("New Version Available. Click Here for more Details"));
                QVERIFY(result->text().contains("<a "));
                // An empty link string is emitted, and the download page still opens: the dialog
                // ignores the link text.
                emit result->linkActivated(QString());
                QCOMPARE(program->url.opened, std::vector<std::string>{Download_Page()});
            } else {
                QCOMPARE(result->text(), shown);
            }
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
        In_Options([](QWidget* dialog) {
            QVERIFY(In(dialog, "LL_Check_Update")->isHidden()); // hidden again at the next show
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    // No settings file is written first, so every setting starts at its default.
    void cancel_keeps_the_settings() {
        program->Start();
        In_Options([](QWidget* dialog) {
            In<QCheckBox>(dialog, "CB_En_Con")->click();
            In<QCheckBox>(dialog, "CB_DoubleClick_Auto_Size")->click();
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
        QVERIFY(!program->state.settings.enable_internet);
        QVERIFY(!program->state.settings.double_click_auto_size);
        // Cancel neither changes the settings in memory nor writes the settings file.
        QVERIFY(!std::filesystem::exists(program->Path("Tessaro.xml")));
        // The next show ticks the boxes from the settings again.
        In_Options([](QWidget* dialog) {
            QVERIFY(!In<QCheckBox>(dialog, "CB_En_Con")->isChecked());
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    void language_change_confirmed_then_cancelled() {
        Add_Languages({"Deutsch"});
        program->Start();
        // Answers are consumed in order: the first question gets No, the second gets Yes.
        program->message_box.answers = {Message_Answer::No, Message_Answer::Yes};
        In_Options([this](QWidget* dialog) {
            // Slot 1 holds Deutsch, which sorts before English.
            QTest::mouseClick(In(dialog, "L_L1"), Qt::LeftButton);
            QCOMPARE(program->message_box.shown.back().text,
                     std::string("Do you want to change the Language from English to Deutsch?"));
            QVERIFY(program->message_box.shown.back().buttons == Message_Buttons::Yes_No);
            QCOMPARE(In<QPushButton>(&Main(), "Btn_Prm_Gen")->text(), QString("Set Communication")); // No

            // Clicking the picture asks the question again, and the queued Yes switches the
            // language while the dialog is still open.
            QTest::mouseClick(In(dialog, "I_L1"), Qt::LeftButton); // the picture's slot answers too
            QCOMPARE(In<QLabel>(dialog, "L_Sel_Lang")->text(), QString("Selected Language : Deutsch"));
            QCOMPARE(In<QCheckBox>(dialog, "CB_En_Con")->text(),
                     QString("Internet Deutsch")); // its own texts
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
        // Every window switched at once; the two BACnet steps keep their English captions.
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Beginn Deutsch"));
        QCOMPARE(In<QPushButton>(&Main(), "Btn_Prm_Gen")->text(), QString("Kommunikation Deutsch"));
        QCOMPARE(In<QPushButton>(&Main(), "Btn_BACnet_SetAccess")->text(), QString("Set BACnet Access"));
        QCOMPARE(In<QPushButton>(&Main(), "Btn_BACnet_EDE_File")->text(), QString("BACnet EDE File"));
        // Cancel: the stored language is still English, so the next start is English again.
        QCOMPARE(program->state.settings.language, std::string("English"));
        // Restart starts again from the stored settings, which still name English.
        program->Restart();
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Begin"));
        QVERIFY(program->File_Text("Tessaro.xml").find("<language>English</language>") != std::string::npos);
    }

    void language_change_on_the_second_page_keeps_that_page() {
        // Sorted, the list is a, b, c, d, English, f, g, which leaves g alone on page 2.
        Add_Languages({"a", "b", "c", "d", "f", "g"});                      // and English, fifth
        // This overwrites g's file, so its only text is the one the page label uses.
        program->Put_File("LANGUAGE/g.lng", "STR305 = \xB6Seite \xB6\r\n"); // Windows-1252 pilcrows
        program->Start();
        program->message_box.answers = {Message_Answer::Yes};
        In_Options([](QWidget* dialog) {
            In<QPushButton>(dialog, "Btn_Next")->click();
            QTest::mouseClick(In(dialog, "L_L1"), Qt::LeftButton);
            // After the change the page label uses g's text, and the list stays on page 2 instead
            // of returning to page 1.
            QCOMPARE(In<QLabel>(dialog, "L_Page_Lang")->text(), QString("Seite 2 / 2"));
            QCOMPARE(In<QLabel>(dialog, "L_L1")->text(), QString("g"));
            QVERIFY(!Shown(dialog, "Btn_Next"));
            In<QPushButton>(dialog, "Btn_Cancel")->click();
        });
    }

    // An installed program: the shipped languages are offered beside the user's own, each once; the
    // user's copy of a shipped language is the one loaded, and without it the shipped file is.
    void shipped_languages_are_offered_beside_the_users() {
        // The shipped folder is searched beside the user's LANGUAGE folder.
        program->shipped_language = program->Path("share/LANGUAGE");
        // Deutsch exists in both folders but is listed once. Its Begin text tells which copy was
        // loaded: "Deutsch" for the user's copy, "geliefert" for the shipped one.
        program->Put_File("share/LANGUAGE/Deutsch.lng", Language_File("geliefert"));
        program->Put_File("share/LANGUAGE/Italiano.lng", Language_File("Italiano"));
        QVERIFY(Flag(Qt::blue).save(
            QString::fromStdString(program->Path("share/LANGUAGE/DefaultFlag.bmp").string()), "BMP"));
        Add_Languages({"Deutsch", "eigene"});
        program->Start();
        program->message_box.answers = {Message_Answer::Yes};
        In_Options([this](QWidget* dialog) {
            QCOMPARE(In<QLabel>(dialog, "L_L1")->text(), QString("Deutsch"));
            QCOMPARE(In<QLabel>(dialog, "L_L2")->text(), QString("eigene"));
            QCOMPARE(In<QLabel>(dialog, "L_L3")->text(), QString("English"));
            QCOMPARE(In<QLabel>(dialog, "L_L4")->text(), QString("Italiano"));
            QVERIFY(!Shown(dialog, "L_L5"));
            // eigene has no flag of its own, and the only default flag is in the shipped folder.
            QVERIFY(Shown(dialog, "I_L2")); // the shipped default flag serves the user's language too
            QTest::mouseClick(In(dialog, "L_L1"), Qt::LeftButton);
            In<QPushButton>(dialog, "Btn_OK")->click();
        });
        // The user's copy of Deutsch won over the shipped one.
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Beginn Deutsch"));
        // Once the user's copy is removed, the restart loads the shipped file, and the stored
        // language stays Deutsch.
        std::filesystem::remove(program->Path("LANGUAGE/Deutsch.lng"));
        program->Restart();
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Beginn geliefert"));
        QCOMPARE(program->state.settings.language, std::string("Deutsch"));
    }

    void language_change_confirmed_and_ok_is_kept() {
        Add_Languages({"Deutsch", "Italiano"});
        program->Start();
        program->message_box.answers = {Message_Answer::Yes};
        In_Options([this](QWidget* dialog) {
            // OK keeps the confirmed change and stores it in memory and in the settings file.
            QTest::mouseClick(In(dialog, "L_L3"), Qt::LeftButton); // Deutsch, English, Italiano
            In<QPushButton>(dialog, "Btn_OK")->click();
        });
        QCOMPARE(program->state.settings.language, std::string("Italiano"));
        QVERIFY(program->File_Text("Tessaro.xml").find("<language>Italiano</language>") != std::string::npos);
        program->Restart();
        // The restart reads the stored language and loads Italiano's texts.
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Beginn Italiano"));
        // A language whose file is gone falls back to English; the dialog offers what is there.
        std::filesystem::remove(program->Path("LANGUAGE/Italiano.lng"));
        program->Restart();
        QCOMPARE(In<QLabel>(&Main(), "L_Begin")->text(), QString("Begin"));
        QCOMPARE(program->state.settings.language, std::string("English"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot with init and cleanup
// around it. The moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(Soft_Options_Test)
#include "soft_options_test.moc"
