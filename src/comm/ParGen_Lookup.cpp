#include "comm/ParGen_Lookup.h"

#include "toolkit/Legacy_String.h"

namespace tessaro {

ParGen_Lookup::ParGen_Lookup(const std::filesystem::path& configuration_folder)
    : load_result_(Load_Xml_File(configuration_folder / ParGen_File_Name, doc_, Xml_Blank_Text::Keep_Value)) {}

std::optional<std::string> ParGen_Lookup::Text(std::string_view key) const {
    if (load_result_.state != Xml_Load_State::Loaded)
        return std::nullopt;
    return Xml_Child_Text(Xml_Root(doc_), key);
}

int ParGen_Lookup::Int_Or(std::string_view key, int fallback) const {
    const auto text = Text(key);
    if (!text)
        return fallback;
    return Read_Int(*text).value_or(fallback);
}

bool ParGen_Lookup::Flag(std::string_view key) const {
    const auto text = Text(key);
    return text && *text == "1";
}

} // namespace tessaro
