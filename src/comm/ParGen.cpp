/*
 * Finds key positions, stores the parameter set as text, and reads and writes ParGen.xml.
 * Load_ParGen reads each key through ParGen_Lookup and keeps only usable flag and index values,
 * otherwise the default. ParGen_Text and Save_ParGen build the same document through
 * Build_Document, so the preview text matches the saved bytes. Saved_Text puts flags, index keys
 * and the Wi-Fi key into canonical form on write, while every other value goes out exactly as
 * held.
 */
#include "comm/ParGen.h"

#include <cassert>

#include <pugixml.hpp>

#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace fs = std::filesystem;

// Searches all 52 keys in turn and returns the first exact match.
std::optional<std::size_t> ParGen_Key_Position(std::string_view key) {
    for (std::size_t i = 0; i < ParGen_Keys.size(); ++i)
        if (key == ParGen_Keys[i].name)
            return i;
    return std::nullopt;
}

namespace {

// Static, so Get can hand back a reference for an unknown key that outlives the call.
const std::string& Empty_Text() {
    static const std::string empty;
    return empty;
}

// The position of a key the code names itself; a wrong name is a programming error.
std::optional<std::size_t> Known_Key(std::string_view key) {
    const auto position = ParGen_Key_Position(key);
    // With asserts off, an unknown name gives no value. Get then returns the empty text, Index
    // returns 0, and the setters change nothing.
    assert(position && "not a ParGen key");
    return position;
}

// The index key's position, or its default when the text is not a whole number.
int Index_Of(const ParGen_Key_Info& info, const std::string& text) {
    if (const auto value = Read_Int(text))
        return *value;
    // Dereferences without a check, so every index key's default must be a whole number ("0", "3"
    // and "0" in the table).
    return *Read_Int(info.default_value);
}

// The text a key is written with: flags and index keys in their canonical form, the rest as held.
std::string Saved_Text(const ParGen_Key_Info& info, const std::string& held) {
    // Tested before the form, so the Wi-Fi key is written as "0" even when it holds "1".
    if (std::string_view(info.name) == ParGen_WiFi_Key)
        return "0";
    switch (info.form) {
    case ParGen_Form::Flag:
        // Any held text other than exactly "1" is written as "0", e.g. "yes" becomes "0".
        return held == "1" ? "1" : "0";
    case ParGen_Form::Index:
        // The position is not checked against the key's list. Held "abc" for BACnet_Ser_Baudrate
        // is written as "3"; held "9" stays "9".
        return std::to_string(Index_Of(info, held));
    default:
        return held;
    }
}

void Build_Document(const ParGenParameters& parameters, pugi::xml_document& doc) {
    pugi::xml_node root = doc.append_child(ParGen_Root_Name);
    // The comment is added at document level, after the root.
    doc.append_child(pugi::node_comment).set_value(ParGen_Version_Comment);
    for (std::size_t i = 0; i < ParGen_Keys.size(); ++i) {
        pugi::xml_node element = root.append_child(ParGen_Keys[i].name);
        const std::string text = Saved_Text(ParGen_Keys[i], parameters.Value(i));
        // No text node for an empty value, so it is written as an empty element.
        if (!text.empty())
            element.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
}

} // namespace

ParGenParameters::ParGenParameters() {
    for (std::size_t i = 0; i < ParGen_Keys.size(); ++i)
        values_[i] = ParGen_Keys[i].default_value;
}

const std::string& ParGenParameters::Get(std::string_view key) const {
    const auto position = Known_Key(key);
    return position ? values_[*position] : Empty_Text();
}

bool ParGenParameters::Set(std::string_view key, std::string value) {
    const auto position = ParGen_Key_Position(key);
    if (!position)
        return false;
    // Any text is stored as given, with no form check.
    values_[*position] = std::move(value);
    return true;
}

bool ParGenParameters::Flag(std::string_view key) const {
    return Get(key) == "1";
}

void ParGenParameters::Set_Flag(std::string_view key, bool on) {
    if (const auto position = Known_Key(key))
        values_[*position] = on ? "1" : "0";
}

int ParGenParameters::Index(std::string_view key) const {
    const auto position = Known_Key(key);
    return position ? Index_Of(ParGen_Keys[*position], values_[*position]) : 0;
}

void ParGenParameters::Set_Index(std::string_view key, int position) {
    if (const auto key_position = Known_Key(key))
        values_[*key_position] = std::to_string(position);
}

ParGen_Load_Result Load_ParGen(const fs::path& configuration_folder) {
    ParGen_Load_Result result;
    const ParGen_Lookup lookup(configuration_folder);
    result.state = lookup.load_result().state;
    // A malformed file returns every default with an error. A missing file returns every default
    // with an empty status.
    if (result.state == Xml_Load_State::Malformed) {
        result.status = Status::Error(lookup.load_result().message);
        return result;
    }
    if (result.state != Xml_Load_State::Loaded)
        return result;

    for (std::size_t i = 0; i < ParGen_Keys.size(); ++i) {
        const ParGen_Key_Info& info = ParGen_Keys[i];
        // The Wi-Fi DHCP choice is not offered by this converter: it stays off whatever the file holds.
        if (std::string_view(info.name) == ParGen_WiFi_Key)
            continue;
        const std::optional<std::string> text = lookup.Text(info.name);
        // No value: the key keeps the default set by the constructor.
        if (!text)
            continue;
        switch (info.form) {
        case ParGen_Form::Flag:
            result.parameters.Set_Value(i, *text == "1" ? "1" : "0");
            break;
        case ParGen_Form::Index: {
            const std::optional<std::int32_t> position = Read_Int(*text);
            // Only positions inside the list are kept, written back in plain decimal: for
            // BACnet_Ser_Parity (3 items), "02" becomes "2", while "3" keeps the default "0".
            if (position && *position >= 0 && static_cast<std::size_t>(*position) < info.items.size())
                result.parameters.Set_Value(i, std::to_string(*position));
            break;
        }
        default:
            result.parameters.Set_Value(i, *text);
            break;
        }
    }
    return result;
}

std::string ParGen_Text(const ParGenParameters& parameters) {
    pugi::xml_document doc;
    Build_Document(parameters, doc);
    // The same document Save_ParGen writes.
    return Xml_To_Text(doc);
}

Status Save_ParGen(const fs::path& configuration_folder, const ParGenParameters& parameters) {
    pugi::xml_document doc;
    Build_Document(parameters, doc);
    return Save_Xml_File(doc, configuration_folder / ParGen_File_Name);
}

} // namespace tessaro
