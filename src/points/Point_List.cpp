/*
 * Exports the S7comm rule lists and the BACnet object table as point-list sheets, and imports such
 * sheets back into them. Point_List_Reader matches the header row to the table's fields and turns
 * each row into a Parsed_Row, reporting anything it cannot take. The rows go after those of a base
 * table: the project's when appending, otherwise an empty one. The result is loaded into editor
 * grids, and Check_Every_Row runs the editor's own check on copies of them until it passes,
 * reporting each refusal against the row's origin. Only an import without problems returns tables,
 * and only then does Import_Point_List save them.
 */
#include "points/Point_List.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Text_Ids.h"
#include "bacnet/BACnet_Types.h"
#include "image/Exchange_Areas.h"
#include "points/Points_Texts.h"
#include "s7/S7_Check.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Fields.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "s7/S7_Texts.h"
#include "text/Text_Table.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// ---- the columns of a table, as the import needs them ----------------------------------------------

enum class Cell_Kind { Text, Check_Box, Items };

// One field of a table: what the import matches a header against and how it takes a cell.
struct Field_Spec {
    // The name the export writes in the header; a header matches it in any ASCII case.
    const char* attribute;
    int read_header = 0;  // text id of the column header in the Read table (0: none)
    int write_header = 0; // ... in the Write table
    // A field only the Write list has; a Read row must leave its cell blank.
    bool write_only = false;
    Cell_Kind kind = Cell_Kind::Text;
    std::vector<std::string> read_items; // Items: the choices of the column in each list
    std::vector<std::string> write_items;
};

std::vector<std::string> Item_Texts(std::span<const char* const> items) {
    return {items.begin(), items.end()};
}

// Built once, on first use, in S7_Fields order, so a spec's index is its field's index in
// S7_Fields. A drop-down without items stays Text, and both lists share the same choices.
const std::vector<Field_Spec>& S7_Specs() {
    static const std::vector<Field_Spec> specs = [] {
        std::vector<Field_Spec> result;
        for (const S7_Field_Info& info : S7_Fields) {
            Field_Spec spec;
            spec.attribute = info.attribute;
            spec.read_header = info.read_texts.header;
            spec.write_header = info.write_texts.header;
            spec.write_only = !info.in_read_list;
            // Position offers every byte of the exchange area: its range is the check's.
            if (info.editor == S7_Cell_Editor::Check_Box) {
                spec.kind = Cell_Kind::Check_Box;
            } else if (info.editor == S7_Cell_Editor::Drop_Down && !info.items.empty()) {
                spec.kind = Cell_Kind::Items;
                spec.read_items = Item_Texts(info.items);
                spec.write_items = spec.read_items;
            }
            result.push_back(std::move(spec));
        }
        return result;
    }();
    return specs;
}

// Also in BACnet_Fields order. Unlike S7, a drop-down column may offer different choices in the
// Read and Write lists, so each list's choices are taken separately.
const std::vector<Field_Spec>& BACnet_Specs() {
    static const std::vector<Field_Spec> specs = [] {
        std::vector<Field_Spec> result;
        for (const BACnet_Field_Info& info : BACnet_Fields) {
            Field_Spec spec;
            spec.attribute = info.attribute;
            spec.read_header = BACnet_Header_Text(BACnet_List::Read, BACnet_Column(info.field));
            spec.write_header = BACnet_Header_Text(BACnet_List::Write, BACnet_Column(info.field));
            if (info.editor == BACnet_Cell_Editor::Check_Box) {
                spec.kind = Cell_Kind::Check_Box;
            } else if (info.editor == BACnet_Cell_Editor::Type_Items ||
                       info.editor == BACnet_Cell_Editor::Bit_Items) {
                spec.kind = Cell_Kind::Items;
                spec.read_items = BACnet_Column_Items(BACnet_List::Read, info.field);
                spec.write_items = BACnet_Column_Items(BACnet_List::Write, info.field);
            }
            result.push_back(std::move(spec));
        }
        return result;
    }();
    return specs;
}

// The built-in English text of an id (the defaults are ascending by id).
std::string_view English_Text(int id) {
    // lower_bound needs the defaults sorted ascending by id. An unknown id gives an empty view,
    // which Header_Matches never accepts after trimming.
    const std::vector<Default_Text>& defaults = Default_Texts();
    const auto found =
        std::lower_bound(defaults.begin(), defaults.end(), id,
                         [](const Default_Text& entry, int wanted) { return entry.id < wanted; });
    if (found == defaults.end() || found->id != id)
        return {};
    return found->text;
}

