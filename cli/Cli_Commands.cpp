/*
 * Implements the command-line commands: each writes its results to out and prefixed messages to
 * err, and returns Exit_Ok or Exit_Failure. Commands that work on a configuration first pass
 * Require_Folder and take their messages from the English default texts. Configuration_Argument
 * can turn a bare configuration name into its folder under the base's projects folder.
 */
#include "Cli_Commands.h"

#include <string>
#include <system_error>

#include "bacnet/EDE_Export.h"
#include "bacnet/Eng_Units.h"
#include "image/Checked_Build.h"
#include "image/Image_Build.h"
#include "shell/Ede_File_Path.h"
#include "shell/Version_Check.h"
#include "shell/Workspace.h"
#include "text/Language.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"
#include "toolkit/Status.h"

namespace tessaro::cli {

namespace fs = std::filesystem;

// A configuration is a folder; a path that is no folder is refused before anything is read or written,
// so a mistyped name does not silently give the results of an empty configuration.
bool Require_Folder(const fs::path& folder, std::ostream& err) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    if (fs::is_directory(folder, error))
        return true;
    Print_Error(err, "\"" + Path_Text(folder) + "\" is not a configuration folder");
    return false;
}

namespace {

// The name of the configuration in folder: the folder's last path component ("Demo" for
// "examples/Demo/", the current folder's name for ".").
std::string Configuration_Name(const fs::path& folder) {
    std::error_code error;
    fs::path full = fs::absolute(folder, error);
    // When no absolute path can be made, the path is used as given. "examples/Demo/" normalizes to
    // a path with an empty filename, so its parent gives "Demo"; "." becomes the current folder
    // plus "." and normalizes the same way to that folder's name.
    if (error)
        full = folder;
    full = full.lexically_normal();
    if (full.filename().empty())
        full = full.parent_path();
    return Path_Text(full.filename());
}

// The text table of the windows' messages, in English.
Text_Table English_Texts() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

} // namespace

void Print_Error(std::ostream& err, std::string_view message) {
    err << "tessaro-cli: " << message << '\n';
}

int Command_Version(std::ostream& out) {
    out << Configurator_Version << '\n';
    return Exit_Ok;
}

int Command_Build(const fs::path& folder, std::ostream& out, std::ostream& err) {
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    const Text_Table texts = English_Texts();
    const Image_Build_Result built = Build_Checked_Images(folder, texts);
    // A build refused by the checks writes nothing; the images are dereferenced only after this
    // test.
    if (built.error) {
        Print_Error(err, built.error->message());
        return Exit_Failure;
    }
    if (const Status written = Write_Images(folder, *built.images); !written) {
        Print_Error(err, written.message());
        return Exit_Failure;
    }
    const fs::path bin = folder / Bin_Folder_Name;
    out << "Wrote " << Path_Text(bin / Bank1_File_Name) << " (" << built.images->bank1.size() << " bytes)\n"
        << "Wrote " << Path_Text(bin / Bank2_File_Name) << " (" << built.images->bank2.size() << " bytes)\n";
    return Exit_Ok;
}

int Command_Ede(const fs::path& folder, const fs::path& target, EDE_Layout layout, std::ostream& out,
                std::ostream& err) {
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    // The target is checked before any export, so a refused target writes nothing.
    if (const auto refused = Check_EDE_Target(folder, target)) {
        Print_Error(err, EDE_Target_Message(*refused, English_Texts()));
        return Exit_Failure;
    }
    const Status written =
        Export_EDE(folder, Configuration_Name(folder), target, Current_Local_Time(), layout);
    if (!written) {
        Print_Error(err, written.message());
        return Exit_Failure;
    }
    out << "Wrote " << Path_Text(target) << '\n';
    return Exit_Ok;
}

int Command_Check(const fs::path& folder, std::ostream& out, std::ostream& err) {
    if (!Require_Folder(folder, err))
        return Exit_Failure;
    bool all_passed = true;
    // Every file gets its line even after a failure, and one failing file fails the whole command.
    for (const Project_File_Check& check : Check_Project_Files(folder, English_Texts())) {
        out << check.file << ": " << (check.status ? std::string("OK") : check.status.message()) << '\n';
        all_passed = all_passed && check.status.ok();
    }
    return all_passed ? Exit_Ok : Exit_Failure;
}

int Command_Texts(const std::optional<fs::path>& language_file, std::ostream& out, std::ostream& err) {
    Text_Table texts;
    texts.Load_Default_Texts();
    if (language_file) {
        // A file that cannot be read within Max_Language_File_Bytes fails the command before
        // anything is printed.
        const std::optional<std::string> bytes = Read_File(*language_file, Max_Language_File_Bytes);
        if (!bytes) {
            Print_Error(err, "cannot read the language file \"" + Path_Text(*language_file) + "\"");
            return Exit_Failure;
        }
        Apply_Language_Text(texts, *bytes);
    }
    out << Language_File_Text(texts);
    return Exit_Ok;
}

int Command_Folders(const Base_Folder& where, std::ostream& out) {
    const fs::path& base = where.base;
    out << "base: " << Path_Text(base) << '\n'
        << Master_Folder_Name << ": " << Path_Text(base / Master_Folder_Name) << '\n'
        << Projects_Folder_Name << ": " << Path_Text(base / Projects_Folder_Name) << '\n'
        << Language_Folder_Name << ": " << Path_Text(base / Language_Folder_Name) << '\n';
    if (!where.shipped_language.empty())
        out << "shipped languages: " << Path_Text(where.shipped_language) << '\n';
    return Exit_Ok;
}

fs::path Configuration_Argument(const fs::path& argument, const std::optional<Base_Folder>& where) {
    std::error_code error;
    // An existing folder is taken as given, and so is any argument when no base folder is known.
    // "Demo", no folder here but present under the base's projects folder, resolves to that
    // folder; otherwise the argument comes back unchanged, so Require_Folder reports it under the
    // name the user typed.
    if (fs::is_directory(argument, error) || !where)
        return argument;
    const std::string name = Path_Text(argument);
    if (!Is_Configuration_Name(name))
        return argument;
    const fs::path folder = where->base / Projects_Folder_Name / argument;
    return fs::is_directory(folder, error) ? folder : argument;
}

int Command_Units(std::ostream& out) {
    // One semicolon-separated line per unit, group by group: number, group name, label, then
    // Desc_Unit of the number.
    for (const Eng_Unit_Group& group : Eng_Unit_Groups())
        for (const Eng_Unit& unit : group.units)
            out << unit.number << ';' << group.name << ';' << unit.label << ';' << Desc_Unit(unit.number)
                << '\n';
    return Exit_Ok;
}

} // namespace tessaro::cli
