/*
 * Runs the import-tags and link commands from a terminal. Command_Import_Tags parses its own
 * operands into a Tag_Import_Request, checks the options, turns DIR into a folder through the
 * resolve function the caller passes, reads the tag sheet, and hands its rows to
 * Import_PLC_Tags_Into. Command_Link calls Link_Uncovered_Rules on the folder. Both take their
 * messages from the English text table. Any refusal goes to err with Exit_Failure; a success
 * prints one summary line to out.
 */
#include "Cli_Tags.h"

#include <optional>
#include <system_error>
#include <vector>

#include "Cli_Commands.h"
#include "points/Sheet.h"
#include "points/Tag_Project.h"
#include "points/Tag_Texts.h"
#include "text/Text_Message.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"

namespace tessaro::cli {

namespace fs = std::filesystem;

namespace {

// Prints the problem and the one-line usage, then returns Exit_Usage so that argument errors are
// told apart from failed imports.
int Usage(std::ostream& err, const std::string& problem) {
    Print_Error(err, problem);
    err << "usage: tessaro-cli import-tags DIR FILE --plc ADDRESS[:PORT] --plc-type TYPE [--rack N] "
           "[--slot N] [--list read|write] [--poll MS] [--bacnet] [--skip-unreadable]\n";
    return Exit_Usage;
}

} // namespace

int Command_Import_Tags(std::span<const std::string> operands,
                        fs::path (*resolve)(std::string_view, const char*), const char* argv0,
                        std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    Tag_Import_Request request;
    Tag_Import_Options& options = request.options;
    bool have_plc = false, have_type = false;
    // The two value-less flags are tested first. Any word not starting with "--" is a path. Any
    // other "--" word takes the next operand as its value, even when that operand itself starts
    // with "--".
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& word = operands[i];
        if (word == "--bacnet") {
            request.bacnet = true;
            continue;
        }
        if (word == "--skip-unreadable") {
            request.skip_unreadable = true;
            continue;
        }
        // rfind at position 0 tests only whether the word starts with "--".
        if (word.rfind("--", 0) != 0) {
            paths.push_back(word);
            continue;
        }
        if (i + 1 >= operands.size())
            return Usage(err, word + " needs a value");
        const std::string& value = operands[++i];
        if (word == "--plc") {
            have_plc = true;
            // Splits at the first colon: "host:1020" gives address "host" and port "1020"; without
            // a colon the port keeps its default from the options.
            const std::size_t colon = value.find(':');
            options.plc_address = value.substr(0, colon);
            if (colon != std::string::npos)
                options.plc_port = value.substr(colon + 1);
        } else if (word == "--plc-type") {
            have_type = true;
            options.plc_type = value;
        } else if (word == "--rack") {
            options.rack = value;
        } else if (word == "--slot") {
            options.slot = value;
        } else if (word == "--poll") {
            options.poll_time = value;
        } else if (word == "--list") {
            if (value == "read")
                options.list = S7_List::Read;
            else if (value == "write")
                options.list = S7_List::Write;
            else
                return Usage(err, "--list takes read or write");
        } else {
            return Usage(err, "unknown option " + word);
        }
    }
    // Counted only after every option has been consumed, so options may appear before, between or
    // after DIR and FILE.
    if (paths.size() != 2)
        return Usage(err, "wrong number of arguments for import-tags");
    if (!have_plc || !have_type)
        return Usage(err, "import-tags needs --plc and --plc-type");
    const Text_Table& texts = English_Text_Table();
    // A refused option value comes back as a text key and is printed through the English table as
    // a usage error, exit status 2.
    if (const auto bad = Check_Tag_Import_Options(options))
        return Usage(err, texts.Get_Text(*bad));

    // DIR is resolved only after all arguments pass, so a wrong argument never triggers a search
    // of the base folder.
    const fs::path folder = resolve(paths[0], argv0);
    const fs::path file = fs::path(paths[1]);
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    Sheet_Read_Result sheet = Read_Sheet(file);
    if (!sheet.status) {
        Print_Error(err, sheet.status.message());
        return Exit_Failure;
    }
    // The rows are moved into the request rather than copied; sheet is not used after this.
    request.rows = std::move(sheet.sheet.rows);
    request.file_name = Path_Text(file);

    const Tag_Import_Outcome outcome = Import_PLC_Tags_Into(folder, request, texts);
    const std::string& name = request.file_name;
    for (const Tag_Problem& problem : outcome.unreadable)
        (outcome.saved ? out : err) << name << ':' << Tag_Problem_Text(problem, texts) << '\n';
    if (!outcome.saved) {
        for (const std::string& refusal : outcome.refusals)
            Print_Error(err, refusal);
        return Exit_Failure;
    }
    // The list is named from the options, so the default list applies when --list was not given.
    const char* list = options.list == S7_List::Read ? "Read" : "Write";
    out << "Imported " << outcome.tags.size() << " tags into the S7comm " << list << " list";
    // Reports the positions of the first and the last imported tag; with no tags this part is left
    // out.
    if (!outcome.tags.empty())
        out << " (positions " << outcome.tags.front().rule.Position << " to "
            << outcome.tags.back().rule.Position << ')';
    if (request.bacnet)
        out << ", created " << outcome.objects_added << " BACnet objects";
    if (!outcome.unreadable.empty())
        out << ", skipped " << outcome.unreadable.size() << " unreadable rows";
    out << '\n';
    return Exit_Ok;
}

// Refusals are printed and nothing is listed; otherwise each created object gets one line,
// followed by the count, which may be 0.
int Command_Link(const fs::path& folder, std::ostream& out, std::ostream& err) {
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    const Text_Table& texts = English_Text_Table();
    const BACnet_Link_Outcome outcome = Link_Uncovered_Rules(folder, texts);
    if (!outcome.refusals.empty()) {
        for (const std::string& refusal : outcome.refusals)
            Print_Error(err, refusal);
        return Exit_Failure;
    }
    for (const BACnet_Link& link : outcome.created)
        out << BACnet_Link_Text(link) << '\n';
    out << "Created " << outcome.created.size() << " BACnet objects\n";
    return Exit_Ok;
}

} // namespace tessaro::cli