// A header names a field by its attribute, or by its English or current-language column header in
// either list. Each text is trimmed and compared ignoring ASCII case, so a sheet headed like the
// editor imports as well as an exported one.
bool Header_Matches(std::string_view header, const Field_Spec& spec, const Text_Table& texts) {
    if (Equal_Ignore_Ascii_Case(header, spec.attribute))
        return true;
    for (const int id : {spec.read_header, spec.write_header}) {
        // Id 0 means the field has no column header in that list.
        if (id == 0)
            continue;
        for (const std::string_view text : {English_Text(id), std::string_view(texts.Get_Text(id))}) {
            const std::string trimmed = Trim(text);
            if (!trimmed.empty() && Equal_Ignore_Ascii_Case(header, trimmed))
                return true;
        }
    }
    return false;
}

// "A" for the first column, "AB" for the 28th: how a spreadsheet names a column without a header.
std::string Column_Letters(std::size_t column) {
    std::string letters;
    // Numbers without a zero digit in base 26: column 27 gives n = 28, and (28-1)%26 = 1 puts "B"
    // first. Then n = 27/26 = 1 puts "A" before it, giving "AB". Column 25 gives n = 26 and just
    // "Z".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// ---- reading the rows of a point list ------------------------------------------------------------

struct Parsed_Row {
    std::size_t file_row = 0; // 1 is the header row
    bool write = false;
    std::vector<std::optional<std::string>> values; // per field; no value: the list has no such column
};

struct Parsed_List {
    std::vector<Parsed_Row> rows;
    std::vector<std::string> column_names; // per field: its header in the file, or its attribute
    bool usable = false;                   // the header row names the List column
};

// A row may be shorter than the header; a missing cell reads as a static empty string, so the
// returned reference stays valid.
const std::string& Cell_Of(const std::vector<std::string>& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

class Point_List_Reader {
public:
    Point_List_Reader(const std::vector<Field_Spec>& specs, const Text_Table& texts,
                      Point_List_Report& report)
        : specs_(specs), texts_(texts), report_(report) {}

    // Every field starts out named by its attribute, so a problem in a field the header lacks
    // still names a column.
    Parsed_List Read(const Sheet& sheet) {
        Parsed_List parsed;
        parsed.column_names.resize(specs_.size());
        for (std::size_t f = 0; f < specs_.size(); ++f)
            parsed.column_names[f] = specs_[f].attribute;
        // An empty sheet is a problem, and usable stays false, so the import stops there.
        if (sheet.rows.empty()) {
            Problem(0, "", Text(Points_Text::No_Header));
            return parsed;
        }
        const std::vector<std::string>& header = sheet.rows[0];
        std::optional<std::size_t> list_column;
        std::vector<std::optional<std::size_t>> field_columns(specs_.size());
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::string name = Trim(header[c]);
            // A column without a header is only a note, and only when some row below holds data in
            // it; the note names it by its letters, such as "C".
            if (name.empty()) {
                if (Column_Has_Data(sheet, c))
                    report_.notes.push_back(
                        Problem_Of(1, Column_Letters(c), Text(Points_Text::Unknown_Column)));
                continue;
            }
            // A second List column is a problem, and the later one is the one read.
            if (Equal_Ignore_Ascii_Case(name, Point_List_Column)) {
                if (list_column)
                    Problem(1, name, Text(Points_Text::Duplicate_Column));
                list_column = c;
                continue;
            }
            // The first matching spec wins. A header that matches none is only a note, so extra
            // columns do not stop an import.
            const auto field = std::find_if(specs_.begin(), specs_.end(), [&](const Field_Spec& spec) {
                return Header_Matches(name, spec, texts_);
            });
            if (field == specs_.end()) {
                report_.notes.push_back(Problem_Of(1, name, Text(Points_Text::Unknown_Column)));
                continue;
            }
            const auto f = static_cast<std::size_t>(field - specs_.begin());
            // A repeated field is a problem; the later column is read, and its header names the
            // field from then on.
            if (field_columns[f])
                Problem(1, name, Text(Points_Text::Duplicate_Column));
            field_columns[f] = c;
            parsed.column_names[f] = header[c];
        }
        // Without a List column no row can be placed, so no rows are read and usable stays false.
        if (!list_column) {
            Problem(0, "", Text(Points_Text::No_List_Column));
            return parsed;
        }
        parsed.usable = true;
        const std::string& list_name = header[*list_column];
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
            const std::vector<std::string>& cells = sheet.rows[r];
            // A row of blank cells, or a row with no cells at all, is skipped and not counted.
            if (std::all_of(cells.begin(), cells.end(),
                            [](const std::string& cell) { return Is_Blank(cell); }))
                continue; // a blank line between the rows
            // file_row counts the header as 1, so sheet row r = 1 is file row 2, as a spreadsheet
            // numbers it.
            const std::size_t file_row = r + 1;
            const std::string list = Trim(Cell_Of(cells, *list_column));
            const bool read = Equal_Ignore_Ascii_Case(list, Point_List_Read);
            const bool write = Equal_Ignore_Ascii_Case(list, Point_List_Write);
            // The List cell is trimmed and compared ignoring ASCII case; any word but Read or
            // Write drops the row with a problem.
            if (!read && !write) {
                Problem(file_row, list_name, Text(Points_Text::Bad_List));
                continue;
            }
            Parsed_Row row;
            row.file_row = file_row;
            row.write = write;
            row.values.resize(specs_.size());
            for (std::size_t f = 0; f < specs_.size(); ++f) {
                // A field the sheet has no column for keeps no value; the import gives it a
                // default later.
                if (!field_columns[f])
                    continue;
                const Field_Spec& spec = specs_[f];
                const std::string& cell = Cell_Of(cells, *field_columns[f]);
                // A write-only field is never taken from a Read row, and a non-blank cell there is
                // a problem. The export leaves these cells empty, so its own output passes.
                if (spec.write_only && !write) {
                    if (!Is_Blank(cell))
                        Problem(file_row, parsed.column_names[f], Text(Points_Text::Write_Only_Column));
                    continue;
                }
                row.values[f] = Take_Cell(spec, cell, write, file_row, parsed.column_names[f]);
            }
            (write ? report_.write_rows : report_.read_rows) += 1;
            // The row counts include rows with cell problems.
            parsed.rows.push_back(std::move(row));
        }
        return parsed;
    }

private:
    std::string Text(int id) const { return texts_.Get_Text(id); }

    static Import_Problem Problem_Of(std::size_t row, std::string column, std::string message) {
        Import_Problem problem;
        problem.row = row;
        problem.column = std::move(column);
        problem.message = std::move(message);
        return problem;
    }
    void Problem(std::size_t row, std::string column, std::string message) {
        report_.problems.push_back(Problem_Of(row, std::move(column), std::move(message)));
    }

    static bool Column_Has_Data(const Sheet& sheet, std::size_t column) {
        for (std::size_t r = 1; r < sheet.rows.size(); ++r)
            if (!Is_Blank(Cell_Of(sheet.rows[r], column)))
                return true;
        return false;
    }

    // The cell as the table holds it: a check box as "Y" or "N" (also from the words and numbers a
    // spreadsheet writes for ticked and clear), a drop-down as its choice's own text.
    std::string Take_Cell(const Field_Spec& spec, const std::string& cell, bool write, std::size_t file_row,
                          const std::string& column) {
        // A Text cell is kept exactly, spaces included; only check boxes and drop-downs are
        // trimmed and normalised.
        if (spec.kind == Cell_Kind::Text)
            return cell;
        const std::string value = Trim(cell);
        if (value.empty())
            return std::string();
        if (spec.kind == Cell_Kind::Check_Box) {
            // For example, "true" or " x " gives "Y", and "0" gives "N". Any other word is a
            // problem, and the cell is kept as written.
            for (const char* yes : {"Y", "Yes", "True", "1", "X"})
                if (Equal_Ignore_Ascii_Case(value, yes))
                    return "Y";
            for (const char* no : {"N", "No", "False", "0"})
                if (Equal_Ignore_Ascii_Case(value, no))
                    return "N";
            Problem(file_row, column, Text(Points_Text::Not_Check_Box));
            return cell;
        }
        // A match in any case is replaced by the item's own spelling, so the table always holds a
        // choice exactly as the list defines it.
        const std::vector<std::string>& items = write ? spec.write_items : spec.read_items;
        for (const std::string& item : items)
            if (Equal_Ignore_Ascii_Case(value, item))
                return item;
        // The problem names the value in quotes, then the message, then the allowed choices
        // separated by commas.
        std::string choices;
        for (const std::string& item : items)
            choices += (choices.empty() ? "" : ", ") + item;
        Problem(file_row, column, "\"" + value + "\"" + Text(Points_Text::Not_An_Item) + choices);
        return cell;
    }

    const std::vector<Field_Spec>& specs_;
    const Text_Table& texts_;
    Point_List_Report& report_;
};

