#include "shell/Settings.h"

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "toolkit/Xml_File.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* Root_Name = "Conf_Settings";
constexpr const char* Project_Group = "lastproj";
constexpr const char* Project_Name = "projectname";
constexpr const char* Ip_Group = "lastipadd";
constexpr const char* Ip_Name = "ipaddress";
constexpr const char* Language_Group = "lastlang";
constexpr const char* Language_Name = "language";
constexpr const char* Option_Group = "lastinternet";
constexpr const char* Internet_Name = "enable_internet";
constexpr const char* Update_Name = "enable_update";
constexpr const char* Jump_Name = "enable_jump_field_tables";
constexpr const char* Auto_Size_Name = "Double_Click_Auto_Size";
// The EDE layout last chosen; written only when it is the standard one, so a file of a program that
// never chose it stays as it always was.
constexpr const char* Ede_Group = "lastede";
constexpr const char* Ede_Layout_Name = "layout";
constexpr const char* Ede_Standard = "standard";
// The folder of the last point list imported or exported; written only once there is one.
constexpr const char* Points_Group = "lastpoints";
constexpr const char* Points_Folder_Name = "folder";

// The text of root/group/name; no value when any element on the way is missing.
std::optional<std::string> Value(pugi::xml_node root, const char* group, const char* name) {
    return Xml_Child_Text(Xml_Child(root, group), name);
}

bool Flag(pugi::xml_node root, const char* name) {
    return Value(root, Option_Group, name) == "1";
}

void Append_Value(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

} // namespace

Application_Settings Read_Settings(const fs::path& base_folder) {
    Application_Settings settings;
    pugi::xml_document doc;
    // A file that is not well-formed XML reads as if it were absent: the program starts with the
    // fallbacks and the next save replaces it.
    if (Load_Xml_File(base_folder / Settings_File_Name, doc, Xml_Blank_Text::Keep_Value).state !=
        Xml_Load_State::Loaded)
        return settings;
    const pugi::xml_node root = Xml_Root(doc);
    if (auto text = Value(root, Project_Group, Project_Name))
        settings.project_name = std::move(*text);
    if (auto text = Value(root, Ip_Group, Ip_Name))
        settings.ip_address = std::move(*text);
    if (auto text = Value(root, Language_Group, Language_Name))
        settings.language = std::move(*text);
    settings.enable_internet = Flag(root, Internet_Name);
    settings.enable_update = Flag(root, Update_Name);
    settings.enable_jump_field_tables = Flag(root, Jump_Name);
    settings.double_click_auto_size = Flag(root, Auto_Size_Name);
    settings.ede_standard_layout = Value(root, Ede_Group, Ede_Layout_Name) == Ede_Standard;
    if (auto text = Value(root, Points_Group, Points_Folder_Name))
        settings.point_list_folder = std::move(*text);
    return settings;
}

Status Save_Setting(const fs::path& base_folder, const Application_Settings& settings) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(Root_Name);
    Append_Value(root.append_child(Project_Group), Project_Name, settings.project_name);
    Append_Value(root.append_child(Ip_Group), Ip_Name, settings.ip_address);
    Append_Value(root.append_child(Language_Group), Language_Name, settings.language);
    pugi::xml_node options = root.append_child(Option_Group);
    const auto flag_text = [](bool on) { return std::string(on ? "1" : "0"); };
    Append_Value(options, Internet_Name, flag_text(settings.enable_internet));
    Append_Value(options, Update_Name, flag_text(settings.enable_update));
    Append_Value(options, Jump_Name, flag_text(settings.enable_jump_field_tables));
    Append_Value(options, Auto_Size_Name, flag_text(settings.double_click_auto_size));
    if (settings.ede_standard_layout)
        Append_Value(root.append_child(Ede_Group), Ede_Layout_Name, Ede_Standard);
    if (!settings.point_list_folder.empty())
        Append_Value(root.append_child(Points_Group), Points_Folder_Name, settings.point_list_folder);
    return Save_Xml_File(doc, base_folder / Settings_File_Name);
}

} // namespace tessaro
