// The point-list commands of tessaro-cli: export and import of the editors' tables.
#include <string>

#include "Cli_Commands.h"
#include "bacnet/BACnet_Names.h"
#include "points/Point_List.h"
#include "s7/S7_Names.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

namespace tessaro::cli {

namespace {

// The command's bacnet flag picks which table the point-list functions work on.
Point_Table Table_Of(bool bacnet) {
    return bacnet ? Point_Table::BACnet : Point_Table::S7;
}

// Used only to name the table file in the summary lines.
const char* Table_File_Name(bool bacnet) {
    return bacnet ? BACnet_File_Name : S7_File_Name;
}

} // namespace

int Command_Export(const std::filesystem::path& folder, bool bacnet, const std::filesystem::path& file,
                   std::ostream& out, std::ostream& err) {
    // Require_Folder prints its own message, so only the status is returned here.
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    std::size_t rows = 0;
    // rows is filled in by Export_Point_List and is only reported after a successful export.
    if (const Status status = Export_Point_List(folder, Table_Of(bacnet), file, rows); !status) {
        Print_Error(err, status.message());
        return Exit_Failure;
    }
    out << "exported " << rows << " rows of " << Path_Text(folder / Table_File_Name(bacnet)) << " to "
        << Path_Text(file) << '\n';
    return Exit_Ok;
}

int Command_Import(const std::filesystem::path& folder, bool bacnet, const std::filesystem::path& file,
                   bool append, std::ostream& out, std::ostream& err) {
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    // The import's messages are taken from the built-in English texts; no language file is
    // applied.
    Text_Table texts;
    texts.Load_Default_Texts();
    const Point_List_File_Import result = Import_Point_List(folder, Table_Of(bacnet), file, append, texts);
    const std::string file_name = Path_Text(file);
    // Notes (such as ignored columns) come first, then problems; both go to err whether or not the
    // table was saved.
    for (const Import_Problem& note : result.report.notes)
        err << Import_Problem_Line(file_name, Table_Of(bacnet), note) << '\n';
    for (const Import_Problem& problem : result.report.problems)
        err << Import_Problem_Line(file_name, Table_Of(bacnet), problem) << '\n';
    // A failed status (the file or table could not be handled) is reported with its own message,
    // ahead of the case where the table was read but problems kept it from being saved.
    if (!result.status) {
        Print_Error(err, result.status.message());
        return Exit_Failure;
    }
    if (!result.saved) {
        Print_Error(err, "nothing imported: " + std::to_string(result.report.problems.size()) +
                             (result.report.problems.size() == 1 ? " problem" : " problems") + " in " +
                             file_name);
        return Exit_Failure;
    }
    // The total is the sum of the Read and the Write rows, and the line names which of the two
    // modes was used.
    out << "imported " << result.report.read_rows + result.report.write_rows << " rows (Read "
        << result.report.read_rows << ", Write " << result.report.write_rows << ") "
        << (append ? "after the rows of " : "into ") << Path_Text(folder / Table_File_Name(bacnet)) << '\n';
    return Exit_Ok;
}

} // namespace tessaro::cli