// Where a row of the checked table came from.
struct Row_Origin {
    bool from_table = false; // a row the table held already
    std::size_t row = 0;     // its file row, or its row in the table's list
};

// Rows already in the base table are numbered from 1 in their list, the same as the grid rows the
// check reports.
std::vector<Row_Origin> Table_Origins(std::size_t count) {
    std::vector<Row_Origin> origins(count);
    for (std::size_t i = 0; i < count; ++i)
        origins[i] = {true, i + 1};
    return origins;
}

Import_Problem Check_Problem(const Row_Origin& origin, bool write, const std::string& column,
                             std::string message) {
    Import_Problem problem;
    problem.origin = origin.from_table ? Import_Problem::Origin::Table : Import_Problem::Origin::Point_List;
    problem.row = origin.row;
    problem.write = write;
    problem.column = column;
    problem.message = std::move(message);
    return problem;
}

// The message joins the text, the count, the At_Most text and the limit, for example a count of
// 120 against a limit of 100. The problem names no row or column.
void Too_Many(Point_List_Report& report, int text_id, std::size_t count, int limit, const Text_Table& texts) {
    Import_Problem problem;
    problem.message = texts.Get_Text(text_id) + std::to_string(count) + texts.Get_Text(Points_Text::At_Most) +
                      std::to_string(limit);
    report.problems.push_back(std::move(problem));
}

