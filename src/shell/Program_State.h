// The one program-wide state: created at start, before any window, handed by reference to every
// window, alive for the whole run. Nothing else in the program holds global state.
#pragma once

#include <filesystem>

#include "shell/Settings.h"
#include "shell/Workspace.h"
#include "text/Text_Table.h"
#include "toolkit/Grid_Rows.h"
#include "toolkit/Status.h"

namespace tessaro {

// What the update window remembers between its showings during the run (not stored in any file).
struct Update_Choices {
    int option_index = 0;  // the update option last chosen
    bool read_back = true; // the read-back check box, ticked at start
};

struct Program_State {
    Text_Table texts;                // every caption and message by id
    Application_Settings settings;   // Tessaro.xml (its project_name is refreshed from active on save)
    Workspace_Paths paths;           // base folder, MASTER, PROJECTS, LANGUAGE
    Active_Configuration active;     // the configuration being edited and its project files
    Update_Choices update;           // the update window's choices
    Row_Copy_Buffer row_copy_buffer; // the last copied grid row, shared by every table editor
};

// The state in the order start-up builds it: the workspace under base_folder (folders created where
// missing; shipped_language is the folder of the languages an installed program ships, or empty), the
// settings read from Tessaro.xml, the remembered configuration made active when its folder exists (the
// name is kept either way), the project file paths, an empty row copy buffer and the update window's
// initial choices. The text table is left empty: loading the language comes next (Start_Program).
void Start_Program_State(Program_State& state, const std::filesystem::path& base_folder,
                         const std::filesystem::path& shipped_language = {});

// The whole state of a run, before any window is made: Start_Program_State, then the language of the
// settings (the built-in texts overlaid by its language file, or English when it has none; the
// settings' language name follows).
void Start_Program(Program_State& state, const std::filesystem::path& base_folder,
                   const std::filesystem::path& shipped_language = {});

// Save_Setting with the active configuration's name as the name to remember (also when its folder
// no longer exists). The main window calls this on close and after the options dialog's OK.
Status Save_Setting(Program_State& state);

// The folder the point-list dialogs of both editors open in: the last one a point list was read from
// or written to, else the active configuration's folder.
std::string Point_List_Folder(const Program_State& state);

// Keeps folder as the point-list folder and writes the settings when it changed. A settings file that
// cannot be written now is reported when the program closes, which writes it again.
void Remember_Point_List_Folder(Program_State& state, const std::string& folder);

} // namespace tessaro
