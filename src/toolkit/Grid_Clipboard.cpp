/*
 * Moves grid cells to and from tab-separated clipboard text and plans a paste before anything is
 * written. Plan_Paste maps the parsed block onto the visible columns and passes each text through
 * its column's rule in Pasted_Cell_Value. It gathers refused values and any overflow past the
 * table. The caller writes plan.cells only when Can_Paste holds; otherwise Paste_Refusal_Message
 * turns the same plan into the message to show. Row_Contains serves the editors' row filter.
 */
#include "toolkit/Grid_Clipboard.h"

#include <algorithm>

#include "text/Text_Table.h"
#include "toolkit/Editor_Texts.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

void Append_Cell(std::string& out, const std::string& cell) {
    // Only cells holding a tab, a line end or a quote are quoted, so plain values are copied as
    // they are. A quote inside becomes two: a"b is written as "a""b".
    if (cell.find_first_of("\t\r\n\"") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string To_Tab_Separated(const Grid& grid, int first_row, int last_row, const std::vector<int>& columns) {
    std::string out;
    for (int row = first_row; row <= last_row; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += '\t';
            Append_Cell(out, grid.Cell(columns[i], row));
        }
        out += '\n';
    }
    return out;
}

Cell_Block Parse_Tab_Separated(std::string_view text) {
    Cell_Block rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    bool row_open = false;
    while (i < text.size()) {
        row_open = true;
        // A quote opens a quoted cell only at the start of a cell. A quote inside unquoted text is
        // kept as an ordinary character.
        if (text[i] == '"' && cell.empty()) {
            // A quoted cell: up to the quote that is not doubled.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            // After the closing quote the loop continues the same cell, so any text up to the next
            // tab or line end is appended to it.
            continue;
        }
        const char c = text[i++];
        if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, and a lone CR also ends a row.
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            row_open = false;
        } else {
            cell += c;
        }
    }
    // Text without a final line end still yields its last row. A final line end has already closed
    // that row, so no empty row follows.
    if (row_open) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> Pasted_Cell_Value(const Paste_Column_Rule& rule, std::string_view text) {
    switch (rule.kind) {
    case Paste_Column_Rule::Kind::Read_Only:
        return std::nullopt;
    case Paste_Column_Rule::Kind::Free_Text:
        return std::string(text);
    case Paste_Column_Rule::Kind::Check_Box: {
        // After trimming and upper-casing, " yes " gives "Y" and an empty text gives "N". Any
        // other word, such as "maybe", gives no value.
        const std::string word = Upper_Ascii(Trim(text));
        if (word == "Y" || word == "YES" || word == "1" || word == "TRUE")
            return std::string("Y");
        if (word.empty() || word == "N" || word == "NO" || word == "0" || word == "FALSE")
            return std::string("N");
        return std::nullopt;
    }
    case Paste_Column_Rule::Kind::Items: {
        // A blank text empties an item cell instead of being refused.
        if (Is_Blank(text))
            return std::string();
        const std::string wanted = Trim(text);
        for (const std::string& item : rule.items)
            if (Equal_Ignore_Ascii_Case(item, wanted))
                return item;
        return std::nullopt;
    }
    }
    // Reached only for a kind value outside the four listed.
    return std::nullopt;
}

bool Row_Contains(const Grid& grid, int row, std::string_view needle) {
    if (needle.empty())
        return true;
    // Only ASCII a to z are folded, so every other byte matches only exactly. std::search with
    // this predicate finds the needle anywhere in the cell.
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (int column = 1; column < grid.Column_Count(); ++column) {
        if (grid.Is_Hidden(column))
            continue;
        const std::string& cell = grid.Cell(column, row);
        const auto found = std::search(cell.begin(), cell.end(), needle.begin(), needle.end(),
                                       [&](char a, char b) { return fold(a) == fold(b); });
        if (found != cell.end())
            return true;
    }
    return false;
}

std::string Paste_Refusal_Message(const Paste_Plan& plan, const Grid& grid, const Text_Table& texts) {
    constexpr std::size_t Most_Lines = 10;
    std::string message = texts.Get_Text(Editor_Text::Nothing_Pasted);
    // At most ten problem lines are listed. With 13 problems, the More_Values line adds 3.
    for (std::size_t i = 0; i < plan.problems.size() && i < Most_Lines; ++i) {
        const Paste_Problem& problem = plan.problems[i];
        message += "\n" + texts.Get_Text(Editor_Text::Row) + std::to_string(problem.row) + ", " +
                   grid.Cell(problem.column, 0) + ": \"" + problem.text + "\"" +
                   texts.Get_Text(Editor_Text::Value_Does_Not_Fit);
    }
    if (plan.problems.size() > Most_Lines)
        message += "\n" + texts.Get_Text(Editor_Text::More_Values) +
                   std::to_string(plan.problems.size() - Most_Lines);
    if (plan.rows_beyond_table > 0)
        message += "\n" + texts.Get_Text(Editor_Text::Rows_Beyond) + std::to_string(plan.rows_beyond_table);
    if (plan.columns_beyond_table > 0)
        message +=
            "\n" + texts.Get_Text(Editor_Text::Columns_Beyond) + std::to_string(plan.columns_beyond_table);
    return message;
}

Paste_Plan Plan_Paste(const Grid& grid, int first_column, int first_row, const Cell_Block& block,
                      const std::vector<Paste_Column_Rule>& rules) {
    Paste_Plan plan;
    std::vector<int> columns; // the visible columns from first_column on
    // A first_column below 1 is raised to 1, so the row-number column never takes a pasted value.
    for (int column = std::max(first_column, 1); column < grid.Column_Count(); ++column)
        if (!grid.Is_Hidden(column))
            columns.push_back(column);
    for (std::size_t r = 0; r < block.size(); ++r) {
        const int row = first_row + static_cast<int>(r);
        if (row >= grid.Row_Count()) {
            ++plan.rows_beyond_table;
            continue;
        }
        const std::vector<std::string>& cells = block[r];
        // Keeps the widest overflow of any row. Rows of 5 and 7 cells against 4 visible columns
        // give 3.
        if (cells.size() > columns.size())
            plan.columns_beyond_table =
                std::max(plan.columns_beyond_table, static_cast<int>(cells.size() - columns.size()));
        for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
            const int column = columns[c];
            // A column with no rule entry falls back to the default rule, free text.
            const Paste_Column_Rule rule = static_cast<std::size_t>(column) < rules.size()
                                               ? rules[static_cast<std::size_t>(column)]
                                               : Paste_Column_Rule{};
            // Every in-range cell is checked even after an earlier problem, so the plan lists all
            // refusals.
            if (std::optional<std::string> value = Pasted_Cell_Value(rule, cells[c]))
                plan.cells.push_back({column, row, std::move(*value)});
            else
                plan.problems.push_back({column, row, cells[c]});
        }
    }
    return plan;
}

} // namespace tessaro
