// The program's message box: its title and buttons read in the language of the text table.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "platform/qt/Qt_Services.h"
#include "text/Message_Texts.h"
#include "text/Text_Table.h"

using namespace tessaro;

namespace {

// What the next message box showed: its title, its text and its buttons' captions.
struct Seen {
    QString title;
    QString text;
    QStringList buttons;
};

// Reads the next modal message box and presses its button with role.
void Read_Next_Box(Seen& seen, QMessageBox::ButtonRole role) {
    // A zero-delay single shot runs once the event loop turns, which happens inside the modal
    // box's own loop, so the box is already open when the lambda reads it. The lambda captures
    // seen by reference, which holds because Message_Box blocks until the box is closed.
    QTimer::singleShot(0, [&seen, role] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QFAIL("no message box open");
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        QAbstractButton* press = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (box->buttonRole(button) == role)
                press = button;
        }
        // Sorting makes the comparison independent of the order in which the style lays out the
        // buttons.
        seen.buttons.sort();
        press->click();
    });
}

} // namespace

class Message_Box_Test : public QObject {
    Q_OBJECT

private slots:
    void Title_And_Buttons_Come_From_The_Text_Table_data() {
        QTest::addColumn<bool>("translated");
        QTest::newRow("built-in English") << false;
        QTest::newRow("language file") << true;
    }

    void Title_And_Buttons_Come_From_The_Text_Table() {
        QFETCH(bool, translated);
        Text_Table texts;
        texts.Load_Default_Texts();
        if (translated) {
            texts.Put_Text(Text_Box_Confirm, "Bitte best\xC3\xA4tigen");
            texts.Put_Text(Text_Box_Yes, "Ja");
            texts.Put_Text(Text_Box_No, "Nein");
            texts.Put_Text(Text_Box_Cancel, "Abbrechen");
            texts.Put_Text(Text_Box_Error, "Fehler");
            texts.Put_Text(Text_Box_Ok, "Verstanden");
        }
        Qt_Message_Box service;
        service.Set_Texts(texts);

        Seen question;
        // In a Yes/No/Cancel box the No button has NoRole, so this presses No. That is why
        // Message_Box must return Message_Answer::No.
        Read_Next_Box(question, QMessageBox::NoRole);
        QCOMPARE(service.Message_Box(Message_Kind::Confirmation, Message_Buttons::Yes_No_Cancel, "Weiter?"),
                 Message_Answer::No);
        QCOMPARE(question.text, QString("Weiter?"));
        QCOMPARE(question.title, translated ? QString("Bitte best\xC3\xA4tigen") : QString("Confirm"));
        QCOMPARE(question.buttons, translated ? QStringList({"Abbrechen", "Ja", "Nein"})
                                              : QStringList({"Cancel", "No", "Yes"}));

        Seen error;
        // The Ok button has AcceptRole, so this presses it.
        Read_Next_Box(error, QMessageBox::AcceptRole);
        QCOMPARE(service.Message_Box(Message_Kind::Error, Message_Buttons::Ok, "x"), Message_Answer::Ok);
        QCOMPARE(error.title, translated ? QString("Fehler") : QString("Error"));
        // An Ok-only error box must show exactly one button, whose caption comes from Text_Box_Ok.
        QCOMPARE(error.buttons, QStringList({translated ? "Verstanden" : "OK"}));
    }
};

QTEST_MAIN(Message_Box_Test)
#include "message_box_test.moc"
