// Spreadsheet files read into and written from tables of text cells.
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "points/Sheet.h"
#include "toolkit/File_Io.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One CSV input and what reading it must give. Each case either expects these cells or expects a
// message that contains `error`.
struct Csv_Case {
    const char* name;
    std::string bytes;
    Rows rows;         // expected when error is empty
    std::string error; // part of the expected message, or empty for success
};

// The cases cover several things: picking the separator (semicolon, comma, tab, or none for one
// column), quoting, line ends, trailing blank lines, and text encodings. The encodings are UTF-8
// with or without a BOM, Windows-1252 turned into UTF-8, and UTF-16LE.
const std::vector<Csv_Case> Csv_Cases = {
    {"semicolon_bom_crlf",
     "\xEF\xBB\xBF"
     "List;Name\r\nRead;A\r\n",
     {{"List", "Name"}, {"Read", "A"}},
     ""},
    {"comma_lf_no_final_newline", "a,b,c\n1,2,3", {{"a", "b", "c"}, {"1", "2", "3"}}, ""},
    {"tab", "a\tb\n1\t2 ;x\n", {{"a", "b"}, {"1", "2 ;x"}}, ""},
    {"no_separator_single_column", "Name\nA\n", {{"Name"}, {"A"}}, ""},
    // The separator is counted outside quotes only: the header holds one ";" in quotes and two ",".
    {"separator_outside_quotes", "\"a;b\",c,d\n1,2,3\n", {{"a;b", "c", "d"}, {"1", "2", "3"}}, ""},
    {"quoted_fields",
     "a;b;c\r\n\"x;y\";\"say \"\"hi\"\"\";\"two\r\nlines\"\r\n",
     {{"a", "b", "c"}, {"x;y", "say \"hi\"", "two\r\nlines"}},
     ""},
    {"empty_cells_kept", "a;b;c\n;;\n1;;\n", {{"a", "b", "c"}, {"", "", ""}, {"1", "", ""}}, ""},
    {"blank_lines_at_end_dropped", "a;b\n1;2\n\n\r\n;\n", {{"a", "b"}, {"1", "2"}}, ""},
    {"quote_inside_unquoted_field_kept", "a;b\n5\" pipe;x\n", {{"a", "b"}, {"5\" pipe", "x"}}, ""},
    {"windows_1252",
     "Name;Unit\nTemp\xE9rature;\x80\n",
     {{"Name", "Unit"}, {"Temp\xC3\xA9rature", "\xE2\x82\xAC"}},
     ""},
    {"utf8_without_bom", "Name\nTemp\xC3\xA9rature\n", {{"Name"}, {"Temp\xC3\xA9rature"}}, ""},
    {"utf16le_bom",
     std::string("\xFF\xFE"
                 "a\0\t\0b\0\r\0\n\0\xE9\0\t\0"
                 "2\0",
                 18),
     {{"a", "b"}, {"\xC3\xA9", "2"}},
     ""},
    {"empty_file", "", {}, ""},
    {"unclosed_quote", "a;b\n1;\"open\nstill open\n", {}, "line 2: a quoted field is not closed"},
};

// Runs Cells_Or_Error once for each entry of Csv_Cases.
class Csv_Read : public ::testing::TestWithParam<Csv_Case> {};

TEST_P(Csv_Read, Cells_Or_Error) {
    const Csv_Case& c = GetParam();
    const Sheet_Read_Result result = Read_Csv(c.bytes);
    // An empty `error` marks a case that must succeed.
    if (c.error.empty()) {
        ASSERT_TRUE(result.status) << result.status.message();
        EXPECT_EQ(result.sheet.rows, c.rows);
    } else {
        // A failed read must also hand back no rows, so a caller can't use half a table.
        ASSERT_FALSE(result.status);
        EXPECT_NE(result.status.message().find(c.error), std::string::npos) << result.status.message();
        EXPECT_TRUE(result.sheet.rows.empty());
    }
}

