// Where a window opens.
#pragma once

class QWidget;

namespace tessaro {

// Moves the window so that its frame is centred in the available area of its owner's screen (the
// primary screen for a window without owner).
void Center_On_Screen(QWidget& window);

} // namespace tessaro
