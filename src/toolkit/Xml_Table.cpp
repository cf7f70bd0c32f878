#include "toolkit/Xml_Table.h"

namespace tessaro {

Xml_Table Read_Xml_Table(const std::filesystem::path& path, const std::vector<Xml_Table_Spec>& specs,
                         std::size_t max_rows) {
    Xml_Table table;
    table.lists.resize(specs.size());
    pugi::xml_document doc;
    table.load = Load_Xml_File(path, doc);
    if (table.load.state != Xml_Load_State::Loaded)
        return table;
    const pugi::xml_node root = Xml_Root(doc);
    for (std::size_t l = 0; l < specs.size(); ++l) {
        const pugi::xml_node list = Xml_Child(root, specs[l].list_name);
        Xml_Table_List& out = table.lists[l];
        out.present = static_cast<bool>(list);
        for (pugi::xml_node row = list.first_child(); row; row = row.next_sibling()) {
            if (out.rows.size() >= max_rows) {
                ++out.dropped_rows;
                continue;
            }
            Xml_Table_Row values;
            values.reserve(specs[l].attributes.size());
            for (const std::string& name : specs[l].attributes) {
                const pugi::xml_attribute attribute = row.attribute(name.c_str());
                if (attribute)
                    values.emplace_back(attribute.value());
                else
                    values.emplace_back(std::nullopt);
            }
            out.rows.push_back(std::move(values));
        }
    }
    return table;
}

} // namespace tessaro
