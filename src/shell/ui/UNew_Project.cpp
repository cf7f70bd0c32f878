/*
 * Asks for a configuration name in the standard dialog frame and creates that configuration when
 * OK is pressed. Create_New_Configuration receives the program's paths, the name and the active
 * configuration. On refusal an error box shows the refusal text and the dialog stays open; on
 * success the dialog is accepted. The name field is emptied and focused each time the dialog is
 * shown.
 */
#include "shell/ui/UNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Shell_Texts.h"
#include "toolkit/ui/Dialog_Frame.h"

namespace tessaro {

TFNew_Project::TFNew_Project(Program_State& state, Platform_Services& services, QWidget* parent)
    : Language_Dialog(parent), state_(state), services_(services) {
    setObjectName("FNew_Project");
    setModal(true);
    setFixedSize(440, 230);

    const Dialog_Frame frame = Make_Dialog_Frame(this);
    L_Title = frame.heading;
    L_Name = new QLabel(this);
    L_Name->setObjectName("L_Name");
    E_Name = new QLineEdit(this);
    E_Name->setObjectName("E_Name");
    L_Name->setBuddy(E_Name);
    frame.content->addWidget(L_Name);
    frame.content->addWidget(E_Name);
    frame.content->addStretch(1);
    Btn_OK = frame.ok;
    Btn_Cancel = frame.cancel;
    // OK is the default button, so Enter in the name field does the same as OK.
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });

    // Captions are filled once here, so the dialog has its texts even before it is first shown.
    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    auto text = [this](int id) { return QString::fromStdString(state_.texts.Get_Text(id)); };
    setWindowTitle(text(Text_New_Title));
    L_Title->setText(text(Text_New_Heading));
    L_Name->setText(text(Text_New_Name_Label));
    E_Name->setToolTip(text(Text_New_Name_Hint));
    Btn_OK->setText(text(Text_New_Ok));
    Btn_OK->setToolTip(text(Text_New_Ok_Hint));
    Btn_Cancel->setText(text(Text_New_Cancel));
    Btn_Cancel->setToolTip(text(Text_New_Cancel_Hint));
}

void TFNew_Project::showEvent(QShowEvent* event) {
    // Emptied on every show, so a name typed on an earlier opening does not come back.
    E_Name->clear();
    E_Name->setFocus();
    Language_Dialog::showEvent(event);
}

void TFNew_Project::Btn_OKClick() {
    // The name is taken exactly as typed.
    const New_Configuration_Result result =
        Create_New_Configuration(state_.paths, E_Name->text().toStdString(), state_.active);
    // Without success, refusal_text is the id of the reason. It is shown, and focus returns to the
    // field for another try without closing the dialog.
    if (!result.Created()) {
        services_.message_box.Message_Box(Message_Kind::Error, Message_Buttons::Ok,
                                          state_.texts.Get_Text(*result.refusal_text));
        E_Name->setFocus();
        return;
    }
    accept();
}

} // namespace tessaro