// Each test is named after its case, so a failure names the input that caused it.
INSTANTIATE_TEST_SUITE_P(Cases, Csv_Read, ::testing::ValuesIn(Csv_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Csv_Bytes writes a BOM, semicolons and CRLF. It quotes a cell only when it holds the separator,
// a quote or a line break, and doubles any quote inside it. An empty last cell still leaves its
// ";" at the end of the row.
TEST(Csv_Write, Bom_Semicolons_Quoting_Crlf) {
    Sheet sheet{{{"List", "Name", "Note"}, {"Read", "a;b", "say \"hi\""}, {"Write", "two\nlines", ""}}};
    EXPECT_EQ(Csv_Bytes(sheet), "\xEF\xBB\xBF"
                                "List;Name;Note\r\n"
                                "Read;\"a;b\";\"say \"\"hi\"\"\"\r\n"
                                "Write;\"two\nlines\";\r\n");
    // What is written reads back as the same cells.
    EXPECT_EQ(Read_Csv(Csv_Bytes(sheet)).sheet.rows, sheet.rows);
    // A one-column list whose cells hold commas and tabs is not split when read back.
    const Sheet one_column{{{"Name, first"}, {"a\tb"}, {"c,d"}}};
    // The header holds a comma, so the bytes written must not lead the reader to pick comma or tab
    // as the separator. Otherwise these cells would come back split.
    EXPECT_EQ(Read_Csv(Csv_Bytes(one_column)).sheet.rows, one_column.rows);
}

using Sheet_Files = test::Test_Folder;

// Cells a spreadsheet could turn into something else: leading zeros, signs, fractions, long digit
// runs, texts in other scripts, the separator and quotes.
const Sheet Tricky_Sheet{{{"List", "Number", "Text"},
                          {"Read", "12", "007"},
                          {"Read", "-3", "+4"},
                          {"Write", "0", "-0"},
                          {"Write", "1.5", "1234567890123456789"},
                          {"Read", "", "Temp\xC3\xA9rature \xE2\x82\xAC \xE6\xB8\xA9\xE5\xBA\xA6"},
                          {"Read", "2147483647", "a;b \"c\""},
                          // Characters XML cannot carry as they are, and the form that escapes them.
                          {"Write", "a\x01b\rc", "_x0041_ x_x"}}};

// The same sheet goes through both the xlsx and the CSV writer. It includes control characters and
// literal "_x0041_" text, which the xlsx path must carry through unchanged.
TEST_F(Sheet_Files, Written_Sheet_Reads_Back_The_Same_Cells_In_Both_Formats) {
    // ".txt" is not ".xlsx", so it is expected to be written as CSV.
    for (const char* name : {"list.csv", "list.xlsx", "LIST.XLSX", "list.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Write_Sheet(dir / name, Tricky_Sheet));
        const Sheet_Read_Result read = Read_Sheet(dir / name);
        ASSERT_TRUE(read.status) << read.status.message();
        EXPECT_EQ(read.sheet.rows, Tricky_Sheet.rows);
    }
    // An upper-case extension is the same format.
    EXPECT_EQ(Read_File(dir / "LIST.XLSX")->substr(0, 2), "PK");
    // Checks that list.txt got exactly the CSV bytes, not just cells that read back the same.
    EXPECT_EQ(Read_File(dir / "list.txt"), Csv_Bytes(Tricky_Sheet));
}

// The two writes happen at different moments. So any time stamp or other varying field in the
// archive must be fixed for the files to match byte for byte.
TEST_F(Sheet_Files, Xlsx_Of_The_Same_Sheet_Is_The_Same_Bytes) {
    ASSERT_TRUE(Write_Sheet(dir / "a.xlsx", Tricky_Sheet));
    ASSERT_TRUE(Write_Sheet(dir / "b.xlsx", Tricky_Sheet));
    EXPECT_EQ(Read_File(dir / "a.xlsx"), Read_File(dir / "b.xlsx"));
}

// Two failures: a folder where the file belongs, and a parent folder that does not exist. Both
// must be reported as a failed write, and the folder must be left as it was.
TEST_F(Sheet_Files, Failed_Write_Reports_And_Keeps_Nothing) {
    fs::create_directory(dir / "taken.xlsx");
    EXPECT_FALSE(Write_Sheet(dir / "taken.xlsx", Tricky_Sheet));
    EXPECT_FALSE(Write_Sheet(dir / "missing" / "list.csv", Tricky_Sheet));
    EXPECT_TRUE(fs::is_directory(dir / "taken.xlsx"));
}

// Max_Sheet_Cells + 10 newlines make that many empty rows, and the same number of ";" make that
// many empty cells in one row. Both must be refused even though trailing blank rows are otherwise
// dropped.
TEST(Csv_Read_Bound, Millions_Of_Empty_Cells_Are_Refused_Not_Held) {
    for (const char* filler : {"\n", ";"}) {
        std::string bytes = "List\n";
        for (std::size_t i = 0; i < Max_Sheet_Cells + 10; ++i)
            bytes += filler;
        const Sheet_Read_Result read = Read_Csv(bytes);
        EXPECT_FALSE(read.status);
        EXPECT_TRUE(read.sheet.rows.empty());
    }
}

TEST_F(Sheet_Files, Unreadable_Files_Are_Refused_In_Words) {
    EXPECT_NE(Read_Sheet(dir / "none.csv").status.message().find("no such file"), std::string::npos);
    // The file is one byte over Max_Input_File_Bytes, so the size bound alone refuses it.
    Put("big.csv", std::string(Max_Input_File_Bytes + 1, 'a'));
    EXPECT_FALSE(Read_Sheet(dir / "big.csv").status);
    // Something other than a file where a point list is expected is refused without waiting for it.
    fs::create_directory(dir / "folder.csv");
    EXPECT_FALSE(Read_Sheet(dir / "folder.csv").status);
    // Opening a FIFO for reading blocks until something writes to it. The reader must therefore
    // check what kind of file it has before it opens it, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.xlsx").c_str(), 0600), 0);
    EXPECT_FALSE(Read_Sheet(dir / "pipe.xlsx").status);
    // The extension alone decides the format. CSV text in a file named ".xlsx" is read as a zip
    // and refused.
    Put("text.xlsx", "Name;Unit\n");
    EXPECT_NE(Read_Sheet(dir / "text.xlsx").status.message().find("no zip archive"), std::string::npos);
}

// A workbook made part by part, as other spreadsheet programs write them.
fs::path Make_Workbook(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. Parts are stored deflated, in the order given.
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, text] : parts) {
        EXPECT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    return file;
}

// Two sheets, with "Tags" listed first under relationship rId7.
const std::string Workbook_Xml =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Tags" sheetId="1" r:id="rId7"/><sheet name="Other" sheetId="2" r:id="rId8"/></sheets></workbook>)";
// The relationships are in the opposite order. rId7 has an absolute target and rId8 a target
// relative to the xl folder, so the reader must match by Id and resolve both forms.
const std::string Rels_Xml =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId8" Type="worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId7" Type="worksheet" Target="/xl/worksheets/tags.xml"/></Relationships>)";
// Entry 0 is plain text. Entry 1 is split into two runs with a phonetic part, which must read as
// "Data Type" without the "x". Entry 2 keeps its leading and trailing spaces.
const std::string Shared_Xml =
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Name</t></si>)"
    R"(<si><r><t>Data </t></r><r><rPr><b/></rPr><t>Type</t></r><rPh><t>x</t></rPh></si><si><t xml:space="preserve"> Motor 1 </t></si></sst>)";

// Wraps row elements in a worksheet with the spreadsheet namespace.
std::string Sheet_Xml(const std::string& rows) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// Traced: row 1 has no C1, so its third cell is "". B2 "12.0" must read as "12" and D2 boolean "1"
// as "TRUE". E2 and A5 are styled but hold no value, so they add nothing. The missing row 3 is an
// empty row, and B4 "1E+3" must read as "1000".
TEST_F(Sheet_Files, Xlsx_From_Other_Programs_Shared_And_Inline_Strings_Numbers_And_Gaps) {
    const std::string rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="D1" t="inlineStr"><is><t>Comment</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>12.0</v></c><c r="C2"><v>1.5</v></c><c r="D2" t="b"><v>1</v></c><c r="E2" s="3"/></row>)"
        R"(<row r="4"><c r="B4"><v>1E+3</v></c><c r="C4" t="str"><v>formula text</v></c></row>)"
        R"(<row r="5"><c r="A5" s="1"/></row>)";
    // sheet1.xml holds "wrong sheet". The read must follow the first listed sheet through its
    // relationship to tags.xml, not take the first worksheet file.
    Make_Workbook(dir / "tags.xlsx",
                  {{"xl/workbook.xml", Workbook_Xml},
                   {"xl/_rels/workbook.xml.rels", Rels_Xml},
                   {"xl/sharedStrings.xml", Shared_Xml},
                   {"xl/worksheets/sheet1.xml",
                    Sheet_Xml("<row r=\"1\"><c t=\"inlineStr\"><is><t>wrong sheet</t></is></c></row>")},
                   {"xl/worksheets/tags.xml", Sheet_Xml(rows)}});
    const Sheet_Read_Result read = Read_Sheet(dir / "tags.xlsx");
    ASSERT_TRUE(read.status) << read.status.message();
    const Rows expected = {{"Name", "Data Type", "", "Comment"},
                           {" Motor 1 ", "12", "1.5", "TRUE"},
                           {},
                           {"", "1000", "formula text"}};
    EXPECT_EQ(read.sheet.rows, expected);
}

