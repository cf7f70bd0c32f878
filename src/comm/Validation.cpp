/*
 * Checks communication parameters against a fixed table of rules. Each rule pairs a key with a
 * test kind, an inclusive min..max range and a message id. A rule is tested only when Key_Applies
 * finds that its key's condition holds, judged from the DNS and gateway flags and the BACnet type
 * position. Controllo_Dati_All collects every failure in table order, and Controllo_Dati takes the
 * first one. Check_Saved_ParGen loads the saved file, replaces BACnet_Type with the number as
 * written, and runs the same check.
 */
#include "comm/Validation.h"

#include <array>

#include "comm/Comm_Text_Ids.h"
#include "comm/ParGen_Lookup.h"
#include "text/Text_Table.h"
#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

// What a rule tests.
enum class Test {
    Range,       // min..max
    Port,        // min..max, and neither 10000 nor 10001
    Device_Name, // Check_Device_Name
    Position,    // the list position (ParGenParameters::Index, as the image build reads it) in min..max
};

// min and max are inclusive. Device_Name rules ignore them and carry 0, 0.
struct Rule {
    const char* key; // the rule applies when the key does (its ParGen_When)
    Test test;
    int min;
    int max;
    int text_id;
};

namespace ct = comm_text;

// The rules in the order they are tested.
constexpr std::array<Rule, 43> Rules = {{
    {"Eth_Conn_Primary_DNS1", Test::Range, 0, 255, ct::Primary_DNS1},
    {"Eth_Conn_Primary_DNS2", Test::Range, 0, 255, ct::Primary_DNS2},
    {"Eth_Conn_Primary_DNS3", Test::Range, 0, 255, ct::Primary_DNS3},
    {"Eth_Conn_Primary_DNS4", Test::Range, 0, 255, ct::Primary_DNS4},
    {"Eth_Conn_Secondary_DNS1", Test::Range, 0, 255, ct::Secondary_DNS1},
    {"Eth_Conn_Secondary_DNS2", Test::Range, 0, 255, ct::Secondary_DNS2},
    {"Eth_Conn_Secondary_DNS3", Test::Range, 0, 255, ct::Secondary_DNS3},
    {"Eth_Conn_Secondary_DNS4", Test::Range, 0, 255, ct::Secondary_DNS4},
    {"S7_Protocol_IP1", Test::Range, 0, 255, ct::S7_IP1},
    {"S7_Protocol_IP2", Test::Range, 0, 255, ct::S7_IP2},
    {"S7_Protocol_IP3", Test::Range, 0, 255, ct::S7_IP3},
    {"S7_Protocol_IP4", Test::Range, 0, 255, ct::S7_IP4},
    {"S7_Protocol_SM1", Test::Range, 0, 255, ct::S7_SM1},
    {"S7_Protocol_SM2", Test::Range, 0, 255, ct::S7_SM2},
    {"S7_Protocol_SM3", Test::Range, 0, 255, ct::S7_SM3},
    {"S7_Protocol_SM4", Test::Range, 0, 255, ct::S7_SM4},
    {"S7_Protocol_GAT1", Test::Range, 0, 255, ct::S7_GAT1},
    {"S7_Protocol_GAT2", Test::Range, 0, 255, ct::S7_GAT2},
    {"S7_Protocol_GAT3", Test::Range, 0, 255, ct::S7_GAT3},
    {"S7_Protocol_GAT4", Test::Range, 0, 255, ct::S7_GAT4},
    {"S7_Protocol_TimeOut", Test::Range, 1, 60000, ct::S7_TimeOut},
    // The image build knows only these two variants and would give any other no BACnet side at all.
    {"BACnet_Type", Test::Position, BACnet_Type_IP, BACnet_Type_MSTP, ct::BACnet_Type},
    {"BACnet_IP1", Test::Range, 0, 255, ct::BACnet_IP1},
    {"BACnet_IP2", Test::Range, 0, 255, ct::BACnet_IP2},
    {"BACnet_IP3", Test::Range, 0, 255, ct::BACnet_IP3},
    {"BACnet_IP4", Test::Range, 0, 255, ct::BACnet_IP4},
    {"BACnet_SM1", Test::Range, 0, 255, ct::BACnet_SM1},
    {"BACnet_SM2", Test::Range, 0, 255, ct::BACnet_SM2},
    {"BACnet_SM3", Test::Range, 0, 255, ct::BACnet_SM3},
    {"BACnet_SM4", Test::Range, 0, 255, ct::BACnet_SM4},
    {"BACnet_GAT1", Test::Range, 0, 255, ct::BACnet_GAT1},
    {"BACnet_GAT2", Test::Range, 0, 255, ct::BACnet_GAT2},
    {"BACnet_GAT3", Test::Range, 0, 255, ct::BACnet_GAT3},
    {"BACnet_GAT4", Test::Range, 0, 255, ct::BACnet_GAT4},
    {"BACnet_PORT", Test::Port, 0, 65535, ct::BACnet_Port},
    {"BACnet_NAME_STA", Test::Device_Name, 0, 0, ct::BACnet_Device_Name},
    {"BACnet_DEV_IDE", Test::Range, 0, 4194303, ct::BACnet_Device_Identifier},
    {"BACnet_Ser_NAME_STA", Test::Device_Name, 0, 0, ct::MSTP_Device_Name},
    {"BACnet_Ser_ID", Test::Range, 0, 127, ct::MSTP_MAC_Address},
    {"BACnet_Ser_Max_Master", Test::Range, 1, 127, ct::MSTP_Max_Master},
    {"BACnet_Ser_Max_Info_Frames", Test::Range, 1, 100, ct::MSTP_Max_Info_Frames},
    {"BACnet_Ser_DEV_IDE", Test::Range, 0, 4194303, ct::MSTP_Device_Instance},
    {"BACnet_Ser_Network", Test::Range, 1, 65534, ct::MSTP_Network},
}};

