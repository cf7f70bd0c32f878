/*
 * Builds a review of a project's configuration by loading it from the folder, optionally replacing
 * one table file's two lists with entries taken from an editor's grid, and then running the check
 * and building the exchange map. Check_And_Number then turns each finding's and map reference's
 * list position into the editor row it came from. Rule_Of and Object_Of go the other way, finding
 * the entry again from such a row through the ascending row lists. The remaining functions format
 * findings as single lines and as the step-6 messages, listing at most Message_Finding_Lines
 * findings of one severity.
 */
#include "report/Configuration_Review.h"

#include <algorithm>
#include <utility>

#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Names.h"
#include "report/Report_Window_Texts.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Names.h"

namespace tessaro {

namespace {

// Read maps to 0 and any other list to 1, the same order as the {read, write} pairs stored in
// s7_rows and bacnet_rows.
std::size_t Index(S7_List list) {
    return list == S7_List::Read ? 0 : 1;
}

std::size_t Index(BACnet_List list) {
    return list == BACnet_List::Read ? 0 : 1;
}

// The editor row of list entry `row` (1-based), or row itself when the list has no numbering.
int Editor_Row(const std::vector<int>& rows, int row) {
    // Empty rows means the list came from the file, so position n already is row n. Rows outside
    // the list, including 0 for "no row", pass through unchanged. Example: rows {2, 5, 6} and row
    // 2 give 5.
    if (rows.empty() || row < 1 || row > static_cast<int>(rows.size()))
        return row;
    return rows[static_cast<std::size_t>(row - 1)];
}

// The 0-based list entry of an editor row, or -1.
int Entry_Of(const std::vector<int>& rows, int row) {
    // Without numbering, row n is entry n - 1, so row 0 gives -1. With numbering, rows are
    // ascending, so lower_bound finds an exact match or nothing. Example: rows {2, 5, 6} give
    // entry 1 for row 5 and -1 for the blank row 3.
    if (rows.empty())
        return row - 1;
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    return at != rows.end() && *at == row ? static_cast<int>(at - rows.begin()) : -1;
}

// The report and the map of review.config, with the rows of numbered lists turned into editor rows.
void Check_And_Number(Configuration_Review& review, const Text_Table& texts) {
    // The check and the map count rows by list position, so both are built first and then
    // renumbered in place. Findings whose file or list name matches none of the four lists keep
    // their row.
    review.report = Check_Configuration(review.config, texts);
    review.map = Build_Exchange_Map(review.config);
    for (Finding& finding : review.report.findings) {
        for (const S7_List list : {S7_List::Read, S7_List::Write})
            if (finding.file == S7_File_Name && finding.list == Rule_List_Name(list))
                finding.row = Editor_Row(review.s7_rows[Index(list)], finding.row);
        for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write})
            if (finding.file == BACnet_File_Name && finding.list == Object_List_Name(list))
                finding.row = Editor_Row(review.bacnet_rows[Index(list)], finding.row);
    }
    // Map references carry their list directly, so no name comparison is needed here.
    for (std::vector<Byte_Use>* area : {&review.map.input, &review.map.output})
        for (Byte_Use& use : *area) {
            for (Rule_Ref& rule : use.rules)
                rule.row = Editor_Row(review.s7_rows[Index(rule.list)], rule.row);
            for (Object_Ref& object : use.objects)
                object.row = Editor_Row(review.bacnet_rows[Index(object.list)], object.row);
        }
}

// Null when the editor row is not a filled row or its entry lies past the end of items.
template <typename Item>
const Item* Entry(const std::vector<Item>& items, const std::vector<int>& rows, int row) {
    const int entry = Entry_Of(rows, row);
    if (entry < 0 || entry >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<std::size_t>(entry)];
}

// Each finding of the given severity becomes one line, and each line starts with a newline. Once
// Message_Finding_Lines lines are listed, the rest are only counted. Example: 15 errors give 12
// lines, then More_Findings followed by "3". No matching findings give an empty string.
std::string Lines_Of(const Configuration_Report& report, Finding_Severity severity, const Text_Table& texts) {
    std::string text;
    std::size_t listed = 0, left_out = 0;
    for (const Finding& finding : report.findings) {
        if (finding.severity != severity)
            continue;
        if (listed == Message_Finding_Lines) {
            ++left_out;
            continue;
        }
        text += "\n" + Finding_Line(finding, texts);
        ++listed;
    }
    if (left_out > 0)
        text += "\n" + texts.Get_Text(Report_Window_Text::More_Findings) + std::to_string(left_out);
    return text;
}

} // namespace

// Grid row 0 is never numbered. Rows are pushed in increasing order, which the binary search in
// Entry_Of relies on, and items[i] is paired with rows[i] by position.
Numbered_Rules Numbered_S7_Rules(const Grid& grid, S7_List list) {
    Numbered_Rules numbered;
    numbered.items = S7_Grid_Rules(grid, list);
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (!S7_Row_Is_Empty(grid, list, row))
            numbered.rows.push_back(row);
    return numbered;
}

Numbered_Objects Numbered_BACnet_Objects(const Grid& grid) {
    Numbered_Objects numbered;
    numbered.items = Grid_To_Objects(grid);
    for (int row = 1; row < grid.Row_Count(); ++row)
        if (!BACnet_Row_Is_Empty(grid, row))
            numbered.rows.push_back(row);
    return numbered;
}

