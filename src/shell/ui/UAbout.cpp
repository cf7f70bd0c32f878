/*
 * Builds the fixed-size About dialog by absolute coordinates: the logo, two heading lines, three
 * caption and value rows, an OK button and the web link. The value labels get their constant code
 * and version texts once, at construction. The captions are filled by Set_Lang each time the
 * dialog is shown, and Set_Lang then re-lays everything out. Wrapped heading lines push the rows,
 * OK and the link down and grow the window by the same amount, and the caption column widens to
 * its widest caption. A left click on the logo and activation of the link both lead to
 * Open_Home_Page.
 */
#include "shell/ui/UAbout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

#include "shell/Version_Check.h"
#include "text/Message_Texts.h"
#include "text/Text_Message.h"
#include "toolkit/ui/Style.h"

namespace tessaro {

namespace {

// The label is created with parent as its Qt parent, which owns and deletes it. For bold, the
// label's own font is copied, made bold and set back, so size and family stay as inherited.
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

TFAbout::TFAbout(const Text_Table& texts, Platform_Services& services, QWidget* parent)
    : QDialog(parent), texts_(texts), services_(services) {
    setObjectName("FAbout");
    setModal(true);
    // 425 by 148 is the design size; Set_Lang later adds the height needed by wrapped heading
    // lines.
    setFixedSize(425, 148);

    logo_ = new QLabel(this);
    logo_->setObjectName("I_Logo");
    logo_->setGeometry(14, 16, 72, 72);
    logo_->setPixmap(Paint_Maker_Logo(72));
    logo_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog filters the logo's events and handles the
    // release in eventFilter.
    logo_->installEventFilter(this);

    const int x = 102;
    // Created with no text; Set_Lang gives it its caption.
    first_line_ = Make_Label(this, {}, QRect(x, 10, 310, 20), true);
    first_line_->setObjectName("L_Software");
    first_line_->setWordWrap(true);
    description_ = Make_Label(this, {}, QRect(x, 30, 310, 18));
    description_->setObjectName("L_SW_Desc");
    description_->setWordWrap(true);
    // Values start 122 pixels right of the captions: the design's 120-pixel caption column plus a
    // 2-pixel gap, the same rule Set_Lang reapplies with the measured width.
    const int value_x = x + 122;
    software_code_ = Make_Label(this, {}, QRect(x, 58, 120, 18));
    software_code_->setObjectName("L_Software_Code_Caption");
    software_code_value_ = Make_Label(this, Software_Code, QRect(value_x, 58, 100, 18), true);
    software_code_value_->setObjectName("L_SW_Code");
    version_ = Make_Label(this, {}, QRect(x, 76, 120, 18));
    version_->setObjectName("L_Version_Caption");
    version_value_ = Make_Label(this, Configurator_Version, QRect(value_x, 76, 100, 18), true);
    version_value_->setObjectName("L_Version");
    document_code_ = Make_Label(this, {}, QRect(x, 94, 120, 18));
    document_code_->setObjectName("L_Document_Code_Caption");
    document_code_value_ = Make_Label(this, Document_Code, QRect(value_x, 94, 100, 18), true);
    document_code_value_->setObjectName("L_Doc_Code");

    ok_ = new QPushButton(this);
    ok_->setObjectName("Btn_OK");
    ok_->setGeometry(333, 64, 78, 28);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    link_ = Make_Link_Label(this, "LL_Web");
    QLabel* link = link_;
    // The box ends at x 411, the same right edge as the OK button (333 + 78), and the text is
    // right-aligned within it.
    link->setGeometry(180, 122, 231, 18);
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Set_Link_Text(link, QString::fromStdString(Maker_Web_Address()),
                  QString::fromStdString(Maker_Home_Page()));
    connect(link, &QLabel::linkActivated, this, [this] { Open_Home_Page(); });
}

void TFAbout::Set_Lang() {
    const auto text = [this](int id) { return QString::fromStdString(Text_Or_English(texts_, id)); };
    setWindowTitle(text(Text_About_Title));
    first_line_->setText(text(Text_About_First_Line));
    description_->setText(text(Text_Converter_Description));
    software_code_->setText(text(Text_About_Software_Code));
    version_->setText(text(Text_About_Version));
    document_code_->setText(text(Text_About_Document_Code));
    ok_->setText(text(Text_About_Ok));

    // The captions' column is as wide as its widest caption (at least the design's 120 pixels); the
    // values follow it, up to the OK button.
    int caption_width = 120;
    for (QLabel* caption : {software_code_, version_, document_code_})
        caption_width = std::max(caption_width, caption->sizeHint().width());
    // The two lines at the top wrap when a language needs more room; what is below them moves down
    // and the window grows by as much.
    constexpr int Top = 10;
    constexpr int Design_Lines_Bottom = 48;
    // The first line keeps its width and takes the height its wrapped text needs, at least the
    // design's 20. The description starts on the pixel row after it: geometry().bottom() is y +
    // height - 1, so + 1 is the next free row.
    first_line_->resize(first_line_->width(),
                        std::max(20, first_line_->heightForWidth(first_line_->width())));
    description_->setGeometry(description_->x(), first_line_->geometry().bottom() + 1, description_->width(),
                              std::max(18, description_->heightForWidth(description_->width())));
    first_line_->move(first_line_->x(), Top);
    // How far the two lines overrun the design. With no wrap the first line covers 10..29 and the
    // description 30..47, so 47 + 1 - 48 = 0. If the first line wraps to 36 pixels (10..45), the
    // description covers 46..63, extra is 16, the rows move to 74, 92 and 110, and the window
    // becomes 164 high.
    const int extra = std::max(0, description_->geometry().bottom() + 1 - Design_Lines_Bottom);
    software_code_->move(software_code_->x(), 58 + extra);
    version_->move(version_->x(), 76 + extra);
    document_code_->move(document_code_->x(), 94 + extra);
    software_code_value_->move(software_code_value_->x(), 58 + extra);
    version_value_->move(version_value_->x(), 76 + extra);
    document_code_value_->move(document_code_value_->x(), 94 + extra);
    ok_->move(ok_->x(), 64 + extra);
    link_->move(link_->x(), 122 + extra);
    setFixedSize(425, 148 + extra);

    // Example: a widest caption of 140 pixels at x 102 gives value_x = 102 + 140 + 2 = 244.
    const int value_x = software_code_->x() + caption_width + 2;
    for (QLabel* caption : {software_code_, version_, document_code_})
        caption->resize(caption_width, caption->height());
    for (QLabel* value : {software_code_value_, version_value_, document_code_value_})
        value->setGeometry(value_x, value->y(), std::max(value->sizeHint().width(), ok_->x() - 4 - value_x),
                           value->height());
}

void TFAbout::showEvent(QShowEvent* event) {
    // Captions and layout are set before the base show, so the dialog first appears already sized
    // for the current language.
    Set_Lang();
    QDialog::showEvent(event);
}

void TFAbout::Open_Home_Page() {
    services_.url.Open_Url(Maker_Home_Page());
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the logo is consumed; every other event, and every other
    // widget, goes on to QDialog.
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Open_Home_Page();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaro
