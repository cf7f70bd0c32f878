#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Message_Box.h"
#include "text/Text_Table.h"
#include "toolkit/Grid.h"
#include "toolkit/Grid_Rows.h"
#include "toolkit/Toolkit_Texts.h"

using namespace tessaro;

namespace {

// A grid of 3 data columns (column 1 a check box, as the S7comm editor's "Enable") and 4 data rows;
// each row given by its column-2 text holds "Y", text, text + "'"; an empty text leaves the row blank.
Grid Make_Grid(const std::vector<std::string>& rows, int data_rows = 4) {
    Grid grid(4, data_rows + 1);
    grid.Set_Check_Box(1, true);
    for (int column = 1; column < 4; ++column)
        grid.Set_Cell(column, 0, "H" + std::to_string(column));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty())
            continue;
        const int row = static_cast<int>(i) + 1;
        grid.Set_Cell(1, row, "Y");
        grid.Set_Cell(2, row, rows[i]);
        grid.Set_Cell(3, row, rows[i] + "'");
    }
    return grid;
}

// The column-2 texts of rows 1.., checking that each row is either blank or whole.
std::vector<std::string> Rows_Of(const Grid& grid) {
    std::vector<std::string> rows;
    for (int row = 1; row < grid.Row_Count(); ++row) {
        const std::string& text = grid.Cell(2, row);
        if (text.empty())
            EXPECT_TRUE(grid.Cell(3, row).empty() && grid.Cell(1, row).empty()) << "row " << row;
        else
            EXPECT_EQ(grid.Cell(3, row), text + "'") << "row " << row;
        rows.push_back(text);
    }
    return rows;
}

// The header row and the row-number column are never touched by the helpers.
void Expect_Frame_Intact(const Grid& grid) {
    for (int column = 1; column < grid.Column_Count(); ++column)
        EXPECT_EQ(grid.Cell(column, 0), "H" + std::to_string(column));
    for (int row = 1; row < grid.Row_Count(); ++row)
        EXPECT_EQ(grid.Cell(0, row), std::to_string(row));
}

} // namespace

TEST(Grid_Rows, Delete_Moves_Rows_Below_Up_And_Blanks_Last) {
    struct Case {
        std::vector<std::string> before;
        int row;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"A", "B", "C", ""}, 1, {"B", "C", "", ""}},
        {{"A", "B", "C", "D"}, 2, {"A", "C", "D", ""}},
        {{"A", "B", "C", "D"}, 4, {"A", "B", "C", ""}}, // last row: only blanked
        {{"A", "", "C", ""}, 2, {"A", "C", "", ""}},
        {{"A", "B", "C", "D"}, 0, {"A", "B", "C", "D"}}, // header row and beyond the grid: ignored
        {{"A", "B", "C", "D"}, 5, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delete row " + std::to_string(c.row));
        Grid grid = Make_Grid(c.before);
        Delete_Grid_Row(grid, c.row);
        EXPECT_EQ(Rows_Of(grid), c.after);
        Expect_Frame_Intact(grid);
    }
}

TEST(Grid_Rows, Insert_Moves_Rows_Down_And_Loses_Last) {
    struct Case {
        std::vector<std::string> before;
        int row;
        bool mark;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"A", "B", "C", "D"}, 1, false, {"", "A", "B", "C"}}, // D is lost without a question
        {{"A", "B", "C", ""}, 2, true, {"A", "", "B", "C"}},
        {{"A", "B", "C", "D"}, 4, true, {"A", "B", "C", ""}}, // last row: blanked, nothing moves
        {{"A", "B", "C", "D"}, 0, true, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("insert row " + std::to_string(c.row));
        Grid grid = Make_Grid(c.before);
        Insert_Grid_Row(grid, c.row, c.mark);
        if (c.row >= 1) {
            // The new row is blank but for the mark in column 1.
            EXPECT_EQ(grid.Cell(1, c.row), c.mark ? "Y" : "");
            grid.Set_Cell(1, c.row, "");
        }
        EXPECT_EQ(Rows_Of(grid), c.after);
        Expect_Frame_Intact(grid);
    }
}

TEST(Grid_Rows, Delete_And_Insert_Move_Texts_Without_Copying_Them) {
    // 2000 rows as in the table editors; texts longer than any short-string buffer keep their storage
    // when the rows shift, so the cost does not grow with the texts' length.
    const int rows = 2001;
    Grid grid(4, rows);
    for (int row = 1; row < rows; ++row)
        grid.Set_Cell(2, row, std::string(40, 'a') + std::to_string(row));
    const char* storage_of_row_2 = grid.Cell(2, 2).data();
    const char* storage_of_row_2000 = grid.Cell(2, 2000).data();

    Delete_Grid_Row(grid, 1);
    EXPECT_EQ(grid.Cell(2, 1), std::string(40, 'a') + "2");
    EXPECT_EQ(grid.Cell(2, 1).data(), storage_of_row_2);
    EXPECT_EQ(grid.Cell(2, 1999).data(), storage_of_row_2000);
    EXPECT_TRUE(grid.Cell(2, 2000).empty());

    Insert_Grid_Row(grid, 1, false);
    EXPECT_TRUE(grid.Cell(2, 1).empty());
    EXPECT_EQ(grid.Cell(2, 2).data(), storage_of_row_2);
    EXPECT_EQ(grid.Cell(2, 2000).data(), storage_of_row_2000);
    EXPECT_EQ(grid.Cell(0, 2000), "2000");
}

namespace {
class Paste : public ::testing::Test {
protected:
    void SetUp() override {
        texts.Load_Default_Texts();
        texts.Put_Text(Text_Row_Already_Used, "question 1100");
        texts.Put_Text(Text_Copy_Values_Invalid, "error 1101");
        texts.Put_Text(Text_Copy_Row_First, "error 1102");
    }
    // The messages shown, as "kind:text".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& m : box.shown)
            out.push_back((m.kind == Message_Kind::Error          ? "E:"
                           : m.kind == Message_Kind::Confirmation ? "C:"
                                                                  : "?:") +
                          m.text);
        return out;
    }
    Text_Table texts;
    Scripted_Message_Box box;
};
} // namespace

TEST_F(Paste, Checks_In_Order_Then_Pastes) {
    struct Case {
        const char* what;
        bool copied;
        Row_Copy_Buffer buffer;
        std::vector<std::string> target_row; // columns 1..3 of row 2 before the paste
        std::vector<Message_Answer> answers;
        std::vector<std::string> shown;
        bool pasted;
    };
    const Row_Copy_Buffer good = {"N", "X", "X'"};
    const Case cases[] = {
        {"not copied: 1102 before the column check", false, {"a"}, {"", "", ""}, {}, {"E:error 1102"}, false},
        {"other column count: 1101", true, {"N", "X"}, {"", "", ""}, {}, {"E:error 1101"}, false},
        {"empty buffer: 1101", true, {}, {"", "", ""}, {}, {"E:error 1101"}, false},
        {"blank row: no question", true, good, {"", "", ""}, {}, {}, true},
        {"only the check box set: no question", true, good, {"Y", "", ""}, {}, {}, true},
        {"only blanks: not in use", true, good, {"N", "  ", "\t"}, {}, {}, true},
        {"in use, Yes", true, good, {"Y", "B", ""}, {Message_Answer::Yes}, {"C:question 1100"}, true},
        {"in use, No", true, good, {"Y", "", "B'"}, {Message_Answer::No}, {"C:question 1100"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box = Scripted_Message_Box{};
        box.answers.assign(c.answers.begin(), c.answers.end());
        Grid grid = Make_Grid({"A"});
        for (int column = 1; column <= 3; ++column)
            grid.Set_Cell(column, 2, c.target_row[static_cast<std::size_t>(column - 1)]);
        const Grid before = grid;

        EXPECT_EQ(Paste_Grid_Row(grid, 2, c.copied, c.buffer, box, texts), c.pasted);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(box.answers.empty()); // every planned answer was asked for
        for (const auto& message : box.shown) {
            EXPECT_EQ(message.buttons,
                      message.kind == Message_Kind::Error ? Message_Buttons::Ok : Message_Buttons::Yes_No);
        }
        for (int column = 0; column <= 3; ++column) {
            const std::string expected = c.pasted && column > 0
                                             ? c.buffer[static_cast<std::size_t>(column - 1)]
                                             : before.Cell(column, 2);
            EXPECT_EQ(grid.Cell(column, 2), expected) << "column " << column;
            EXPECT_EQ(grid.Cell(column, 1), before.Cell(column, 1));
        }
        Expect_Frame_Intact(grid);
    }
}

TEST_F(Paste, Copy_Takes_All_Data_Cells_Including_Hidden_And_Can_Be_Pasted_Twice) {
    Grid grid = Make_Grid({"A", "B"});
    grid.Set_Hidden(3, true);
    Row_Copy_Buffer buffer = {"old", "entries", "to", "replace"};
    Copy_Grid_Row(grid, 1, buffer);
    EXPECT_EQ(buffer, (Row_Copy_Buffer{"Y", "A", "A'"}));

    Copy_Grid_Row(grid, 0, buffer); // the header row is never copied: the buffer stays
    EXPECT_EQ(buffer, (Row_Copy_Buffer{"Y", "A", "A'"}));

    EXPECT_TRUE(Paste_Grid_Row(grid, 3, true, buffer, box, texts));
    EXPECT_TRUE(Paste_Grid_Row(grid, 4, true, buffer, box, texts));
    EXPECT_EQ(Rows_Of(grid), (std::vector<std::string>{"A", "B", "A", "A"}));
    EXPECT_EQ(buffer, (Row_Copy_Buffer{"Y", "A", "A'"}));
    EXPECT_TRUE(box.shown.empty());
}

TEST(Grid_Rows, Enter_Key_Jump_Cases) {
    struct Case {
        int visible_columns, rows, column, row;
        bool jump_on, enter;
        Enter_Key_Move expected;
    };
    // A grid of 5 visible columns (row numbers + 4 data) and 11 rows (header + 10).
    const Case cases[] = {
        {5, 11, 1, 1, true, true, {2, 1, true}},   {5, 11, 3, 5, true, true, {4, 5, true}},
        {5, 11, 4, 5, true, true, {1, 6, true}},   // last column: next row, column 1
        {5, 11, 4, 10, true, true, {1, 1, true}},  // last column of last row: back to row 1
        {5, 11, 0, 3, true, true, {0, 3, true}},   // row-number column: no move, key swallowed
        {5, 11, 2, 0, true, true, {2, 0, true}},   // header row: likewise
        {5, 11, 2, 3, false, true, {2, 3, false}}, // setting off: the grid gets the key
        {5, 11, 2, 3, true, false, {2, 3, false}}, // not Enter
        {2, 11, 1, 10, true, true, {1, 1, true}},  // one data column
        {5, 2, 4, 1, true, true, {1, 1, true}},    // one data row
    };
    for (const Case& c : cases) {
        const Enter_Key_Move move =
            Enter_Key_Jump(c.visible_columns, c.rows, c.column, c.row, c.jump_on, c.enter);
        EXPECT_EQ(move.column, c.expected.column) << c.column << "," << c.row;
        EXPECT_EQ(move.row, c.expected.row) << c.column << "," << c.row;
        EXPECT_EQ(move.swallow_key, c.expected.swallow_key) << c.column << "," << c.row;
    }
}

TEST(Grid_Rows, Enter_Key_Jump_On_Grid_Skips_Hidden_Columns) {
    // Columns 0..5, with 2 and 5 hidden: the walk visits 1, 3, 4.
    Grid grid(6, 3);
    grid.Set_Hidden(2, true);
    grid.Set_Hidden(5, true);
    grid.current_column = 1;
    grid.current_row = 1;
    const std::pair<int, int> walk[] = {{3, 1}, {4, 1}, {1, 2}, {3, 2}, {4, 2}, {1, 1}};
    for (const auto& [column, row] : walk) {
        EXPECT_TRUE(Enter_Key_Jump(grid, true, true));
        EXPECT_EQ(grid.current_column, column);
        EXPECT_EQ(grid.current_row, row);
    }
    EXPECT_FALSE(Enter_Key_Jump(grid, false, true));
    EXPECT_EQ(grid.current_column, 1);
    EXPECT_EQ(grid.current_row, 1);
}
