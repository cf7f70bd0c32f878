// CSV and XLSX point lists read into and written from a Sheet of text cells.
#include "points/Sheet.h"

#include <unzip.h>
#include <xlsxwriter.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// ---- text encodings -------------------------------------------------------------------------------

bool Is_Valid_Utf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The file's bytes as UTF-8 text: a UTF-8 byte-order mark is dropped, UTF-16 with its mark is
// converted, valid UTF-8 is taken as it is and anything else is read as Windows-1252.
std::string Decode_Text(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        std::u16string units;
        units.reserve((bytes.size() - 2) / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            units.push_back(static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b)));
        }
        return Utf16_To_Utf8(units);
    }
    if (Is_Valid_Utf8(bytes))
        return std::string(bytes);
    return Cp1252_To_Utf8(bytes);
}

// ---- CSV ------------------------------------------------------------------------------------------

// The separator of the file: the one of ";", tab and "," found most often in the header line outside
// quotes (";" first on a tie, as the files we write use it); ";" when the line holds none of them.
char Detect_Separator(std::string_view text) {
    std::size_t semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
        else if (!quoted && c == ',')
            ++commas;
    }
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return ';';
    if (tabs >= commas && tabs > 0)
        return '\t';
    if (commas > 0)
        return ',';
    return ';';
}

bool Is_Empty_Row(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
}

bool Ends_With_Ignore_Case(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           Equal_Ignore_Ascii_Case(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

} // namespace

Sheet_Read_Result Read_Csv(std::string_view bytes) {
    Sheet_Read_Result result;
    const std::string text = Decode_Text(bytes);
    const char separator = Detect_Separator(text);
    auto& rows = result.sheet.rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t cells = 0;
    std::size_t quote_line = 0; // where an open quoted field started
    bool quoted = false;        // inside a quoted field
    bool after_quote = false;   // a quoted field has just closed
    const std::size_t n = text.size();
    std::size_t current_line = 1;
    auto end_cell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        after_quote = false;
        ++cells;
    };
    auto end_row = [&] {
        end_cell();
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    cell.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                    after_quote = true;
                }
            } else {
                if (c == '\n')
                    ++current_line;
                cell.push_back(c);
            }
            continue;
        }
        if (c == separator) {
            end_cell();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            end_row();
            ++current_line;
        } else if (c == '"' && cell.empty() && !after_quote) {
            quoted = true;
            quote_line = current_line;
        } else {
            // A quote inside an unquoted field, or text after a closing quote, is kept as it stands.
            cell.push_back(c);
        }
        if (cells > Max_Sheet_Cells) {
            result.sheet.rows.clear();
            result.status =
                Status::Error("the file holds more than " + std::to_string(Max_Sheet_Cells) + " cells");
            return result;
        }
    }
    if (quoted) {
        result.sheet.rows.clear();
        result.status =
            Status::Error("line " + std::to_string(quote_line) + ": a quoted field is not closed");
        return result;
    }
    if (!cell.empty() || !row.empty() || after_quote)
        end_row();
    // Blank lines at the end (a spreadsheet often leaves some) are no rows.
    while (!rows.empty() && Is_Empty_Row(rows.back()))
        rows.pop_back();
    return result;
}

std::string Csv_Bytes(const Sheet& sheet) {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& row : sheet.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out.push_back(';');
            const std::string& cell = row[c];
            // Commas and tabs are quoted too, so that no cell can look like another separator to a
            // reader that guesses it from the header row.
            if (cell.find_first_of(";,\t\"\r\n") == std::string::npos) {
                out += cell;
                continue;
            }
            out.push_back('"');
            for (const char ch : cell) {
                if (ch == '"')
                    out.push_back('"');
                out.push_back(ch);
            }
            out.push_back('"');
        }
        out += "\r\n";
    }
    return out;
}

// ---- XLSX reading ---------------------------------------------------------------------------------

namespace {

// The most bytes one part of the workbook may unpack to: far above any point list, and a bound on
// what a small compressed file can make us hold.
constexpr std::size_t Max_Xlsx_Part_Bytes = 64u * 1024u * 1024u;

std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes / (1024u * 1024u)) + " MB";
}

