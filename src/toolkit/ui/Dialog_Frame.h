// The common frame of the shell's small dialogs: the software code at the top left, a heading under
// it, the content, and the OK and Cancel buttons at the bottom right.
#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaro {

struct Dialog_Frame {
    QLabel* heading = nullptr;
    QVBoxLayout* content = nullptr; // the dialog's own controls go here
    QPushButton* ok = nullptr;      // "Btn_OK", the default button
    QPushButton* cancel = nullptr;  // "Btn_Cancel", rejects the dialog
};

Dialog_Frame Make_Dialog_Frame(QDialog* dialog);

} // namespace tessaro
