#include "toolkit/ui/Title_Band.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tessaro {

Title_Band::Title_Band(QWidget* parent)
    : QFrame(parent), L_SW_Code(new QLabel(this)), L_SW_Desc(new QLabel(this)) {
    setObjectName("P_Title");
    setAutoFillBackground(true);
    setStyleSheet(
        "#P_Title { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e79, stop:1 #2e75b6); }"
        "#P_Title QLabel { color: white; background: transparent; }");
    L_SW_Code->setObjectName("L_SW_Code");
    L_SW_Desc->setObjectName("L_SW_Desc");
    QFont code_font = L_SW_Code->font();
    code_font.setPointSizeF(code_font.pointSizeF() * 0.85);
    L_SW_Code->setFont(code_font);
    QFont title_font = L_SW_Desc->font();
    title_font.setPointSizeF(title_font.pointSizeF() * 1.35);
    title_font.setBold(true);
    L_SW_Desc->setFont(title_font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 5);
    layout->setSpacing(0);
    layout->addWidget(L_SW_Code);
    layout->addWidget(L_SW_Desc);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace tessaro
