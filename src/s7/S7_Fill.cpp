/*
 * Gives the byte size of each S7 data type and fills rows down from a template row. Each copy's
 * address is advanced by the type's size times its distance from the template.
 */
#include "s7/S7_Fill.h"

#include "s7/S7_Columns.h"
#include "toolkit/Fill_Series.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

std::optional<int> S7_Data_Type_Bytes(std::string_view data_type) {
    // Only exact matches count; the caller trims the text first.
    if (data_type == "Bit")
        return 0;
    if (data_type == "Byte" || data_type == "Char")
        return 1;
    if (data_type == "Word" || data_type == "Int")
        return 2;
    if (data_type == "DWord" || data_type == "DInt" || data_type == "Real")
        return 4;
    return std::nullopt;
}

void S7_Fill_Down(Grid& grid, S7_List list, int first_row, int last_row) {
    const auto column = [list](S7_Field field) { return S7_Column(list, field); };
    // The size is taken once from the template row and used for every target row.
    const std::optional<int> size =
        S7_Data_Type_Bytes(Trim(grid.Cell(column(S7_Field::Data_Type), first_row)));
    // Stops at last_row or at the grid's last row, whichever comes first.
    for (int row = first_row + 1; row <= last_row && row < grid.Row_Count(); ++row) {
        // Each row is stepped from its copied template values by its own k, not from the row
        // above, so steps do not pile up.
        const int k = row - first_row;
        // Column 0 holds the row number and is not copied.
        for (int c = 1; c < grid.Column_Count(); ++c)
            grid.Set_Cell(c, row, grid.Cell(c, first_row));
        const auto cell = [&](S7_Field field) -> std::string& { return grid.Cell(column(field), row); };
        // For a Bit rule, the byte and bit cells go to Step_Bits with k. Other known types ask
        // Step_Bytes for k times the size: Word at k = 3 asks for 6. An unknown type or a failed
        // step leaves the copied value in place.
        const auto step = [&](S7_Field byte, S7_Field bit) {
            if (!size)
                return;
            if (*size == 0) {
                if (std::optional<Byte_Bit> next = Step_Bits(cell(byte), cell(bit), k)) {
                    cell(byte) = next->byte;
                    cell(bit) = next->bit;
                }
            } else if (std::optional<std::string> next =
                           Step_Bytes(cell(byte), static_cast<long long>(k) * *size)) {
                cell(byte) = *next;
            }
        };
        step(S7_Field::PLC_Add, S7_Field::PLC_Bit);
        step(S7_Field::Position, S7_Field::Bit);
        cell(S7_Field::Mnemonic) = Step_Trailing_Number(cell(S7_Field::Mnemonic), k);
    }
}

} // namespace tessaro
