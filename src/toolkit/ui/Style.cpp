/*
 * Builds the configurator's shared look from a few fixed colours: one call sets the application
 * style, palette, font and style sheet, and the small factories make labels, rules and pictures
 * whose colours come from that sheet or these constants. The widget factories set only properties
 * and object names, so the style sheet applied by Apply_Application_Style must be in place for
 * them to look right.
 */
#include "toolkit/ui/Style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtMath>

#include "toolkit/Product.h"

namespace tessaro {

namespace {

// The highlight colour of the palette, the disc of the Info glyph and the tile of the maker's
// logo.
const QColor Accent(0x1f, 0x5f, 0x9e);
const QColor Accent_Dark(0x17, 0x48, 0x78);
// Used both as the palette's Link role and inline in Set_Link_Text, so rich-text anchors match the
// palette.
const QColor Link_Colour(0x1a, 0x66, 0xc2);

} // namespace

void Apply_Application_Style(QApplication& application) {
    // The style is set first so the palette starts from Fusion's standard palette and only the
    // roles set below differ from it.
    application.setStyle(QStyleFactory::create("Fusion"));
    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xf5, 0xf6, 0xf8));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, Accent);
    palette.setColor(QPalette::Link, Link_Colour);
    application.setPalette(palette);
    QFont font = application.font();
    // A smaller default font is raised to 9.5 points; a larger one is kept as it is.
    if (font.pointSizeF() < 9.5)
        font.setPointSizeF(9.5);
    application.setFont(font);
    // The selectors match the properties and object names the factories below and the windows set,
    // such as softwareCode on Make_Software_Code_Label and rule on Make_Rule.
    application.setStyleSheet(R"(
QPushButton[step="true"] {
    background: #ffffff; border: 1px solid #b9c3cf; border-radius: 5px; padding: 4px 10px;
    color: #1b2733;
}
QPushButton[step="true"]:hover { background: #eaf2fb; border-color: #1f5f9e; }
QPushButton[step="true"]:pressed { background: #d6e6f7; }
QPushButton[step="true"]:focus { border-color: #1f5f9e; }
QToolButton[glyph="true"] { border: 1px solid transparent; border-radius: 6px; background: transparent; }
QToolButton[glyph="true"]:focus { border-color: #1f5f9e; }
QToolButton[glyph="true"]:hover { background: #e3ebf5; border-color: #c4d3e4; }
QToolButton[glyph="true"]:pressed { background: #cddcee; }
QFrame#P_Status { background: #ffffff; border: 1px solid #c9d2dc; border-radius: 6px; }
QLabel[stepLabel="true"] { color: #1f5f9e; font-weight: 600; }
QLabel[heading="true"] { font-size: 12pt; font-weight: 600; color: #1b2733; }
QLabel[softwareCode="true"] { color: #9aa3ad; }
QLabel[subtitle="true"] { color: #6b7580; }
QFrame[rule="true"] { background: #c9d2dc; }
QFrame#P_Footer { background: #eaeef3; }
QDialog#FBoot QFrame#P_Title { background: #ffffff; border-bottom: 1px solid #d5dce4; }
QDialog#FBoot QFrame#P_Buttons { background: #eef1f5; border-top: 1px solid #d5dce4; }
QDialog#FBoot QLabel#L_Title { color: #1b2733; font-size: 12pt; font-weight: 600; }
QDialog#FBoot QLabel#L_IP_Address, QDialog#FBoot QLabel#L_Options { color: #1f5f9e; font-weight: 600; }
QDialog#FBoot QLabel[dot="true"] { font-size: 14pt; font-weight: 700; color: #5a6775; }
QDialog#FBoot QLineEdit[octet="true"] { padding: 3px 4px; font-size: 11pt; }
)");
}

// The size and weight are set on the font here; the grey comes from the style sheet's softwareCode
// rule.
QLabel* Make_Software_Code_Label(QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(Software_Code), parent);
    label->setObjectName("L_SW_Code");
    QFont font = label->font();
    font.setPointSize(20);
    font.setBold(true);
    label->setFont(font);
    label->setProperty("softwareCode", true);
    return label;
}

// Gets its colour only from the style sheet's rule background; the fixed height keeps it one pixel
// high in any layout.
QFrame* Make_Rule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setProperty("rule", true);
    rule->setFixedHeight(1);
    return rule;
}

// Rich text and the link interaction flags make the anchor clickable by mouse and keyboard; with
// external links off a click only emits linkActivated.
QLabel* Make_Link_Label(QWidget* parent, const char* object_name) {
    auto* label = new QLabel(parent);
    label->setObjectName(object_name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Both the target and the caption are HTML-escaped so a caption such as "A & B" shows as written
// instead of breaking the markup.
void Set_Link_Text(QLabel* label, const QString& text, const QString& target) {
    label->setText(QString("<a href=\"%1\" style=\"color:%2;\">%3</a>")
                       .arg(target.toHtmlEscaped(), Link_Colour.name(), text.toHtmlEscaped()));
}

QIcon Paint_Glyph(Glyph glyph, int size) {
    QPixmap pixmap(size * 2, size * 2); // drawn at twice the size for sharp edges on any screen
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All glyphs are drawn in a 100-by-100 unit square; at size 16 the pixmap is 32 pixels and the
    // scale 0.32, so the 84-unit disc is about 27 pixels wide.
    p.scale(pixmap.width() / 100.0, pixmap.height() / 100.0);
    switch (glyph) {
    case Glyph::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(QRectF(8, 8, 84, 84));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(43, 22, 14, 14));
        p.drawRoundedRect(QRectF(43, 42, 14, 38), 4, 4);
        break;
    }
    case Glyph::Options: {
        // A gear: a ring with eight teeth and a hole.
        QPainterPath gear;
        gear.addEllipse(QPointF(50, 50), 30, 30);
        // Each tooth spans 44 to 24 units above the centre, so it overlaps the ring of radius 30
        // by 6 units and sticks out 14; eight turns of 45 degrees go all round.
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRoundedRect(QRectF(-8, -44, 16, 20), 3, 3);
            QTransform t;
            t.translate(50, 50);
            t.rotate(i * 45.0);
            // Uniting the paths gives one outline, so the gear fills without seams where teeth
            // meet the ring.
            gear = gear.united(t.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(QPointF(50, 50), 13, 13);
        // Subtracting the hole leaves it transparent rather than painted over.
        gear = gear.subtracted(hole);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5a, 0x67, 0x75));
        p.drawPath(gear);
        break;
    }
    case Glyph::Close: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x3b, 0x3b));
        p.drawEllipse(QRectF(8, 8, 84, 84));
        QPen pen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // A power symbol: an open ring and a bar.
        p.drawArc(QRectF(29, 31, 42, 42), 125 * 16, 290 * 16);
        p.drawLine(QPointF(50, 24), QPointF(50, 50));
        break;
    }
    }
    // Painting is ended before the pixmap is wrapped in the icon.
    p.end();
    return QIcon(pixmap);
}

// Drawn at the requested size itself, unlike the glyphs, in the same 100-unit coordinates.
QPixmap Paint_Maker_Logo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
    QPen ring(Qt::white, 11);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    // A white ring with a short diagonal line running down and right from its lower right side.
    p.drawEllipse(QRectF(24, 22, 50, 50));
    p.drawLine(QPointF(58, 58), QPointF(76, 78));
    p.end();
    return pixmap;
}

const Map_Colours& Exchange_Map_Colours() {
    // Built once on the first call and shared by every caller; the values follow the member order
    // of Map_Colours, with 160 as unused_lighter and the ten connection hues last.
    static const Map_Colours colours{QColor(0xff, 0xff, 0xff),
                                     QColor(0x6b, 0x75, 0x80),
                                     QColor(0xe6, 0xe9, 0xed),
                                     QColor(0xf4, 0xc7, 0xc3),
                                     QColor(0x1b, 0x27, 0x33),
                                     QColor(0xd3, 0x2f, 0x2f),
                                     QColor(0xe0, 0x8a, 0x00),
                                     QColor(0x1f, 0x5f, 0x9e),
                                     QColor(0x11, 0x11, 0x11),
                                     QColor(0x7b, 0x1f, 0xa2),
                                     QColor(0x1b, 0x27, 0x33),
                                     160,
                                     // Ten hues far enough apart to tell the connections of one area apart.
                                     {QColor(0x4e, 0x79, 0xa7), QColor(0x59, 0xa1, 0x4f),
                                      QColor(0xb0, 0x7a, 0xa1), QColor(0x76, 0xb7, 0xb2),
                                      QColor(0xed, 0xc9, 0x48), QColor(0x9c, 0x75, 0x5f),
                                      QColor(0xf2, 0x8e, 0x2b), QColor(0x8c, 0xd1, 0x7d),
                                      QColor(0xa0, 0xcb, 0xe8), QColor(0xff, 0x9d, 0xa7)}};
    return colours;
}

} // namespace tessaro
