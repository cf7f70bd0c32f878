// The workspace in the base folder (MASTER, PROJECTS, LANGUAGE; Base_Folder.h says which folder that
// is), the active configuration and its project files, and the rules of the new and open
// configuration dialogs.
//
// A configuration is a folder directly inside PROJECTS. Names are taken exactly as typed, but a name
// that would reach any other folder (a path separator, "." or "..", a NUL, only blanks) is refused:
// nothing here ever creates or opens a folder outside PROJECTS.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Text_Table.h"

namespace tessaro {

inline constexpr const char* Master_Folder_Name = "MASTER";
inline constexpr const char* Projects_Folder_Name = "PROJECTS";
inline constexpr const char* Language_Folder_Name = "LANGUAGE";
inline constexpr const char* Bin_Folder_Name = "bin";
inline constexpr const char* Bank1_File_Name = "bank1.bin";
inline constexpr const char* Bank2_File_Name = "bank2.bin";

// The folders of the run, fixed once the main window is created.
struct Workspace_Paths {
    std::filesystem::path base;     // the base folder: Tessaro.xml, the updater and its job file
    std::filesystem::path master;   // base/MASTER: the converter firmware file
    std::filesystem::path projects; // base/PROJECTS: one folder per configuration
    std::filesystem::path language; // base/LANGUAGE: the user's language files and flag pictures
    // The language files and flags shipped with an installed program, read after the user's own
    // (which win); empty when the program keeps all of them in base/LANGUAGE.
    std::filesystem::path shipped_language;
};

// Computes the paths under base_folder (a trailing separator is dropped) and creates MASTER, PROJECTS
// and LANGUAGE where missing. A folder that cannot be created is not reported: the reads and writes
// that need it fail later with their own messages. The shipped language folder is only read, never
// created.
Workspace_Paths Establish_Workspace(const std::filesystem::path& base_folder,
                                    const std::filesystem::path& shipped_language = {});

// The folders language files and flag pictures are looked up in, in order: LANGUAGE, then the shipped
// languages when there are any.
std::vector<std::filesystem::path> Language_Folders(const Workspace_Paths& paths);

// The files of one configuration. All paths are empty while no configuration is active, so that a
// stray write cannot land anywhere.
struct Project_Files {
    std::filesystem::path par_gen;      // folder/ParGen.xml
    std::filesystem::path s7_protocol;  // folder/S7_Protocol.xml
    std::filesystem::path bacnet_slave; // folder/BACnet_Slave.xml
    std::filesystem::path bin;          // folder/bin
    std::filesystem::path bank1;        // folder/bin/bank1.bin
    std::filesystem::path bank2;        // folder/bin/bank2.bin
};

// The files of the configuration in folder.
Project_Files Files_Of_Configuration(const std::filesystem::path& folder);

// The active configuration: active exactly when the folder is known. The name may be set while the
// folder is empty (a remembered configuration whose folder is gone); it is written back to the
// settings file all the same.
struct Active_Configuration {
    std::string name;             // as typed or listed, UTF-8; empty when none
    std::filesystem::path folder; // PROJECTS/name, or empty
    Project_Files files;          // derived from folder by Set_Files

    bool Is_Active() const { return !folder.empty(); }
};

// Recomputes the project file paths from the active folder.
void Set_Files(Active_Configuration& active);

// True when name names a folder directly inside PROJECTS: not empty, not only blanks and control
// characters, not "." or "..", no "/", "\" or NUL (on Windows also none of the characters it forbids
// in names and no trailing blank or dot, which it would silently drop).
bool Is_Configuration_Name(std::string_view name);

// The folder PROJECTS/name (name in UTF-8). Only for names that pass Is_Configuration_Name.
std::filesystem::path Configuration_Folder(const Workspace_Paths& paths, std::string_view name);

// Start-up: the remembered name becomes the active configuration's name; the configuration is active
// only when the name is a configuration name and its folder exists. Runs Set_Files.
void Restore_Active_Configuration(const Workspace_Paths& paths, std::string remembered_name,
                                  Active_Configuration& active);

// Outcome of the new configuration dialog's OK.
struct New_Configuration_Result {
    std::optional<int> refusal_text; // text id of the error message; none when created and activated
    bool Created() const { return !refusal_text.has_value(); }
};

// The OK of the new configuration dialog, with the name exactly as typed. Checks in order: empty
// (text 107); not a configuration name, or a control character in it (Has_Control_Char: tab, line
// breaks and the like; text 105); a folder of that name exists (text 106); the
// folder or its bin subfolder cannot be created (text 105). On success PROJECTS/name/bin exists and
// the configuration is active, with Set_Files run. A refusal changes nothing.
New_Configuration_Result Create_New_Configuration(const Workspace_Paths& paths, const std::string& name,
                                                  Active_Configuration& active);

// The names of the folders in PROJECTS that are configuration names, sorted without regard to ASCII
// case (as the listing of the Windows file system yields them). Empty when PROJECTS cannot be read.
std::vector<std::string> Load_Existing_Configuration(const Workspace_Paths& paths);

// Position of name in the list, comparing a-z without regard to case; the first match wins, except
// that an exact match is preferred (it can differ only on a case-sensitive file system, where
// "plant1" and "Plant1" are two configurations).
std::optional<std::size_t> Search_Open_Conf(const std::vector<std::string>& list, std::string_view name);

// The name of the active configuration as the open dialog looks it up: the part of the active folder
// after PROJECTS and its separator; empty when no configuration is active.
std::string Current_Configuration_Name(const Workspace_Paths& paths, const Active_Configuration& active);

// What the open dialog shows selected when it is shown, and its chosen name (Name_Conf).
struct Open_Selection {
    std::optional<std::size_t> selected; // the list entry to select; none when the list is empty
    std::string name_conf;
};

// Preselection when the open dialog is shown: the entry of the current name if listed, else the first
// entry; with an empty list nothing is selected and Name_Conf keeps the name last chosen in the
// dialog during the run (empty if none).
Open_Selection Preselect_Configuration(const std::vector<std::string>& list, std::string_view current_name,
                                       std::string_view last_name_conf);

// The OK of the open dialog: a non-empty Name_Conf becomes the active configuration (the folder's
// existence is not checked again); an empty one leaves no configuration active (name and folder
// cleared). Runs Set_Files. A name that is not a configuration name is refused: returns false and
// changes nothing.
bool Open_Configuration(const Workspace_Paths& paths, const std::string& name_conf,
                        Active_Configuration& active);

// The main window's two status lines: text 11 and the name when a configuration is active, else texts
// 9 and 10.
struct Status_Lines {
    std::string line1;
    std::string line2;
};
Status_Lines Configuration_Status_Lines(const Active_Configuration& active, const Text_Table& texts);

} // namespace tessaro
