/*
 * Links the BACnet object lists with the editor's Grid tables. Objects move into and out of rows
 * through the member pointers of BACnet_Fields, at column field + 1. The save check runs
 * Check_List on the Read table and then the Write table through Check_Both_Tables, which share one
 * object counter, and hands each refusal to a sink. Check_BACnet_Grids keeps the first refusal and
 * stops there; Check_BACnet_Grids_All collects every refusal. Load_BACnet_Editor_Tables and
 * Check_Saved_BACnet_Objects repeat a showing and its save check on the saved files.
 */
#include "bacnet/BACnet_Grid.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "bacnet/BACnet_Editor_Load.h"
#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Text_Ids.h"
#include "bacnet/BACnet_Types.h"
#include "bacnet/Eng_Units.h"
#include "text/Text_Table.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

Grid Make_BACnet_Grid(bool long_names) {
    // One extra row for the header in row 0, so the data rows run from 1 to the limit.
    Grid grid(BACnet_Column_Count, BACnet_Object_Limit_For(long_names) + 1);
    for (const BACnet_Field_Info& field : BACnet_Fields) {
        // Column 0 is the row number, so each field sits at its index + 1.
        grid.Set_Hidden(BACnet_Column(field.field), field.hidden);
        grid.Set_Check_Box(BACnet_Column(field.field), field.editor == BACnet_Cell_Editor::Check_Box);
    }
    return grid;
}

std::vector<std::string> BACnet_Column_Items(BACnet_List list, BACnet_Field field) {
    std::vector<std::string> items;
    switch (BACnet_Field_Of(field).editor) {
    case BACnet_Cell_Editor::Type_Items:
        for (std::string_view name : BACnet_Type_Names(list))
            items.emplace_back(name);
        break;
    case BACnet_Cell_Editor::Position_Items:
        // The Read list offers the bytes of the input exchange area, the Write list those of the
        // output area.
        items = BACnet_Position_Items(list == BACnet_List::Read ? NByte_IN : NByte_OUT);
        break;
    case BACnet_Cell_Editor::Bit_Items:
        for (int bit = 0; bit < BACnet_Bit_Count; ++bit)
            items.push_back(std::to_string(bit));
        break;
    case BACnet_Cell_Editor::Free_Text:
    case BACnet_Cell_Editor::Check_Box:
        break;
    }
    return items;
}

std::string Eng_Unit_Shown(std::string_view cell) {
    const std::optional<std::int32_t> number = Read_Int(cell);
    // Only a whole number from 0 to Eng_Unit_Count - 1 gets a description; negative, too large or
    // non-numeric text is shown unchanged.
    if (!number || *number < 0 || *number >= Eng_Unit_Count)
        return std::string(cell);
    // For example, a cell "62" becomes "62", a space, then the description of unit 62.
    return std::string(cell) + " " + std::string(Desc_Unit(*number));
}

std::optional<std::string> Mnemonic_Cut_Hint(std::string_view mnemonic, bool long_names,
                                             const Text_Table& texts) {
    const std::size_t limit = BACnet_Name_Chars_For(long_names);
    const std::string kept = First_Chars(mnemonic, limit);
    // The name cut to the limit has the same size as the original only when nothing was cut, so no
    // hint is needed.
    if (kept.size() == mnemonic.size())
        return std::nullopt;
    // Pieces in order: first text, the limit, second text, then the part that is kept.
    return texts.Get_Text(BACnet_Text::Name_Cut_First) + std::to_string(limit) +
           texts.Get_Text(BACnet_Text::Name_Cut_Kept) + kept;
}

void Set_BACnet_Headers(Grid& grid, BACnet_List list, const Text_Table& texts) {
    // Starts at column 0, so the row-number header also comes from the text table.
    for (int column = 0; column < BACnet_Column_Count; ++column)
        grid.Set_Cell(column, 0, texts.Get_Text(BACnet_Header_Text(list, column)));
}

void Objects_To_Grid(const std::vector<TBACnet_Object>& objects, Grid& grid) {
    // Cleared first so rows of an earlier, longer list do not stay behind.
    grid.Clear_Data();
    // Row_Count - 1 data rows, clamped at 0; for example, a 2001-row grid with 2500 objects shows
    // the first 2000.
    const std::size_t rows =
        std::min(objects.size(), static_cast<std::size_t>(std::max(grid.Row_Count() - 1, 0)));
    for (std::size_t i = 0; i < rows; ++i)
        for (const BACnet_Field_Info& field : BACnet_Fields)
            grid.Set_Cell(BACnet_Column(field.field), static_cast<int>(i) + 1, objects[i].*field.member);
}

bool BACnet_Row_Is_Empty(const Grid& grid, int row) {
    // Only the field columns are tested; the row-number column never makes a row non-empty.
    for (const BACnet_Field_Info& field : BACnet_Fields)
        if (!Is_Blank(grid.Cell(BACnet_Column(field.field), row)))
            return false;
    return true;
}

