// The update window: its captions and layout, the address fields' prefill and "." key.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "shell/Program_State.h"
#include "update/ui/UBoot.h"

using namespace tessaro;

class Boot_Test : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<Program_State> state;
    std::unique_ptr<Scripted_Message_Box> message_box;
    std::unique_ptr<TFBoot> boot;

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
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        state = std::make_unique<Program_State>();
        Start_Program_State(*state, folder->path().toStdString());
        state->texts.Load_Default_Texts();
        message_box = std::make_unique<Scripted_Message_Box>();
        boot = std::make_unique<TFBoot>(*state, *message_box);
    }
    void cleanup() {
        boot.reset();
        QCOMPARE(message_box->unplanned, 0);
        QVERIFY(message_box->answers.empty());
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
};

QTEST_MAIN(Boot_Test)
#include "boot_test.moc"
