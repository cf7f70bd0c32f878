// The update window: its captions and layout, the address fields' prefill and "." key, the update
// button over a scripted echo and fake clock, step 6's Update_Device, and one real run: a ping to
// 127.0.0.1 and a stand-in updater. Nothing is ever sent beyond loopback.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/Qt_Services.h"
#include "report/Report_Window_Texts.h"
#include "shell/Program_State.h"
#include "shell/ui/UTessaroeFirmWare.h"
#include "support/Test_Program.h"
#include "toolkit/File_Io.h"
#include "update/Send_Ping.h"
#include "update/Update_Constants.h"
#include "update/ui/UBoot.h"

using namespace tessaro;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// An echo transport on a fake clock: every request to a dotted address is answered after `delay` with
// `bytes` data bytes, or never when there is no reply; a host that is not a dotted address is a sending
// error, as with the system's echo. Waiting moves the clock as a real wait would.
class Scripted_Echo : public Icmp_Echo {
public:
    explicit Scripted_Echo(Fake_Clock& clock) : clock_(clock) {}

    bool Send_Echo(std::string_view host, std::size_t) override {
        hosts.emplace_back(host);
        if (!Parse_Dotted_IPv4(host))
            return false;
        due_ = clock_.Now() + delay;
        pending_ = bytes.has_value();
        return true;
    }
    std::optional<std::size_t> Wait_Answer(std::chrono::milliseconds wait) override {
        if (during_wait)
            during_wait();
        if (pending_ && due_ <= clock_.Now() + wait) {
            clock_.Advance(due_ - clock_.Now());
            pending_ = false;
            return bytes;
        }
        clock_.Advance(wait);
        return std::nullopt;
    }

    std::optional<std::size_t> bytes = Ping_Payload_Size; // no value: the converter never answers
    std::chrono::milliseconds delay = 2ms;
    std::function<void()> during_wait; // runs while the test waits for an answer
    std::vector<std::string> hosts;

private:
    Fake_Clock& clock_;
    std::chrono::milliseconds due_{0};
    bool pending_ = false;
};

