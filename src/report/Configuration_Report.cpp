#include "report/Configuration_Report.h"

#include <algorithm>
#include <cstdint>

#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Types.h"
#include "comm/ParGen_Lookup.h"
#include "image/Exchange_Areas.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "toolkit/Ip_Text.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// Where a rule or an object sits in its area: whole bytes first..last, or the single bit `bit` of
// byte first (bit >= 0).
struct Area_Span {
    int first = 0;
    int last = -1;
    int bit = -1;
    bool Valid() const { return last >= first; }
};

bool Enabled(const TS7_Rule& rule) {
    return Trim(rule.Enable) == "Y";
}

// The bytes of an enabled rule's value in an area of area_bytes bytes, cut at the area's end; an
// invalid span when the rule has no readable position or data type.
Area_Span Rule_Span(const TS7_Rule& rule, int area_bytes) {
    const int position = Read_Int(rule.Position).value_or(-1);
    const std::optional<int> size = S7_Data_Type_Bytes(Trim(rule.Data_Type));
    if (position < 0 || position >= area_bytes || !size)
        return {};
    if (*size == 0) {
        const int bit = Read_Int(rule.Bit).value_or(-1);
        return {position, position, bit >= 0 && bit <= 7 ? bit : -1};
    }
    return {position, std::min(position + *size - 1, area_bytes - 1), -1};
}

// The bytes an object reads or writes (binary types one bit at Position/Bit), cut at the area's end.
Area_Span Object_Span(const TBACnet_Object& object, int area_bytes) {
    const BACnet_Type* type = Find_BACnet_Type(object.Data_Type, BACnet_Type_Match::Ignore_Case);
    const int position = Read_Int(object.Position).value_or(-1);
    if (type == nullptr || position < 0 || position >= area_bytes)
        return {};
    if (type->binary) {
        const int bit = Read_Int(object.Bit).value_or(-1);
        return {position, position, bit >= 0 && bit <= 7 ? bit : -1};
    }
    const int length = Read_Int(object.Length).value_or(0);
    if (length <= 0)
        return {};
    const std::int64_t last = static_cast<std::int64_t>(position) + length - 1;
    return {position, static_cast<int>(std::min<std::int64_t>(last, area_bytes - 1)), -1};
}

// "address:port" of a rule's PLC connection, the address as the check reads it.
std::string Connection_Text(const TS7_Rule& rule) {
    const IP_Bytes_Result address = IP_Text_To_Bytes(rule.PLC_Address);
    std::string text;
    if (address.error)
        text = Trim(rule.PLC_Address);
    else
        for (std::size_t k = 0; k < 4; ++k)
            text += (k > 0 ? "." : "") + std::to_string(address.bytes[k]);
    const std::optional<std::int32_t> port = Read_Int(rule.PLC_Port);
    return text + ":" + (port ? std::to_string(*port) : Trim(rule.PLC_Port));
}

} // namespace

Loaded_Configuration Load_Configuration(const std::filesystem::path& folder) {
    Loaded_Configuration config;
    config.folder = folder;
    ParGen_Load_Result pargen = Load_ParGen(folder);
    config.pargen_status = pargen.status;
    config.parameters = std::move(pargen.parameters);
    if (config.pargen_status.ok())
        // The image build reads BACnet_Type as a number, also outside the form's list.
        config.parameters.Set_Index("BACnet_Type",
                                    ParGen_Lookup(folder).Int_Or("BACnet_Type", BACnet_Type_IP));
    config.long_names = config.parameters.Flag("BACnet_Desc_Chars_Limit");

    S7_Protocol_Load rules = Load_S7_Protocol(folder / S7_File_Name);
    config.rules_status = rules.status;
    config.rules = std::move(rules.lists);

    BACnet_Load_Result objects = Load_BACnet_Objects(folder);
    config.objects_status = objects.status;
    config.objects = std::move(objects.table);
    return config;
}

Configuration_Report Check_Configuration(const Loaded_Configuration& config, const Text_Table& texts) {
    (void)texts;
    Configuration_Report report;
    const auto add_load_error = [&report](const Status& status, const char* file) {
        if (!status.ok())
            report.findings.push_back(
                {Finding_Severity::Error, file, "", 0, "", status.message(), std::nullopt});
    };
    add_load_error(config.pargen_status, "ParGen.xml");
    add_load_error(config.rules_status, S7_File_Name);
    add_load_error(config.objects_status, BACnet_File_Name);
    for (const Finding& finding : report.findings)
        ++(finding.severity == Finding_Severity::Error     ? report.errors
           : finding.severity == Finding_Severity::Warning ? report.warnings
                                                           : report.notes);
    return report;
}

Configuration_Report Check_Configuration(const std::filesystem::path& folder, const Text_Table& texts) {
    return Check_Configuration(Load_Configuration(folder), texts);
}

Exchange_Map Build_Exchange_Map(const Loaded_Configuration& config) {
    Exchange_Map map;
    map.input.resize(NByte_IN);
    map.output.resize(NByte_OUT);

    // Connections in table order over the enabled rules of both lists.
    const auto connection_of = [&map](const TS7_Rule& rule) {
        const std::string text = Connection_Text(rule);
        const auto found = std::find(map.connections.begin(), map.connections.end(), text);
        if (found != map.connections.end())
            return static_cast<int>(found - map.connections.begin());
        map.connections.push_back(text);
        return static_cast<int>(map.connections.size()) - 1;
    };
    for (const S7_List list : {S7_List::Read, S7_List::Write}) {
        std::vector<Byte_Use>& area = list == S7_List::Read ? map.input : map.output;
        const std::vector<TS7_Rule>& rules = config.rules.List(list);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (!Enabled(rules[i]))
                continue;
            const int connection = connection_of(rules[i]);
            const Area_Span span = Rule_Span(rules[i], static_cast<int>(area.size()));
            for (int byte = span.first; byte <= span.last; ++byte) {
                Byte_Use& use = area[static_cast<std::size_t>(byte)];
                if (use.rules.empty())
                    use.connection = connection;
                use.rules.push_back({list, static_cast<int>(i) + 1});
            }
        }
    }
    for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write}) {
        std::vector<Byte_Use>& area = list == BACnet_List::Read ? map.input : map.output;
        const std::vector<TBACnet_Object>& objects = config.objects.List(list);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Area_Span span = Object_Span(objects[i], static_cast<int>(area.size()));
            for (int byte = span.first; byte <= span.last; ++byte)
                area[static_cast<std::size_t>(byte)].objects.push_back({list, static_cast<int>(i) + 1});
        }
    }
    return map;
}

const Byte_Use& Users_Of(const Exchange_Map& map, Exchange_Area area, int byte) {
    static const Byte_Use none;
    const std::vector<Byte_Use>& uses = area == Exchange_Area::Input ? map.input : map.output;
    if (byte < 0 || byte >= static_cast<int>(uses.size()))
        return none;
    return uses[static_cast<std::size_t>(byte)];
}

} // namespace tessaro
