// The About window: the configurator's identity, the maker's logo and web address. Its captions come
// from the text table, in the language set when it opens.
#pragma once

#include <QDialog>

#include "platform/Platform_Services.h"
#include "text/Text_Table.h"

class QLabel;
class QPushButton;

namespace tessaro {

class TFAbout : public QDialog {
public:
    TFAbout(const Text_Table& texts, Platform_Services& services, QWidget* parent = nullptr);

    // Assigns the captions from the text table (done again each time the window opens).
    void Set_Lang();

    // Opens the maker's home page (a click on the logo or on the address).
    void Open_Home_Page();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const Text_Table& texts_;
    Platform_Services& services_;
    QLabel* logo_ = nullptr;
    QLabel* first_line_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* software_code_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* document_code_ = nullptr;
    QLabel* software_code_value_ = nullptr;
    QLabel* version_value_ = nullptr;
    QLabel* document_code_value_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* link_ = nullptr;
};

} // namespace tessaro
