// The common frames of the dialogs: the software code at the top left, a heading under it, the
// content, and the OK and Cancel buttons at the bottom right.
#pragma once

#include <QString>

#include <functional>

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

// The frame of a window whose content runs from edge to edge (the communication form's scrolling
// panels): the software code over a bold subtitle (heading) in a band of their own, a rule, the
// content without margins, a rule, and OK and Cancel at the bottom right. fill_content makes the
// content before the buttons are made, so the focus chain runs through the content first.
Dialog_Frame Make_Full_Width_Frame(QDialog* dialog, const std::function<void(QVBoxLayout*)>& fill_content);

} // namespace tessaro
