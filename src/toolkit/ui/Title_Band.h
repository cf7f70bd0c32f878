// The heading line across the top of the table editors and the unit picker, in the program's shared
// look: the software product code (L_SW_Code) beside the window's own title (L_SW_Desc), over a rule.
// Both sit on one line so the tables keep their height.
#pragma once

#include <QLabel>
#include <QWidget>

namespace tessaro {

class Title_Band : public QWidget {
    Q_OBJECT
public:
    explicit Title_Band(QWidget* parent = nullptr);

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
};

} // namespace tessaro
