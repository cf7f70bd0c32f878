/*
 * Turns a PLC tag table (rows of text cells, as a Sheet holds them) into S7 rules.
 * Find_Tag_Columns locates the name, type and address columns, either by header or from a
 * headerless first row. Read_PLC_Tags then maps each row's data type and address and places the
 * tag at the next free spot of the exchange area: bits are packed eight to a byte and other values
 * are aligned to their size. Rows it cannot read are collected rather than stopping the import,
 * while a tag that overflows the area refuses it. Check_Tag_Import_Options trims and normalizes
 * the options that Read_PLC_Tags copies unchanged into every rule, First_Free_Byte gives its
 * starting byte, and Append_S7_Rules writes the result below the grid's last used row.
 */
#include "points/Tag_Import.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "bacnet/BACnet_Types.h"
#include "image/Exchange_Areas.h"
#include "points/Tag_Texts.h"
#include "s7/S7_Columns.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Items.h"
#include "toolkit/Ip_Text.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

constexpr int Max_Byte_Address = S7_Max_Port; // PLC_Add: 0 .. 65535
// Data block numbers share the port bound; Parse_Tag_Address also requires at least 1 for a "DB"
// address.
constexpr int Max_DB_Number = S7_Max_Port;

// Area and block texts are taken from the S7 item lists, so an imported rule holds the same words
// the grid offers for those columns.
const char* const Area_Inputs = S7_PLC_Area_Items[1];
const char* const Area_Outputs = S7_PLC_Area_Items[2];
const char* const Area_Flags = S7_PLC_Area_Items[3];
const char* const Area_Peripheral = S7_PLC_Area_Items[0];
const char* const Block_DB = S7_Data_Identifier_Items[1];

// Walks an address text from left to right.
class Address_Cursor {
public:
    // The cursor owns its text, so the normalized string built by the caller may be a temporary.
    explicit Address_Cursor(std::string text) : text_(std::move(text)) {}
    bool At_End() const { return at_ == text_.size(); }
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Matches only the whole word at the cursor; compare clips at the end of the text, so a word
    // running past the end fails and the cursor does not move.
    bool Take(std::string_view word) {
        if (text_.compare(at_, word.size(), word) != 0)
            return false;
        at_ += word.size();
        return true;
    }
    // One of the letters, or 0.
    char Take_One_Of(std::string_view letters) {
        if (at_ < text_.size() && letters.find(text_[at_]) != std::string_view::npos)
            return text_[at_++];
        return 0;
    }
    // A decimal number; -1 when there are no digits, -2 when it is too large for any address.
    long Number() {
        const std::size_t start = at_;
        long value = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            if (value <= 10000000)
                value = value * 10 + (text_[at_] - '0');
            ++at_;
        }
        if (at_ == start)
            return -1;
        return value > 10000000 ? 10000001 : value;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

// Upper case, without "%" and blanks.
std::string Normalized_Address(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '%' && static_cast<unsigned char>(c) > ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The 0 that Take_One_Of returns when no letter is present also maps to a bit, so "M10.2" and
// "MX10.2" read alike.
int Size_Of_Letter(char letter) {
    switch (letter) {
    case 'B':
        return 1;
    case 'W':
        return 2;
    case 'D':
        return 4;
    default:
        return 0; // X or none: a bit
    }
}

Tag_Address_Result Unreadable() {
    return {std::nullopt, Tag_Text::Unreadable_Address};
}

// The byte (and for a bit the ".bit") at the cursor, then the end of the text.
Tag_Address_Result Finish_Address(Address_Cursor& cursor, Tag_Address address) {
    const long byte = cursor.Number();
    if (byte == -1)
        return Unreadable();
    long bit = 0;
    if (address.size == 0) {
        if (!cursor.Take('.'))
            return Unreadable();
        bit = cursor.Number();
        if (bit == -1)
            return Unreadable();
    }
    if (!cursor.At_End())
        return Unreadable();
    if (byte > Max_Byte_Address || bit > 7 || address.db_number > Max_DB_Number)
        return {std::nullopt, Tag_Text::Address_Out_Of_Range};
    address.byte = static_cast<int>(byte);
    address.bit = static_cast<int>(bit);
    return {address, 0};
}

// Header names compared without letter case, blanks and punctuation: "Logical Address",
// "logical_address" and "LogicalAddress" are one name.
std::string Header_Key(std::string_view text) {
    std::string key;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Column indexes into a row, -1 when not found; first_data_row is 0 for a headerless list, so its
// first row is imported too.
struct Tag_Columns {
    int name = -1;
    int type = -1;
    int address = -1;
    int first_data_row = 1; // index into the rows
};

// Keys are tried in the order given, so a header holding both "Name" and "Symbol" uses the Name
// column.
int Find_Column(const std::vector<std::string>& header, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        for (std::size_t i = 0; i < header.size(); ++i)
            if (Header_Key(header[i]) == key)
                return static_cast<int>(i);
    return -1;
}

// A negative column or a short row yields a reference to a static empty string, so a missing cell
// reads as empty, as Sheet describes.
const std::string& Cell(const std::vector<std::string>& row, int column) {
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : empty;
}

// A row with no cells at all counts as blank.
bool Row_Is_Blank(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return Is_Blank(cell); });
}

// The columns by header (in the first rows, where a title line may precede it), else a headerless
// symbol list of name, address and type (or name, type and address) from its first row.
std::optional<Tag_Columns> Find_Tag_Columns(const std::vector<std::vector<std::string>>& rows) {
    // Only the first ten rows are searched for a header; the row after the one found is the first
    // data row.
    const std::size_t header_rows = std::min<std::size_t>(rows.size(), 10);
    for (std::size_t r = 0; r < header_rows; ++r) {
        Tag_Columns columns;
        columns.name = Find_Column(rows[r], {"name", "symbol", "tagname", "symbolname"});
        columns.type = Find_Column(rows[r], {"datatype", "type"});
        columns.address = Find_Column(rows[r], {"logicaladdress", "address", "operand"});
        columns.first_data_row = static_cast<int>(r) + 1;
        if (columns.name >= 0 && columns.type >= 0 && columns.address >= 0)
            return columns;
    }
    // Only the first non-blank row decides a headerless layout: an address in column 1 gives name,
    // address, type; else in column 2 gives name, type, address; else there are no columns.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (Row_Is_Blank(rows[r]))
            continue;
        const auto is_address = [&](int column) {
            return Parse_Tag_Address(Cell(rows[r], column)).address.has_value();
        };
        if (is_address(1))
            return Tag_Columns{0, 2, 1, 0};
        if (is_address(2))
            return Tag_Columns{0, 1, 2, 0};
        return std::nullopt;
    }
    return std::nullopt;
}

