/*
 * Builds the program-wide state member by member and loads the language last, because its folders
 * come from the workspace. Also saves the settings and reads and remembers the point-list folder.
 */
#include "shell/Program_State.h"

#include "text/Language.h"
#include "toolkit/File_Io.h"

namespace tessaro {

void Start_Program_State(Program_State& state, const std::filesystem::path& base_folder,
                         const std::filesystem::path& shipped_language) {
    // Each member is reset, so a second call starts from nothing rather than from the previous
    // values.
    state.texts = Text_Table{};
    state.paths = Establish_Workspace(base_folder, shipped_language);
    state.active = Active_Configuration{};
    state.update = Update_Choices{};
    // Settings are read from the base folder once the workspace exists, and their project name
    // feeds the restore below.
    state.settings = Read_Settings(state.paths.base);
    Restore_Active_Configuration(state.paths, state.settings.project_name, state.active);
    state.row_copy_buffer.clear();
}

void Start_Program(Program_State& state, const std::filesystem::path& base_folder,
                   const std::filesystem::path& shipped_language) {
    Start_Program_State(state, base_folder, shipped_language);
    Init_Language(state.texts, Language_Folders(state.paths), state.settings.language);
}

Status Save_Setting(Program_State& state) {
    // The name is copied just before writing, so the file holds the configuration being edited.
    state.settings.project_name = state.active.name;
    return Save_Setting(state.paths.base, state.settings);
}

std::string Point_List_Folder(const Program_State& state) {
    if (!state.settings.point_list_folder.empty())
        return state.settings.point_list_folder;
    return Path_Text(state.active.folder);
}

void Remember_Point_List_Folder(Program_State& state, const std::string& folder) {
    // An unchanged folder writes nothing; the save's status is dropped here.
    if (folder == state.settings.point_list_folder)
        return;
    state.settings.point_list_folder = folder;
    (void)Save_Setting(state);
}

} // namespace tessaro