Configuration_Review Review_Configuration(const std::filesystem::path& folder, const Text_Table& texts) {
    Configuration_Review review;
    review.config = Load_Configuration(folder);
    Check_And_Number(review, texts);
    return review;
}

// Only the S7 lists are replaced. bacnet_rows stays empty, so BACnet rows keep the file's
// numbering.
Configuration_Review Review_With_S7_Tables(const std::filesystem::path& folder, const Text_Table& texts,
                                           Numbered_Rules read, Numbered_Rules write) {
    Configuration_Review review;
    review.config = Load_Configuration(folder);
    review.config.rules.read = std::move(read.items);
    review.config.rules.write = std::move(write.items);
    // This must be set before Check_And_Number, which reads it to renumber.
    review.s7_rows = {std::move(read.rows), std::move(write.rows)};
    Check_And_Number(review, texts);
    return review;
}

Configuration_Review Review_With_BACnet_Tables(const std::filesystem::path& folder, const Text_Table& texts,
                                               Numbered_Objects read, Numbered_Objects write) {
    Configuration_Review review;
    review.config = Load_Configuration(folder);
    review.config.objects.BACnet_in_Read = std::move(read.items);
    review.config.objects.BACnet_in_Write = std::move(write.items);
    review.bacnet_rows = {std::move(read.rows), std::move(write.rows)};
    Check_And_Number(review, texts);
    return review;
}

const char* Rule_List_Name(S7_List list) {
    return list == S7_List::Read ? "S7comm_Read" : "S7comm_Write";
}

const char* Object_List_Name(BACnet_List list) {
    return list == BACnet_List::Read ? BACnet_Read_List_Name : BACnet_Write_List_Name;
}

// rule.row is expected as Check_And_Number left it, an editor row when s7_rows is filled.
const TS7_Rule* Rule_Of(const Configuration_Review& review, const Rule_Ref& rule) {
    const auto& items = rule.list == S7_List::Read ? review.config.rules.read : review.config.rules.write;
    return Entry(items, review.s7_rows[Index(rule.list)], rule.row);
}

const TBACnet_Object* Object_Of(const Configuration_Review& review, const Object_Ref& object) {
    const auto& items = object.list == BACnet_List::Read ? review.config.objects.BACnet_in_Read
                                                         : review.config.objects.BACnet_in_Write;
    return Entry(items, review.bacnet_rows[Index(object.list)], object.row);
}

Table_Location Location_Of(const Finding& finding) {
    return {finding.file, finding.list, finding.row, finding.column};
}

Table_Location Location_Of(const Rule_Ref& rule) {
    return {S7_File_Name, Rule_List_Name(rule.list), rule.row, ""};
}

Table_Location Location_Of(const Object_Ref& object) {
    return {BACnet_File_Name, Object_List_Name(object.list), object.row, ""};
}

// Note, and any value the switch does not name, falls through to Severity_Note.
std::string Severity_Name(Finding_Severity severity, const Text_Table& texts) {
    switch (severity) {
    case Finding_Severity::Error:
        return texts.Get_Text(Report_Window_Text::Severity_Error);
    case Finding_Severity::Warning:
        return texts.Get_Text(Report_Window_Text::Severity_Warning);
    case Finding_Severity::Note:
        break;
    }
    return texts.Get_Text(Report_Window_Text::Severity_Note);
}

// The file, list, row and column are joined with ", " and empty parts are skipped. The row part
// appears only when row > 0. Example: file S7_Protocol.xml, list S7comm_Read, row 3 and no column
// give "<Error>: S7_Protocol.xml, S7comm_Read, <Row>3: message". With every part empty, only
// "<severity>: message" remains.
std::string Finding_Line(const Finding& finding, const Text_Table& texts) {
    std::string place = finding.file;
    const auto add = [&place](const std::string& part) {
        if (!part.empty())
            place += (place.empty() ? "" : ", ") + part;
    };
    add(finding.list);
    if (finding.row > 0)
        add(texts.Get_Text(Report_Window_Text::Row) + std::to_string(finding.row));
    add(finding.column);
    return Severity_Name(finding.severity, texts) + ": " + place + (place.empty() ? "" : ": ") +
           finding.message;
}

// Any error stops the update, whatever the warnings. Findings that are only notes give Go.
Report_Verdict Update_Verdict(const Configuration_Report& report) {
    if (report.errors > 0)
        return Report_Verdict::Stop;
    return report.warnings > 0 ? Report_Verdict::Ask : Report_Verdict::Go;
}

// Layout: the heading, the listed lines (each already led by a newline), a blank line, then the
// hint.
std::string Update_Stopped_Message(const Configuration_Report& report, const Text_Table& texts) {
    return texts.Get_Text(Report_Window_Text::Update_Stopped) + "\n" +
           Lines_Of(report, Finding_Severity::Error, texts) + "\n\n" +
           texts.Get_Text(Report_Window_Text::Open_Report_Hint);
}

std::string Update_Anyway_Message(const Configuration_Report& report, const Text_Table& texts) {
    return texts.Get_Text(Report_Window_Text::Update_Warnings) + "\n" +
           Lines_Of(report, Finding_Severity::Warning, texts) + "\n\n" +
           texts.Get_Text(Report_Window_Text::Update_Anyway);
}

} // namespace tessaro
