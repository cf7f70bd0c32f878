/*
 * Tests the clipboard helpers on a seven-column grid with a hidden column. Selected cells go out
 * as tab-separated text, and spreadsheet text is parsed back into a Cell_Block. Each pasted text
 * is checked against its column's rule, a whole paste is planned or refused, and the row filter is
 * checked. The last test snapshots rows, derives the cell changes of an edit and applies them
 * backwards and forwards for undo and redo.
 */
#include <gtest/gtest.h>

#include "toolkit/Grid_Changes.h"
#include "toolkit/Grid_Clipboard.h"

using namespace tessaro;

namespace {

// Columns: 0 row number, 1 check box, 2 free text, 3 items, 4 hidden, 5 free text, 6 read only.
std::vector<Paste_Column_Rule> Rules() {
    using K = Paste_Column_Rule::Kind;
    // One rule per column, indexed by column number; the hidden column 4 still has a Free_Text
    // rule.
    return {{K::Read_Only, {}}, {K::Check_Box, {}}, {K::Free_Text, {}}, {K::Items, {"Real", "DInt", "Bit"}},
            {K::Free_Text, {}}, {K::Free_Text, {}}, {K::Read_Only, {}}};
}

// One extra row for the header at row 0.
Grid Make_Grid(int rows) {
    Grid grid(7, rows + 1);
    grid.Set_Hidden(4, true);
    return grid;
}

} // namespace

TEST(Grid_Clipboard, Tab_Separated_Text_Round_Trips_Every_Cell) {
    Grid grid = Make_Grid(3);
    grid.Set_Cell(2, 1, "plain");
    grid.Set_Cell(5, 1, "tab\there");
    grid.Set_Cell(2, 2, "two\nlines");
    grid.Set_Cell(5, 2, "say \"hi\"");
    grid.Set_Cell(2, 3, "");
    // Rows 1 to 3 of columns 2 and 5 only. A cell holding a tab, line break or quote is wrapped in
    // quotes with inner quotes doubled, and each row ends in a line break, so a blank row becomes
    // a lone tab.
    const std::string text = To_Tab_Separated(grid, 1, 3, {2, 5});
    EXPECT_EQ(text, "plain\t\"tab\there\"\n\"two\nlines\"\t\"say \"\"hi\"\"\"\n\t\n");
    EXPECT_EQ(Parse_Tab_Separated(text),
              (Cell_Block{{"plain", "tab\there"}, {"two\nlines", "say \"hi\""}, {"", ""}}));
}

