// One exchange area drawn as a block of byte cells, 50 to a line: each cell coloured by the PLC
// connection of the rules that serve the byte, marked when BACnet objects use it, outlined when a
// finding of the report names it. Pointing at a cell names its rules and objects (Byte_Hovered, and
// the tooltip the window describes); a click selects the byte, and every byte of its rules and objects
// is drawn as selected.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "report/Configuration_Report.h"

namespace tessaro {

// The strongest finding of the report that names a byte.
enum class Byte_Mark : unsigned char { None, Warning, Error };

// Per byte of the area, from the cross-table findings (their bytes) of that area.
std::vector<Byte_Mark> Byte_Marks(const Configuration_Report& report, Exchange_Area area, int byte_count);

class Exchange_Map_View : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 50; // cells on one line

    explicit Exchange_Map_View(Exchange_Area area, QWidget* parent = nullptr);

    // The map to draw (kept by the caller while shown) and the marks of its bytes; clears the
    // selection. A null map draws an empty area.
    void Set_Map(const Exchange_Map* map, std::vector<Byte_Mark> marks);

    Exchange_Area Area() const { return area_; }
    // The bytes of the area (NByte_IN or NByte_OUT entries of the map).
    int Byte_Count() const;
    // The byte whose cell holds point (widget coordinates), or -1 outside every cell.
    int Byte_At(const QPoint& point) const;
    // The cell of a byte in widget coordinates (empty for a byte outside the area).
    QRect Cell_Rect(int byte) const;

    // Selects the rules and objects of byte (-1: none) and draws every byte they use as selected.
    void Select_Byte(int byte);
    int Selected_Byte() const { return selected_byte_; }
    bool Is_Selected(int byte) const;
    // Draws the bytes first to last as the span of the finding chosen in the list (first < 0: none).
    void Show_Span(int first, int last);

    // The tooltip of a byte (set by the window, which knows the texts and the tables).
    void Set_Describer(std::function<QString(int)> describe) { describe_ = std::move(describe); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Byte_Hovered(int byte); // -1 when the pointer leaves the cells
    void Byte_Clicked(int byte);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Geometry {
        int cell = 0; // side of a cell, pixels, the gap included
        int left = 0; // the first column's left edge
        int top = 0;  // the first line's top edge
    };
    Geometry Layout() const;
    int Lines() const;
    void Hover(int byte);

    Exchange_Area area_;
    const Exchange_Map* map_ = nullptr;
    std::vector<Byte_Mark> marks_;
    std::vector<bool> selected_;
    int selected_byte_ = -1;
    int hovered_byte_ = -1;
    int span_first_ = -1;
    int span_last_ = -1;
    std::function<QString(int)> describe_;
};

} // namespace tessaro
