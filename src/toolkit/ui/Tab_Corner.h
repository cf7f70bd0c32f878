// Buttons beside the tabs of a table editor: the free space right of the tab captions holds the
// actions that fill a table from elsewhere, so the row of buttons below keeps its width.
#pragma once

class QPushButton;
class QTabWidget;
class QWidget;

namespace tessaro {

// Puts the widget at the right end of the tabs' row, after any widget put there before.
void Add_Tab_Corner_Widget(QTabWidget* tabs, QWidget* widget);

// Add_Tab_Corner_Widget for a push button, which never becomes the dialog's default button there.
void Add_Tab_Corner_Button(QTabWidget* tabs, QPushButton* button);

} // namespace tessaro