// What an S7comm check message is about, and a value that passes the rule it reports. The check
// stops at a row's first refusal; the import puts that value in its place and checks again, so that
// every problem of a row is found. No value: the row is left out instead (its connection, which later
// rows count against the limit, cannot be stood in for).
struct S7_Message_Field {
    // Points to the member of S7_Check_Text_Ids that holds the message's id, so one entry serves
    // both the Read and the Write id sets.
    int S7_Check_Text_Ids::*message;
    S7_Field field;
    const char* passing;
};
constexpr S7_Message_Field S7_Message_Fields[] = {
    {&S7_Check_Text_Ids::address, S7_Field::PLC_Address, nullptr},
    {&S7_Check_Text_Ids::port, S7_Field::PLC_Port, nullptr},
    {&S7_Check_Text_Ids::connection, S7_Field::PLC_Address, nullptr},
    {&S7_Check_Text_Ids::plc_type, S7_Field::PLC_Type, "S7300"},
    {&S7_Check_Text_Ids::rack, S7_Field::Rack, "0"},
    {&S7_Check_Text_Ids::slot, S7_Field::Slot, "0"},
    {&S7_Check_Text_Ids::data_type, S7_Field::Data_Type, "Byte"},
    {&S7_Check_Text_Ids::data_identifier, S7_Field::Data_Identifier, "DB"},
    {&S7_Check_Text_Ids::db_number, S7_Field::DB_Number, "0"},
    {&S7_Check_Text_Ids::plc_area, S7_Field::PLC_Area, "Inputs (I)"},
    {&S7_Check_Text_Ids::plc_add, S7_Field::PLC_Add, "0"},
    {&S7_Check_Text_Ids::plc_bit, S7_Field::PLC_Bit, "0"},
    {&S7_Check_Text_Ids::poll_time, S7_Field::PollTime, "1000"},
    {&S7_Check_Text_Ids::position, S7_Field::Position, "0"},
    {&S7_Check_Text_Ids::start_bit, S7_Field::Bit, "0"},
};

struct Message_Place {
    bool write = false;
    std::size_t field = 0;         // index into the table's fields
    const char* passing = nullptr; // see S7_Message_Field
};

Message_Place S7_Message_Place(int text_id) {
    for (const S7_Message_Field& entry : S7_Message_Fields)
        for (const bool write : {false, true})
            if ((write ? S7_Write_Check_Texts : S7_Read_Check_Texts).*entry.message == text_id)
                return {write, static_cast<std::size_t>(entry.field), entry.passing};
    return {false, static_cast<std::size_t>(S7_Field::PLC_Address), nullptr};
}

// The same for a BACnet check message. A row without a type, and the Length rules, which come last in
// a row, leave the row out.
Message_Place BACnet_Message_Place(int id) {
    using namespace BACnet_Text;
    // Write messages are recognised by range: ids from Write_Eng_Unit to Write_Last_Byte, plus
    // Write_No_Type. Every other id counts as a Read message.
    const bool write = (id >= Write_Eng_Unit && id <= Write_Last_Byte) || id == Write_No_Type;
    const auto place = [write](BACnet_Field field, const char* passing) {
        return Message_Place{write, static_cast<std::size_t>(field), passing};
    };
    if (id == Read_Eng_Unit || id == Write_Eng_Unit)
        return place(BACnet_Field::Eng_Unit, "95");
    if (id == Read_Position || id == Write_Position)
        return place(BACnet_Field::Position, "0");
    if (id == Read_Bit || id == Write_Bit)
        return place(BACnet_Field::Bit, "0");
    if (id == Read_No_Type || id == Write_No_Type)
        return place(BACnet_Field::Data_Type, nullptr);
    return place(BACnet_Field::Length, nullptr); // the Length rules of each type and the area's last byte
}

