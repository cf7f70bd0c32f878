#include "toolkit/ui/Dialog_Frame.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/ui/Style.h"

namespace tessaro {

Dialog_Frame Make_Dialog_Frame(QDialog* dialog) {
    Dialog_Frame frame;
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(18, 12, 18, 14);
    outer->setSpacing(8);

    outer->addWidget(Make_Software_Code_Label(dialog));
    frame.heading = new QLabel(dialog);
    frame.heading->setObjectName("L_Title");
    frame.heading->setProperty("heading", true);
    outer->addWidget(frame.heading);

    outer->addWidget(Make_Rule(dialog));

    frame.content = new QVBoxLayout;
    frame.content->setSpacing(6);
    outer->addLayout(frame.content, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    frame.ok = new QPushButton(dialog);
    frame.ok->setObjectName("Btn_OK");
    frame.ok->setDefault(true);
    frame.ok->setMinimumWidth(96);
    frame.cancel = new QPushButton(dialog);
    frame.cancel->setObjectName("Btn_Cancel");
    frame.cancel->setAutoDefault(false);
    frame.cancel->setMinimumWidth(96);
    buttons->addWidget(frame.ok);
    buttons->addWidget(frame.cancel);
    outer->addLayout(buttons);

    QObject::connect(frame.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return frame;
}

} // namespace tessaro