// minizip reads the archive from memory through these.
struct Memory_Zip {
    std::string_view bytes;
    std::size_t position = 0;
};

voidpf ZCALLBACK Memory_Open(voidpf opaque, const void*, int) {
    return opaque;
}
uLong ZCALLBACK Memory_Read(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* zip = static_cast<Memory_Zip*>(stream);
    const std::size_t left = zip->bytes.size() - zip->position;
    const std::size_t count = std::min<std::size_t>(left, size);
    std::memcpy(buffer, zip->bytes.data() + zip->position, count);
    zip->position += count;
    return static_cast<uLong>(count);
}
uLong ZCALLBACK Memory_Write(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T ZCALLBACK Memory_Tell(voidpf, voidpf stream) {
    return static_cast<Memory_Zip*>(stream)->position;
}
long ZCALLBACK Memory_Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* zip = static_cast<Memory_Zip*>(stream);
    std::size_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = zip->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = zip->bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    if (offset > zip->bytes.size() - base)
        return -1;
    zip->position = base + static_cast<std::size_t>(offset);
    return 0;
}
int ZCALLBACK Memory_Close(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK Memory_Error(voidpf, voidpf) {
    return 0;
}

class Zip_Reader {
public:
    explicit Zip_Reader(std::string_view bytes) : zip_{bytes, 0} {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = Memory_Open;
        functions.zread_file = Memory_Read;
        functions.zwrite_file = Memory_Write;
        functions.ztell64_file = Memory_Tell;
        functions.zseek64_file = Memory_Seek;
        functions.zclose_file = Memory_Close;
        functions.zerror_file = Memory_Error;
        functions.opaque = &zip_;
        file_ = unzOpen2_64("", &functions);
    }
    ~Zip_Reader() {
        if (file_ != nullptr)
            unzClose(file_);
    }
    Zip_Reader(const Zip_Reader&) = delete;
    Zip_Reader& operator=(const Zip_Reader&) = delete;

    bool Is_Open() const { return file_ != nullptr; }

    enum class Part_State { Read, Missing, Broken, Too_Large };
    // Unpacks one part by its name in the archive.
    Part_State Read_Part(const std::string& name, std::string& out) {
        out.clear();
        if (unzLocateFile(file_, name.c_str(), 2) != UNZ_OK)
            return Part_State::Missing;
        if (unzOpenCurrentFile(file_) != UNZ_OK)
            return Part_State::Broken;
        std::array<char, 65536> buffer;
        Part_State state = Part_State::Read;
        for (;;) {
            const int count = unzReadCurrentFile(file_, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (count < 0) {
                state = Part_State::Broken;
                break;
            }
            if (count == 0)
                break;
            if (out.size() + static_cast<std::size_t>(count) > Max_Xlsx_Part_Bytes) {
                state = Part_State::Too_Large;
                break;
            }
            out.append(buffer.data(), static_cast<std::size_t>(count));
        }
        // A damaged entry shows here as a wrong checksum (an entry left part-read, too).
        if (unzCloseCurrentFile(file_) != UNZ_OK && state == Part_State::Read)
            state = Part_State::Broken;
        return state;
    }

private:
    Memory_Zip zip_;
    unzFile file_ = nullptr;
};

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A workbook's text with its escapes undone: a character XML cannot carry (a control character, a
// lone CR) is stored as "_xHHHH_", its UTF-16 code unit in hexadecimal, and an underscore that would
// start such a form as "_x005F_".
std::string Unescape_Xlsx_Text(std::string_view text) {
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::u16string units;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find("_x", i);
        if (at == std::string_view::npos || at + 7 > text.size()) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, at - i));
        int code = 0;
        bool hex = text[at + 6] == '_';
        for (std::size_t k = at + 2; hex && k < at + 6; ++k) {
            const int digit = Hex_Digit(text[k]);
            hex = digit >= 0;
            code = code * 16 + digit;
        }
        if (!hex) {
            out.append("_x");
            i = at + 2;
            continue;
        }
        units.assign(1, static_cast<char16_t>(code));
        out += Utf16_To_Utf8(units);
        i = at + 7;
    }
    return out;
}