// A small workbook whose worksheet unpacks to more than any point list (blanks compress a
// thousandfold) is refused rather than held in memory.
TEST_F(Sheet_Files, Xlsx_That_Unpacks_Beyond_Its_Bound_Is_Refused) {
    // Built by hand, because the one part is written in pieces of a megabyte each.
    zipFile zip = zipOpen64((dir / "bomb.xlsx").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(zip, "xl/worksheets/sheet1.xml", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_BEST_COMPRESSION),
              ZIP_OK);
    // The text element is never closed. The expected message is the size one, so the bound must be
    // hit before the broken XML would be reported.
    const std::string head = "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>";
    ASSERT_EQ(zipWriteInFileInZip(zip, head.data(), static_cast<unsigned>(head.size())), ZIP_OK);
    const std::string blanks(1u << 20, ' ');
    // 65 pieces of 2^20 blanks unpack to more than 64 MB.
    for (int megabyte = 0; megabyte < 65; ++megabyte)
        ASSERT_EQ(zipWriteInFileInZip(zip, blanks.data(), static_cast<unsigned>(blanks.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    // The packed file stays under the input file bound, so only the unpacked size can cause the
    // refusal.
    ASSERT_LT(fs::file_size(dir / "bomb.xlsx"), Max_Input_File_Bytes);
    const Sheet_Read_Result read = Read_Sheet(dir / "bomb.xlsx");
    ASSERT_FALSE(read.status);
    EXPECT_NE(read.status.message().find("unpacks to more than 64 MB"), std::string::npos)
        << read.status.message();
}

TEST_F(Sheet_Files, Hostile_Or_Broken_Xlsx_Is_Refused_In_Words) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parts;
        const char* message;
    };
    // Rows whose one far cell would make the table claim more cells than allowed.
    std::string far_rows;
    // XFD is the last spreadsheet column, number 16384. So 200 rows each reaching it claim
    // 3,276,800 cells while holding 200 values.
    for (int r = 1; r <= 200; ++r)
        far_rows +=
            "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
    // "no_sheet" holds only shared strings. "ABCD1" has four column letters, past XFD.
    // "bad_reference" and "missing_shared_string" also ship no shared strings part, so index 9
    // cannot be found. Row 2000000 is past the 1048576 rows a sheet can have.
    const std::vector<Case> cases = {
        {"no_sheet", {{"xl/sharedStrings.xml", Shared_Xml}}, "holds no worksheet"},
        {"bad_xml", {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"}}, "not well-formed"},
        {"bad_reference",
         {{"xl/worksheets/sheet1.xml", Sheet_Xml(R"(<row r="1"><c r="ABCD1"><v>1</v></c></row>)")}},
         "is not valid"},
        {"missing_shared_string",
         {{"xl/worksheets/sheet1.xml", Sheet_Xml(R"(<row r="1"><c r="A1" t="s"><v>9</v></c></row>)")}},
         "missing shared string"},
        {"rows_out_of_order",
         {{"xl/worksheets/sheet1.xml", Sheet_Xml(R"(<row r="3"/><row r="2"/>)")}},
         "out of order"},
        {"row_past_the_last",
         {{"xl/worksheets/sheet1.xml", Sheet_Xml(R"(<row r="2000000"/>)")}},
         "past the last"},
        {"too_many_cells", {{"xl/worksheets/sheet1.xml", Sheet_Xml(far_rows)}}, "more than"},
    };
    // Each case gets its own file named after it, so cases cannot affect one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Make_Workbook(dir / (std::string(c.name) + ".xlsx"), c.parts);
        const Sheet_Read_Result read = Read_Sheet(file);
        ASSERT_FALSE(read.status);
        EXPECT_NE(read.status.message().find(c.message), std::string::npos) << read.status.message();
    }
}

} // namespace
