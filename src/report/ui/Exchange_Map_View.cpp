/*
 * Draws one exchange area as a grid of cells, Columns bytes to a line. Each cell's fill shows how
 * rules and objects use that byte, and outlines show the error and warning marks from Byte_Marks,
 * a shown span and the selection. Set_Map has to come first: it stores the map pointer, which the
 * caller keeps alive, and sizes the marks and the selection to the byte count. Layout works out
 * the cell size from the widget size on every call, and Cell_Rect and Byte_At use it to convert
 * between bytes and pixels. Mouse moves go through Hover, which repaints only the old and new
 * cells and emits Byte_Hovered. A click selects a byte and emits Byte_Clicked, and tooltips come
 * from describe_.
 */
#include "report/ui/Exchange_Map_View.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "toolkit/ui/Style.h"

namespace tessaro {

namespace {

// This is the floor Layout puts on the cell size and the size minimumSizeHint uses.
constexpr int Smallest_Cell = 6; // pixels, the gap included
constexpr int Preferred_Cell = 13;
constexpr int Gap = 1;         // between two cells
constexpr int Label_Every = 5; // a line's first byte is written at every fifth line

const std::vector<Byte_Use>& Uses(const Exchange_Map& map, Exchange_Area area) {
    return area == Exchange_Area::Input ? map.input : map.output;
}

// References are the same when their list and row match; nothing else about them is compared.
bool Same_Rule(const Rule_Ref& a, const Rule_Ref& b) {
    return a.list == b.list && a.row == b.row;
}

bool Same_Object(const Object_Ref& a, const Object_Ref& b) {
    return a.list == b.list && a.row == b.row;
}

} // namespace

// For each byte, keeps the greater of its current mark and the mark of each error or warning
// finding in this area. Notes and findings without bytes are skipped. A finding's range is clipped
// to 0..byte_count - 1. Example: bytes 10..12 with byte_count 11 mark byte 10 only. A negative
// byte_count gives an empty vector.
std::vector<Byte_Mark> Byte_Marks(const Configuration_Report& report, Exchange_Area area, int byte_count) {
    std::vector<Byte_Mark> marks(static_cast<std::size_t>(std::max(byte_count, 0)), Byte_Mark::None);
    for (const Finding& finding : report.findings) {
        if (!finding.bytes || finding.bytes->area != area || finding.severity == Finding_Severity::Note)
            continue;
        const Byte_Mark mark =
            finding.severity == Finding_Severity::Error ? Byte_Mark::Error : Byte_Mark::Warning;
        const int first = std::max(finding.bytes->first, 0);
        const int last = std::min(finding.bytes->last, byte_count - 1);
        for (int byte = first; byte <= last; ++byte)
            marks[static_cast<std::size_t>(byte)] = std::max(marks[static_cast<std::size_t>(byte)], mark);
    }
    return marks;
}

// Mouse tracking delivers move events without a pressed button, which hovering needs. The
// opaque-paint attribute is possible because paintEvent fills its whole dirty rectangle itself.
Exchange_Map_View::Exchange_Map_View(Exchange_Area area, QWidget* parent) : QWidget(parent), area_(area) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

// Marks shorter than the byte count are padded with None and longer ones are cut, so paintEvent
// can index marks_ by byte. A null map gives a byte count of 0.
void Exchange_Map_View::Set_Map(const Exchange_Map* map, std::vector<Byte_Mark> marks) {
    map_ = map;
    marks_ = std::move(marks);
    marks_.resize(static_cast<std::size_t>(Byte_Count()), Byte_Mark::None);
    selected_.assign(static_cast<std::size_t>(Byte_Count()), false);
    selected_byte_ = -1;
    hovered_byte_ = -1;
    span_first_ = span_last_ = -1;
    update();
}

int Exchange_Map_View::Byte_Count() const {
    return map_ == nullptr ? 0 : static_cast<int>(Uses(*map_, area_).size());
}

// Rounds up to whole lines and is never below 1, so Layout never divides by zero, even for an
// empty map.
int Exchange_Map_View::Lines() const {
    return std::max(1, (Byte_Count() + Columns - 1) / Columns);
}

// The left margin fits four digits plus 8 px, and the top margin fits one text line plus 4 px. The
// cell is the smaller of the horizontal and vertical fit but never below Smallest_Cell, so a
// cramped widget clips cells rather than shrinking them further.
Exchange_Map_View::Geometry Exchange_Map_View::Layout() const {
    const QFontMetrics metrics(font());
    Geometry geometry;
    geometry.left = metrics.horizontalAdvance(QStringLiteral("0000")) + 8;
    geometry.top = metrics.height() + 4;
    const int across = (width() - geometry.left - 4) / Columns;
    const int down = (height() - geometry.top - 4) / Lines();
    geometry.cell = std::max(Smallest_Cell, std::min(across, down));
    return geometry;
}

// Sized for 30 lines of cells, whatever the actual byte count.
QSize Exchange_Map_View::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("0000")) + 12 + Columns * Preferred_Cell,
            metrics.height() + 8 + 30 * Preferred_Cell};
}

