/*
 * Keeps a single row of widgets in a tab widget's top-right corner, creating the corner container
 * on first use and appending each later widget to it.
 */
#include "toolkit/ui/Tab_Corner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace tessaro {

void Add_Tab_Corner_Widget(QTabWidget* tabs, QWidget* widget) {
    QWidget* corner = tabs->cornerWidget(Qt::TopRightCorner);
    // An existing corner widget is reused only when it has a layout; otherwise a new container
    // replaces it.
    if (corner == nullptr || corner->layout() == nullptr) {
        corner = new QWidget(tabs);
        corner->setObjectName("P_Tab_Corner");
        auto* layout = new QHBoxLayout(corner);
        layout->setContentsMargins(0, 0, 0, 3);
        layout->setSpacing(6);
        tabs->setCornerWidget(corner, Qt::TopRightCorner);
    }
    widget->setParent(corner);
    corner->layout()->addWidget(widget);
}

void Add_Tab_Corner_Button(QTabWidget* tabs, QPushButton* button) {
    // Neither default nor auto-default, so Enter in the window does not press a corner button.
    button->setAutoDefault(false);
    button->setDefault(false);
    Add_Tab_Corner_Widget(tabs, button);
}

} // namespace tessaro