bool Starts_With_Ignore_Case(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && Equal_Ignore_Ascii_Case(text.substr(0, start.size()), start);
}

} // namespace

// Accepts "DB<n>.DB<X|B|W|D><byte>[.bit]", "P<I|E|Q|A><B|W|D><byte>" and
// "<I|E|Q|A|M>[X|B|W|D]<byte>[.bit]", after dropping "%" and blanks and ignoring case. E.g.
// "%DB12.DBW4" gives the peripheral area entry, block DB 12, size 2, byte 4, bit 0.
Tag_Address_Result Parse_Tag_Address(std::string_view text) {
    Address_Cursor cursor(Normalized_Address(text));
    if (cursor.At_End())
        return {std::nullopt, Tag_Text::No_Address};
    Tag_Address address;
    if (cursor.Take("DB")) {
        const long db = cursor.Number();
        if (db == -1 || !cursor.Take(".DB"))
            return Unreadable();
        // Inside a data block the size letter is required, unlike for the other areas.
        const char letter = cursor.Take_One_Of("XBWD");
        if (letter == 0)
            return Unreadable();
        // The block number is checked before the byte is read, so "DB0.DBX" followed by anything
        // reports out of range rather than unreadable.
        if (db < 1 || db > Max_DB_Number)
            return {std::nullopt, Tag_Text::Address_Out_Of_Range};
        address.plc_area = Area_Peripheral;
        address.data_identifier = Block_DB;
        address.db_number = static_cast<int>(db);
        address.size = Size_Of_Letter(letter);
        return Finish_Address(cursor, address);
    }
    address.data_identifier = Block_DB; // outside data blocks: block DB, number 0
    if (cursor.Take('P')) {
        // Peripheral inputs and outputs are read by bytes, words and double words only.
        if (cursor.Take_One_Of("IEQA") == 0)
            return Unreadable();
        const char letter = cursor.Take_One_Of("BWD");
        if (letter == 0)
            return Unreadable();
        address.plc_area = Area_Peripheral;
        address.size = Size_Of_Letter(letter);
        return Finish_Address(cursor, address);
    }
    switch (cursor.Take_One_Of("IEQAM")) {
    case 'I':
    case 'E':
        address.plc_area = Area_Inputs;
        break;
    case 'Q':
    case 'A':
        address.plc_area = Area_Outputs;
        break;
    case 'M':
        address.plc_area = Area_Flags;
        break;
    default:
        return Unreadable();
    }
    // A missing letter gives size 0, a bit, which Finish_Address then requires to end in ".bit".
    address.size = Size_Of_Letter(cursor.Take_One_Of("XBWD"));
    return Finish_Address(cursor, address);
}

