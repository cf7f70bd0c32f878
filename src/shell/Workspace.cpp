/*
 * Lays out the MASTER, PROJECTS and LANGUAGE folders under the base folder, checks configuration
 * names, and carries the active configuration through start-up and the new and open dialogs.
 * Configuration folders are built by Configuration_Folder, and each caller here first checks the
 * name with Is_Configuration_Name. Each function that changes Active_Configuration ends with
 * Set_Files, which keeps the project file paths in step with the folder. Most filesystem calls
 * take an error code, so failures show up as refusals or empty lists.
 */
#include "shell/Workspace.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "bacnet/BACnet_Names.h"
#include "comm/ParGen_Lookup.h"
#include "s7/S7_Names.h"
#include "shell/Shell_Texts.h"
#include "toolkit/Control_Chars.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// UTF-8 text to a path, whatever the native encoding of paths.
fs::path Utf8_Path(std::string_view text) {
    // Building from a char8_t string makes the path read the bytes as UTF-8; where that conversion
    // fails it can throw, which Is_Configuration_Name catches.
    return fs::path(std::u8string(text.begin(), text.end()));
}

void Create_If_Missing(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec); // failure is not reported here (see the header)
}

bool Folder_Exists(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

} // namespace

Workspace_Paths Establish_Workspace(const fs::path& base_folder, const fs::path& shipped_language) {
    Workspace_Paths paths;
    paths.base = base_folder;
    // A trailing separator leaves no filename, so "tool/" becomes "tool" and the subfolders become
    // tool/MASTER and so on; a bare root such as "/" has no relative path and is kept as it is.
    if (!paths.base.has_filename() && paths.base.has_relative_path())
        paths.base = paths.base.parent_path();
    paths.master = paths.base / Master_Folder_Name;
    paths.projects = paths.base / Projects_Folder_Name;
    paths.language = paths.base / Language_Folder_Name;
    Create_If_Missing(paths.master);
    Create_If_Missing(paths.projects);
    Create_If_Missing(paths.language);
    paths.shipped_language = shipped_language;
    return paths;
}

Project_Files Files_Of_Configuration(const fs::path& folder) {
    Project_Files files;
    files.par_gen = folder / ParGen_File_Name;
    files.s7_protocol = folder / S7_File_Name;
    files.bacnet_slave = folder / BACnet_File_Name;
    files.bin = folder / Bin_Folder_Name;
    files.bank1 = files.bin / Bank1_File_Name;
    files.bank2 = files.bin / Bank2_File_Name;
    return files;
}

std::vector<fs::path> Language_Folders(const Workspace_Paths& paths) {
    std::vector<fs::path> folders{paths.language};
    if (!paths.shipped_language.empty())
        folders.push_back(paths.shipped_language);
    return folders;
}

void Set_Files(Active_Configuration& active) {
    // An inactive configuration gets all-empty paths rather than bare file names joined to an
    // empty folder, which would be relative to the current directory.
    active.files = active.Is_Active() ? Files_Of_Configuration(active.folder) : Project_Files{};
}

