/*
 * Tests the fill-down series: the helpers that step a trailing number, a byte and bit place, or a
 * byte offset, and then S7 and BACnet fill-down on real grids. The rows are copied from the first
 * row of a range, and the address fields step by a size that depends on the first row's data type.
 */
#include <gtest/gtest.h>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Fill.h"
#include "bacnet/BACnet_Grid.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Grid.h"
#include "toolkit/Fill_Series.h"

using namespace tessaro;

// Trailing digits keep their width and carry into a new digit ("AI07"+3 gives "AI10"), and text
// with no trailing number is left as is. Step_Bits counts bits: byte 10 bit 6 plus 3 is bit 9,
// that is byte 11 bit 1. A bit of 8 or a non-numeric byte gives no value, as does an empty byte
// text.
TEST(Fill_Series, Names_And_Places_Step_On) {
    EXPECT_EQ(Step_Trailing_Number("Pump 1", 2), "Pump 3");
    EXPECT_EQ(Step_Trailing_Number("AI07", 3), "AI10");
    EXPECT_EQ(Step_Trailing_Number("AI9", 1), "AI10");
    EXPECT_EQ(Step_Trailing_Number("Supply fan", 1), "Supply fan");
    EXPECT_EQ(Step_Trailing_Number("", 1), "");
    const std::optional<Byte_Bit> next = Step_Bits("10", "6", 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->byte, "11");
    EXPECT_EQ(next->bit, "1");
    EXPECT_FALSE(Step_Bits("10", "8", 1));
    EXPECT_FALSE(Step_Bits("x", "0", 1));
    EXPECT_EQ(Step_Bytes("20", 8), "28");
    EXPECT_FALSE(Step_Bytes("", 4));
}

// Fill down from row 2 to row 4 of each table: the copies step by the size of the first row's value.
TEST(Fill_Series, S7_Rules_Step_By_Their_Data_Type) {
    // Real steps 4 bytes, Int 2, Byte 1 with the bit kept, and Bit one bit with carry: PLC 3.6,
    // 3.7, 4.0 and Position 100.7, 101.0, 101.1. An unknown type copies the first row.
    struct Case {
        const char* data_type;
        const char* plc_add;
        const char* plc_bit;
        std::array<const char*, 3> plc_adds; // rows 2..4
        std::array<const char*, 3> plc_bits;
        std::array<const char*, 3> positions; // from Position 100, Bit 7
    };
    const Case cases[] = {
        {"Real", "0", "0", {"0", "4", "8"}, {"0", "0", "0"}, {"100", "104", "108"}},
        {"Int", "10", "0", {"10", "12", "14"}, {"0", "0", "0"}, {"100", "102", "104"}},
        {"Byte", "3", "5", {"3", "4", "5"}, {"5", "5", "5"}, {"100", "101", "102"}},
        {"Bit", "3", "6", {"3", "3", "4"}, {"6", "7", "0"}, {"100", "101", "101"}},
        {"", "3", "0", {"3", "3", "3"}, {"0", "0", "0"}, {"100", "100", "100"}}, // unknown type: copied
    };
    for (const Case& c : cases) {
        Grid grid = Make_S7_Grid(S7_List::Write);
        const auto col = [](S7_Field field) { return S7_Column(S7_List::Write, field); };
        grid.Set_Cell(col(S7_Field::Data_Type), 2, c.data_type);
        grid.Set_Cell(col(S7_Field::PLC_Add), 2, c.plc_add);
        grid.Set_Cell(col(S7_Field::PLC_Bit), 2, c.plc_bit);
        grid.Set_Cell(col(S7_Field::Position), 2, "100");
        grid.Set_Cell(col(S7_Field::Bit), 2, "7");
        grid.Set_Cell(col(S7_Field::OnCMD), 2, "Y");
        // Row 5 lies below the filled range, so its text must survive; inside the range "Valve 1"
        // steps to 2 and 3 while OnCMD is copied.
        grid.Set_Cell(col(S7_Field::Mnemonic), 2, "Valve 1");
        grid.Set_Cell(col(S7_Field::Mnemonic), 5, "below");
        S7_Fill_Down(grid, S7_List::Write, 2, 4);
        for (int k = 0; k < 3; ++k) {
            const int row = 2 + k;
            EXPECT_EQ(grid.Cell(col(S7_Field::PLC_Add), row), c.plc_adds[k]) << c.data_type << " row " << row;
            EXPECT_EQ(grid.Cell(col(S7_Field::PLC_Bit), row), c.plc_bits[k]) << c.data_type << " row " << row;
            EXPECT_EQ(grid.Cell(col(S7_Field::Position), row), c.positions[k])
                << c.data_type << " row " << row;
            EXPECT_EQ(grid.Cell(col(S7_Field::OnCMD), row), "Y");
            EXPECT_EQ(grid.Cell(col(S7_Field::Mnemonic), row), "Valve " + std::to_string(1 + k));
        }
        EXPECT_EQ(grid.Cell(col(S7_Field::Mnemonic), 5), "below");
    }
}

// Analog Input steps Position by its Length of 4: 10, 14, 18. Binary Input steps by bit from 20.6:
// 20.7, then 21.0, then 21.1 on row 8.
TEST(Fill_Series, BACnet_Objects_Step_By_Length_Or_By_Bit) {
    Grid grid = Make_BACnet_Grid(false);
    const auto col = [](BACnet_Field field) { return BACnet_Column(field); };
    const auto put = [&](int row, const char* type, const char* position, const char* bit,
                         const char* length) {
        grid.Set_Cell(col(BACnet_Field::Data_Type), row, type);
        grid.Set_Cell(col(BACnet_Field::Position), row, position);
        grid.Set_Cell(col(BACnet_Field::Bit), row, bit);
        grid.Set_Cell(col(BACnet_Field::Length), row, length);
        grid.Set_Cell(col(BACnet_Field::Mnemonic), row, "AI01");
    };
    put(1, "Analog Input", "10", "", "4");
    BACnet_Fill_Down(grid, 1, 3);
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Position), 3), "18");
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Mnemonic), 3), "AI03");
    put(5, "Binary Input", "20", "6", "1");
    BACnet_Fill_Down(grid, 5, 8);
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Position), 6), "20");
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Bit), 6), "7");
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Position), 8), "21");
    EXPECT_EQ(grid.Cell(col(BACnet_Field::Bit), 8), "1");
}