std::vector<TBACnet_Object> Grid_To_Objects(const Grid& grid) {
    std::vector<TBACnet_Object> objects;
    for (int row = 1; row < grid.Row_Count(); ++row) {
        // A blank row is skipped without ending the list, so the rows below it are still saved.
        if (BACnet_Row_Is_Empty(grid, row))
            continue;
        TBACnet_Object& object = objects.emplace_back();
        for (const BACnet_Field_Info& field : BACnet_Fields)
            object.*field.member = grid.Cell(BACnet_Column(field.field), row);
    }
    return objects;
}

void Fill_Length_On_Type_Choice(Grid& grid, int row) {
    // Length_Fill gives no value for a type without a fill, and then Length keeps its text.
    if (const auto fill = Length_Fill(grid.Cell(BACnet_Column(BACnet_Field::Data_Type), row)))
        grid.Set_Cell(BACnet_Column(BACnet_Field::Length), row, std::string(*fill));
}

namespace {

// The messages of one table's check.
struct List_Check_Texts {
    // Text ids of each rule's message, chosen per list in Check_Both_Tables.
    int eng_unit;
    int position;
    int bit;
    int last_byte;
    int no_type;
};

// Receives each refusal with the field it concerns; returns false to stop the check.
using BACnet_Check_Sink = std::function<bool(BACnet_Field, BACnet_Check_Error)>;

// Checks one table over every row that is not empty, counting every object it meets. Every failing field
// of every row goes to the sink in the order the rules are tested; the Length and last-byte rules need
// the row's type, the last-byte rule a valid Position and Length. False when the sink stopped the check.
bool Check_List(const Grid& grid, BACnet_List list, int area_bytes, const List_Check_Texts& texts,
                int& counter, const BACnet_Check_Sink& sink) {
    // The cell of a field in the row.
    const auto cell = [&grid](BACnet_Field field, int row) -> const std::string& {
        return grid.Cell(BACnet_Column(field), row);
    };
    for (int row = 1; row < grid.Row_Count(); ++row) {
        if (BACnet_Row_Is_Empty(grid, row))
            continue; // left out when saved
        // Counted before any rule is tested, so refused rows also count toward the object limit.
        ++counter;
        // Each refusal carries the row's number in its own table; the sink's answer decides
        // whether checking goes on.
        const auto fail = [row, &sink](BACnet_Field field, int text_id, std::string suffix = {}) {
            return sink(field, BACnet_Check_Error{text_id, row, std::move(suffix)});
        };
        // A row with data needs its type: the file's list would end at it.
        const std::string& type_text = cell(BACnet_Field::Data_Type, row);
        if (Is_Blank(type_text)) {
            if (!fail(BACnet_Field::Data_Type, texts.no_type))
                return false;
            // No other rule is tested for a row without a type.
            continue;
        }

        // A missing or non-numeric unit reads as -1 and so fails the 0 to 65535 range.
        const int unit = Read_Int(cell(BACnet_Field::Eng_Unit, row)).value_or(-1);
        if ((unit < 0 || unit > 65535) && !fail(BACnet_Field::Eng_Unit, texts.eng_unit))
            return false;

        const int position = Read_Int(cell(BACnet_Field::Position, row)).value_or(-1);
        // For example, with 256 area bytes Position may be 0 to 255, and the message's suffix is
        // "255".
        const bool position_valid = position >= 0 && position <= area_bytes - 1;
        if (!position_valid && !fail(BACnet_Field::Position, texts.position, std::to_string(area_bytes - 1)))
            return false;

        // Only the exact names of the editor's types count; any other text passes the type rules.
        const BACnet_Type* type = Find_BACnet_Type(type_text, BACnet_Type_Match::Exact);
        // A type counts only in a list that offers it; anywhere else it takes the Length path
        // below, like unknown text.
        const bool offered_here =
            type != nullptr && (list == BACnet_List::Read ? type->in_read : type->in_write);
        // For a binary object the last byte is its Position byte, and a refusal names the Position
        // field.
        std::int64_t last_byte = position;
        BACnet_Field last_field = BACnet_Field::Position;
        if (offered_here && type->binary) {
            // Bit is refused only when empty.
            if (cell(BACnet_Field::Bit, row).empty() && !fail(BACnet_Field::Bit, texts.bit))
                return false;
        } else {
            // A missing Length reads as 0.
            const int length = Read_Int(cell(BACnet_Field::Length, row)).value_or(0);
            // 0 means there is no Length rule for this type in this list, or the type text is
            // unknown.
            const int length_text = type == nullptr ? 0
                                                    : (list == BACnet_List::Read ? type->read_length_text
                                                                                 : type->write_length_text);
            if (length_text != 0 && (length < type->min_length || length > type->max_length)) {
                if (!fail(BACnet_Field::Length, length_text))
                    return false;
                continue; // the last byte of a refused Length says nothing more
            }
            // 64 bits: a type without a Length rule may carry any 32-bit length.
            last_byte = static_cast<std::int64_t>(position) + length - 1;
            last_field = BACnet_Field::Length;
        }
        // Skipped when Position was already refused, so one bad Position gives one message only.
        if (position_valid && last_byte >= area_bytes && !fail(last_field, texts.last_byte))
            return false;
    }
    return true;
}

// Both tables, then the object limit; false when the sink stopped the check.
bool Check_Both_Tables(const Grid& read, const Grid& write, bool long_names,
                       const std::function<bool(std::optional<BACnet_List>, std::optional<BACnet_Field>,
                                                BACnet_Check_Error)>& sink) {
    using namespace BACnet_Text;
    // One counter for both tables: the limit applies to both lists together.
    int counter = 0;
    for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write}) {
        const bool is_read = list == BACnet_List::Read;
        const List_Check_Texts texts =
            is_read
                ? List_Check_Texts{Read_Eng_Unit, Read_Position, Read_Bit, Read_Last_Byte, Read_No_Type}
                : List_Check_Texts{Write_Eng_Unit, Write_Position, Write_Bit, Write_Last_Byte, Write_No_Type};
        // Adds the list to each refusal before passing it on.
        const BACnet_Check_Sink list_sink = [&sink, list](BACnet_Field field, BACnet_Check_Error error) {
            return sink(list, field, std::move(error));
        };
        if (!Check_List(is_read ? read : write, list, is_read ? NByte_IN : NByte_OUT, texts, counter,
                        list_sink))
            return false;
    }
    // Reached only when neither table's sink stopped the check; row 0 marks the table-wide message
    // and the suffix is the limit.
    const int limit = BACnet_Object_Limit_For(long_names);
    if (counter > limit)
        return sink(std::nullopt, std::nullopt,
                    BACnet_Check_Error{Too_Many_Objects, 0, std::to_string(limit)});
    return true;
}

} // namespace

