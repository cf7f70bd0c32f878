/*
 * Produces the EDE engineering-data file for the converter's BACnet objects, in a classic or a
 * standard layout. Export_EDE reads the device settings from ParGen.xml and loads the object table
 * with the same bounds and refusals as the image build. It then turns the table into rows through
 * For_Each_EDE_Object, which numbers the instances once, so both layouts give each object the same
 * type and instance. Every text taken from the project passes through EDE_Field before it is
 * joined with ';'. The finished text is converted to Windows-1252 and written atomically, with the
 * time stamp supplied by the caller.
 */
#include "bacnet/EDE_Export.h"

#include <cstdio>
#include <ctime>

#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Types.h"
#include "comm/ParGen_Lookup.h"
#include "text/Message_Texts.h"
#include "toolkit/Control_Chars.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, hence the offsets. localtime_r writes into the
// caller's struct rather than into a shared one.
Local_Time Current_Local_Time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// The order is hour, minute and second, then day, month and year; each field is zero-padded to two
// digits and the year to four.
std::string EDE_Timestamp_Text(const Local_Time& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %02d/%02d/%04d", time.hour, time.minute, time.second,
                  time.day, time.month, time.year);
    return text;
}

// Each project text goes through here before it is joined with ';'. The separator is passed to
// Blank_Control_Chars together with the text.
std::string EDE_Field(std::string_view text) {
    return Blank_Control_Chars(text, ";");
}

namespace {

// Calls object(row, type, instance, write_list) for every row the converter exposes an object for: the
// Read list, then the Write list, in list order (a row of a type the export does not know takes none).
template <typename Each> void For_Each_EDE_Object(const TBACnet_Object_Table& table, Each object) {
    // Case and surrounding blanks are ignored, so " analog input " counts as Analog Input. A row
    // with an empty Data_Type matches nothing and is skipped, yet the rows after it are still
    // exported, whereas the save stops at such a row.
    const BACnet_Instances instances =
        Number_BACnet_Objects(table, BACnet_Type_Match::Ignore_Case_And_Blanks);
    const auto walk = [&](const std::vector<TBACnet_Object>& list,
                          const std::vector<BACnet_Object_Instance>& numbers, bool write_list) {
        // numbers holds one entry per row, so i indexes both vectors. "OCTET STRING" rows (type
        // -1) receive an instance but are skipped here.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (numbers[i].type != nullptr && numbers[i].type->bacnet_type >= 0)
                object(list[i], numbers[i].type->bacnet_type, numbers[i].instance, write_list);
    };
    walk(table.BACnet_in_Read, instances.read, false);
    walk(table.BACnet_in_Write, instances.write, true);
}

} // namespace

std::vector<TBACnet_EDE_Obj> Make_EDE_Objects(const TBACnet_Object_Table& table,
                                              std::string_view device_instance, bool long_names) {
    const std::size_t name_chars = BACnet_Name_Chars_For(long_names);
    std::vector<TBACnet_EDE_Obj> lines;
    // Example with long names off: device "1234" and the first Analog Input row, whose Mnemonic is
    // "Boiler_Temperature_Flow". The key "1234_Boiler_Temperature_Flow_0" uses the whole Mnemonic,
    // while object-name and description are "Boiler_Temperatu", its first 16 characters. The seven
    // columns follow the classic header line.
    For_Each_EDE_Object(table, [&](const TBACnet_Object& row, int type, auto number, bool) {
        const std::string instance = std::to_string(number);
        const std::string name = First_Chars(row.Mnemonic, name_chars);
        std::string device(device_instance);
        lines.push_back({{device + "_" + row.Mnemonic + "_" + instance, device, name, std::to_string(type),
                          instance, name, row.Eng_Unit}});
    });
    return lines;
}

std::vector<EDE_Standard_Obj> Make_EDE_Standard_Objects(const TBACnet_Object_Table& table, bool long_names) {
    const std::size_t name_chars = BACnet_Name_Chars_For(long_names);
    std::vector<EDE_Standard_Obj> objects;
    // write_list becomes the settable flag, so objects from the Write list are written with "Y"
    // and those from the Read list with "N".
    For_Each_EDE_Object(table, [&](const TBACnet_Object& row, int type, auto number, bool write_list) {
        objects.push_back(
            {First_Chars(row.Mnemonic, name_chars), type, std::to_string(number), row.Eng_Unit, write_list});
    });
    return objects;
}

std::string EDE_Iso_Timestamp(const Local_Time& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return text;
}

