// tessaro-cli report: every finding of a configuration, as lines or as JSON.
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Cli_Commands.h"
#include "report/Configuration_Report.h"
#include "report/Report_Texts.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

namespace tessaro::cli {

namespace fs = std::filesystem;

namespace {

// Members keep the order they are put in.
using Json = nlohmann::ordered_json;

// An empty list or column, or a finding without a row, in the line format.
std::string Or_Dash(const std::string& text) {
    return text.empty() ? std::string("-") : text;
}

Json Finding_Json(const Finding& finding) {
    Json json = Json::object();
    json["severity"] = Severity_Name(finding.severity);
    json["file"] = finding.file;
    json["list"] = finding.list;
    json["row"] = finding.row;
    json["column"] = finding.column;
    json["message"] = finding.message;
    if (finding.bytes) {
        Json& bytes = json["bytes"] = Json::object();
        bytes["area"] = finding.bytes->area == Exchange_Area::Input ? "input" : "output";
        bytes["first"] = finding.bytes->first;
        bytes["last"] = finding.bytes->last;
    } else {
        json["bytes"] = nullptr;
    }
    return json;
}

} // namespace

int Command_Report(const fs::path& folder, bool json, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Print_Error(err, "\"" + Path_Text(folder) + "\" is not a configuration folder");
        return Exit_Failure;
    }
    Text_Table texts;
    texts.Load_Default_Texts();
    const Configuration_Report report = Check_Configuration(folder, texts);
    if (json) {
        Json findings = Json::array();
        for (const Finding& finding : report.findings)
            findings.push_back(Finding_Json(finding));
        // Text that is not valid UTF-8 (a hand-edited file) is replaced rather than refused.
        out << findings.dump(2, ' ', true, Json::error_handler_t::replace) << '\n';
    } else {
        for (const Finding& finding : report.findings)
            out << Severity_Name(finding.severity) << ' ' << finding.file << ' ' << Or_Dash(finding.list)
                << ' ' << (finding.row > 0 ? std::to_string(finding.row) : std::string("-")) << ' '
                << Or_Dash(finding.column) << ": " << finding.message << '\n';
        out << Fill_Text(texts.Get_Text(report_text::Summary),
                         {std::to_string(report.errors), std::to_string(report.warnings),
                          std::to_string(report.notes)})
            << '\n';
    }
    return report.errors > 0 ? Exit_Failure : Exit_Ok;
}

} // namespace tessaro::cli