// Runs a table's check until it passes: each refusal is reported against the row's origin and the
// refused cell takes a passing value (or the row is emptied, which the check leaves out), so that
// every problem of every row is found. check returns the text id and grid row of a refusal, the
// message to report, and whether it is about the table as a whole (which ends the run).
struct Check_Refusal {
    int text_id = 0;
    int row = 0; // 0: the table as a whole
    std::string message;
};

template <typename Check, typename Place, typename Column_Of>
void Check_Every_Row(Grid& read, Grid& write, const std::vector<Row_Origin>& read_origins,
                     const std::vector<Row_Origin>& write_origins, const std::vector<Field_Spec>& specs,
                     const std::vector<std::string>& column_names, Check check, Place place_of,
                     Column_Of grid_column, Point_List_Report& report) {
    int last_row = -1, last_text = -1;
    bool last_write = false;
    // The check stops at the first refusal, so each pass handles one refusal and then reruns the
    // check on the patched grids. The loop ends because each refusal either gives a cell a passing
    // value or empties a row.
    while (const std::optional<Check_Refusal> refusal = check(read, write)) {
        // A refusal of the table as a whole cannot be patched: it is reported without a row or
        // column, and the run ends.
        if (refusal->row <= 0) {
            Import_Problem problem;
            problem.message = refusal->message;
            report.problems.push_back(std::move(problem));
            return;
        }
        const Message_Place place = place_of(refusal->text_id);
        const std::vector<Row_Origin>& origins = place.write ? write_origins : read_origins;
        // Grid row 1 is the first data row, so its origin is origins[0].
        const auto index = static_cast<std::size_t>(refusal->row - 1);
        if (index >= origins.size())
            return; // the check refuses only rows that hold something
        Grid& grid = place.write ? write : read;
        // A refusal that comes again for the same cell (its stand-in did not pass) leaves the row out.
        const bool again =
            refusal->row == last_row && refusal->text_id == last_text && place.write == last_write;
        if (!again) {
            const Row_Origin& origin = origins[index];
            // A row the table held is named by the file's attribute, one of the list by its header.
            const std::string column =
                origin.from_table ? specs[place.field].attribute : column_names[place.field];
            report.problems.push_back(Check_Problem(origin, place.write, column, refusal->message));
        }
        last_row = refusal->row;
        last_text = refusal->text_id;
        last_write = place.write;
        // For example, if Rack is refused in Read row 4, "0" goes into that cell and the check
        // runs again. If Rack in row 4 is refused once more, the problem is not reported again and
        // row 4 is cleared.
        if (place.passing != nullptr && !again) {
            grid.Set_Cell(grid_column(place.write, place.field), refusal->row, place.passing);
        } else {
            // Every cell from column 1 on is cleared, so the check passes over the row as empty.
            for (int column = 1; column < grid.Column_Count(); ++column)
                grid.Set_Cell(column, refusal->row, std::string());
        }
    }
}

// The problems in the order of the file: the file as a whole, rows the table held, then the point
// list's rows from the top; the problems of one row in the order they were found.
void Sort_Problems(std::vector<Import_Problem>& problems) {
    // Rank 0 holds problems of the file as a whole (not from the table, row 0), rank 1 the table's
    // rows, rank 2 the point list's rows by file row. Table Write rows get 1<<20 added to their
    // row number, so they follow the Read rows while row numbers stay below that. stable_sort
    // keeps each row's problems in the order they were found.
    const auto rank = [](const Import_Problem& problem) {
        if (problem.origin == Import_Problem::Origin::Table)
            return std::pair<int, std::size_t>(1, (problem.write ? 1u << 20 : 0u) + problem.row);
        return std::pair<int, std::size_t>(problem.row == 0 ? 0 : 2, problem.row);
    };
    std::stable_sort(problems.begin(), problems.end(),
                     [&](const Import_Problem& a, const Import_Problem& b) { return rank(a) < rank(b); });
}

} // namespace

// ---- export --------------------------------------------------------------------------------------