std::string EDE_Standard_File_Text(std::string_view project_name, const Local_Time& time,
                                   const EDE_Device& device, const std::vector<EDE_Standard_Obj>& objects) {
    constexpr std::size_t Columns = 17;
    std::string text;
    // Every row has the seventeen columns, so that a reader taking columns by position finds them.
    const auto row = [&text](std::initializer_list<std::string> fields) {
        std::size_t n = 0;
        for (const std::string& field : fields) {
            if (n++ > 0)
                text += ';';
            text += field;
        }
        for (; n < Columns; ++n)
            text += ';';
        text += "\r\n";
    };
    row({"# Proposal_Engineering-Data-Exchange - B.I.G.-EU"});
    row({"PROJECT_NAME", EDE_Field(project_name)});
    row({"VERSION_OF_REFERENCEFILE", "1"});
    row({"TIMESTAMP_OF_LAST_CHANGE", EDE_Iso_Timestamp(time)});
    row({"AUTHOR_OF_LAST_CHANGE", "Quellon"});
    row({"VERSION_OF_LAYOUT", "2.3"});
    row({"#mandatory", "mandatory", "mandatory", "mandatory", "mandatory", "optional", "optional", "optional",
         "optional", "optional", "optional", "optional", "optional", "optional", "optional", "optional",
         "optional"});
    row({"# keyname", "device obj.-instance", "object-name", "object-type", "object-instance", "description",
         "present-value-default", "min-present-value", "max-present-value", "settable", "supports COV",
         "hi-limit", "low-limit", "state-text-reference", "unit-code", "vendor-specific-address",
         "notification-class"});
    const std::string device_instance = EDE_Field(device.instance);
    // The key holds the object type and instance, which BACnet makes unique within a device.
    const auto key = [&](int type, const std::string& instance) {
        // The instance goes through EDE_Field here, so the device row can pass the raw
        // device.instance.
        return device_instance + "_" + std::to_string(type) + "_" + EDE_Field(instance);
    };
    constexpr int Device_Type = 8;
    // The device object comes first, with the device instance as both its device and its object
    // instance, and with its name as both object-name and description.
    row({key(Device_Type, device.instance), device_instance, EDE_Field(device.name),
         std::to_string(Device_Type), device_instance, EDE_Field(device.name)});
    for (const EDE_Standard_Obj& object : objects) {
        const std::string name = EDE_Field(object.name);
        row({key(object.type, object.instance), device_instance, name, std::to_string(object.type),
             EDE_Field(object.instance), name, "", "", "", object.settable ? "Y" : "N", "", "", "", "",
             EDE_Field(object.unit), "", ""});
    }
    return text;
}

std::string EDE_File_Text(std::string_view project_name, const Local_Time& time,
                          const std::vector<TBACnet_EDE_Obj>& objects) {
    std::string text;
    const auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    line("PROJECT_NAME; Quellon--" + EDE_Field(project_name) + ";;;;;;");
    line("VERSION_OF_REFERENCEFILE;1.0;;;;;;");
    line("TIMESTAMP_OF_LAST_CHANGE;" + EDE_Timestamp_Text(time) + ";;;;;;");
    line("AUTHOR_OF_LAST_CHANGE;Quellon;;;;;;");
    line("VERSION_OF_LAYOUT;2;;;;;;");
    line("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;");
    line("# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;");
    for (const TBACnet_EDE_Obj& object : objects) {
        std::string content;
        // Each column is followed by ';', so a seven-column object line ends with a separator, as
        // the header lines do.
        for (const std::string& column : object.columns)
            content += EDE_Field(column) + ";";
        line(content);
    }
    return text;
}

Status Export_EDE(const fs::path& folder, std::string_view project_name, const fs::path& target,
                  const Local_Time& time, EDE_Layout layout, std::size_t* objects_written) {
    const ParGen_Lookup parameters(folder);
    // A malformed ParGen.xml stops the export. A missing one does not, and then the fallbacks
    // below apply: BACnet_Type 0, empty device texts and long names off.
    if (parameters.load_result().state == Xml_Load_State::Malformed)
        return Status::Error(parameters.load_result().message);
    // BACnet MS/TP (type 1) has its own device instance; anything else is BACnet/IP.
    const bool ms_tp = parameters.Int_Or("BACnet_Type", 0) == 1;
    const std::string device_instance =
        parameters.Text(ms_tp ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE").value_or("");
    const bool long_names = parameters.Flag(BACnet_Long_Names_Key);

    // Bounded as the image build reads the table, and refused where the build refuses it: a table the
    // converter cannot take gets no EDE file either, and a hostile file cannot take unbounded memory.
    const BACnet_Load_Result loaded = Load_BACnet_Objects(folder, Max_Table_File_Rows);
    if (!loaded.status)
        return loaded.status;
    // The dropped rows are added back so the refusal judges every row of the file, not just the
    // rows that were loaded.
    if (const auto refusal =
            BACnet_Rows_Over_Limit(loaded.table.BACnet_in_Read.size() + loaded.dropped_read,
                                   loaded.table.BACnet_in_Write.size() + loaded.dropped_write))
        return Status::Error(Text_Message(Text_Cannot_Export_EDE, {refusal->text}));

    std::string text;
    std::size_t objects = 0;
    if (layout == EDE_Layout::Classic) {
        const std::vector<TBACnet_EDE_Obj> lines =
            Make_EDE_Objects(loaded.table, device_instance, long_names);
        objects = lines.size();
        text = EDE_File_Text(project_name, time, lines);
    } else {
        const std::vector<EDE_Standard_Obj> rows = Make_EDE_Standard_Objects(loaded.table, long_names);
        objects = rows.size();
        text = EDE_Standard_File_Text(
            project_name, time,
            {device_instance,
             parameters.Text(ms_tp ? "BACnet_Ser_NAME_STA" : "BACnet_NAME_STA").value_or("")},
            rows);
    }
    // Not synced: the export is made again from the project files at any time.
    const Status written = Write_File_Atomic(target, Utf8_To_Cp1252(text), Durability::Rebuildable);
    // objects_written may be null, and it is left untouched when the write fails.
    if (written.ok() && objects_written != nullptr)
        *objects_written = objects;
    return written;
}

} // namespace tessaro
