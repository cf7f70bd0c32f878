// Spreadsheet files as tables of text: the point lists a technician keeps beside the project, read
// from and written to CSV or XLSX. The import and export of the editors' tables and the PLC tag
// import build on this.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/File_Io.h"
#include "toolkit/Status.h"

namespace tessaro {

// A table of text cells read from or written to a spreadsheet file: rows[0] is the header row.
// Every cell is UTF-8 text; numbers are held as the text they show (integers without ".0").
// Rows may be of different lengths (a missing cell at the end of a row is an empty cell).
struct Sheet {
    std::vector<std::vector<std::string>> rows;
};

// What came of reading a spreadsheet file.
struct Sheet_Read_Result {
    Sheet sheet;
    Status status; // ok, or the reason in words
};

// The most cells a read sheet may hold (counted as the rows' lengths up to their last cell, an empty
// line as one cell). The fullest table is some 21 000 cells (1024 rules of 21 columns) and a large
// PLC tag table some 100 000; the bound keeps a small hostile file (a far cell reference, millions of
// empty lines) from holding more than about 50 MB.
inline constexpr std::size_t Max_Sheet_Cells = std::size_t{1} << 19;

// Reads FILE by its extension (case-insensitive): ".xlsx" -> the first worksheet (shared strings,
// inline strings, numbers), anything else -> CSV (separator ";", "," or tab detected from the
// header line; UTF-8 with or without byte-order mark, UTF-16 with its byte-order mark, Windows-1252
// when not valid UTF-8; RFC 4180 quoting). Files larger than Max_Input_File_Bytes are refused.
Sheet_Read_Result Read_Sheet(const std::filesystem::path& file);

// The readers on bytes already in memory (for tests and fuzzing); name only appears in messages.
Sheet_Read_Result Read_Csv(std::string_view bytes);
Sheet_Read_Result Read_Xlsx(std::string_view bytes);

// Writes by extension: ".xlsx" -> one worksheet, cells that hold a plain integer written as numbers
// and all others as text; else CSV (UTF-8 with byte-order mark, ";", RFC 4180 quoting, CR LF after
// every row). Goes through the atomic file write; an export can be made again from the project at
// any time, so it does not wait for the disk unless asked to.
Status Write_Sheet(const std::filesystem::path& file, const Sheet& sheet,
                   Durability durability = Durability::Rebuildable);

// The bytes of the CSV form of a sheet (what Write_Sheet writes for a ".csv" file).
std::string Csv_Bytes(const Sheet& sheet);

// True when the file name ends in ".xlsx", case-insensitively.
bool Is_Xlsx_Path(const std::filesystem::path& file);

} // namespace tessaro
