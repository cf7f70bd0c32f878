/*
 * Builds the shared layout of a dialog in two variants: a padded one where heading, rule, content
 * and buttons share one set of margins, and a full-width one where only the heading band and the
 * button row carry margins, so the content can run to the dialog's edges. Both install a new
 * vertical layout on the dialog and fill a Dialog_Frame with pointers to widgets parented to the
 * dialog, then return it by value. The heading is left without text, and only Cancel is wired
 * here.
 */
#include "toolkit/ui/Dialog_Frame.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/ui/Style.h"

namespace tessaro {

namespace {

// OK (the default button) and Cancel (which rejects the dialog), right-aligned in a row of their own.
QHBoxLayout* Add_Ok_Cancel(QDialog* dialog, Dialog_Frame& frame) {
    // The leading stretch pushes both buttons to the right edge, and the shared minimum width of
    // 96 keeps the pair even whatever text they are later given.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    frame.ok = new QPushButton(dialog);
    frame.ok->setObjectName("Btn_OK");
    frame.ok->setDefault(true);
    frame.ok->setMinimumWidth(96);
    frame.cancel = new QPushButton(dialog);
    frame.cancel->setObjectName("Btn_Cancel");
    // With auto-default off, giving Cancel the focus does not make it the dialog's default, so
    // Enter keeps pressing OK.
    frame.cancel->setAutoDefault(false);
    frame.cancel->setMinimumWidth(96);
    buttons->addWidget(frame.ok);
    buttons->addWidget(frame.cancel);
    QObject::connect(frame.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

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
    // With stretch factor 1, the content takes all extra height, so the header and button row keep
    // their size when the dialog grows.
    outer->addLayout(frame.content, 1);

    outer->addLayout(Add_Ok_Cancel(dialog, frame));
    return frame;
}

Dialog_Frame Make_Full_Width_Frame(QDialog* dialog, const std::function<void(QVBoxLayout*)>& fill_content) {
    Dialog_Frame frame;
    auto* outer = new QVBoxLayout(dialog);
    // There are no outer margins, so the content can touch the dialog's edges; the header band and
    // the button row get their own margins instead.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(dialog);
    auto* header_layout = new QVBoxLayout(header);
    header_layout->setContentsMargins(18, 12, 18, 10);
    header_layout->setSpacing(2);
    header_layout->addWidget(Make_Software_Code_Label(header));
    frame.heading = new QLabel(header);
    frame.heading->setObjectName("L_Title");
    QFont bold = frame.heading->font();
    bold.setBold(true);
    frame.heading->setFont(bold);
    frame.heading->setProperty("subtitle", true);
    header_layout->addWidget(frame.heading);
    outer->addWidget(header);
    outer->addWidget(Make_Rule(dialog));

    frame.content = new QVBoxLayout;
    frame.content->setContentsMargins(0, 0, 0, 0);
    frame.content->setSpacing(0);
    outer->addLayout(frame.content, 1);
    fill_content(frame.content);

    outer->addWidget(Make_Rule(dialog));
    QHBoxLayout* buttons = Add_Ok_Cancel(dialog, frame);
    // The button row carries the margins the outer layout lacks, matching the header band's 18 on
    // the left and right.
    buttons->setContentsMargins(18, 10, 18, 12);
    outer->addLayout(buttons);
    return frame;
}

} // namespace tessaro