// Trimmed text is looked up without letter case; the one-, two- and four-byte signed and unsigned
// integer names map onto the S7 type of the same width, e.g. "USInt" and "SInt" both give "Byte".
Tag_Type_Result Map_Tag_Data_Type(std::string_view text) {
    const std::string type = Trim(text);
    if (type.empty())
        return {"", Tag_Text::No_Data_Type};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> types = {{
        {"Bool", "Bit"},
        {"Byte", "Byte"},
        {"Char", "Char"},
        {"Word", "Word"},
        {"Int", "Int"},
        {"DWord", "DWord"},
        {"DInt", "DInt"},
        {"Real", "Real"},
        {"USInt", "Byte"},
        {"SInt", "Byte"},
        {"UInt", "Word"},
        {"UDInt", "DWord"},
    }};
    for (const auto& [tag_type, s7_type] : types)
        if (Equal_Ignore_Ascii_Case(type, tag_type))
            return {std::string(s7_type), 0};
    // front() is reached only for non-empty text; a leading quote marks a named user type.
    if (Starts_With_Ignore_Case(type, "Array") || Starts_With_Ignore_Case(type, "Struct") ||
        Starts_With_Ignore_Case(type, "UDT") || type.front() == '"')
        return {"", Tag_Text::Structured_Type};
    return {"", Tag_Text::Unknown_Data_Type};
}

// Modifies the options: the PLC address is trimmed and the PLC type is replaced by the list's own
// spelling. Returns the text id of the first failing check, or nothing when all pass.
std::optional<int> Check_Tag_Import_Options(Tag_Import_Options& options) {
    options.plc_address = Trim(options.plc_address);
    if (options.plc_address.empty() || IP_Text_To_Bytes(options.plc_address).error)
        return Tag_Text::Bad_PLC_Address;
    const auto in_range = [](const std::string& text, int low, int high) {
        const auto value = Read_Int(text);
        return value && *value >= low && *value <= high;
    };
    if (!in_range(options.plc_port, 0, S7_Max_Port))
        return Tag_Text::Bad_PLC_Port;
    const auto type = std::find_if(S7_PLC_Type_Items.begin(), S7_PLC_Type_Items.end(), [&](const char* item) {
        return Equal_Ignore_Ascii_Case(item, Trim(options.plc_type));
    });
    if (type == S7_PLC_Type_Items.end())
        return Tag_Text::Bad_PLC_Type;
    options.plc_type = *type;
    if (!in_range(options.rack, 0, S7_Max_Rack))
        return Tag_Text::Bad_Rack;
    if (!in_range(options.slot, 0, S7_Max_Slot))
        return Tag_Text::Bad_Slot;
    // The lowest accepted poll time depends on whether the tags go to the read list or the write
    // list.
    const int min_poll = options.list == S7_List::Read ? S7_Read_Min_Poll_Time : S7_Write_Min_Poll_Time;
    if (!in_range(options.poll_time, min_poll, S7_Max_Poll_Time))
        return Tag_Text::Bad_Poll_Time;
    return std::nullopt;
}

// Returns the byte after the furthest one used by any rule or BACnet object with a readable
// position; negative positions are ignored. A rule whose type size is unknown, or zero as for a
// bit, counts one byte. E.g. a rule at 10 whose type takes 4 bytes ends at 14, an object at 20
// with length 3 at 23, so the result is 23.
int First_Free_Byte(const std::vector<TS7_Rule>& rules, const std::vector<TBACnet_Object>& objects) {
    int free = 0;
    const auto use = [&free](int first, int count) {
        if (first >= 0)
            free = std::max<int>(free, first + std::max(count, 1));
    };
    for (const TS7_Rule& rule : rules) {
        const auto position = Read_Int(rule.Position);
        const auto size = S7_Data_Type_Bytes(rule.Data_Type);
        if (position)
            use(*position, size.value_or(1));
    }
    for (const TBACnet_Object& object : objects) {
        const auto position = Read_Int(object.Position);
        if (!position)
            continue;
        const BACnet_Type* type = Find_BACnet_Type(object.Data_Type, BACnet_Type_Match::Ignore_Case);
        const bool binary = type != nullptr && type->binary;
        // Binary objects take one byte; others take their Length, kept within 1 .. NByte_IN.
        const int length = binary ? 1 : std::clamp(Read_Int(object.Length).value_or(1), 1, NByte_IN);
        use(*position, length);
    }
    return free;
}

