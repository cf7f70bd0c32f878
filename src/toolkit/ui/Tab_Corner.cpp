#include "toolkit/ui/Tab_Corner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace tessaro {

void Add_Tab_Corner_Button(QTabWidget* tabs, QPushButton* button) {
    QWidget* corner = tabs->cornerWidget(Qt::TopRightCorner);
    if (corner == nullptr || corner->layout() == nullptr) {
        corner = new QWidget(tabs);
        corner->setObjectName("P_Tab_Corner");
        auto* layout = new QHBoxLayout(corner);
        layout->setContentsMargins(0, 0, 0, 3);
        layout->setSpacing(6);
        tabs->setCornerWidget(corner, Qt::TopRightCorner);
    }
    button->setParent(corner);
    button->setAutoDefault(false);
    button->setDefault(false);
    corner->layout()->addWidget(button);
}

} // namespace tessaro
