// tessaro-cli: the configurator's core from a terminal. Every command calls the same core operations
// the windows call; this file only reads the arguments, prints what the core returns and sets the exit
// status (0 success, 1 failure, 2 wrong arguments).
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Cli_Commands.h"
#include "Cli_Tags.h"

namespace {

using namespace tessaro::cli;

// Printed to stdout by --help and to stderr after every usage error.
constexpr std::string_view Usage_Text =
    "Usage: tessaro-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  build DIR              check, then compile DIR/ParGen.xml, DIR/S7_Protocol.xml and\n"
    "                         DIR/BACnet_Slave.xml into DIR/bin/bank1.bin and DIR/bin/bank2.bin\n"
    "  ede DIR FILE [--layout classic|standard]\n"
    "                         write the EDE export of the configuration in DIR to FILE: the classic\n"
    "                         seven columns (default) or the standard template, layout 2.3\n"
    "  export DIR s7|bacnet FILE\n"
    "                         write the S7comm or the BACnet table of DIR to FILE, a point list:\n"
    "                         XLSX when FILE ends in .xlsx, CSV (separated by \";\") otherwise\n"
    "  import DIR s7|bacnet FILE [--append]\n"
    "                         replace the table with the point list FILE (CSV or XLSX), or add its\n"
    "                         rows after those of the table; saved only when every row passes the\n"
    "                         editor's check, otherwise every problem is listed\n"
    "  check DIR              run the save checks of the communication parameters, the S7comm\n"
    "                         table and the BACnet table of the configuration in DIR, and report\n"
    "                         what would stop the image build\n"
    "  report DIR [--json]    list every problem of the configuration in DIR, one line each:\n"
    "                         SEVERITY FILE LIST ROW COLUMN: message (error, warning or note;\n"
    "                         '-' where there is no list, row or column), then a summary line;\n"
    "                         --json prints the findings as a JSON array; fails on an error\n"
    "  import-tags DIR FILE --plc ADDRESS[:PORT] --plc-type TYPE [--rack N] [--slot N]\n"
    "              [--list read|write] [--poll MS] [--bacnet] [--skip-unreadable]\n"
    "                         add the PLC tags of a tag table (CSV or XLSX) to the S7comm rules of\n"
    "                         DIR (port 102, rack 0, slot 1, read list, 1000 ms unless given);\n"
    "                         --bacnet also creates their BACnet objects\n"
    "  link DIR               create the BACnet objects of every enabled S7comm rule whose bytes\n"
    "                         no BACnet object uses yet\n"
    "  dump FILE              decode a bank1.bin or bank2.bin image as JSON\n"
    "  texts [LANGUAGE_FILE]  print the text table, after applying LANGUAGE_FILE, as a language file\n"
    "  units                  print the engineering units: number;group;label;description\n"
    "  folders                print where the configurator keeps its files for this user\n"
    "  --help                 show this help\n"
    "  --version              show the configurator version\n"
    "\n"
    "DIR is a configuration folder, or the name of a configuration in the PROJECTS folder that\n"
    "'folders' shows.\n"
    "\n"
    "Exit status: 0 success, 1 failure (a check refused, an error), 2 wrong arguments.\n";

// Every argument error ends here with exit status 2, after the full usage text.
int Usage_Error(std::string_view problem) {
    std::cerr << "tessaro-cli: " << problem << "\n\n" << Usage_Text;
    return Exit_Usage;
}

// A path argument exactly as the shell passed its bytes (file names need not be valid UTF-8).
std::filesystem::path Path_Argument(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

// The configurator's base folder for this user, found by the rule the configurator follows; an error
// message when there is none.
tessaro::Base_Folder_Result Find_Own_Base_Folder(const char* argv0) {
    // The search starts from the folder of the executable, derived from argv0, which is null when
    // main got no arguments at all.
    return tessaro::Find_Base_Folder(tessaro::System_Base_Folder_Inputs(tessaro::Executable_Folder(argv0)));
}

// A DIR argument: a folder as given, else a configuration of PROJECTS by that name.
std::filesystem::path Configuration_Folder_Argument(std::string_view text, const char* argv0) {
    const std::filesystem::path argument = Path_Argument(text);
    std::error_code error;
    // With the error_code overload, a failed check counts as "not a folder" and falls through to
    // the PROJECTS lookup.
    if (std::filesystem::is_directory(argument, error))
        return argument; // the base folder is not even looked for
    // The base-folder error text is dropped here; when there is no base folder,
    // Configuration_Argument returns the argument unchanged and the command itself refuses it.
    return Configuration_Argument(argument, Find_Own_Base_Folder(argv0).folder);
}

// args excludes the program name. Each branch checks its operand count before resolving a folder,
// so a wrong count never starts a base-folder search; commands not matched here fall to the final
// usage error.
int Run(std::span<const std::string> args, const char* argv0) {
    if (args.empty())
        return Usage_Error("no command given");
    const std::string& command = args[0];
    const std::span<const std::string> operands = args.subspan(1);
    // Builds the message from the command word, for example "wrong number of arguments for build".
    const auto wrong_count = [&]() { return Usage_Error("wrong number of arguments for " + command); };

    if (command == "--help") {
        if (!operands.empty())
            return wrong_count();
        std::cout << Usage_Text;
        return Exit_Ok;
    }
    if (command == "--version") {
        if (!operands.empty())
            return wrong_count();
        return Command_Version(std::cout);
    }
    if (command == "build") {
        if (operands.size() != 1)
            return wrong_count();
        return Command_Build(Configuration_Folder_Argument(operands[0], argv0), std::cout, std::cerr);
    }
    if (command == "ede") {
        // --layout classic (the default) or --layout standard, anywhere among the operands.
        tessaro::EDE_Layout layout = tessaro::EDE_Layout::Classic;
        std::vector<std::string> paths;
        // Every operand other than --layout and its value is counted as a path, so "--layout
        // standard" may come before, between or after DIR and FILE.
        for (std::size_t i = 0; i < operands.size(); ++i) {
            if (operands[i] != "--layout") {
                paths.push_back(operands[i]);
                continue;
            }
            // A trailing --layout with no value is a usage error, not a path.
            if (i + 1 >= operands.size())
                return Usage_Error("--layout needs classic or standard");
            const std::string& value = operands[++i];
            // When --layout is given twice, the last value wins.
            if (value == "standard")
                layout = tessaro::EDE_Layout::Standard;
            else if (value != "classic")
                return Usage_Error("unknown EDE layout '" + value + "' (classic or standard)");
        }
        if (paths.size() != 2)
            return wrong_count();
        return Command_Ede(Configuration_Folder_Argument(paths[0], argv0), Path_Argument(paths[1]), layout,
                           std::cout, std::cerr);
    }
    // Only import knows --append; for export it stays an operand and so counts toward the three
    // values.
    if (command == "export" || command == "import") {
        // import takes --append anywhere among the operands.
        bool append = false;
        std::vector<std::string> values;
        for (const std::string& operand : operands) {
            if (command == "import" && operand == "--append")
                append = true;
            else
                values.push_back(operand);
        }
        if (values.size() != 3)
            return wrong_count();
        // The table word is checked before DIR is resolved, so an unknown table never triggers the
        // folder lookup.
        if (values[1] != "s7" && values[1] != "bacnet")
            return Usage_Error("unknown table '" + values[1] + "' (s7 or bacnet)");
        const bool bacnet = values[1] == "bacnet";
        const std::filesystem::path folder = Configuration_Folder_Argument(values[0], argv0);
        if (command == "export")
            return Command_Export(folder, bacnet, Path_Argument(values[2]), std::cout, std::cerr);
        return Command_Import(folder, bacnet, Path_Argument(values[2]), append, std::cout, std::cerr);
    }
    if (command == "check") {
        if (operands.size() != 1)
            return wrong_count();
        return Command_Check(Configuration_Folder_Argument(operands[0], argv0), std::cout, std::cerr);
    }
    if (command == "report") {
        bool json = false;
        std::vector<std::string> folders;
        for (const std::string& operand : operands) {
            if (operand == "--json")
                json = true;
            else
                folders.push_back(operand);
        }
        if (folders.size() != 1)
            return wrong_count();
        return Command_Report(Configuration_Folder_Argument(folders[0], argv0), json, std::cout, std::cerr);
    }
    // import-tags parses its own operands and resolves DIR itself through the function passed
    // here.
    if (command == "import-tags")
        return Command_Import_Tags(operands, &Configuration_Folder_Argument, argv0, std::cout, std::cerr);
    if (command == "link") {
        if (operands.size() != 1)
            return wrong_count();
        return Command_Link(Configuration_Folder_Argument(operands[0], argv0), std::cout, std::cerr);
    }
    if (command == "dump") {
        if (operands.size() != 1)
            return wrong_count();
        return Command_Dump(Path_Argument(operands[0]), std::cout, std::cerr);
    }
    if (command == "texts") {
        // Zero or one operand: with none, only the built-in texts are printed.
        if (operands.size() > 1)
            return wrong_count();
        std::optional<std::filesystem::path> language_file;
        if (!operands.empty())
            language_file = Path_Argument(operands[0]);
        return Command_Texts(language_file, std::cout, std::cerr);
    }
    if (command == "folders") {
        if (!operands.empty())
            return wrong_count();
        // folders needs the base folder itself, so a missing one is an error here, unlike for DIR
        // arguments.
        const tessaro::Base_Folder_Result where = Find_Own_Base_Folder(argv0);
        if (!where.folder) {
            Print_Error(std::cerr, where.error);
            return Exit_Failure;
        }
        return Command_Folders(*where.folder, std::cout);
    }
    if (command == "units") {
        if (!operands.empty())
            return wrong_count();
        return Command_Units(std::cout);
    }
    return Usage_Error("unknown command " + command);
}

} // namespace

int main(int argc, char** argv) {
    // Unties the C++ streams from C stdio for speed; output written through C stdio would then no
    // longer be ordered with these streams.
    std::ios::sync_with_stdio(false);
    // Skips argv[0] when there is one; with argc 0, args is empty and Run reports that no command
    // was given.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = Run(args, argc > 0 ? argv[0] : nullptr);
    // The flush makes write errors still held in the buffer show up in the stream state checked
    // below.
    std::cout.flush();
    // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
    if (!std::cout && status == Exit_Ok) {
        std::cerr << "tessaro-cli: standard output could not be written\n";
        return Exit_Failure;
    }
    return status;
}
