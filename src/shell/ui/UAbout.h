// The About window: the configurator's identity, the maker's logo and web address. Its texts are
// fixed and read the same in every language.
#pragma once

#include <QDialog>

#include "platform/Platform_Services.h"

class QLabel;
class QPushButton;

namespace tessaro {

class TFAbout : public QDialog {
public:
    TFAbout(Platform_Services& services, QWidget* parent = nullptr);

    // Opens the maker's home page (a click on the logo or on the address).
    void Open_Home_Page();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform_Services& services_;
    QLabel* logo_ = nullptr;
};

} // namespace tessaro
