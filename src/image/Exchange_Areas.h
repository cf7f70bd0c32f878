// The converter's two exchange areas, shared by both tables: the input area, filled by the enabled
// S7comm read rules and shown by the BACnet Read objects, and the output area, filled by the BACnet
// Write objects and sent to the PLCs by the S7comm write rules. A Position is a byte index
// 0 .. size - 1 within the area of its list.
#pragma once

namespace tessaro {

inline constexpr int NByte_IN = 1500;
inline constexpr int NByte_OUT = 1500;

} // namespace tessaro
