// Where the program keeps its files, the same for the configurator and tessaro-cli.
//
// A portable copy (a build folder, an unpacked archive) keeps everything in its own folder: that folder
// is the base folder (Tessaro.xml, MASTER, PROJECTS, LANGUAGE). An installed program cannot write
// beside its executable, and many users share it, so each user's base folder is the data folder
// $XDG_DATA_HOME/Tessaro (normally ~/.local/share/Tessaro), created at the first start; the language
// files the program ships are then read from its installed data folder as well, after the user's own
// LANGUAGE folder.
//
// The rule, in order:
//   1. The executable lies in <prefix>/bin and <prefix>/share/tessaro exists (an installed program,
//      also an installed tree unpacked somewhere else or owned by the user): the data folder is the
//      base folder; the shipped languages are <prefix>/share/tessaro/LANGUAGE.
//   2. The executable's folder is writable: it is the base folder; there is no second language folder.
//   3. Otherwise (a read-only portable copy): the data folder is the base folder; the shipped
//      languages are the copy's own LANGUAGE folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tessaro {

// The folder under the user's data home that is the base folder of an installed program.
inline constexpr const char* User_Data_Folder_Name = "Tessaro";
// The installed data folder, relative to the installation prefix (beside its bin folder).
inline constexpr const char* Installed_Data_Folder = "share/tessaro";

// What the rule looks at. System_Base_Folder_Inputs fills it from the running system; tests fill it
// themselves.
struct Base_Folder_Inputs {
    std::filesystem::path program_folder; // the folder of the running executable
    std::string xdg_data_home;            // $XDG_DATA_HOME; empty when not set
    std::string home;                     // $HOME; empty when not set
    // Whether the program may create files in a folder. (Permission bits alone do not tell: root
    // writes everywhere, and a read-only mount refuses everyone.)
    std::function<bool(const std::filesystem::path&)> writable;
};

// The outcome of the rule.
struct Base_Folder {
    std::filesystem::path base;             // Tessaro.xml, MASTER, PROJECTS, LANGUAGE
    std::filesystem::path shipped_language; // language files shipped with the program; empty if none
    bool portable = false;                  // true when base is the executable's own folder
};

struct Base_Folder_Result {
    std::optional<Base_Folder> folder; // set on success
    std::string error;                 // otherwise: why there is no base folder, in plain words
};

// The data folder of the user: $XDG_DATA_HOME/Tessaro when XDG_DATA_HOME is set to an absolute path
// (a relative one is ignored, as the XDG rules ask), else $HOME/.local/share/Tessaro; none when
// neither is usable.
std::optional<std::filesystem::path> User_Data_Folder(const Base_Folder_Inputs& inputs);

// Applies the rule above. When the data folder is the base folder, it is created with any missing
// parents; a data folder that cannot be found, created or written is an error naming the folder and
// the reason.
Base_Folder_Result Find_Base_Folder(const Base_Folder_Inputs& inputs);

// Whether the process may create files in folder (access() with the effective ids).
bool Folder_Writable(const std::filesystem::path& folder);

// The rule's inputs for the running process: the environment variables and Folder_Writable.
Base_Folder_Inputs System_Base_Folder_Inputs(const std::filesystem::path& program_folder);

// The folder of the running executable; argv0 is the fallback where the system cannot tell.
std::filesystem::path Executable_Folder(const char* argv0);

} // namespace tessaro