QSize Exchange_Map_View::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("0000")) + 12 + Columns * Smallest_Cell,
            metrics.height() + 8 + 30 * Smallest_Cell};
}

// Returns an empty rectangle for bytes outside the map, such as -1 for "no byte".
QRect Exchange_Map_View::Cell_Rect(int byte) const {
    if (byte < 0 || byte >= Byte_Count())
        return {};
    const Geometry geometry = Layout();
    return {geometry.left + (byte % Columns) * geometry.cell, geometry.top + (byte / Columns) * geometry.cell,
            geometry.cell - Gap, geometry.cell - Gap};
}

// A cell's stride includes its gap, so a point in the gap counts as the cell to its left or above.
// Example: with a 13 px cell, x = 26..38 past the margin is column 2.
int Exchange_Map_View::Byte_At(const QPoint& point) const {
    const Geometry geometry = Layout();
    const int x = point.x() - geometry.left;
    const int y = point.y() - geometry.top;
    if (x < 0 || y < 0)
        return -1;
    const int column = x / geometry.cell;
    const int line = y / geometry.cell;
    if (column >= Columns)
        return -1;
    const int byte = line * Columns + column;
    return byte < Byte_Count() ? byte : -1;
}

// Selects the chosen byte and every byte that shares any rule or object with it, compared by list
// and row. Any other byte value clears the selection.
void Exchange_Map_View::Select_Byte(int byte) {
    selected_.assign(static_cast<std::size_t>(Byte_Count()), false);
    selected_byte_ = byte >= 0 && byte < Byte_Count() ? byte : -1;
    if (selected_byte_ >= 0) {
        const std::vector<Byte_Use>& uses = Uses(*map_, area_);
        const Byte_Use& chosen = uses[static_cast<std::size_t>(selected_byte_)];
        // Every byte that one of the chosen byte's rules or objects also uses.
        for (std::size_t other = 0; other < uses.size(); ++other) {
            const Byte_Use& use = uses[other];
            const bool shares_rule =
                std::any_of(use.rules.begin(), use.rules.end(), [&](const Rule_Ref& rule) {
                    return std::any_of(chosen.rules.begin(), chosen.rules.end(),
                                       [&](const Rule_Ref& mine) { return Same_Rule(rule, mine); });
                });
            const bool shares_object =
                shares_rule ||
                std::any_of(use.objects.begin(), use.objects.end(), [&](const Object_Ref& object) {
                    return std::any_of(chosen.objects.begin(), chosen.objects.end(),
                                       [&](const Object_Ref& mine) { return Same_Object(object, mine); });
                });
            selected_[other] = shares_object;
        }
        // Set explicitly so that a byte with no rules or objects is still selected.
        selected_[static_cast<std::size_t>(selected_byte_)] = true;
    }
    update();
}

bool Exchange_Map_View::Is_Selected(int byte) const {
    return byte >= 0 && byte < static_cast<int>(selected_.size()) &&
           selected_[static_cast<std::size_t>(byte)];
}

// A negative first hides the span. A last below first also shows nothing, because no byte passes
// both bounds.
void Exchange_Map_View::Show_Span(int first, int last) {
    span_first_ = first;
    span_last_ = first < 0 ? -1 : last;
    update();
}