TEST(Grid_Clipboard, Reads_What_Spreadsheets_Put_On_The_Clipboard) {
    struct Case {
        const char* text;
        Cell_Block block;
    };
    // CRLF endings are accepted, a final line break adds no empty row (though a lone break is one
    // empty cell), the last row needs no break, and doubled quotes inside quotes become one.
    const Case cases[] = {
        {"", {}},
        {"a", {{"a"}}},
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\t\tc\n", {{"a", "", "c"}}},
        {"\n", {{""}}},
        {"x\ny", {{"x"}, {"y"}}},
        {"\"a\"\"b\"\tc", {{"a\"b", "c"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse_Tab_Separated(c.text), c.block) << c.text;
}

TEST(Grid_Clipboard, Each_Cell_Takes_Only_What_Its_Rule_Allows) {
    const std::vector<Paste_Column_Rule> rules = Rules();
    struct Case {
        int column;
        const char* text;
        std::optional<std::string> value;
    };
    // Check boxes trim and ignore case, turning yes or TRUE into "Y" and no or empty into "N".
    // Items match without case and return the list's own spelling. Free text keeps its blanks, and
    // a read-only column takes nothing.
    const Case cases[] = {
        {1, " y ", "Y"},
        {1, "TRUE", "Y"},
        {1, "no", "N"},
        {1, "", "N"},
        {1, "maybe", std::nullopt},
        {2, " kept as typed ", " kept as typed "},
        {3, "dint", "DInt"},
        {3, " REAL ", "Real"},
        {3, "", ""},
        {3, "Float", std::nullopt},
        {6, "x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pasted_Cell_Value(rules[static_cast<std::size_t>(c.column)], c.text), c.value)
            << c.column << " '" << c.text << "'";
}

TEST(Grid_Clipboard, A_Paste_Is_Planned_Whole_Or_Refused_With_Every_Reason) {
    const Grid grid = Make_Grid(4);
    // Two rows from column 2: text, items, then column 5 (the hidden column 4 is passed over).
    Paste_Plan plan = Plan_Paste(grid, 2, 3, {{"a", "bit", "x"}, {"b", "Real", "y"}}, Rules());
    EXPECT_TRUE(plan.Can_Paste());
    ASSERT_EQ(plan.cells.size(), 6u);
    EXPECT_EQ(plan.cells[1].column, 3);
    EXPECT_EQ(plan.cells[1].value, "Bit");
    EXPECT_EQ(plan.cells[2].column, 5);
    EXPECT_EQ(plan.cells[5].row, 4);

    // A bad item, a read-only cell, a row below the table and a column right of the last: all told.
    plan = Plan_Paste(grid, 3, 4, {{"Float", "ok", "no", "extra"}, {"Real"}}, Rules());
    EXPECT_FALSE(plan.Can_Paste());
    ASSERT_EQ(plan.problems.size(), 2u);
    EXPECT_EQ(plan.problems[0].column, 3);
    EXPECT_EQ(plan.problems[0].text, "Float");
    EXPECT_EQ(plan.problems[1].column, 6);
    EXPECT_EQ(plan.rows_beyond_table, 1);
    EXPECT_EQ(plan.columns_beyond_table, 1);
}

TEST(Grid_Clipboard, The_Filter_Looks_In_Every_Visible_Cell_Without_Case) {
    Grid grid = Make_Grid(3);
    grid.Set_Cell(2, 1, "Supply Air");
    grid.Set_Cell(5, 2, "return air");
    grid.Set_Cell(4, 3, "air in a hidden column");
    // Matching ignores case, but the hidden column 4 is not searched, so row 3 fails; an empty
    // filter matches every row.
    EXPECT_TRUE(Row_Contains(grid, 1, "AIR"));
    EXPECT_TRUE(Row_Contains(grid, 2, "Air"));
    EXPECT_FALSE(Row_Contains(grid, 3, "air"));
    EXPECT_TRUE(Row_Contains(grid, 3, ""));
}

// ---- the changes an edit made, for undo and redo ------------------------------------------------

TEST(Grid_Changes, An_Edit_Is_Undone_And_Done_Again_Cell_For_Cell) {
    // Snapshot rows 1 to 4, make an insert-like edit, then derive three changed cells, the first
    // on row 1. Applying them with true restores the opened grid and returns the changed row range
    // 1 to 3; with false it restores the edit. A fresh snapshot then shows no changes.
    Grid grid = Make_Grid(4);
    grid.Set_Cell(2, 1, "a");
    grid.Set_Cell(2, 2, "b");
    const Grid opened = grid;
    const Grid_Rows_Copy copy = Copy_Grid_Rows(grid, 1, 4);
    // An edit that moves rows down, like Insert Row at row 1.
    grid.Set_Cell(2, 3, "b");
    grid.Set_Cell(2, 2, "a");
    grid.Set_Cell(2, 1, "");
    const std::vector<Cell_Change> changes = Changes_Since(copy, grid);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].row, 1);
    const Grid edited = grid;
    EXPECT_EQ(Apply_Changes(grid, changes, true), (std::pair<int, int>{1, 3}));
    EXPECT_TRUE(grid.Same_Data(opened));
    Apply_Changes(grid, changes, false);
    EXPECT_TRUE(grid.Same_Data(edited));
    EXPECT_TRUE(Changes_Since(Copy_Grid_Rows(grid, 1, 4), grid).empty());
}
