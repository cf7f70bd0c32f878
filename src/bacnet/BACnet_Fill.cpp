/*
 * Fill down for the BACnet tables. The first row's type and Length are read before any copying.
 * Every cell is copied into each row below. Position and Bit, or Position alone, are then moved on
 * by the row's distance k, and so is the Mnemonic's trailing number.
 */
#include "bacnet/BACnet_Fill.h"

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Types.h"
#include "toolkit/Fill_Series.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

void BACnet_Fill_Down(Grid& grid, int first_row, int last_row) {
    const auto column = [](BACnet_Field field) { return BACnet_Column(field); };
    const BACnet_Type* type =
        Find_BACnet_Type(grid.Cell(column(BACnet_Field::Data_Type), first_row), BACnet_Type_Match::Exact);
    const bool binary = type != nullptr && type->binary;
    const std::optional<std::int32_t> length = Read_Int(grid.Cell(column(BACnet_Field::Length), first_row));
    // Stops at the table's last row even when last_row lies beyond it.
    for (int row = first_row + 1; row <= last_row && row < grid.Row_Count(); ++row) {
        const int k = row - first_row;
        for (int c = 1; c < grid.Column_Count(); ++c)
            grid.Set_Cell(c, row, grid.Cell(c, first_row));
        std::string& position = grid.Cell(column(BACnet_Field::Position), row);
        std::string& bit = grid.Cell(column(BACnet_Field::Bit), row);
        if (binary) {
            // A binary type steps the byte and bit pair together; when Step_Bits gives no value,
            // the copied cells stay as they are.
            if (std::optional<Byte_Bit> next = Step_Bits(position, bit, k)) {
                position = next->byte;
                bit = next->bit;
            }
        } else if (length && *length > 0) {
            // Widened so k times a large Length cannot overflow int; for example, k = 3 with
            // Length 4 gives an offset of 12.
            if (std::optional<std::string> next = Step_Bytes(position, static_cast<long long>(k) * *length))
                position = *next;
        }
        std::string& mnemonic = grid.Cell(column(BACnet_Field::Mnemonic), row);
        mnemonic = Step_Trailing_Number(mnemonic, k);
    }
}

} // namespace tessaro
