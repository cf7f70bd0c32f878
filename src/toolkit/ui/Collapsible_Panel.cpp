/*
 * Builds a folding panel: the header is a checkable button whose checked state means expanded, and
 * its toggled signal shows or hides the content area and passes the state on as Expanded_Changed.
 * The panel paints a white rounded frame with a border, and the layout's one-pixel margins keep
 * the header and content inside it. The header paints its own tinted band, mark and title.
 * Fit_Height sizes the content from the controls the owner placed in it.
 */
#include "toolkit/ui/Collapsible_Panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaro {

namespace {

const QColor Border_Colour(0xc9, 0xd2, 0xdc);
const QColor Header_Colour(0xe9, 0xef, 0xf6);
const QColor Header_Hover_Colour(0xdd, 0xe7, 0xf2);
const QColor Title_Colour(0x1b, 0x27, 0x33);
const QColor Mark_Colour(0x1f, 0x5f, 0x9e);
// The frame uses this radius; the header band uses one less, so it follows the frame's curve one
// pixel inside it.
constexpr int Corner_Radius = 6;

} // namespace

Collapsible_Panel_Header::Collapsible_Panel_Header(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Starts checked, so a new panel is expanded, as its content area starts visible.
    setChecked(true);
    setCursor(Qt::PointingHandCursor);
    // The header folds with the mouse; the tab key walks the fields, not the headers.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QSize Collapsible_Panel_Header::sizeHint() const {
    // The 48 covers the 30 pixels before the title and the 8 after it, with room to spare; a font
    // 16 pixels high gives a header 30 pixels tall.
    return QSize(fontMetrics().horizontalAdvance(text()) + 48, fontMetrics().height() + 14);
}

void Collapsible_Panel_Header::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Collapsible_Panel_Header::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Collapsible_Panel_Header::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The band: rounded at the top, and at the bottom too when the panel is folded.
    const QRectF band = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor colour = hovered_ ? Header_Hover_Colour : Header_Colour;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(band, Corner_Radius - 1, Corner_Radius - 1);
    // Expanded, the lower half is filled square so the band meets the content below without
    // rounded corners.
    if (isChecked())
        p.fillRect(QRectF(0, height() / 2.0, width(), height() / 2.0), colour); // square lower corners

    // The mark: a small triangle pointing down (expanded) or right (collapsed).
    const qreal cx = 16;
    const qreal cy = height() / 2.0;
    const qreal s = 4.5;
    QPolygonF mark;
    if (isChecked())
        mark << QPointF(cx - s, cy - s / 2) << QPointF(cx + s, cy - s / 2) << QPointF(cx, cy + s * 0.75);
    else
        mark << QPointF(cx - s / 2, cy - s) << QPointF(cx - s / 2, cy + s) << QPointF(cx + s * 0.75, cy);
    p.setBrush(Mark_Colour);
    p.drawPolygon(mark);

    p.setPen(Title_Colour);
    p.setFont(font());
    p.drawText(rect().adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

Collapsible_Panel::Collapsible_Panel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1); // inside the painted border
    layout->setSpacing(0);

    header_ = new Collapsible_Panel_Header(this);
    layout->addWidget(header_);

    content_ = new QWidget(this);
    content_->setObjectName("Content");
    content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(content_);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Runs for clicks and Set_Expanded alike; QAbstractButton emits toggled only when the state
    // changes, so setting the same state again emits nothing.
    connect(header_, &QAbstractButton::toggled, this, [this](bool expanded) {
        content_->setVisible(expanded);
        emit Expanded_Changed(expanded);
    });
}

void Collapsible_Panel::Set_Title(const QString& title) {
    header_->setText(title);
    header_->updateGeometry();
}

QString Collapsible_Panel::Title() const {
    return header_->text();
}

void Collapsible_Panel::Set_Expanded(bool expanded) {
    header_->setChecked(expanded);
}

void Collapsible_Panel::Fit_Height(int bottom_margin) {
    int bottom = 0;
    // Only direct children count, so controls must be parented to the content itself. isHidden,
    // unlike isVisible, ignores a folded panel, so controls are still measured while it is
    // collapsed.
    for (QObject* child : content_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isHidden())
            bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    content_->setFixedHeight(bottom + bottom_margin);
}

void Collapsible_Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Border_Colour);
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, Corner_Radius, Corner_Radius);
}

} // namespace tessaro
