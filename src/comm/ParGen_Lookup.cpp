#include "comm/ParGen_Lookup.h"

#include <algorithm>

#include "toolkit/Legacy_String.h"

namespace tessaro {

ParGen_Lookup::ParGen_Lookup(const std::filesystem::path& configuration_folder)
    : load_result_(Load_Xml_File(configuration_folder / ParGen_File_Name, doc_, Xml_Blank_Text::Keep_Value)) {
    if (load_result_.state != Xml_Load_State::Loaded)
        return;
    for (pugi::xml_node child = Xml_Root(doc_).first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            elements_.emplace_back(child.name(), child);
    // Stable, so that of several elements of one name the first in the file stays first.
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::optional<std::string> ParGen_Lookup::Text(std::string_view key) const {
    const auto found =
        std::lower_bound(elements_.begin(), elements_.end(), key,
                         [](const auto& element, std::string_view name) { return element.first < name; });
    if (found == elements_.end() || found->first != key)
        return std::nullopt;
    return Xml_Text(found->second);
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
