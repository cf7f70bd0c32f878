#include "toolkit/ui/Wrap_Check_Box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tessaro {

namespace {

constexpr int Text_Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

Wrap_Check_Box::Wrap_Check_Box(QWidget* parent) : QCheckBox(parent) {
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int Wrap_Check_Box::Text_Width(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, height());
    return std::max(1, style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width());
}

int Wrap_Check_Box::heightForWidth(int width) const {
    const QRect text =
        fontMetrics().boundingRect(QRect(0, 0, Text_Width(width), 100000), Text_Flags, this->text());
    return std::max(QCheckBox::sizeHint().height(), text.height() + 4);
}

QSize Wrap_Check_Box::minimumSizeHint() const {
    const QSize plain = QCheckBox::minimumSizeHint();
    return {std::min(plain.width(), width()), heightForWidth(width())};
}

void Wrap_Check_Box::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect text = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // The indicator stays beside the first line of a wrapped text.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QRect used = fontMetrics().boundingRect(text, Text_Flags, this->text());
    const int first_line_middle = used.top() + fontMetrics().height() / 2;
    indicator.rect.moveTop(std::max(0, first_line_middle - indicator.rect.height() / 2));
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    style()->drawItemText(&painter, text, Text_Flags, option.palette, isEnabled(), this->text(),
                          QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used.adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool Wrap_Check_Box::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

} // namespace tessaro
