// Text ids of the messages the table editors' shared frame shows (both editors ask them alike).
#pragma once

namespace tessaro::Editor_Text {

inline constexpr int Discard_Changes = 2592; // Cancel, Escape or the close box with edits made
inline constexpr int Table_Full = 2593;      // Insert Row refused: the last row holds data

} // namespace tessaro::Editor_Text