// Writes an executable shell script standing in for the external updater: it appends its argument
// count to updater_runs.txt beside itself and ends with exit_code; with wait_for_go it first runs until
// a file "go" appears beside it (an updater at work for a while), then leaves a file "ended".
void Put_Stand_In_Updater(const fs::path& base, int exit_code, bool wait_for_go = false) {
    const fs::path updater = base / Updater_File_Name;
    std::ofstream(updater)
        << "#!/bin/sh\necho \"ran with $# arguments\" >> \"$(dirname \"$0\")/updater_runs.txt\"\n"
        << (wait_for_go ? "while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.01; done\n"
                          ": > \"$(dirname \"$0\")/ended\"\n"
                        : "")
        << "exit " << exit_code << "\n";
    fs::permissions(updater, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

} // namespace

class Boot_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Test_Program> program; // base folder, scripted services, program-wide state
    Program_State* state = nullptr;
    Scripted_Message_Box* message_box = nullptr;
    std::unique_ptr<Fake_Clock> clock;
    std::unique_ptr<Scripted_Echo> echo;
    std::unique_ptr<System_Program_Starter> starter;
    std::unique_ptr<TFBoot> boot;
    Manual_Timer* step_timer = nullptr; // the window's timer: each tick a step of the ping or a poll

    // Makes the window under test; its timer is the last one made.
    void Make_Boot(std::optional<Update_Services> services) {
        boot = services ? std::make_unique<TFBoot>(*state, program->services, *services)
                        : std::make_unique<TFBoot>(*state, program->services);
        step_timer = program->timers.created.back();
    }
    // One tick of the window's timer, as the event loop gives it.
    void Tick() {
        step_timer->Fire();
        QCoreApplication::processEvents();
    }
    // Ticks until the window rests: the ping has ended and the updater, if started, has ended too
    // (the stand-in runs in real time, so the ticks are spaced out meanwhile).
    void Run_Until_Idle() {
        for (int k = 0; k < 200000 && step_timer->Enabled(); ++k) {
            Tick();
            if (boot->Current_Phase() == TFBoot::Phase::Updating)
                QThread::msleep(2);
        }
        QVERIFY(!step_timer->Enabled());
    }
    QString Progress() { return Control<QLabel>("L_Progress")->text(); }

    fs::path Base() const { return program->Base(); }
    std::string Updater_Runs() { return Read_File(Base() / "updater_runs.txt").value_or(""); }
    bool Job_Written() { return fs::exists(Base() / Update_Job_File_Name); }
    void Make_Configuration(const char* name) {
        QVERIFY(Create_New_Configuration(state->paths, name, state->active).Created());
    }
    // Shows the window with an active configuration and the given address in the fields.
    void Show_For_Update(const std::string& address) {
        Make_Configuration("Plant1");
        state->settings.ip_address = address;
        Show();
    }
    // Puts text into one address field as if typed there.
    void Set_Field(int k, const QString& text) {
        Control<QLineEdit>(qPrintable(QString("E_IP%1").arg(k)))->setText(text);
    }
    // Presses the update button and lets the ping (and the updater it starts) run to their end.
    void Press_Update() {
        Control<QPushButton>("Btn_Update")->click();
        Run_Until_Idle();
    }

    template <typename T = QWidget> T* Control(const char* name) {
        T* control = boot->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QString Field(int k) { return Control<QLineEdit>(qPrintable(QString("E_IP%1").arg(k)))->text(); }
    QStringList Fields() { return {Field(1), Field(2), Field(3), Field(4)}; }

    // Shows the window as step 6 does, but without blocking, and waits until it has the focus.
    void Show() {
        boot->show();
        QVERIFY(QTest::qWaitForWindowActive(boot.get()));
    }
    // Types text key by key into whichever control has the focus, as a user does.
    void Type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private slots:
    void init() {
        program = std::make_unique<test::Test_Program>();
        state = &program->state;
        message_box = &program->message_box;
        // The state as the main window's creation leaves it; the window under test is made here, with
        // a scripted echo and a fake clock, rather than by the program's start.
        Start_Program_State(*state, Base());
        state->texts.Load_Default_Texts();
        clock = std::make_unique<Fake_Clock>();
        echo = std::make_unique<Scripted_Echo>(*clock);
        // The updater is started for real (a stand-in script), timed by the real clock.
        starter = std::make_unique<System_Program_Starter>();
        Make_Boot(Update_Services{*echo, *clock, *starter});
    }
    void cleanup() {
        boot.reset();
        starter.reset();
        const QString problem = program->Messages_Problem();
        program.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void captions_layout_and_first_focus() {
        state->texts.Put_Text(1019, "Abbrechen"); // Set_Lang runs again on every showing
        Show();
        QCOMPARE(boot->width(), 449);
        QCOMPARE(boot->minimumSize(), boot->maximumSize());
        QCOMPARE(boot->windowTitle(), QString("Update Device by Ethernet (UDP)"));
        QCOMPARE(Control<QLabel>("L_SW_Code")->text(), QString("SW48215"));
        QCOMPARE(Control<QLabel>("L_Title")->text(), QString("Update Device Using the Ethernet Port"));
        QCOMPARE(Control<QLabel>("L_IP_Address")->text(), QString("Insert the IP Address of Device"));
        QCOMPARE(Control<QLabel>("L_Options")->text(), QString("Select Update Options"));
        auto* options = Control<QComboBox>("CB_Options");
        QCOMPARE(options->count(), 3);
        QCOMPARE(options->itemText(0), QString("Firmware + Configuration"));
        QCOMPARE(options->itemText(1), QString("Firmware"));
        QCOMPARE(options->itemText(2), QString("Configuration"));
        QCOMPARE(options->toolTip(), QString("Select the operation to do in update"));
        QCOMPARE(Control<QCheckBox>("CB_Read_Back")->text(), QString("Read Back"));
        QCOMPARE(Control<QPushButton>("Btn_Cancel")->text(), QString("Abbrechen"));
        QCOMPARE(Control<QPushButton>("Btn_Update")->text(), QString("Execute Update Firmware"));
        QCOMPARE(Control<QPushButton>("Btn_Update")->toolTip(), QString("Start the update of Device"));
        QCOMPARE(Control<QLineEdit>("E_IP4")->toolTip(), QString("Insert fourth byte of IP Address"));
        QCOMPARE(QApplication::focusWidget(), Control("E_IP1"));
        // The bands run top to bottom: title, address, options, buttons.
        QVERIFY(Control("L_Title")->mapTo(boot.get(), QPoint()).y() <
                Control("E_IP1")->mapTo(boot.get(), QPoint()).y());
        QVERIFY(Control("E_IP1")->mapTo(boot.get(), QPoint()).y() <
                Control("CB_Options")->mapTo(boot.get(), QPoint()).y());
        QVERIFY(Control("CB_Options")->mapTo(boot.get(), QPoint()).y() <
                Control("Btn_Update")->mapTo(boot.get(), QPoint()).y());
    }

    void remembered_choices_come_back_on_showing() {
        state->update.option_index = 2;
        state->update.read_back = false;
        Show();
        QCOMPARE(Control<QComboBox>("CB_Options")->currentIndex(), 2);
        QVERIFY(!Control<QCheckBox>("CB_Read_Back")->isChecked());
        boot->hide();
        state->update.option_index = 1;
        state->update.read_back = true;
        Show();
        QCOMPARE(Control<QComboBox>("CB_Options")->currentIndex(), 1);
        QVERIFY(Control<QCheckBox>("CB_Read_Back")->isChecked());
    }

    void address_prefill_data() {
        QTest::addColumn<QString>("last_address");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("default address") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
        QTest::newRow("part above 255") << "10.0.0.300" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("three parts") << "10.0.0" << QStringList{"0", "0", "0", "0"};
    }
    void address_prefill() {
        QFETCH(QString, last_address);
        QFETCH(QStringList, fields);
        state->settings.ip_address = last_address.toStdString();
        Show();
        QCOMPARE(Fields(), fields);
    }

    void invalid_address_keeps_the_previous_fields() {
        state->settings.ip_address = "172.16.0.9";
        Show();
        boot->hide();
        state->settings.ip_address = "10.0.0.300";
        Show();
        QCOMPARE(Fields(), (QStringList{"172", "16", "0", "9"}));
    }

    void dot_moves_to_the_next_field_and_is_never_typed() {
        state->settings.ip_address = "192.168.2.205";
        Show();
        Type("192.168");
        QCOMPARE(Field(1), QString("192"));
        QCOMPARE(Field(2), QString("168"));
        QCOMPARE(QApplication::focusWidget(), Control("E_IP2"));
        Type(".10.7.");
        QCOMPARE(Fields(), (QStringList{"192", "168", "10", "7"}));
        QCOMPARE(QApplication::focusWidget(), Control("E_IP4")); // a "." in field 4 goes nowhere
        // Other keys are not filtered: letters may be typed (the ping then reports the address).
        Type("x");
        QCOMPARE(Field(4), QString("7x"));
        // Nor does a paste bring a "." in.
        auto* field = Control<QLineEdit>("E_IP4");
        field->selectAll();
        field->insert("1.2");
        QCOMPARE(Field(4), QString("7x"));
    }
    void prompt_answer_writes_the_job_and_starts_the_updater() {
        Put_Stand_In_Updater(Base(), 0);
        state->update = {Update_Firmware_And_Configuration, true};
        Show_For_Update("192.168.2.205");
        Set_Field(4, "17");
        Control<QComboBox>("CB_Options")->setCurrentIndex(Update_Configuration);
        Control<QCheckBox>("CB_Read_Back")->setChecked(false);
        const auto start = clock->Now();
        Press_Update();

        QCOMPARE(echo->hosts, (std::vector<std::string>{"192.168.2.17", "192.168.2.17"})); // two replies do
        QVERIFY(clock->Now() - start < 100ms);
        QCOMPARE(boot->ping_res, Ping_Reply_With_Data);
        QVERIFY(message_box->shown.empty());
        QCOMPARE(state->settings.ip_address, std::string("192.168.2.17"));
        QCOMPARE(state->update.option_index, int(Update_Configuration));
        QVERIFY(!state->update.read_back);
        const std::string job = Read_File(Base() / Update_Job_File_Name).value_or("");
        QVERIFY2(job.find("<IP_Address_Dev>192.168.2.17</IP_Address_Dev>") != std::string::npos, job.c_str());
        QVERIFY2(job.find("<Ope_Read_Back>0</Ope_Read_Back>") != std::string::npos, job.c_str());
        QCOMPARE(Updater_Runs(), std::string("ran with 0 arguments\n"));
        QCOMPARE(Progress(), QString("The updater has ended (exit code 0)."));
        QVERIFY(!Control("PB_Busy")->isVisible());
        // The window stays open and takes input again.
        QVERIFY(boot->isVisible());
        QVERIFY(!boot->Busy());
        QVERIFY(Control("Btn_Update")->isEnabled());
    }

    void updater_that_cannot_run_is_reported_before_anything_is_sent_data() {
        QTest::addColumn<int>("permissions"); // -1: no updater at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << -1
                                 << "Nothing was sent to the converter: the updater program %1 is missing.";
        QTest::newRow("not executable")
            << 0644 << "Nothing was sent to the converter: the updater program %1 is not executable.";
    }
    void updater_that_cannot_run_is_reported_before_anything_is_sent() {
        QFETCH(int, permissions);
        QFETCH(QString, message);
        if (permissions >= 0) {
            Put_Stand_In_Updater(Base(), 0);
            fs::permissions(Base() / Updater_File_Name, fs::perms(permissions));
        }
        Show_For_Update("10.1.1.9");
        message_box->answers.push_back(Message_Answer::Ok);
        Press_Update();
        QCOMPARE(message_box->shown.size(), std::size_t(1));
        QVERIFY(message_box->shown[0].kind == Message_Kind::Error);
        QCOMPARE(QString::fromStdString(message_box->shown[0].text),
                 message.arg(QString::fromStdString(Path_Text(Base() / Updater_File_Name))));
        QVERIFY(echo->hosts.empty()); // no ping was sent
        QVERIFY(!Job_Written());
        QVERIFY(Updater_Runs().empty());
        QVERIFY(!boot->Busy());
        QVERIFY(boot->isVisible());
    }

    void ping_progress_names_the_address_and_cancel_ends_it_at_once_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void ping_progress_names_the_address_and_cancel_ends_it_at_once() {
        QFETCH(QString, how);
        Put_Stand_In_Updater(Base(), 0);
        echo->bytes.reset(); // the converter never answers
        Show_For_Update("192.168.0.10");
        Control<QPushButton>("Btn_Update")->click();
        QVERIFY(boot->Busy());
        QCOMPARE(Progress(), QString("Looking for the converter at 192.168.0.10\u2026 attempt 1 of 13"));
        QVERIFY(Control("PB_Busy")->isVisible());
        QVERIFY(!Control("Btn_Update")->isEnabled());
        QVERIFY(!Control("E_IP1")->isEnabled());
        QVERIFY(Control("Btn_Cancel")->isEnabled());
        // Two attempts of 400 ms each run out, one 10 ms step per tick.
        while (echo->hosts.size() < 3)
            Tick();
        QCOMPARE(Progress(), QString("Looking for the converter at 192.168.0.10\u2026 attempt 3 of 13"));

        const std::size_t sent = echo->hosts.size();
        const auto now = clock->Now();
        if (how == "cancel")
            QTest::mouseClick(Control("Btn_Cancel"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(boot.get(), Qt::Key_Escape);
        else
            boot->close();
        // At once: no further tick is needed, and none sends anything.
        QVERIFY(!boot->Busy());
        QVERIFY(!step_timer->Enabled());
        Tick();
        QCOMPARE(echo->hosts.size(), sent);
        QCOMPARE(clock->Now(), now);
        QCOMPARE(Progress(), QString("Search cancelled: nothing was written or started."));
        QVERIFY(!Control("PB_Busy")->isVisible());
        QVERIFY(message_box->shown.empty());
        QVERIFY(!Job_Written());
        QVERIFY(Updater_Runs().empty());
        QCOMPARE(state->settings.ip_address, std::string("192.168.0.10"));
        QVERIFY(Control("Btn_Update")->isEnabled());
        // Cancel and Escape end the search only; the close box closes the window as well.
        QCOMPARE(boot->isVisible(), how != "close");
    }

    void updater_run_keeps_the_window_responsive_and_reports_its_end_data() {
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("report");
        QTest::newRow("success") << 0 << "The updater has ended (exit code 0).";
        QTest::newRow("failure") << 3
                                 << "The updater ended with exit code 3: the update may not be complete.";
    }
    void updater_run_keeps_the_window_responsive_and_reports_its_end() {
        QFETCH(int, exit_code);
        QFETCH(QString, report);
        Put_Stand_In_Updater(Base(), exit_code, true);
        Show_For_Update("10.1.1.9");
        Control<QPushButton>("Btn_Update")->click();
        while (boot->Current_Phase() == TFBoot::Phase::Pinging)
            Tick();
        QVERIFY(boot->Current_Phase() == TFBoot::Phase::Updating);
        QVERIFY(Job_Written());
        QCOMPARE(state->settings.ip_address, std::string("10.1.1.9"));
        QCOMPARE(Progress(),
                 QString("The converter at 10.1.1.9 answered. The updater is running; this window "
                         "waits for it to end."));
        // The window handles its events while the updater works: ticks come and go, and Cancel,
        // Escape and the close box neither stop the updater nor close the window under it.
        for (int k = 0; k < 20; ++k) {
            Tick();
            QThread::msleep(2);
        }
        QVERIFY(boot->Current_Phase() == TFBoot::Phase::Updating);
        QVERIFY(Control("PB_Busy")->isVisible());
        QVERIFY(!Control("Btn_Cancel")->isEnabled());
        QTest::keyClick(boot.get(), Qt::Key_Escape);
        boot->close();
        QVERIFY(boot->isVisible());
        QVERIFY(boot->Busy());

        if (exit_code != 0)
            message_box->answers.push_back(Message_Answer::Ok);
        std::ofstream(Base() / "go").put('\n');
        Run_Until_Idle();
        QCOMPARE(Progress(), report);
        QCOMPARE(Updater_Runs(), std::string("ran with 0 arguments\n"));
        if (exit_code != 0) {
            QCOMPARE(message_box->shown.size(), std::size_t(1));
            QVERIFY(message_box->shown[0].kind == Message_Kind::Warning);
            QCOMPARE(QString::fromStdString(message_box->shown[0].text), report);
        } else {
            QVERIFY(message_box->shown.empty());
        }
        QVERIFY(Control("Btn_Cancel")->isEnabled());
        QVERIFY(Control("Btn_Update")->isEnabled());
        QVERIFY(boot->isVisible());
    }

    void updater_still_running_at_the_limit_is_left_to_itself() {
        Put_Stand_In_Updater(Base(), 0, true);
        Show_For_Update("10.1.1.9");
        Control<QPushButton>("Btn_Update")->click();
        while (boot->Current_Phase() == TFBoot::Phase::Pinging)
            Tick();
        Tick();
        QVERIFY(boot->Current_Phase() == TFBoot::Phase::Updating);
        clock->Advance(Program_Wait_Limit);
        Tick();
        QVERIFY(!boot->Busy());
        QVERIFY(!step_timer->Enabled());
        QCOMPARE(
            Progress(),
            QString("The updater is still running after 150 seconds; this window no longer waits for it."));
        QVERIFY(message_box->shown.empty());
        // Let the stand-in end (the starter collects it) before its folder goes.
        std::ofstream(Base() / "go").put('\n');
        QTRY_VERIFY(fs::exists(Base() / "ended"));
    }

    void no_answer_warns_after_the_full_test_time() {
        Put_Stand_In_Updater(Base(), 0);
        echo->bytes.reset();
        Show_For_Update("192.168.2.205");
        message_box->answers.push_back(Message_Answer::Ok);
        const auto start = clock->Now();
        Press_Update();

        QVERIFY(clock->Now() - start > Ping_Total_Limit);
        QVERIFY(clock->Now() - start <= Ping_Total_Limit + Ping_Attempt_Limit);
        QCOMPARE(boot->ping_res, Ping_Answer_Without_Data);
        QCOMPARE(message_box->shown.size(), std::size_t(1));
        QCOMPARE(message_box->shown[0].text,
                 std::string("Device Not Found! No converter answered at 192.168.2.205."));
        QVERIFY(message_box->shown[0].kind == Message_Kind::Warning);
        QVERIFY(message_box->shown[0].buttons == Message_Buttons::Ok);
        QVERIFY(!Job_Written());
        QVERIFY(Updater_Runs().empty());
        QCOMPARE(state->settings.ip_address, std::string("192.168.2.205")); // unchanged, not yet reached
        QVERIFY(boot->isVisible());
    }

    void letters_in_a_field_are_an_address_error() {
        Put_Stand_In_Updater(Base(), 0);
        state->update = {Update_Firmware, false};
        Show_For_Update("192.168.2.205");
        Set_Field(3, "2a");
        message_box->answers.push_back(Message_Answer::Ok);
        Press_Update();

        QCOMPARE(echo->hosts, (std::vector<std::string>{"192.168.2a.205"}));
        QCOMPARE(boot->ping_res, Ping_No_Answer);
        QCOMPARE(message_box->shown.size(), std::size_t(1));
        QCOMPARE(message_box->shown[0].text,
                 std::string("Error!!! Check the Ip Address: no ping can be sent to \"192.168.2a.205\"."));
        QVERIFY(message_box->shown[0].kind == Message_Kind::Error);
        QVERIFY(!Job_Written());
        QVERIFY(Updater_Runs().empty());
        QCOMPARE(state->settings.ip_address, std::string("192.168.2.205"));
        QCOMPARE(state->update.option_index, int(Update_Firmware)); // choices are not taken either
        QCOMPARE(QApplication::focusWidget(), Control("E_IP1"));
    }

    void window_takes_no_second_press_while_pinging() {
        Put_Stand_In_Updater(Base(), 0);
        Show_For_Update("192.168.2.205");
        echo->delay = 150ms;
        int looks = 0;
        echo->during_wait = [&] {
            if (++looks != 3)
                return;
            // A second press arrives while the first test runs, and does nothing.
            QVERIFY(boot->Busy());
            QVERIFY(!Control("Btn_Update")->isEnabled());
            QVERIFY(!Control("E_IP1")->isEnabled());
            QTest::mouseClick(Control("Btn_Update"), Qt::LeftButton);
        };
        Press_Update();
        QCOMPARE(echo->hosts.size(), std::size_t(2)); // one test of two attempts
        QVERIFY(boot->isVisible());
        QCOMPARE(Updater_Runs(), std::string("ran with 0 arguments\n")); // started once
        QVERIFY(Control("Btn_Update")->isEnabled());
        QVERIFY(Control("E_IP1")->isEnabled());
    }

    void the_event_loop_drives_the_ping_and_the_updater_watch() {
        // The window with the program's own timers, so the event loop runs every step.
        Qt_Timer_Service qt_timers;
        Platform_Services services{
            program->message_box, program->save_dialog, program->open_dialog, program->url, qt_timers,
            program->http};
        boot = std::make_unique<TFBoot>(*state, services, Update_Services{*echo, *clock, *starter});
        Put_Stand_In_Updater(Base(), 0, true);
        Show_For_Update("10.1.1.9");
        Control<QPushButton>("Btn_Update")->click();
        QTRY_VERIFY(boot->Current_Phase() == TFBoot::Phase::Updating);
        QVERIFY(Job_Written());
        std::ofstream(Base() / "go").put('\n');
        QTRY_VERIFY(!boot->Busy());
        QCOMPARE(Progress(), QString("The updater has ended (exit code 0)."));
        QCOMPARE(Updater_Runs(), std::string("ran with 0 arguments\n"));
        boot.reset(); // before the services it was given go
    }

    void update_device_builds_the_images_then_shows_the_window() {
        Make_Configuration("Plant1");
        QVERIFY(Write_File_Atomic(state->active.folder / "ParGen.xml",
                                  "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>")
                    .ok());
        boot->Form_Type = 0;
        bool shown = false, images_written = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal == boot.get();
            images_written = fs::exists(state->active.files.bank1) && fs::exists(state->active.files.bank2);
            if (modal)
                QTest::mouseClick(Control("Btn_Cancel"), Qt::LeftButton);
        });
        boot->Update_Device();
        QVERIFY(shown);
        QVERIFY(images_written);
        QCOMPARE(boot->Form_Type, 1);
        QCOMPARE(boot->BACnetType, 1);
        QVERIFY(!boot->isVisible());
        QVERIFY(!Job_Written()); // Cancel changes nothing
    }

    void update_device_refuses_what_check_refuses_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message"); // what the error box says of the file (the report's line)
        const QString bacnet_row = "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
                                   "Eng_Unit=\"62\" Position=\"%1\" %2 Length=\"4\" Swap=\"\" "
                                   "Mnemonic=\"t\"/></BACnet_in_Read></BACnet_to_Modbus>";
        const QString type_message = "Error BACnet!! BACnet Type must be 0 (BACnet/IP) or 1 (BACnet MS/TP)";
        // The report runs first: the save checks of the three windows, with their message.
        QTest::newRow("port 70000") << "ParGen.xml"
                                    << "<Par_Gen><BACnet_PORT>70000</BACnet_PORT></Par_Gen>"
                                    << "Error BACnet!! PORT must be between 0 and 65535";
        QTest::newRow("BACnet_Type 2") << "ParGen.xml"
                                       << "<Par_Gen><BACnet_Type>2</BACnet_Type></Par_Gen>" << type_message;
        QTest::newRow("BACnet_Type 70000")
            << "ParGen.xml"
            << "<Par_Gen><BACnet_Type>70000</BACnet_Type></Par_Gen>" << type_message;
        QTest::newRow("position not a number")
            << "BACnet_Slave.xml" << bacnet_row.arg("12a", "Bit=\"\"")
            << "BACnet_in_Read, row 1, Position: !! [BACnet in Read] Position must be between 0 and 1499";
        // Then the build's own refusals, which the report names too.
        QTest::newRow("a missing Bit") << "BACnet_Slave.xml" << bacnet_row.arg("12", "")
                                       << "Cannot build the device images: in BACnet_Slave.xml, list "
                                          "BACnet_in_Read, row 1 has no attribute \"Bit\".";
        QTest::newRow("a missing Data_Type")
            << "BACnet_Slave.xml"
            << "<BACnet_to_Modbus><BACnet_in_Read><row Eng_Unit=\"62\" Position=\"0\"/></BACnet_in_Read>"
               "</BACnet_to_Modbus>"
            << "BACnet_in_Read, row 1, Data_Type: !! [BACnet in Read] Data Type is missing: choose the "
               "object's "
               "type, or clear the row";
    }
    void update_device_refuses_what_check_refuses() {
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, message);
        Make_Configuration("Plant1");
        QVERIFY(Write_File_Atomic(state->active.folder / file.toStdString(), content.toStdString()).ok());
        message_box->answers.push_back(Message_Answer::Ok);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            // Only reached if the window opened by mistake: close it so the test ends.
            if (QApplication::activeModalWidget() == boot.get()) {
                opened = true;
                boot->reject();
            }
        });
        boot->Update_Device();
        QVERIFY(!opened);
        QCOMPARE(message_box->shown.size(), std::size_t(1));
        QVERIFY(message_box->shown[0].kind == Message_Kind::Error);
        const QString shown = QString::fromStdString(message_box->shown[0].text);
        QVERIFY2(shown.startsWith(
                     QString::fromStdString(state->texts.Get_Text(Report_Window_Text::Update_Stopped))),
                 qPrintable(shown));
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QVERIFY(!fs::exists(state->active.files.bank1));
        QVERIFY(!fs::exists(state->active.files.bank2));
        QVERIFY(!Job_Written());
        QCoreApplication::processEvents(); // let the guard timer run before the next test
    }

    void step_6_of_the_main_window_opens_the_update_window() {
        boot.reset();
        program->Start(); // the program's own windows, the update window among them
        QVERIFY(Create_New_Configuration(state->paths, "Plant1", state->active).Created());
        QString title;
        bool images_written = false;
        test::When_Modal([&](QWidget* modal) {
            title = modal->windowTitle();
            images_written = fs::exists(state->active.files.bank1) && fs::exists(state->active.files.bank2);
            QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
        });
        program->windows->Main_Window().findChild<QPushButton*>("Btn_CreateBin")->click();
        QCOMPARE(title, QString("Update Device by Ethernet (UDP)"));
        QVERIFY(images_written);
    }

    void real_ping_to_loopback_and_stand_in_updater() {
        if (Socket_Icmp_Echo().Open() == Socket_Icmp_Echo::Socket_Kind::None)
            QSKIP("no ICMP socket may be opened on this machine");
        Put_Stand_In_Updater(Base(), 0);
        // The window with the system's echo, clock and starter, as the program creates it.
        Make_Boot(std::nullopt);
        Show_For_Update("127.0.0.1");
        QCOMPARE(echo->hosts.size(), std::size_t(0));
        Press_Update();
        QVERIFY(message_box->shown.empty());
        QCOMPARE(boot->ping_res, Ping_Reply_With_Data);
        QCOMPARE(state->settings.ip_address, std::string("127.0.0.1"));
        QVERIFY(Job_Written());
        QCOMPARE(Updater_Runs(), std::string("ran with 0 arguments\n"));
    }
};

QTEST_MAIN(Boot_Test)
#include "boot_test.moc"
