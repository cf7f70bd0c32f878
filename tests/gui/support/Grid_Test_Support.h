// Helpers of the window tests that drive a Grid_View as a user does.
#pragma once

#include <QTest>

#include "toolkit/ui/Grid_View.h"

namespace tessaro::test {

// The centre of a data cell in the view's viewport (grid coordinates).
inline QPoint Cell_Center(const Grid_View& view, int column, int row) {
    return view.visualRect(view.Model()->Cell_Index(column, row)).center();
}

// A double click as the window system delivers it: press, release, double click, release. (QTest's
// own mouseDClick on a widget sends the double-click event alone, which an item view takes for a
// first press.)
inline void Double_Click(QWidget* widget, QPoint position) {
    QTest::mousePress(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

inline void Double_Click_Cell(Grid_View& view, int column, int row) {
    view.scrollTo(view.Model()->Cell_Index(column, row));
    Double_Click(view.viewport(), Cell_Center(view, column, row));
}

} // namespace tessaro::test