Sheet S7_Point_List(const S7_Protocol_Lists& lists) {
    Sheet sheet;
    // One header row, then one row per rule, Read rules first.
    sheet.rows.reserve(1 + lists.read.size() + lists.write.size());
    std::vector<std::string>& header = sheet.rows.emplace_back();
    header.emplace_back(Point_List_Column);
    // The header takes the Write list's attributes, so write-only fields have a column; Read rows
    // leave those cells empty.
    for (const char* attribute : S7_Write_Attributes)
        header.emplace_back(attribute);
    for (const S7_List list : {S7_List::Read, S7_List::Write}) {
        for (const TS7_Rule& rule : lists.List(list)) {
            std::vector<std::string>& row = sheet.rows.emplace_back();
            row.reserve(header.size());
            row.emplace_back(list == S7_List::Read ? Point_List_Read : Point_List_Write);
            for (const S7_Field field : S7_Write_Fields)
                row.push_back(S7_List_Has(list, field) ? rule.Field(field) : std::string());
        }
    }
    return sheet;
}

Sheet BACnet_Point_List(const TBACnet_Object_Table& table) {
    Sheet sheet;
    // Every row is filled for every BACnet field, whichever list the object is in.
    sheet.rows.reserve(1 + table.BACnet_in_Read.size() + table.BACnet_in_Write.size());
    std::vector<std::string>& header = sheet.rows.emplace_back();
    header.emplace_back(Point_List_Column);
    for (const char* attribute : BACnet_Attributes)
        header.emplace_back(attribute);
    for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write}) {
        for (const TBACnet_Object& object : table.List(list)) {
            std::vector<std::string>& row = sheet.rows.emplace_back();
            row.reserve(header.size());
            row.emplace_back(list == BACnet_List::Read ? Point_List_Read : Point_List_Write);
            for (const BACnet_Field_Info& field : BACnet_Fields)
                row.push_back(object.*field.member);
        }
    }
    return sheet;
}

// ---- import --------------------------------------------------------------------------------------

S7_Point_List_Import Import_S7_Point_List(const Sheet& sheet, const S7_Protocol_Lists& base,
                                          const Text_Table& texts) {
    S7_Point_List_Import result;
    Point_List_Report& report = result.report;
    const Parsed_List parsed = Point_List_Reader(S7_Specs(), texts, report).Read(sheet);
    // An unusable list already has its problems in the report, and no table is returned.
    if (!parsed.usable)
        return result;

    // New rows go after the base rows, whose origins stay table rows numbered from 1.
    S7_Protocol_Lists lists = base;
    std::vector<Row_Origin> read_origins = Table_Origins(base.read.size());
    std::vector<Row_Origin> write_origins = Table_Origins(base.write.size());
    for (const Parsed_Row& row : parsed.rows) {
        TS7_Rule rule;
        // values has one entry per spec in S7_Specs, which follows S7_Fields order, so index f is
        // the same field in both.
        for (std::size_t f = 0; f < S7_Fields.size(); ++f) {
            const S7_Field field = S7_Fields[f].field;
            // A column the list lacks takes what a new row of the editor holds: enabled, else empty.
            rule.Field(field) = row.values[f] ? *row.values[f] : (field == S7_Field::Enable ? "Y" : "");
        }
        lists.List(row.write ? S7_List::Write : S7_List::Read).push_back(std::move(rule));
        (row.write ? write_origins : read_origins).push_back({false, row.file_row});
    }
    if (lists.read.size() > static_cast<std::size_t>(S7_Max_Rules))
        Too_Many(report, Points_Text::Too_Many_Read, lists.read.size(), S7_Max_Rules, texts);
    if (lists.write.size() > static_cast<std::size_t>(S7_Max_Rules))
        Too_Many(report, Points_Text::Too_Many_Write, lists.write.size(), S7_Max_Rules, texts);
    // Over the limit the check is not run, and only the count problems and the reader's problems
    // are reported.
    if (lists.read.size() > static_cast<std::size_t>(S7_Max_Rules) ||
        lists.write.size() > static_cast<std::size_t>(S7_Max_Rules)) {
        Sort_Problems(report.problems);
        return result;
    }

    Grid read = Make_S7_Grid(S7_List::Read);
    Grid write = Make_S7_Grid(S7_List::Write);
    Load_S7_Grid(read, S7_List::Read, lists.read);
    Load_S7_Grid(write, S7_List::Write, lists.write);
    Grid checked_read = read;
    Grid checked_write = write;
    Check_Every_Row(
        checked_read, checked_write, read_origins, write_origins, S7_Specs(), parsed.column_names,
        [&texts](const Grid& r, const Grid& w) -> std::optional<Check_Refusal> {
            const auto error = Controllo_dati(r, w, NByte_IN, NByte_OUT);
            if (!error)
                return std::nullopt;
            return Check_Refusal{error->text_id, error->row, texts.Get_Text(error->text_id) + error->suffix};
        },
        S7_Message_Place,
        [](bool in_write, std::size_t field) {
            return S7_Column(in_write ? S7_List::Write : S7_List::Read, static_cast<S7_Field>(field));
        },
        report);
    Sort_Problems(report.problems);
    // Lists are filled only when neither the reader nor the check reported a problem, and they
    // come from the unpatched grids.
    if (report.problems.empty()) {
        result.lists.read = S7_Grid_Rules(read, S7_List::Read);
        result.lists.write = S7_Grid_Rules(write, S7_List::Write);
    }
    return result;
}