// Device_Name rules test only the characters. Position rules read the stored list position instead
// of the text. Range and Port rules read the text as a number. Example: BACnet_PORT "10000" lies
// inside 0..65535 but fails the Port exclusion, while "47808" passes.
bool Passes(const Rule& rule, const ParGenParameters& p) {
    const std::string& text = p.Get(rule.key);
    if (rule.test == Test::Device_Name)
        return !Check_Device_Name(text);
    // Validation_Number returns -1 for text that is not a number. Every Range and Port rule in the
    // table has a min of 0 or 1, so such text always fails them.
    const int value = rule.test == Test::Position ? p.Index(rule.key) : Validation_Number(text);
    if (value < rule.min || value > rule.max)
        return false;
    return rule.test != Test::Port || (value != 10000 && value != 10001);
}

} // namespace

bool Key_Applies(const ParGenParameters& parameters, std::string_view key) {
    const std::optional<std::size_t> position = ParGen_Key_Position(key);
    if (!position)
        return false;
    // The BACnet type is read once, before the switch. Any position other than BACnet_Type_IP
    // counts as MS/TP.
    const bool bacnet_ip = parameters.Index("BACnet_Type") == BACnet_Type_IP;
    switch (ParGen_Keys[*position].when) {
    case ParGen_When::Always:
        return true;
    case ParGen_When::Dns:
        return parameters.Flag("Eth_Conn_Enable_DNS");
    case ParGen_When::S7_Gateway:
        return parameters.Flag("S7_Protocol_EN_GAT");
    case ParGen_When::BACnet_IP:
        return bacnet_ip;
    case ParGen_When::BACnet_Gateway:
        // A BACnet gateway key applies only on the IP variant, and only with its check box set.
        // For example, the gateway octets of an MS/TP configuration are never tested.
        return bacnet_ip && parameters.Flag("BACnet_EN_GAT");
    case ParGen_When::MSTP:
        return !bacnet_ip;
    }
    // Reached only for a when value that none of the cases above names.
    return false;
}

// Unlike Key_Applies, this ignores the DNS and gateway flags, so only the type decides. A BACnet
// gateway key is offered on the IP variant even while its check box is off.
bool Key_Offered_For_BACnet_Type(std::string_view key, int bacnet_type) {
    const std::optional<std::size_t> position = ParGen_Key_Position(key);
    if (!position)
        return false;
    switch (ParGen_Keys[*position].when) {
    case ParGen_When::BACnet_IP:
    case ParGen_When::BACnet_Gateway:
        return bacnet_type == BACnet_Type_IP;
    case ParGen_When::MSTP:
        // Every position other than BACnet_Type_IP offers the MS/TP keys, including one outside
        // the list.
        return bacnet_type != BACnet_Type_IP;
    default:
        return true;
    }
}

int Validation_Number(std::string_view text) {
    return Read_Int(text).value_or(-1);
}

// Returns true for a bad name. A byte of 0x80 or above is negative when char is signed and above
// 'z' when it is unsigned, so either way it fails every range below.
bool Check_Device_Name(std::string_view name) {
    // Bytes of a non-ASCII character are all 0x80 or above, so a byte test is a character test here.
    for (const char c : name) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!allowed)
            return true;
    }
    return false;
}

std::vector<ParGen_Check_Failure> Controllo_Dati_All(const ParGenParameters& parameters) {
    std::vector<ParGen_Check_Failure> failures;
    // Rules are visited in table order, which is why the first entry of the result matches what
    // Controllo_Dati reports.
    for (const Rule& rule : Rules)
        if (Key_Applies(parameters, rule.key) && !Passes(rule, parameters))
            failures.push_back({rule.key, rule.text_id});
    return failures;
}

std::optional<int> Controllo_Dati(const ParGenParameters& parameters) {
    const std::vector<ParGen_Check_Failure> failures = Controllo_Dati_All(parameters);
    if (failures.empty())
        return std::nullopt;
    return failures.front().text_id;
}

Status Check_Saved_ParGen(const std::filesystem::path& folder, const Text_Table& texts) {
    ParGen_Load_Result load = Load_ParGen(folder);
    // When the file cannot be loaded, its load error is returned and no rule is tested.
    if (!load.status)
        return load.status;
    // The form shows a BACnet_Type outside its list as its default, but the image build reads the
    // number itself (0 when it is missing or not a number): the file is judged as it would be built.
    load.parameters.Set_Index("BACnet_Type", ParGen_Lookup(folder).Int_Or("BACnet_Type", BACnet_Type_IP));
    // Only the first failing rule's message is returned, in the table's language.
    if (const std::optional<int> failing = Controllo_Dati(load.parameters))
        return Status::Error(texts.Get_Text(*failing));
    return Status::Ok();
}

} // namespace tessaro
