#include "shell/ui/UAbout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "shell/Version_Check.h"
#include "shell/ui/Shell_Fixed_Texts.h"
#include "toolkit/ui/Style.h"

namespace tessaro {

namespace {

QLabel* Make_Label(QWidget* parent, const QString& text, const QRect& geometry, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

TFAbout::TFAbout(Platform_Services& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName("FAbout");
    setWindowTitle(fixed_text::About_Title);
    setModal(true);
    setFixedSize(425, 148);

    logo_ = new QLabel(this);
    logo_->setObjectName("I_Logo");
    logo_->setGeometry(14, 16, 72, 72);
    logo_->setPixmap(Paint_Maker_Logo(72));
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    const int x = 102;
    Make_Label(this, fixed_text::About_First_Line, QRect(x, 10, 310, 20), true)->setObjectName("L_Software");
    Make_Label(this, fixed_text::Converter_Description, QRect(x, 30, 310, 18))->setObjectName("L_SW_Desc");
    const int value_x = x + 122;
    Make_Label(this, fixed_text::About_Software_Code, QRect(x, 58, 120, 18));
    Make_Label(this, Software_Code, QRect(value_x, 58, 100, 18), true)->setObjectName("L_SW_Code");
    Make_Label(this, fixed_text::About_Version, QRect(x, 76, 120, 18));
    Make_Label(this, Configurator_Version, QRect(value_x, 76, 100, 18), true)->setObjectName("L_Version");
    Make_Label(this, fixed_text::About_Document_Code, QRect(x, 94, 120, 18));
    Make_Label(this, Document_Code, QRect(value_x, 94, 100, 18), true)->setObjectName("L_Doc_Code");

    auto* ok = new QPushButton(fixed_text::About_Ok, this);
    ok->setObjectName("Btn_OK");
    ok->setGeometry(333, 64, 78, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* link = Make_Link_Label(this, "LL_Web");
    link->setGeometry(180, 122, 231, 18);
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Set_Link_Text(link, QString::fromStdString(Maker_Web_Address()),
                  QString::fromStdString(Maker_Home_Page()));
    connect(link, &QLabel::linkActivated, this, [this] { Open_Home_Page(); });
}

void TFAbout::Open_Home_Page() {
    services_.url.Open_Url(Maker_Home_Page());
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Open_Home_Page();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaro
