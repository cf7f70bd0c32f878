/*
 * Centres a window's frame, decoration included, in the available area of its parent's screen, or
 * of the primary screen for a parentless window.
 */
#include "toolkit/ui/Window_Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessaro {

void Center_On_Screen(QWidget& window) {
    const QScreen* screen =
        window.parentWidget() != nullptr ? window.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace tessaro
