// tessaro-cli dump: a device image decoded by the image subsystem, printed as JSON.
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Cli_Commands.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/Eng_Units.h"
#include "image/Image_Build.h"
#include "image/Image_Decode.h"
#include "toolkit/File_Io.h"

namespace tessaro::cli {

namespace fs = std::filesystem;

namespace {

// Members keep the order they are put in.
using Json = nlohmann::ordered_json;

// Turns an absent text into JSON null rather than an empty string, so a missing name or code text
// can be told apart from an empty one.
Json Optional_String(const std::optional<std::string_view>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// One field of the block, by its kind.
Json Field_Value(const Block_Value& value) {
    // Number fields become JSON numbers, and octet and text fields become strings; the Bytes kind
    // leaves the switch and is written below as an array of byte values from 0 to 255.
    switch (value.field->kind) {
    case Block_Field_Kind::Number:
        return value.number;
    case Block_Field_Kind::Octets:
    case Block_Field_Kind::Text:
        return value.text;
    case Block_Field_Kind::Bytes:
        break;
    }
    Json bytes = Json::array();
    for (std::uint8_t byte : value.bytes)
        bytes.push_back(byte);
    return bytes;
}

void Write_Block(Json& json, const Decoded_Block& block) {
    // The empty object is assigned first, so the output always has a parameter_block member, even
    // when the block has no decoded values.
    Json& fields = json["parameter_block"] = Json::object();
    // The named fields in offset order, the two counter fields in their places among them.
    bool counts_written = false;
    bool octet_strings_written = false;
    for (const Block_Value& value : block.values) {
        // The object counters are not among the named values, so they are put just before the
        // first value whose offset lies past Object_Counts, which keeps offset order; when no
        // value lies past that offset they are not written at all.
        if (!counts_written && value.field->offset > Block_Offset::Object_Counts) {
            Json& counts = fields["Object_Counts"] = Json::object();
            for (std::size_t type : Block_Count_Types)
                counts[std::string(Bank_Type_Name(type))] = block.object_counters[type];
            counts_written = true;
        }
        // Inserted the same way as the counts, and only once; its number is the Octet_String_Type
        // slot of object_counters.
        if (!octet_strings_written && value.field->offset > Block_Offset::Octet_String_Count) {
            fields["Octet_String_Count"] = block.object_counters[Octet_String_Type];
            octet_strings_written = true;
        }
        fields[std::string(value.field->name)] = Field_Value(value);
    }

    // Both checksums are written with the verdict, so a mismatch shows both numbers and not only
    // "false".
    json["checksum"] = {{"stored", block.stored_checksum},
                        {"computed", block.computed_checksum},
                        {"right", block.Checksum_Right()}};
    // Offsets in the order block.stray_bytes holds them; an empty array when there are none.
    Json& stray = json["stray_bytes"] = Json::array();
    for (std::size_t offset : block.stray_bytes)
        stray.push_back(offset);
}

// record is the object's index in the decoded bank; type and instance become null when the decoded
// object has none.
Json Object_Json(std::size_t index, const Decoded_Object& object) {
    const TBACnet_Bank_Object& r = object.record;
    Json json = Json::object();
    json["record"] = index;
    json["type"] = object.type ? Json(Bank_Type_Name(*object.type)) : Json(nullptr);
    json["instance"] = object.instance ? Json(*object.instance) : Json(nullptr);
    json["name"] = Optional_String(object.name);
    // Direction 0 maps to the read list name, 1 to the write list name, and any other value to
    // null; the raw Direction is still written below, so an odd value stays visible.
    json["list"] =
        Optional_String(r.Direction == 0   ? std::optional<std::string_view>(BACnet_Read_List_Name)
                        : r.Direction == 1 ? std::optional<std::string_view>(BACnet_Write_List_Name)
                                           : std::nullopt);
    json["Position"] = r.Position;
    json["Eng_Unit"] = r.Eng_Unit;
    json["Eng_Unit_Description"] = Desc_Unit(r.Eng_Unit);
    json["Length"] = r.Length;
    json["Direction"] = r.Direction;
    json["Name_Add"] = r.Name_Add;
    json["Row_Number"] = r.Row_Number;
    json["Bit"] = r.Bit;
    return json;
}

// Writes the text under key and the raw number under key + "_Code" (for example PLC_Type and
// PLC_Type_Code), so a code without a text still shows its number.
void Code(Json& json, const std::string& key, std::uint8_t code, std::optional<std::string_view> text) {
    json[key] = Optional_String(text);
    json[key + "_Code"] = code;
}

Json Rule_Json(std::size_t index, const TS7_Bank_Rule& r) {
    Json json = Json::object();
    json["record"] = index;
    json["PLC_Address"] = PLC_Address_Text(r.PLC_Address);
    json["PollTime"] = r.PollTime;
    json["PLC_Add"] = r.PLC_Add;
    json["DB_Number"] = r.DB_Number;
    json["PLC_Port"] = r.PLC_Port;
    json["Position"] = r.Position;
    json["Bit"] = r.Bit;
    Code(json, "PLC_Type", r.PLC_Type, PLC_Type_Text(r.PLC_Type));
    Code(json, "Data_Type", r.Data_Type, Data_Type_Text(r.Data_Type));
    Code(json, "Data_Identifier", r.Data_Identifier, Data_Identifier_Text(r.Data_Identifier));
    json["Flags"] = r.Flags;
    // Each flag bit becomes its own boolean beside the raw Flags byte; a Flags value of Write_Rule
    // | Swap gives true for those two and false for the other three.
    const std::pair<const char*, std::uint8_t> flags[] = {{"Write_Rule", S7_Rule_Flag::Write_Rule},
                                                          {"OnChange", S7_Rule_Flag::OnChange},
                                                          {"OnCMD", S7_Rule_Flag::OnCMD},
                                                          {"Swap", S7_Rule_Flag::Swap},
                                                          {"SwapWord", S7_Rule_Flag::SwapWord}};
    for (const auto& [name, bit] : flags)
        json[name] = (r.Flags & bit) != 0;
    json["PLC_Bit"] = r.PLC_Bit;
    Code(json, "PLC_Area", r.PLC_Area, PLC_Area_Text(r.PLC_Area));
    json["Rack_Slot"] = r.Rack_Slot;
    // Rack and Slot are both derived from the single Rack_Slot value written above.
    json["Rack"] = Rack_Of(r.Rack_Slot);
    json["Slot"] = Slot_Of(r.Rack_Slot);
    return json;
}

void Write_Bank2(Json& json, const Decoded_Bank2& bank, const std::optional<fs::path>& types_from) {
    // name_table_offset is computed here rather than read from the image: it is the byte offset
    // just past layout.records object records of BACnet_Bank_Object_Size bytes each.
    json["layout"] = {{"long_names", bank.long_names ? Json(*bank.long_names) : Json(nullptr)},
                      {"object_records", bank.layout.records},
                      {"name_chars", bank.layout.name_chars},
                      {"name_table_offset", bank.layout.records * BACnet_Bank_Object_Size}};
    // Null when no bank1.bin supplied the counters.
    json["types_from"] = types_from ? Json(Path_Text(*types_from)) : Json(nullptr);
    Json& objects = json["objects"] = Json::array();
    for (std::size_t i = 0; i < bank.objects.size(); ++i)
        objects.push_back(Object_Json(i, bank.objects[i]));
    Json& rules = json["s7_rules"] = Json::array();
    for (std::size_t i = 0; i < bank.s7_rules.size(); ++i)
        rules.push_back(Rule_Json(i, bank.s7_rules[i]));
}

// As_Image builds a span of exactly size bytes, so a result of any other length must not reach it;
// it is reported as unreadable instead.
std::optional<std::string> Read_Image(const fs::path& file, std::size_t size) {
    std::optional<std::string> bytes = Read_File(file, size);
    if (bytes && bytes->size() != size)
        return std::nullopt; // changed while being read
    return bytes;
}

// The caller must pass a string of exactly Size bytes; Read_Image's length check ensures this.
template <std::size_t Size> std::span<const std::uint8_t, Size> As_Image(const std::string& bytes) {
    return std::span<const std::uint8_t, Size>(reinterpret_cast<const std::uint8_t*>(bytes.data()), Size);
}

} // namespace

// The file's size alone picks the decoder: the bank1.bin size decodes a parameter block, the
// bank2.bin size decodes object records and S7 rules, and any other size is refused before the
// file is read.
int Command_Dump(const fs::path& file, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // The error_code overloads turn a missing or inaccessible path into the "cannot read" message
    // rather than an exception.
    const bool regular = fs::is_regular_file(file, error);
    const std::uintmax_t size = regular ? fs::file_size(file, error) : 0;
    if (!regular || error) {
        Print_Error(err, "cannot read \"" + Path_Text(file) + "\"");
        return Exit_Failure;
    }
    if (size != TParameter_Block::Size && size != Bank2_Size) {
        Print_Error(err, "\"" + Path_Text(file) + "\" holds " + std::to_string(size) +
                             " bytes: neither a bank1.bin (" + std::to_string(TParameter_Block::Size) +
                             " bytes) nor a bank2.bin (" + std::to_string(Bank2_Size) + " bytes)");
        return Exit_Failure;
    }
    const std::optional<std::string> bytes = Read_Image(file, static_cast<std::size_t>(size));
    if (!bytes) {
        Print_Error(err, "cannot read \"" + Path_Text(file) + "\"");
        return Exit_Failure;
    }

    Json json = Json::object();
    json["file"] = Path_Text(file);
    json["image"] = size == TParameter_Block::Size ? Bank1_File_Name : Bank2_File_Name;
    json["size"] = size;

    if (size == TParameter_Block::Size) {
        // Holds because the size check above admits only the two image sizes.
        Write_Block(json, Decode_Block(As_Image<TParameter_Block::Size>(*bytes)));
    } else {
        // The counters that give every object its type are in the bank1.bin built with it.
        const fs::path bank1 = file.parent_path() / Bank1_File_Name;
        std::optional<Bank2_Counts> counts;
        std::optional<fs::path> types_from;
        std::vector<std::string> warnings;
        // A missing bank1.bin gives no warning and leaves counts empty, so the object types stay
        // unknown; a bank1.bin that exists but cannot be read in full does add a warning.
        if (fs::exists(bank1, error)) {
            if (const std::optional<std::string> block_bytes = Read_Image(bank1, TParameter_Block::Size)) {
                const Decoded_Block block = Decode_Block(As_Image<TParameter_Block::Size>(*block_bytes));
                counts = Bank2_Counts{block.object_counters, block.s7_rule_count};
                types_from = bank1;
            } else {
                warnings.push_back(Path_Text(bank1) + " beside it is no readable bank1.bin of " +
                                   std::to_string(TParameter_Block::Size) +
                                   " bytes; the object types stay unknown");
            }
        }
        // With counts empty, the decoder has no counters to type the objects.
        const Decoded_Bank2 bank = Decode_Bank2(As_Image<Bank2_Size>(*bytes), counts);
        Write_Bank2(json, bank, types_from);
        // The warning about the neighbouring bank1.bin comes first, then the decoder's own
        // warnings in their order.
        warnings.insert(warnings.end(), bank.warnings.begin(), bank.warnings.end());
        json["warnings"] = warnings;
    }
    // Two blanks per level; every character beyond ASCII escaped (surrogate pairs above U+FFFF), so the
    // output is plain ASCII whatever a name holds; bytes that are not UTF-8 (a path) become U+FFFD.
    out << json.dump(2, ' ', true, Json::error_handler_t::replace) << '\n';
    return Exit_Ok;
}

} // namespace tessaro::cli