// A cell's text as a workbook stores it where it could be taken for an escape: the underscore that
// starts a "_xHHHH_" form is written as "_x005F_" (the library escapes the control characters).
std::string Escape_Xlsx_Text(const std::string& text) {
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool form = text[i] == '_' && i + 7 <= text.size() && text[i + 1] == 'x' && text[i + 6] == '_';
        for (std::size_t k = i + 2; form && k < i + 6; ++k)
            form = Hex_Digit(text[k]) >= 0;
        out += form ? std::string("_x005F_") : std::string(1, text[i]);
    }
    return out;
}

// The text of a string item: its own <t>, or the <t> of each rich-text run (phonetic hints left out).
std::string String_Item_Text(const pugi::xml_node item) {
    std::string text;
    for (const pugi::xml_node child : item.children()) {
        const std::string_view name = child.name();
        if (name == "t")
            text += child.text().get();
        else if (name == "r")
            text += child.child("t").text().get();
    }
    return Unescape_Xlsx_Text(text);
}

// A column reference's letters ("AB12" -> 27, zero-based); no value past the last column a
// spreadsheet can have (XFD).
std::optional<std::size_t> Column_Of_Reference(std::string_view reference) {
    std::size_t column = 0;
    std::size_t letters = 0;
    for (const char c : reference) {
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            column = column * 26 + static_cast<std::size_t>(c - 'a' + 1);
        else
            break;
        if (++letters > 3)
            return std::nullopt;
    }
    if (letters == 0 || column > 16384)
        return std::nullopt;
    return column - 1;
}

// A number cell as the text it shows: integral values without a fraction ("12", not "12.0" or
// "1.2E1"); other values as stored.
std::string Number_Text(std::string_view stored) {
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (error != std::errc() || end != stored.data() + stored.size())
        return std::string(stored);
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        const auto whole = static_cast<long long>(value);
        return std::to_string(whole);
    }
    return std::string(stored);
}

