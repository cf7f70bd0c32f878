// Buttons beside the tabs of a table editor: the free space right of the tab captions holds the
// actions that fill a table from elsewhere, so the row of buttons below keeps its width.
#pragma once

class QTabWidget;
class QWidget;

namespace tessaro {

// Puts the widget at the right end of the tabs' row, after any widget put there before.
void Add_Tab_Corner_Widget(QTabWidget* tabs, QWidget* widget);

} // namespace tessaro
