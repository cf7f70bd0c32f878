// "Fill down" in the BACnet editor.
#pragma once

#include "toolkit/Grid.h"

namespace tessaro {

// Copies data row first_row into rows first_row + 1 .. last_row, each k rows below it stepped on by k
// values: Position by Length (an object of a binary type steps Bit through 0..7 and then Position),
// and a number at the end of the Mnemonic by k. A field that cannot be stepped (not a number) is
// copied as it stands.
void BACnet_Fill_Down(Grid& grid, int first_row, int last_row);

} // namespace tessaro