void Exchange_Map_View::paintEvent(QPaintEvent* event) {
    const Map_Colours& colours = Exchange_Map_Colours();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, colours.background);
    const Geometry geometry = Layout();
    const int count = Byte_Count();
    const int side = geometry.cell - Gap;

    // Column numbers over every tenth column, and the first byte of every fifth line.
    painter.setPen(colours.label);
    const QFontMetrics metrics(font());
    // Labels are drawn only when the dirty rectangle reaches into the margins.
    if (dirty.top() < geometry.top)
        for (int column = 0; column < Columns; column += 10)
            painter.drawText(
                QPoint(geometry.left + column * geometry.cell, geometry.top - 4 - metrics.descent()),
                QString::number(column));
    if (dirty.left() < geometry.left)
        for (int line = 0; line < Lines(); line += Label_Every)
            painter.drawText(
                QRect(0, geometry.top + line * geometry.cell - 2, geometry.left - 6, geometry.cell + 4),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(line * Columns));
    if (map_ == nullptr || count == 0)
        return;

    // Only the cells the dirty rectangle touches (a pointer move redraws two cells, not 1500); the
    // outlines are gathered and drawn with one pen each.
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // Widened by one cell on each side and clamped to the grid, so outlines that spill onto
    // neighbouring cells are redrawn with them.
    const int first_column = clamp((dirty.left() - geometry.left) / geometry.cell - 1, 0, Columns - 1);
    const int last_column = clamp((dirty.right() - geometry.left) / geometry.cell + 1, 0, Columns - 1);
    const int first_line = clamp((dirty.top() - geometry.top) / geometry.cell - 1, 0, Lines() - 1);
    const int last_line = clamp((dirty.bottom() - geometry.top) / geometry.cell + 1, 0, Lines() - 1);

    const std::vector<Byte_Use>& uses = Uses(*map_, area_);
    const int dot = std::max(2, side / 3);
    std::vector<QRect> errors, warnings, span, selected;
    for (int line = first_line; line <= last_line; ++line) {
        for (int column = first_column; column <= last_column; ++column) {
            const int byte = line * Columns + column;
            // The rest of this line lies past the last byte.
            if (byte >= count)
                break;
            const Byte_Use& use = uses[static_cast<std::size_t>(byte)];
            const QRect cell(geometry.left + column * geometry.cell, geometry.top + line * geometry.cell,
                             side, side);
            QColor fill = colours.empty_cell;
            if (!use.rules.empty()) {
                // A negative connection counts as connection 0, and colours repeat once the
                // connections outnumber the palette.
                const int connection = std::max(use.connection, 0);
                fill = colours.connections[static_cast<std::size_t>(connection) % colours.connections.size()];
                if (use.objects.empty())
                    fill = fill.lighter(colours.unused_lighter); // served, but no object uses it
            } else if (!use.objects.empty()) {
                fill = colours.no_rule;
            }
            painter.fillRect(cell, fill);
            if (!use.objects.empty())
                painter.fillRect(QRect(cell.center().x() - dot / 2, cell.center().y() - dot / 2, dot, dot),
                                 colours.object_mark);
            const Byte_Mark mark = marks_[static_cast<std::size_t>(byte)];
            if (mark == Byte_Mark::Error)
                errors.push_back(cell.adjusted(1, 1, -1, -1));
            else if (mark == Byte_Mark::Warning)
                warnings.push_back(cell.adjusted(1, 1, -1, -1));
            if (byte >= span_first_ && byte <= span_last_)
                span.push_back(cell.adjusted(0, 0, -1, -1));
            if (selected_[static_cast<std::size_t>(byte)])
                selected.push_back(cell.adjusted(0, 0, -1, -1));
        }
    }
    // Outlines are drawn after every fill, in the order errors, warnings, span, selection, so
    // later ones lie on top.
    painter.setBrush(Qt::NoBrush);
    const auto outline = [&painter](const std::vector<QRect>& rects, const QColor& colour) {
        if (rects.empty())
            return;
        QPen pen(colour, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    };
    outline(errors, colours.error);
    outline(warnings, colours.warning);
    outline(span, colours.span);
    outline(selected, colours.selection);
    // The hover frame is drawn last, one pixel larger than the cell on the top and left.
    if (hovered_byte_ >= 0 && hovered_byte_ < count) {
        painter.setPen(QPen(colours.hover, 1));
        painter.drawRect(Cell_Rect(hovered_byte_).adjusted(-1, -1, 0, 0));
    }
}

// Does nothing when the byte is unchanged. Both cells are repainted with a 2 px margin so the 2 px
// outlines around them are cleared too. Leaving the map emits -1.
void Exchange_Map_View::Hover(int byte) {
    if (byte == hovered_byte_)
        return;
    const QRect before = Cell_Rect(hovered_byte_);
    hovered_byte_ = byte;
    update(before.adjusted(-2, -2, 2, 2));
    update(Cell_Rect(byte).adjusted(-2, -2, 2, 2));
    emit Byte_Hovered(byte);
}

void Exchange_Map_View::mouseMoveEvent(QMouseEvent* event) {
    Hover(Byte_At(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void Exchange_Map_View::leaveEvent(QEvent* event) {
    Hover(-1);
    QWidget::leaveEvent(event);
}

// Buttons other than the left one go to QWidget. A click outside every cell gives -1, which clears
// the selection and is still emitted.
void Exchange_Map_View::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int byte = Byte_At(event->position().toPoint());
    Select_Byte(byte);
    emit Byte_Clicked(byte);
}

// Tooltip events are consumed here. With no byte under the pointer, or no describe_, any shown
// tooltip is hidden.
bool Exchange_Map_View::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int byte = Byte_At(help->pos());
        if (byte >= 0 && describe_)
            QToolTip::showText(help->globalPos(), describe_(byte), this, Cell_Rect(byte));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace tessaro
