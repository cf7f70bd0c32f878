// The one reader of single keys of ParGen.xml for the subsystems that do not own the file (the main
// window, the BACnet editor, the EDE export, the image compiler, the update flow). Each applies its
// own fallback when a key has no value.
//
// Lookup rule: the root is the first top-level node whatever its name; a key's value is the text of
// the root's first child element of exactly that name; an element holding child elements has no value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/Xml_File.h"

namespace tessaro {

class ParGen_Lookup {
public:
    // Reads <folder>/ParGen.xml once. A missing or malformed file gives no value for any key;
    // load_result() tells which it was (and carries the parser's message).
    explicit ParGen_Lookup(const std::filesystem::path& configuration_folder);
    // The text of the key's element, or no value (missing file, root, element, or element with children).
    std::optional<std::string> Text(std::string_view key) const;

    // The key read as a strict decimal integer; fallback when it has no value or is not a whole number.
    int Int_Or(std::string_view key, int fallback) const;

    // True only when the key's text is exactly "1".
    bool Flag(std::string_view key) const;

    const Xml_Load_Result& load_result() const { return load_result_; }

private:
    Xml_Load_Result load_result_;
    // The text of the first root child element of each name (no value: it holds elements), sorted by
    // name. The document itself is not kept: a hand-made file of the largest size readable may hold a
    // million elements, and the image build keeps this lookup while it parses the two table files.
    std::vector<std::pair<std::string, std::optional<std::string>>> values_;
};

// The file name of the communication parameters inside a configuration folder.
inline constexpr const char* ParGen_File_Name = "ParGen.xml";

} // namespace tessaro
