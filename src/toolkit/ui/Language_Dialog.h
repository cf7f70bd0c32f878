// The base of every modal window of the configurator: a dialog whose captions come from the text
// table and are assigned again by Set_Lang after a language change.
#pragma once

#include <QDialog>

namespace tessaro {

class Language_Dialog : public QDialog {
public:
    using QDialog::QDialog;
    // Assigns every caption, hint, tab caption, column header and list item from the text table.
    virtual void Set_Lang() = 0;
};

} // namespace tessaro
