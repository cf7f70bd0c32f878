// The band across the top of a window: the software product code (L_SW_Code) above the window's
// own title (L_SW_Desc).
#pragma once

#include <QFrame>
#include <QLabel>

namespace tessaro {

class Title_Band : public QFrame {
    Q_OBJECT
public:
    explicit Title_Band(QWidget* parent = nullptr);

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
};

} // namespace tessaro