std::optional<BACnet_Check_Error> Check_BACnet_Grids(const Grid& read, const Grid& write, bool long_names) {
    std::optional<BACnet_Check_Error> first;
    Check_Both_Tables(
        read, write, long_names,
        [&first](std::optional<BACnet_List>, std::optional<BACnet_Field>, BACnet_Check_Error error) {
            // Keeps the refusal and returns false, so checking stops at the first one.
            first = std::move(error);
            return false;
        });
    return first;
}

std::vector<BACnet_Check_Finding> Check_BACnet_Grids_All(const Grid& read, const Grid& write,
                                                         bool long_names) {
    std::vector<BACnet_Check_Finding> findings;
    Check_Both_Tables(read, write, long_names,
                      [&findings](std::optional<BACnet_List> list, std::optional<BACnet_Field> field,
                                  BACnet_Check_Error error) {
                          findings.push_back({list, field, std::move(error)});
                          // Returning true keeps checking, so every refusal is collected.
                          return true;
                      });
    return findings;
}

std::string BACnet_Check_Message(const BACnet_Check_Error& error, const Text_Table& texts) {
    std::string message;
    // Row 0, used for the object limit, leaves out the row prefix.
    if (error.row > 0)
        message = texts.Get_Text(BACnet_Text::Error_Row) + std::to_string(error.row);
    return message + texts.Get_Text(error.text_id) + error.suffix;
}

BACnet_Editor_Tables Load_BACnet_Editor_Tables(const std::filesystem::path& folder) {
    BACnet_Editor_Tables tables;
    // Read first, because it sets the size of both tables.
    tables.long_names = Long_Names_Option(folder);
    tables.read = Make_BACnet_Grid(tables.long_names);
    tables.write = Make_BACnet_Grid(tables.long_names);
    // Each list is bounded to the table's data rows; the load result records what was left out.
    tables.load = Load_BACnet_Objects(folder, static_cast<std::size_t>(tables.read.Row_Count() - 1));
    Objects_To_Grid(tables.load.table.BACnet_in_Read, tables.read);
    Objects_To_Grid(tables.load.table.BACnet_in_Write, tables.write);
    return tables;
}

Status Check_Saved_BACnet_Objects(const std::filesystem::path& folder, const Text_Table& texts) {
    const BACnet_Editor_Tables tables = Load_BACnet_Editor_Tables(folder);
    // A failed load is returned before anything else is checked.
    if (!tables.load.status)
        return tables.load.status;
    // Rows beyond the tables come next, since a save would lose them.
    Text_Message dropped =
        BACnet_Dropped_Rows_Message(tables.load, static_cast<std::size_t>(tables.read.Row_Count() - 1));
    if (!dropped.empty())
        return Status::Error(std::move(dropped));
    // Only the first refusal becomes the message.
    if (const auto error = Check_BACnet_Grids(tables.read, tables.write, tables.long_names))
        return Status::Error(BACnet_Check_Message(*error, texts));
    return Status::Ok();
}

} // namespace tessaro
