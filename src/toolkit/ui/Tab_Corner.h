// Buttons beside the tabs of a table editor: the free space right of the tab captions holds the
// actions that fill a table from elsewhere, so the row of buttons below keeps its width.
#pragma once

class QPushButton;
class QTabWidget;

namespace tessaro {

// Puts the button at the right end of the tabs' row, after any button put there before.
void Add_Tab_Corner_Button(QTabWidget* tabs, QPushButton* button);

} // namespace tessaro
