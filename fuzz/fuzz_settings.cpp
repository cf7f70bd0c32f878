// Tessaro.xml: any bytes as the settings file. Properties: reading never fails, and what was read
// survives a save and a second read (line ends as an XML parser gives them back).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Fuzz_Support.h"
#include "shell/Settings.h"

using namespace tessaro;

namespace {
Application_Settings Expected_After_Save(Application_Settings settings) {
    settings.project_name = fuzz::Xml_Line_Ends(settings.project_name);
    settings.ip_address = fuzz::Xml_Line_Ends(settings.ip_address);
    settings.language = fuzz::Xml_Line_Ends(settings.language);
    return settings;
}

bool Same(const Application_Settings& a, const Application_Settings& b) {
    return a.project_name == b.project_name && a.ip_address == b.ip_address && a.language == b.language &&
           a.enable_internet == b.enable_internet && a.enable_update == b.enable_update &&
           a.enable_jump_field_tables == b.enable_jump_field_tables &&
           a.double_click_auto_size == b.double_click_auto_size;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = fuzz::Scratch_Folder();
    fuzz::Put_File(folder / Settings_File_Name, std::string_view(reinterpret_cast<const char*>(data), size));
    const Application_Settings first = Read_Settings(folder);
    FUZZ_CHECK(Save_Setting(folder, first).ok());
    const Application_Settings second = Read_Settings(folder);
    FUZZ_CHECK(Same(second, Expected_After_Save(first)));
    return 0;
}