bool Is_Configuration_Name(std::string_view name) {
    // The Trim test refuses names made only of blanks; "." and ".." are refused here because they
    // contain no separator for the loop below to find.
    if (Trim(name).empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return false;
#ifdef _WIN32
    // Windows refuses these in names, and drops a trailing blank or dot, which would open another folder.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return false;
    if (name.back() == ' ' || name.back() == '.')
        return false;
#endif
    // Last guard: the path must be PROJECTS plus exactly this one name. (Where paths are not UTF-8
    // natively, text that does not convert is no name either.)
    try {
        const fs::path relative = Utf8_Path(name);
        // Beyond the character tests, the name must form a single relative component: no root, and
        // a filename equal to the whole path with no parent part.
        return !relative.has_root_path() && relative.has_filename() && relative.filename() == relative &&
               relative.parent_path().empty();
    } catch (const std::exception&) {
        return false;
    }
}

fs::path Configuration_Folder(const Workspace_Paths& paths, std::string_view name) {
    return paths.projects / Utf8_Path(name);
}

void Restore_Active_Configuration(const Workspace_Paths& paths, std::string remembered_name,
                                  Active_Configuration& active) {
    active.folder.clear();
    // An unfit or vanished name leaves the folder empty, so nothing is active, but the name is
    // still stored below.
    if (Is_Configuration_Name(remembered_name)) {
        const fs::path folder = Configuration_Folder(paths, remembered_name);
        if (Folder_Exists(folder))
            active.folder = folder;
    }
    active.name = std::move(remembered_name);
    Set_Files(active);
}

New_Configuration_Result Create_New_Configuration(const Workspace_Paths& paths, const std::string& name,
                                                  Active_Configuration& active) {
    // Tested apart from Is_Configuration_Name so that empty input gets its own message instead of
    // the general refusal.
    if (name.empty())
        return {Text_New_Name_Empty};
    // A new name holds no control character either: it would break the line of every list, status
    // line and EDE header that shows it.
    if (!Is_Configuration_Name(name) || Has_Control_Char(name))
        return {Text_New_Name_Refused};
    const fs::path folder = Configuration_Folder(paths, name);
    if (Folder_Exists(folder))
        return {Text_New_Name_Exists};

    std::error_code ec;
    // Recreates PROJECTS in case it is missing. Its error is ignored, because the create_directory
    // below reports any real failure.
    fs::create_directories(paths.projects, ec); // PROJECTS is normally there since start-up
    // create_directory (not create_directories): it fails when anything of that name appeared meanwhile.
    if (!fs::create_directory(folder, ec) || ec)
        return {Text_New_Name_Refused};
    if (!fs::create_directory(folder / Bin_Folder_Name, ec) || ec) {
        fs::remove(folder, ec); // leave nothing half-made behind
        return {Text_New_Name_Refused};
    }

    // active is changed only after both folders exist, so each refusal above leaves it untouched.
    active.name = name;
    active.folder = folder;
    Set_Files(active);
    return {};
}

std::vector<std::string> Load_Existing_Configuration(const Workspace_Paths& paths) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator entry(paths.projects, ec);
    // An error opening or advancing the iterator ends the listing with the names gathered so far;
    // an entry whose type cannot be read is skipped.
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        std::error_code type_ec;
        if (!entry->is_directory(type_ec))
            continue;
        std::string name = Path_Text(entry->path().filename());
        if (Is_Configuration_Name(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Less_Ignore_Ascii_Case(a, b); });
    return names;
}

std::optional<std::size_t> Search_Open_Conf(const std::vector<std::string>& list, std::string_view name) {
    // The exact pass runs first. With the list {"Plant1", "plant1"} and the name "plant1" it
    // returns 1, where the case-free pass alone would return 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name)
            return i;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Equal_Ignore_Ascii_Case(list[i], name))
            return i;
    return std::nullopt;
}

std::string Current_Configuration_Name(const Workspace_Paths& paths, const Active_Configuration& active) {
    // A folder not directly under PROJECTS yields no name, so the open dialog falls back to its
    // first entry.
    if (!active.Is_Active() || active.folder.parent_path() != paths.projects)
        return {};
    return Path_Text(active.folder.filename());
}

Open_Selection Preselect_Configuration(const std::vector<std::string>& list, std::string_view current_name,
                                       std::string_view last_name_conf) {
    Open_Selection selection;
    if (list.empty()) {
        selection.name_conf = last_name_conf;
        return selection;
    }
    // A current name that is absent or empty selects entry 0. With the list {"A", "B"} and the
    // current name "C", "A" is selected and becomes name_conf.
    selection.selected = Search_Open_Conf(list, current_name).value_or(0);
    selection.name_conf = list[*selection.selected];
    return selection;
}

bool Open_Configuration(const Workspace_Paths& paths, const std::string& name_conf,
                        Active_Configuration& active) {
    // Only a non-empty choice is checked, and a refused one returns before active is touched.
    if (name_conf.empty()) {
        active.name.clear();
        active.folder.clear();
    } else {
        if (!Is_Configuration_Name(name_conf))
            return false;
        active.name = name_conf;
        active.folder = Configuration_Folder(paths, name_conf);
    }
    Set_Files(active);
    return true;
}

Status_Lines Configuration_Status_Lines(const Active_Configuration& active, const Text_Table& texts) {
    if (active.Is_Active())
        return {texts.Get_Text(Text_Opened_Configuration), active.name};
    return {texts.Get_Text(Text_None_Configuration_Opened), texts.Get_Text(Text_Use_Step1)};
}

} // namespace tessaro