// The worksheet the workbook lists first, as a part name ("xl/worksheets/sheet1.xml").
std::string First_Sheet_Part(Zip_Reader& zip) {
    const std::string fallback = "xl/worksheets/sheet1.xml";
    std::string workbook_xml;
    std::string rels_xml;
    if (zip.Read_Part("xl/workbook.xml", workbook_xml) != Zip_Reader::Part_State::Read ||
        zip.Read_Part("xl/_rels/workbook.xml.rels", rels_xml) != Zip_Reader::Part_State::Read)
        return fallback;
    pugi::xml_document workbook;
    pugi::xml_document rels;
    if (!workbook.load_buffer(workbook_xml.data(), workbook_xml.size()) ||
        !rels.load_buffer(rels_xml.data(), rels_xml.size()))
        return fallback;
    const pugi::xml_node sheet = workbook.document_element().child("sheets").child("sheet");
    std::string id;
    for (const pugi::xml_attribute attribute : sheet.attributes()) {
        const std::string_view name = attribute.name();
        if (name.size() >= 3 && name.substr(name.size() - 3) == ":id")
            id = attribute.value();
    }
    if (id.empty())
        return fallback;
    for (const pugi::xml_node relationship : rels.document_element().children("Relationship")) {
        if (id != relationship.attribute("Id").value())
            continue;
        std::string target = relationship.attribute("Target").value();
        if (target.empty())
            return fallback;
        if (target.front() == '/')
            return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

} // namespace

Sheet_Read_Result Read_Xlsx(std::string_view bytes) {
    Sheet_Read_Result result;
    auto fail = [&](const std::string& message) {
        result.sheet.rows.clear();
        result.status = Status::Error(message);
        return result;
    };
    Zip_Reader zip(bytes);
    if (!zip.Is_Open())
        return fail("not an XLSX workbook (the file is no zip archive)");

    std::vector<std::string> shared;
    std::string part;
    const auto shared_state = zip.Read_Part("xl/sharedStrings.xml", part);
    if (shared_state == Zip_Reader::Part_State::Broken)
        return fail("the workbook's shared strings cannot be unpacked");
    if (shared_state == Zip_Reader::Part_State::Too_Large)
        return fail("the workbook's shared strings unpack to more than " + Megabytes(Max_Xlsx_Part_Bytes));
    if (shared_state == Zip_Reader::Part_State::Read) {
        pugi::xml_document document;
        if (!document.load_buffer(part.data(), part.size()))
            return fail("the workbook's shared strings are not well-formed XML");
        for (const pugi::xml_node item : document.document_element().children("si"))
            shared.push_back(String_Item_Text(item));
    }

    const std::string sheet_part = First_Sheet_Part(zip);
    const auto sheet_state = zip.Read_Part(sheet_part, part);
    if (sheet_state == Zip_Reader::Part_State::Missing)
        return fail("the workbook holds no worksheet");
    if (sheet_state == Zip_Reader::Part_State::Broken)
        return fail("the worksheet cannot be unpacked");
    if (sheet_state == Zip_Reader::Part_State::Too_Large)
        return fail("the worksheet unpacks to more than " + Megabytes(Max_Xlsx_Part_Bytes));
    pugi::xml_document document;
    if (!document.load_buffer(part.data(), part.size()))
        return fail("the worksheet is not well-formed XML");

    auto& rows = result.sheet.rows;
    std::size_t cells = 0;
    std::size_t next_row = 0;
    for (const pugi::xml_node row_node : document.document_element().child("sheetData").children("row")) {
        std::size_t row_index = next_row;
        if (const auto number = Read_Int(row_node.attribute("r").value()); number && *number >= 1)
            row_index = static_cast<std::size_t>(*number - 1);
        if (row_index < next_row)
            return fail("row " + std::to_string(row_index + 1) +
                        " of the worksheet comes twice or out of order");
        if (row_index > 1048575)
            return fail("the worksheet has a row past the last one a spreadsheet can hold");
        // Empty rows between are kept, so that a row's index stays its row number in the file.
        cells += row_index - rows.size();
        if (cells > Max_Sheet_Cells)
            return fail("the worksheet holds more than " + std::to_string(Max_Sheet_Cells) + " cells");
        rows.resize(row_index + 1);
        next_row = row_index + 1;
        auto& row = rows.back();
        for (const pugi::xml_node cell : row_node.children("c")) {
            std::size_t column = row.size();
            if (const pugi::xml_attribute reference = cell.attribute("r")) {
                const auto parsed = Column_Of_Reference(reference.value());
                if (!parsed)
                    return fail(std::string("row ") + std::to_string(row_index + 1) +
                                ": the cell reference \"" + reference.value() + "\" is not valid");
                column = *parsed;
            }
            if (column < row.size())
                return fail("row " + std::to_string(row_index + 1) + " of the worksheet has a cell twice");
            cells += column + 1 - row.size();
            if (cells > Max_Sheet_Cells)
                return fail("the worksheet holds more than " + std::to_string(Max_Sheet_Cells) + " cells");
            row.resize(column + 1);
            const std::string_view type = cell.attribute("t").value();
            std::string& text = row[column];
            if (type == "s") {
                const auto index = Read_Int(cell.child("v").text().get());
                if (!index || *index < 0 || static_cast<std::size_t>(*index) >= shared.size())
                    return fail("row " + std::to_string(row_index + 1) +
                                ": a cell refers to a missing shared string");
                text = shared[static_cast<std::size_t>(*index)];
            } else if (type == "inlineStr") {
                text = String_Item_Text(cell.child("is"));
            } else if (type == "b") {
                text = std::string_view(cell.child("v").text().get()) == "1" ? "TRUE" : "FALSE";
            } else if (type == "str" || type == "e") {
                text = Unescape_Xlsx_Text(cell.child("v").text().get());
            } else {
                text = Number_Text(cell.child("v").text().get());
            }
        }
        // Trailing empty cells (formatted but blank) are no part of the row.
        while (!row.empty() && row.back().empty())
            row.pop_back();
    }
    while (!rows.empty() && Is_Empty_Row(rows.back()))
        rows.pop_back();
    return result;
}

// ---- XLSX writing ---------------------------------------------------------------------------------

namespace {

// True when the text is an integer written the one way a spreadsheet shows it back ("12", "-3"; not
// "012", "+3", "-0" or "1.0"), so that a number cell reads back as the same text.
bool Is_Plain_Integer(const std::string& text) {
    if (text.empty() || text.size() > 15)
        return false;
    const auto value = Read_Int(text);
    return value && std::to_string(*value) == text;
}

// The XLSX bytes of the sheet. libxlsxwriter writes only to a named file, so the workbook goes to a
// private temporary folder first and is read back from there.
std::optional<std::string> Xlsx_Bytes(const Sheet& sheet, std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no folder for temporary files";
        return std::nullopt;
    }
    std::string pattern = Path_Text(base / "tessaro-xlsx-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        error = std::string("cannot create a temporary folder: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::filesystem::path folder = pattern;
    const std::string file = Path_Text(folder / "sheet.xlsx");
    std::optional<std::string> bytes;

    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    std::string tmpdir = Path_Text(folder);
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    if (workbook == nullptr) {
        error = "the workbook cannot be created";
    } else {
        // A fixed creation time keeps the file the same for the same table.
        lxw_doc_properties properties{};
        properties.created = 0;
        workbook_set_properties(workbook, &properties);
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
        lxw_error failure = LXW_NO_ERROR;
        for (std::size_t r = 0; r < sheet.rows.size() && failure == LXW_NO_ERROR; ++r) {
            const auto& row = sheet.rows[r];
            for (std::size_t c = 0; c < row.size() && failure == LXW_NO_ERROR; ++c) {
                const std::string& cell = row[c];
                if (cell.empty())
                    continue;
                const auto row_number = static_cast<lxw_row_t>(r);
                const auto column_number = static_cast<lxw_col_t>(c);
                if (r > 0 && Is_Plain_Integer(cell))
                    failure = worksheet_write_number(worksheet, row_number, column_number,
                                                     static_cast<double>(*Read_Int(cell)), nullptr);
                else
                    failure = worksheet_write_string(worksheet, row_number, column_number,
                                                     Escape_Xlsx_Text(cell).c_str(), nullptr);
            }
        }
        const lxw_error closed = workbook_close(workbook);
        if (failure != LXW_NO_ERROR)
            error = std::string("the workbook cannot be filled: ") + lxw_strerror(failure);
        else if (closed != LXW_NO_ERROR)
            error = std::string("the workbook cannot be written: ") + lxw_strerror(closed);
        else if (auto read = Read_File(file, std::size_t{1} << 30))
            bytes = std::move(*read);
        else
            error = "the written workbook cannot be read back";
    }
    std::filesystem::remove_all(folder, ec);
    return bytes;
}

} // namespace

bool Is_Xlsx_Path(const std::filesystem::path& file) {
    return Ends_With_Ignore_Case(file.filename().string(), ".xlsx");
}

Sheet_Read_Result Read_Sheet(const std::filesystem::path& file) {
    const File_Read_Result read = Read_Input_File(file);
    if (read.state == File_Read_State::Missing) {
        Sheet_Read_Result result;
        result.status = Status::Error("Cannot read \"" + Path_Text(file) + "\": no such file");
        return result;
    }
    if (read.state == File_Read_State::Unusable) {
        Sheet_Read_Result result;
        result.status = Status::Error(read.message);
        return result;
    }
    return Is_Xlsx_Path(file) ? Read_Xlsx(read.bytes) : Read_Csv(read.bytes);
}

Status Write_Sheet(const std::filesystem::path& file, const Sheet& sheet, Durability durability) {
    if (!Is_Xlsx_Path(file))
        return Write_File_Atomic(file, Csv_Bytes(sheet), durability);
    std::string error;
    const auto bytes = Xlsx_Bytes(sheet, error);
    if (!bytes)
        return Status::Error(Path_Text(file) + ": " + error);
    return Write_File_Atomic(file, *bytes, durability);
}

} // namespace tessaro
