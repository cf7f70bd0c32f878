#include "toolkit/ui/Title_Band.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "toolkit/ui/Style.h"

namespace tessaro {

Title_Band::Title_Band(QWidget* parent)
    : QWidget(parent), L_SW_Code(Make_Software_Code_Label(this)), L_SW_Desc(new QLabel(this)) {
    setObjectName("P_Title");
    L_SW_Desc->setObjectName("L_SW_Desc");
    L_SW_Desc->setProperty("heading", true);
    // A long heading (or a long translation) wraps onto a second line rather than being cut.
    L_SW_Desc->setWordWrap(true);

    auto* line = new QHBoxLayout;
    line->setSpacing(14);
    line->addWidget(L_SW_Code, 0, Qt::AlignBaseline);
    line->addWidget(L_SW_Desc, 1, Qt::AlignBaseline);

    QFrame* rule = Make_Rule(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(line);
    layout->addWidget(rule);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace tessaro