// Row numbers in results are 1-based, as a spreadsheet shows them. Refusal row 1 means no columns
// were found, row 0 means no tags.
Tag_Import_Result Read_PLC_Tags(const std::vector<std::vector<std::string>>& rows,
                                const Tag_Import_Options& options, int first_free_byte) {
    Tag_Import_Result result;
    const std::optional<Tag_Columns> columns = Find_Tag_Columns(rows);
    if (!columns) {
        result.refusal = Tag_Problem{1, Tag_Text::Missing_Columns, ""};
        return result;
    }
    const int area_bytes = options.list == S7_List::Read ? NByte_IN : NByte_OUT;
    int next_free = first_free_byte;
    // next_bit starts at 8 so that the first bit tag opens a fresh byte.
    int bit_byte = -1; // the byte bit tags are being packed into
    int next_bit = 8;
    for (std::size_t r = static_cast<std::size_t>(columns->first_data_row); r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        const int row_number = static_cast<int>(r) + 1;
        if (Row_Is_Blank(row))
            continue;
        const std::string& type_text = Cell(row, columns->type);
        const std::string& address_text = Cell(row, columns->address);
        const Tag_Type_Result type = Map_Tag_Data_Type(type_text);
        // A type error is reported before the address is looked at, so one row gives at most one
        // entry.
        if (type.error_text != 0) {
            result.unreadable.push_back({row_number, type.error_text, Trim(type_text)});
            continue;
        }
        const Tag_Address_Result address = Parse_Tag_Address(address_text);
        if (!address.address) {
            result.unreadable.push_back({row_number, address.error_text, Trim(address_text)});
            continue;
        }
        // The type's size must match the address letter, e.g. a two-byte type at "MD4" is refused;
        // a type of unknown size counts as a bit.
        const int size = S7_Data_Type_Bytes(type.data_type).value_or(0);
        if (size != address.address->size) {
            result.unreadable.push_back(
                {row_number, Tag_Text::Address_Type_Mismatch, Trim(address_text) + " / " + Trim(type_text)});
            continue;
        }

        int position = 0;
        int bit = 0;
        // Bits fill bit_byte eight at a time, and a word in between does not close that byte. E.g.
        // from byte 0: a bit goes to 0.0, a Word to (1+1)/2*2 = 2, and the next bit to 0.1.
        if (size == 0) {
            if (next_bit == 8) {
                bit_byte = next_free++;
                next_bit = 0;
            }
            position = bit_byte;
            bit = next_bit++;
        } else {
            // Rounds up to a multiple of size, e.g. next_free 5 and size 4 give position 8 and
            // next_free 12; bytes 5 to 7 stay unused.
            position = (next_free + size - 1) / size * size;
            next_free = position + size;
        }
        // A bit still needs its whole byte inside the area. The first tag that does not fit stops
        // the import, with the tags before it left in result.
        if (position + std::max(size, 1) > area_bytes) {
            result.refusal = Tag_Problem{row_number, Tag_Text::Area_Overflow, Trim(Cell(row, columns->name))};
            return result;
        }

        Imported_Tag& tag = result.tags.emplace_back();
        tag.row = row_number;
        tag.name = Trim(Cell(row, columns->name));
        tag.address = Trim(address_text);
        tag.type = Trim(type_text);
        TS7_Rule& rule = tag.rule;
        rule.Enable = "Y";
        rule.PLC_Address = options.plc_address;
        rule.PLC_Port = options.plc_port;
        rule.PLC_Type = options.plc_type;
        rule.Rack = options.rack;
        rule.Slot = options.slot;
        rule.Data_Type = type.data_type;
        rule.Data_Identifier = address.address->data_identifier;
        rule.DB_Number = std::to_string(address.address->db_number);
        rule.PLC_Area = address.address->plc_area;
        rule.PLC_Add = std::to_string(address.address->byte);
        rule.PLC_Bit = std::to_string(address.address->bit);
        rule.PollTime = options.poll_time;
        if (options.list == S7_List::Write) {
            rule.OnChange = "N";
            rule.OnCMD = "N";
        }
        // Position and Bit place the value in the exchange area, while PLC_Add and PLC_Bit address
        // it in the PLC.
        rule.Position = std::to_string(position);
        rule.Bit = std::to_string(bit);
        rule.Swap = "N";
        rule.SwapWord = "N";
        rule.Mnemonic = tag.name;
    }
    if (result.tags.empty() && result.unreadable.empty())
        result.refusal = Tag_Problem{0, Tag_Text::No_Tags, ""};
    return result;
}

// Row 0 is skipped; rules go below the last used row, not into gaps above it. The call is
// all-or-nothing: with rows 1 to 10, row 7 used last and four rules, 11 exceeds 10, so nothing is
// written and it returns false.
bool Append_S7_Rules(Grid& grid, S7_List list, const std::vector<TS7_Rule>& rules) {
    int last_used = 0;
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (!S7_Row_Is_Empty(grid, list, row))
            last_used = row;
    if (last_used + static_cast<int>(rules.size()) > grid.Row_Count() - 1)
        return false;
    int row = last_used;
    for (const TS7_Rule& rule : rules) {
        ++row;
        for (const S7_Field field : S7_List_Fields(list))
            grid.Set_Cell(S7_Column(list, field), row, rule.Field(field));
    }
    return true;
}

} // namespace tessaro
