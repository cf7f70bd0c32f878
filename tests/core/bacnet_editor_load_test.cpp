/*
 * Checks two helpers for loading the BACnet editor: the Position picker items, one decimal string
 * for each index from 0 to the count minus one (none for a count of 0), and the warning that says
 * how many rows each list lost to the load limit.
 */
#include <gtest/gtest.h>

#include "bacnet/BACnet_Editor_Load.h"

using namespace tessaro;

TEST(BACnet_Editor_Load, Position_Items_Cover_The_Area) {
    const std::vector<std::string> items = BACnet_Position_Items(1500);
    ASSERT_EQ(items.size(), 1500u);
    EXPECT_EQ(items.front(), "0");
    EXPECT_EQ(items[42], "42");
    EXPECT_EQ(items.back(), "1499");
    EXPECT_TRUE(BACnet_Position_Items(0).empty());
}

TEST(BACnet_Editor_Load, Dropped_Rows_Message_Names_What_A_Save_Would_Lose) {
    BACnet_Load_Result load;
    EXPECT_EQ(BACnet_Dropped_Rows_Message(load, 2000).English(), "");
    load.dropped_write = 3;
    EXPECT_EQ(
        BACnet_Dropped_Rows_Message(load, 1000).English(),
        "BACnet_Slave.xml holds more than 1000 rows in a list; only the first 1000 of each list were "
        "loaded. Rows not loaded: 3 in BACnet_in_Write. Saving with OK will remove them from the file.");
    // With both lists cut, the read count is named before the write count in one sentence.
    load.dropped_read = 1;
    EXPECT_NE(
        BACnet_Dropped_Rows_Message(load, 1000).English().find("1 in BACnet_in_Read, 3 in BACnet_in_Write."),
        std::string::npos);
}