BACnet_Point_List_Import Import_BACnet_Point_List(const Sheet& sheet, const TBACnet_Object_Table& base,
                                                  bool long_names, const Text_Table& texts) {
    BACnet_Point_List_Import result;
    Point_List_Report& report = result.report;
    const Parsed_List parsed = Point_List_Reader(BACnet_Specs(), texts, report).Read(sheet);
    if (!parsed.usable)
        return result;

    TBACnet_Object_Table table = base;
    std::vector<Row_Origin> read_origins = Table_Origins(base.BACnet_in_Read.size());
    std::vector<Row_Origin> write_origins = Table_Origins(base.BACnet_in_Write.size());
    // When the sheet has no Length column, Length comes from Length_Fill of the row's Data_Type,
    // if it gives one; an empty cell in a Length column stays empty.
    const auto length_index = static_cast<std::size_t>(BACnet_Field::Length);
    for (const Parsed_Row& row : parsed.rows) {
        TBACnet_Object object;
        for (std::size_t f = 0; f < BACnet_Fields.size(); ++f)
            if (row.values[f])
                object.*BACnet_Fields[f].member = *row.values[f];
        // Without a Length column the type gives it, as choosing the type in the editor does.
        if (!row.values[length_index])
            if (const auto fill = Length_Fill(object.Data_Type))
                object.Length = std::string(*fill);
        table.List(row.write ? BACnet_List::Write : BACnet_List::Read).push_back(std::move(object));
        (row.write ? write_origins : read_origins).push_back({false, row.file_row});
    }
    // The BACnet limit counts both lists together and depends on long_names.
    const int limit = BACnet_Object_Limit_For(long_names);
    const std::size_t total = table.BACnet_in_Read.size() + table.BACnet_in_Write.size();
    if (total > static_cast<std::size_t>(limit)) {
        Too_Many(report, Points_Text::Too_Many_Both, total, limit, texts);
        Sort_Problems(report.problems);
        return result;
    }

    Grid read = Make_BACnet_Grid(long_names);
    Grid write = Make_BACnet_Grid(long_names);
    Objects_To_Grid(table.BACnet_in_Read, read);
    Objects_To_Grid(table.BACnet_in_Write, write);
    Grid checked_read = read;
    Grid checked_write = write;
    Check_Every_Row(
        checked_read, checked_write, read_origins, write_origins, BACnet_Specs(), parsed.column_names,
        [&texts, long_names](const Grid& r, const Grid& w) -> std::optional<Check_Refusal> {
            const auto error = Check_BACnet_Grids(r, w, long_names);
            if (!error)
                return std::nullopt;
            // A refusal of the whole table gets its message from BACnet_Check_Message, and row 0
            // makes Check_Every_Row report it and stop.
            if (error->row <= 0)
                return Check_Refusal{error->text_id, 0, BACnet_Check_Message(*error, texts)};
            return Check_Refusal{error->text_id, error->row, texts.Get_Text(error->text_id) + error->suffix};
        },
        BACnet_Message_Place,
        [](bool, std::size_t field) { return BACnet_Column(static_cast<BACnet_Field>(field)); }, report);
    Sort_Problems(report.problems);
    if (report.problems.empty()) {
        result.table.BACnet_in_Read = Grid_To_Objects(read);
        result.table.BACnet_in_Write = Grid_To_Objects(write);
    }
    return result;
}

std::string Import_Problem_Line(const std::string& file_name, Point_Table table,
                                const Import_Problem& problem) {
    std::string line;
    // A table row is named by the table's own file, its list and its row, as in "file:Write 3: ".
    // A point-list row is named by the sheet's file and file row, and the row is left off for
    // problems of the whole file. A known column comes before the message.
    if (problem.origin == Import_Problem::Origin::Table) {
        line = std::string(table == Point_Table::S7 ? S7_File_Name : BACnet_File_Name) + ":" +
               (problem.write ? Point_List_Write : Point_List_Read) + " " + std::to_string(problem.row);
    } else {
        line = file_name;
        if (problem.row > 0)
            line += ":" + std::to_string(problem.row);
    }
    line += ": ";
    if (!problem.column.empty())
        line += problem.column + ": ";
    return line + problem.message;
}

