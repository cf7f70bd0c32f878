// tessaro-cli dump: a device image decoded by the image subsystem, printed as JSON.
#include <string>
#include <system_error>

#include "Cli_Commands.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/Eng_Units.h"
#include "image/Image_Build.h"
#include "image/Image_Decode.h"
#include "toolkit/File_Io.h"
#include "toolkit/Json_Writer.h"

namespace tessaro::cli {

namespace fs = std::filesystem;

namespace {

void Optional_String(Json_Writer& json, const std::optional<std::string_view>& text) {
    if (text)
        json.String(*text);
    else
        json.Null();
}

// One field of the block, by its kind.
void Field_Value(Json_Writer& json, const Block_Value& value) {
    switch (value.field->kind) {
    case Block_Field_Kind::Number:
        json.Number(value.number);
        break;
    case Block_Field_Kind::Octets:
    case Block_Field_Kind::Text:
        json.String(value.text);
        break;
    case Block_Field_Kind::Bytes:
        json.Begin_Array();
        for (std::uint8_t byte : value.bytes)
            json.Number(byte);
        json.End_Array();
        break;
    }
}

void Write_Block(Json_Writer& json, const Decoded_Block& block) {
    json.Key("parameter_block");
    json.Begin_Object();
    // The named fields in offset order, the two counter fields in their places among them.
    bool counts_written = false;
    bool octet_strings_written = false;
    for (const Block_Value& value : block.values) {
        if (!counts_written && value.field->offset > Block_Offset::Object_Counts) {
            json.Key("Object_Counts");
            json.Begin_Object();
            for (std::size_t type : Block_Count_Types) {
                json.Key(Bank_Type_Name(type));
                json.Number(block.object_counters[type]);
            }
            json.End_Object();
            counts_written = true;
        }
        if (!octet_strings_written && value.field->offset > Block_Offset::Octet_String_Count) {
            json.Key("Octet_String_Count");
            json.Number(block.object_counters[Octet_String_Type]);
            octet_strings_written = true;
        }
        json.Key(value.field->name);
        Field_Value(json, value);
    }
    json.End_Object();

    json.Key("checksum");
    json.Begin_Object();
    json.Key("stored");
    json.Number(block.stored_checksum);
    json.Key("computed");
    json.Number(block.computed_checksum);
    json.Key("right");
    json.Bool(block.Checksum_Right());
    json.End_Object();

    json.Key("stray_bytes");
    json.Begin_Array();
    for (std::size_t offset : block.stray_bytes)
        json.Number(static_cast<std::int64_t>(offset));
    json.End_Array();
}

void Write_Object(Json_Writer& json, std::size_t index, const Decoded_Object& object) {
    const TBACnet_Bank_Object& r = object.record;
    json.Begin_Object();
    json.Key("record");
    json.Number(static_cast<std::int64_t>(index));
    json.Key("type");
    if (object.type)
        json.String(Bank_Type_Name(*object.type));
    else
        json.Null();
    json.Key("instance");
    if (object.instance)
        json.Number(*object.instance);
    else
        json.Null();
    json.Key("name");
    Optional_String(json, object.name);
    json.Key("list");
    Optional_String(json, r.Direction == 0   ? std::optional<std::string_view>(BACnet_Read_List_Name)
                          : r.Direction == 1 ? std::optional<std::string_view>(BACnet_Write_List_Name)
                                             : std::nullopt);
    json.Key("Position");
    json.Number(r.Position);
    json.Key("Eng_Unit");
    json.Number(r.Eng_Unit);
    json.Key("Eng_Unit_Description");
    json.String(Desc_Unit(r.Eng_Unit));
    json.Key("Length");
    json.Number(r.Length);
    json.Key("Direction");
    json.Number(r.Direction);
    json.Key("Name_Add");
    json.Number(r.Name_Add);
    json.Key("Row_Number");
    json.Number(r.Row_Number);
    json.Key("Bit");
    json.Number(r.Bit);
    json.End_Object();
}

void Code(Json_Writer& json, std::string_view key, std::uint8_t code, std::optional<std::string_view> text) {
    json.Key(key);
    Optional_String(json, text);
    json.Key(std::string(key) + "_Code");
    json.Number(code);
}

void Write_Rule(Json_Writer& json, std::size_t index, const TS7_Bank_Rule& r) {
    json.Begin_Object();
    json.Key("record");
    json.Number(static_cast<std::int64_t>(index));
    json.Key("PLC_Address");
    json.String(PLC_Address_Text(r.PLC_Address));
    json.Key("PollTime");
    json.Number(r.PollTime);
    json.Key("PLC_Add");
    json.Number(r.PLC_Add);
    json.Key("DB_Number");
    json.Number(r.DB_Number);
    json.Key("PLC_Port");
    json.Number(r.PLC_Port);
    json.Key("Position");
    json.Number(r.Position);
    json.Key("Bit");
    json.Number(r.Bit);
    Code(json, "PLC_Type", r.PLC_Type, PLC_Type_Text(r.PLC_Type));
    Code(json, "Data_Type", r.Data_Type, Data_Type_Text(r.Data_Type));
    Code(json, "Data_Identifier", r.Data_Identifier, Data_Identifier_Text(r.Data_Identifier));
    json.Key("Flags");
    json.Number(r.Flags);
    const std::pair<const char*, std::uint8_t> flags[] = {{"Write_Rule", S7_Rule_Flag::Write_Rule},
                                                          {"OnChange", S7_Rule_Flag::OnChange},
                                                          {"OnCMD", S7_Rule_Flag::OnCMD},
                                                          {"Swap", S7_Rule_Flag::Swap},
                                                          {"SwapWord", S7_Rule_Flag::SwapWord}};
    for (const auto& [name, bit] : flags) {
        json.Key(name);
        json.Bool((r.Flags & bit) != 0);
    }
    json.Key("PLC_Bit");
    json.Number(r.PLC_Bit);
    Code(json, "PLC_Area", r.PLC_Area, PLC_Area_Text(r.PLC_Area));
    json.Key("Rack_Slot");
    json.Number(r.Rack_Slot);
    json.Key("Rack");
    json.Number(Rack_Of(r.Rack_Slot));
    json.Key("Slot");
    json.Number(Slot_Of(r.Rack_Slot));
    json.End_Object();
}

void Write_Bank2(Json_Writer& json, const Decoded_Bank2& bank, const std::optional<fs::path>& types_from) {
    json.Key("layout");
    json.Begin_Object();
    json.Key("long_names");
    if (bank.long_names)
        json.Bool(*bank.long_names);
    else
        json.Null();
    json.Key("object_records");
    json.Number(static_cast<std::int64_t>(bank.layout.records));
    json.Key("name_chars");
    json.Number(static_cast<std::int64_t>(bank.layout.name_chars));
    json.Key("name_table_offset");
    json.Number(static_cast<std::int64_t>(bank.layout.records * BACnet_Bank_Object_Size));
    json.End_Object();

    json.Key("types_from");
    if (types_from)
        json.String(Path_Text(*types_from));
    else
        json.Null();

    json.Key("objects");
    json.Begin_Array();
    for (std::size_t i = 0; i < bank.objects.size(); ++i)
        Write_Object(json, i, bank.objects[i]);
    json.End_Array();

    json.Key("s7_rules");
    json.Begin_Array();
    for (std::size_t i = 0; i < bank.s7_rules.size(); ++i)
        Write_Rule(json, i, bank.s7_rules[i]);
    json.End_Array();
}

std::optional<std::string> Read_Image(const fs::path& file, std::size_t size) {
    std::optional<std::string> bytes = Read_File(file, size);
    if (bytes && bytes->size() != size)
        return std::nullopt; // changed while being read
    return bytes;
}

template <std::size_t Size> std::span<const std::uint8_t, Size> As_Image(const std::string& bytes) {
    return std::span<const std::uint8_t, Size>(reinterpret_cast<const std::uint8_t*>(bytes.data()), Size);
}

} // namespace

int Command_Dump(const fs::path& file, std::ostream& out, std::ostream& err) {
    std::error_code error;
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

    Json_Writer json;
    json.Begin_Object();
    json.Key("file");
    json.String(Path_Text(file));
    json.Key("image");
    json.String(size == TParameter_Block::Size ? Bank1_File_Name : Bank2_File_Name);
    json.Key("size");
    json.Number(static_cast<std::int64_t>(size));

    if (size == TParameter_Block::Size) {
        Write_Block(json, Decode_Block(As_Image<TParameter_Block::Size>(*bytes)));
    } else {
        // The counters that give every object its type are in the bank1.bin built with it.
        const fs::path bank1 = file.parent_path() / Bank1_File_Name;
        std::optional<Bank2_Counts> counts;
        std::optional<fs::path> types_from;
        std::vector<std::string> warnings;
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
        const Decoded_Bank2 bank = Decode_Bank2(As_Image<Bank2_Size>(*bytes), counts);
        Write_Bank2(json, bank, types_from);
        warnings.insert(warnings.end(), bank.warnings.begin(), bank.warnings.end());
        json.Key("warnings");
        json.Begin_Array();
        for (const std::string& warning : warnings)
            json.String(warning);
        json.End_Array();
    }
    json.End_Object();
    out << json.Text();
    return Exit_Ok;
}

} // namespace tessaro::cli
