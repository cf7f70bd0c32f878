#include "toolkit/ui/Wrap_Check_Box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tessaro {

namespace {

constexpr int Text_Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

Wrap_Check_Box::Wrap_Check_Box(QWidget* parent) : QCheckBox(parent) {
    // A check box is one line high by default; this one takes the lines its text needs.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Minimum);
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

// The width of the text on one line, and the height the text needs at the width the box has now: a
// layout that does not ask the height for a width still gives the box the height its text needs.
QSize Wrap_Check_Box::sizeHint() const {
    return {QCheckBox::sizeHint().width(), heightForWidth(width())};
}

QSize Wrap_Check_Box::minimumSizeHint() const {
    const QSize plain = QCheckBox::minimumSizeHint();
    return {std::min(plain.width(), 80), heightForWidth(width())};
}

void Wrap_Check_Box::showEvent(QShowEvent* event) {
    QCheckBox::showEvent(event);
    Keep_Text_Height();
}

// The layout gives the box at least the height of its wrapped text at its present width.
void Wrap_Check_Box::Keep_Text_Height() {
    const int needed = heightForWidth(width());
    if (needed != fitted_height_) {
        fitted_height_ = needed;
        setMinimumHeight(needed);
        updateGeometry();
    }
}

void Wrap_Check_Box::resizeEvent(QResizeEvent* event) {
    QCheckBox::resizeEvent(event);
    // Another width may need another number of lines.
    Keep_Text_Height();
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
