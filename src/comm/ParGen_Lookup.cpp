/*
 * Reads ParGen.xml once into a table of the root's child element texts sorted by name, then
 * answers each key query by binary search. Int_Or and Flag both read through Text, so all three
 * share the same lookup and miss behaviour.
 */
#include "comm/ParGen_Lookup.h"

#include <algorithm>

#include "toolkit/Legacy_String.h"

namespace tessaro {

ParGen_Lookup::ParGen_Lookup(const std::filesystem::path& configuration_folder) {
    pugi::xml_document doc;
    load_result_ = Load_Xml_File(configuration_folder / ParGen_File_Name, doc, Xml_Blank_Text::Keep_Value);
    // A missing or malformed file leaves values_ empty, so every later query gives no value.
    if (load_result_.state != Xml_Load_State::Loaded)
        return;
    std::vector<std::pair<std::string_view, pugi::xml_node>> elements;
    for (pugi::xml_node child = Xml_Root(doc).first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            elements.emplace_back(child.name(), child);
    // Stable, so that of several elements of one name the first in the file stays first.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // After the stable sort, equal names sit next to each other with the file's first one leading.
    // Comparing each name with the last name kept drops the later ones. Example: elements a, b, a
    // sort to a(first), a(second), b, and only the first a is kept.
    for (const auto& [name, element] : elements)
        if (values_.empty() || values_.back().first != name)
            values_.emplace_back(std::string(name), Xml_Text(element));
}

std::optional<std::string> ParGen_Lookup::Text(std::string_view key) const {
    const auto found =
        std::lower_bound(values_.begin(), values_.end(), key,
                         [](const auto& value, std::string_view name) { return value.first < name; });
    // lower_bound finds the first name not less than the key. An end position or a different name
    // there means the key is absent.
    if (found == values_.end() || found->first != key)
        return std::nullopt;
    return found->second;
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
