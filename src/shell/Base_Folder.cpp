/*
 * Chooses the folder where the program keeps its files, and gathers the inputs for that choice
 * from the running system. Find_Base_Folder first drops any trailing separator from the program
 * folder. It then tries three cases in order: an installed layout (a bin folder with the installed
 * data folder beside it), then a writable program folder, then the user's data folder.
 * Use_Data_Folder finds the data folder through User_Data_Folder, creates it and checks it. Each
 * failure becomes a result with only error set. The writability test is read from the inputs, so
 * the same rule can run on inputs built by hand.
 */
#include "shell/Base_Folder.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "toolkit/File_Io.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// An unset variable gives an empty string, like one set to empty; User_Data_Folder treats both as
// unusable.
std::string Environment_Value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The folder without a trailing separator, so that its parent is the folder above it.
fs::path Without_Trailing_Separator(fs::path folder) {
    // Example: "/opt/x/bin/" has an empty filename, so it becomes "/opt/x/bin", whose filename is
    // "bin"; a root such as "/" has no relative path and is kept.
    if (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    return folder;
}

bool Is_Folder(const fs::path& path) {
    std::error_code error;
    // A missing path or a failed status counts as not a folder; no exception is thrown.
    return fs::is_directory(path, error);
}

// The installed data folder when program_folder is the bin folder of an installation; else empty.
fs::path Installed_Data_Of(const fs::path& program_folder) {
    if (program_folder.filename() != "bin")
        return {};
    const fs::path data = program_folder.parent_path() / Installed_Data_Folder;
    return Is_Folder(data) ? data : fs::path();
}

Base_Folder_Result Failure(std::string error) {
    Base_Folder_Result result;
    result.error = std::move(error);
    return result;
}

// The user's data folder as the base folder, created when missing.
Base_Folder_Result Use_Data_Folder(const Base_Folder_Inputs& inputs, fs::path shipped_language) {
    const std::optional<fs::path> data = User_Data_Folder(inputs);
    if (!data)
        return Failure(
            "cannot find the data folder: neither XDG_DATA_HOME nor HOME names an absolute folder");
    std::error_code error;
    // An existing folder is not an error; a non-folder of the same name that gets through is
    // caught by the next check.
    fs::create_directories(*data, error);
    if (error)
        return Failure("cannot create the data folder \"" + Path_Text(*data) + "\": " + error.message());
    if (!Is_Folder(*data))
        return Failure("cannot create the data folder \"" + Path_Text(*data) +
                       "\": something else of that name is there");
    if (!inputs.writable(*data))
        return Failure("the data folder \"" + Path_Text(*data) + "\" is not writable");
    Base_Folder_Result result;
    result.folder = Base_Folder{*data, std::move(shipped_language), false};
    return result;
}

} // namespace

std::optional<fs::path> User_Data_Folder(const Base_Folder_Inputs& inputs) {
    const fs::path data_home(inputs.xdg_data_home);
    // Example: XDG_DATA_HOME "/home/u/data/" gives "/home/u/data/Tessaro"; a relative value such
    // as "data" is skipped and HOME is tried.
    if (!inputs.xdg_data_home.empty() && data_home.is_absolute())
        return Without_Trailing_Separator(data_home) / User_Data_Folder_Name;
    const fs::path home(inputs.home);
    if (!inputs.home.empty() && home.is_absolute())
        return Without_Trailing_Separator(home) / ".local" / "share" / User_Data_Folder_Name;
    return std::nullopt;
}

Base_Folder_Result Find_Base_Folder(const Base_Folder_Inputs& inputs) {
    const fs::path own = Without_Trailing_Separator(inputs.program_folder);
    // The installed case is tested before writability, so an installation the user may write to
    // still uses the data folder.
    if (const fs::path installed = Installed_Data_Of(own); !installed.empty())
        return Use_Data_Folder(inputs, installed / "LANGUAGE");
    // The own LANGUAGE folder lies inside the base folder, so no second language folder is set.
    if (inputs.writable(own)) {
        Base_Folder_Result result;
        result.folder = Base_Folder{own, fs::path(), true};
        return result;
    }
    return Use_Data_Folder(inputs, own / "LANGUAGE");
}

// On POSIX both write and search permission are asked for, since creating a file in a folder needs
// both.
bool Folder_Writable(const fs::path& folder) {
#ifdef _WIN32
    return ::_waccess(folder.c_str(), 02) == 0;
#else
    // The effective ids decide, as they do for the writes that follow.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

Base_Folder_Inputs System_Base_Folder_Inputs(const fs::path& program_folder) {
    Base_Folder_Inputs inputs;
    inputs.program_folder = program_folder;
#ifdef _WIN32
    // Windows keeps per-user program data in the roaming application data folder.
    inputs.xdg_data_home = Environment_Value("APPDATA");
    // USERPROFILE stands in for HOME, giving USERPROFILE/.local/share/Tessaro as the fallback.
    inputs.home = Environment_Value("USERPROFILE");
#else
    inputs.xdg_data_home = Environment_Value("XDG_DATA_HOME");
    inputs.home = Environment_Value("HOME");
#endif
    inputs.writable = Folder_Writable;
    return inputs;
}

fs::path Executable_Folder(const char* argv0) {
    std::error_code error;
#ifdef _WIN32
    wchar_t buffer[32768];
    // A result equal to the buffer size means the path was cut short; it is refused and argv0 is
    // used instead.
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length > 0 && length < std::size(buffer))
        return fs::path(std::wstring(buffer, length)).parent_path();
#else
    // Where /proc is missing or the link cannot be read, the error leads to the argv0 fallback.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute())
        return self.parent_path();
#endif
    // Without argv0 the current folder is used; if that fails the result is an empty path.
    if (argv0 == nullptr || *argv0 == '\0')
        return fs::current_path(error);
    const fs::path program = fs::absolute(fs::path(argv0), error);
    // Links in the existing part are resolved so the parent is the real folder; on an error the
    // result is empty.
    return fs::weakly_canonical(program, error).parent_path();
}

} // namespace tessaro