// ---- whole operations ----------------------------------------------------------------------------

namespace {

// The table of the configuration as its editor shows it; an error when the editor would not open it
// or would show less than the file holds.
struct Loaded_Table {
    Status status;
    S7_Protocol_Lists s7;
    TBACnet_Object_Table bacnet;
    bool long_names = false;
};

// Uses the editors' own loaders. The lists are filled even when status is an error, and rows the
// editor dropped on loading also make an error.
Loaded_Table Load_Table(const std::filesystem::path& folder, Point_Table table) {
    Loaded_Table loaded;
    if (table == Point_Table::S7) {
        const S7_Editor_Tables tables = Load_S7_Editor_Tables(folder);
        if (!tables.load.status)
            loaded.status = tables.load.status;
        else if (Text_Message dropped = S7_Dropped_Rows_Message(tables.load); !dropped.empty())
            loaded.status = Status::Error(std::move(dropped));
        loaded.s7.read = S7_Grid_Rules(tables.read, S7_List::Read);
        loaded.s7.write = S7_Grid_Rules(tables.write, S7_List::Write);
        return loaded;
    }
    const BACnet_Editor_Tables tables = Load_BACnet_Editor_Tables(folder);
    loaded.long_names = tables.long_names;
    if (!tables.load.status)
        loaded.status = tables.load.status;
    else if (Text_Message dropped = BACnet_Dropped_Rows_Message(
                 tables.load, static_cast<std::size_t>(tables.read.Row_Count() - 1));
             !dropped.empty())
        loaded.status = Status::Error(std::move(dropped));
    loaded.bacnet.BACnet_in_Read = Grid_To_Objects(tables.read);
    loaded.bacnet.BACnet_in_Write = Grid_To_Objects(tables.write);
    return loaded;
}

} // namespace

Status Export_Point_List(const std::filesystem::path& folder, Point_Table table,
                         const std::filesystem::path& file, std::size_t& rows) {
    // rows is reset first, so it reads 0 on any failure; on success it is the sheet's row count
    // minus the header.
    rows = 0;
    const Loaded_Table loaded = Load_Table(folder, table);
    if (!loaded.status)
        return loaded.status;
    const Sheet sheet =
        table == Point_Table::S7 ? S7_Point_List(loaded.s7) : BACnet_Point_List(loaded.bacnet);
    if (Status written = Write_Sheet(file, sheet); !written)
        return written;
    rows = sheet.rows.size() - 1;
    return Status::Ok();
}

Point_List_File_Import Import_Point_List(const std::filesystem::path& folder, Point_Table table,
                                         const std::filesystem::path& file, bool append,
                                         const Text_Table& texts) {
    Point_List_File_Import result;
    const Sheet_Read_Result read = Read_Sheet(file);
    if (!read.status) {
        result.status = Status::Error(texts.Get_Text(Points_Text::Read_Failed) + read.status.message());
        return result;
    }
    // A project file the editor would not open (or not whole) is left as it is.
    Loaded_Table loaded = Load_Table(folder, table);
    if (!loaded.status) {
        result.status =
            Status::Error(texts.Get_Text(Points_Text::Table_Not_Loaded) + loaded.status.message());
        return result;
    }
    // Without append the import starts from empty tables, so the sheet replaces the table; the
    // project's table must load either way.
    if (table == Point_Table::S7) {
        S7_Point_List_Import import =
            Import_S7_Point_List(read.sheet, append ? loaded.s7 : S7_Protocol_Lists{}, texts);
        result.report = std::move(import.report);
        // Any problem leaves the project file unsaved and saved false; notes alone do not stop the
        // save.
        if (!result.report.problems.empty())
            return result;
        result.status = Save_S7_Protocol(folder / S7_File_Name, import.lists);
    } else {
        BACnet_Point_List_Import import = Import_BACnet_Point_List(
            read.sheet, append ? loaded.bacnet : TBACnet_Object_Table{}, loaded.long_names, texts);
        result.report = std::move(import.report);
        if (!result.report.problems.empty())
            return result;
        result.status = Save_BACnet_Objects(folder, import.table);
    }
    // saved is true only when writing the table succeeded.
    result.saved = result.status.ok();
    return result;
}

} // namespace tessaro
