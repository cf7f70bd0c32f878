// The communication parameters of a configuration (ParGen.xml): the 52 keys, their forms and defaults,
// the parameter set held as text, and the one reader and writer of the file.
//
// Every value is held as text exactly as entered: octets, numbers and names are never trimmed,
// re-formatted or range-checked here (an octet entered as 08 is saved as 08); the validation before a
// save lives in Validation.h. Flags are "1" (on) or "0" (off); index keys hold the decimal position in
// their fixed list.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "comm/ParGen_Lookup.h"
#include "toolkit/Status.h"
#include "toolkit/Xml_File.h"

namespace tessaro {

// How a key's text is read.
enum class ParGen_Form {
    Octet,  // one decimal part of a dotted IPv4 address, kept as typed
    Flag,   // on only for the exact text "1"
    Index,  // decimal 0-based position in the key's fixed list
    Number, // decimal text, kept as typed
    Name,   // free text, kept as typed
};

// The fixed lists of the three index keys: the file stores the position, the form shows the text.
inline constexpr std::array<const char*, 2> BACnet_Type_Items = {"BACnet/IP", "BACnet MS/TP"};
inline constexpr std::array<const char*, 6> BACnet_Baudrate_Items = {"9600",  "19200", "38400",
                                                                     "57600", "76800", "115200"};
inline constexpr std::array<const char*, 3> BACnet_Parity_Items = {"NONE", "ODD", "EVEN"};

// Positions of BACnet_Type. Validation treats every position other than BACnet_Type_IP as MS/TP.
inline constexpr int BACnet_Type_IP = 0;
inline constexpr int BACnet_Type_MSTP = 1;

// When a key takes part in the configuration: the others are still saved and loaded, but the check
// does not test them and the form does not offer them.
enum class ParGen_When {
    Always,
    Dns,            // Eth_Conn_Enable_DNS on
    S7_Gateway,     // S7_Protocol_EN_GAT on
    BACnet_IP,      // BACnet_Type is BACnet_Type_IP
    BACnet_Gateway, // BACnet_Type is BACnet_Type_IP and BACnet_EN_GAT on
    MSTP,           // BACnet_Type is any other position
};

// One key of the set: its element name, form, default text, the form's typing limit in characters
// (0: none), for index keys the texts of its fixed list, and when it applies.
struct ParGen_Key_Info {
    const char* name;
    ParGen_Form form;
    const char* default_value;
    int max_chars;
    std::span<const char* const> items;
    ParGen_When when = ParGen_When::Always;
};

inline constexpr std::size_t ParGen_Key_Count = 52;

// The 52 keys in file order.
inline constexpr std::array<ParGen_Key_Info, ParGen_Key_Count> ParGen_Keys = {{
    {"S7_Protocol_IP1", ParGen_Form::Octet, "192", 0, {}},
    {"S7_Protocol_IP2", ParGen_Form::Octet, "168", 0, {}},
    {"S7_Protocol_IP3", ParGen_Form::Octet, "0", 0, {}},
    {"S7_Protocol_IP4", ParGen_Form::Octet, "5", 0, {}},
    {"S7_Protocol_SM1", ParGen_Form::Octet, "255", 0, {}},
    {"S7_Protocol_SM2", ParGen_Form::Octet, "255", 0, {}},
    {"S7_Protocol_SM3", ParGen_Form::Octet, "255", 0, {}},
    {"S7_Protocol_SM4", ParGen_Form::Octet, "0", 0, {}},
    {"S7_Protocol_GAT1", ParGen_Form::Octet, "192", 0, {}, ParGen_When::S7_Gateway},
    {"S7_Protocol_GAT2", ParGen_Form::Octet, "168", 0, {}, ParGen_When::S7_Gateway},
    {"S7_Protocol_GAT3", ParGen_Form::Octet, "0", 0, {}, ParGen_When::S7_Gateway},
    {"S7_Protocol_GAT4", ParGen_Form::Octet, "1", 0, {}, ParGen_When::S7_Gateway},
    {"S7_Protocol_EN_GAT", ParGen_Form::Flag, "0", 0, {}},
    {"S7_Protocol_TimeOut", ParGen_Form::Number, "100", 0, {}},
    {"Eth_Conn_Device_Name", ParGen_Form::Name, "", 31, {}},
    {"Eth_Conn_DHCP_Cable", ParGen_Form::Flag, "0", 0, {}},
    {"Eth_Conn_DHCP_WiFi", ParGen_Form::Flag, "0", 0, {}},
    {"Eth_Conn_Enable_DNS", ParGen_Form::Flag, "0", 0, {}},
    {"Eth_Conn_Primary_DNS1", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Primary_DNS2", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Primary_DNS3", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Primary_DNS4", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Secondary_DNS1", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Secondary_DNS2", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Secondary_DNS3", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"Eth_Conn_Secondary_DNS4", ParGen_Form::Octet, "8", 0, {}, ParGen_When::Dns},
    {"BACnet_Type", ParGen_Form::Index, "0", 0, BACnet_Type_Items},
    {"BACnet_IP1", ParGen_Form::Octet, "192", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_IP2", ParGen_Form::Octet, "168", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_IP3", ParGen_Form::Octet, "0", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_IP4", ParGen_Form::Octet, "5", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_SM1", ParGen_Form::Octet, "255", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_SM2", ParGen_Form::Octet, "255", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_SM3", ParGen_Form::Octet, "255", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_SM4", ParGen_Form::Octet, "0", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_GAT1", ParGen_Form::Octet, "192", 0, {}, ParGen_When::BACnet_Gateway},
    {"BACnet_GAT2", ParGen_Form::Octet, "168", 0, {}, ParGen_When::BACnet_Gateway},
    {"BACnet_GAT3", ParGen_Form::Octet, "0", 0, {}, ParGen_When::BACnet_Gateway},
    {"BACnet_GAT4", ParGen_Form::Octet, "1", 0, {}, ParGen_When::BACnet_Gateway},
    {"BACnet_EN_GAT", ParGen_Form::Flag, "0", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_PORT", ParGen_Form::Number, "47808", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_NAME_STA", ParGen_Form::Name, "devicename1", 15, {}, ParGen_When::BACnet_IP},
    {"BACnet_DEV_IDE", ParGen_Form::Number, "1", 0, {}, ParGen_When::BACnet_IP},
    {"BACnet_Ser_Baudrate", ParGen_Form::Index, "3", 0, BACnet_Baudrate_Items, ParGen_When::MSTP},
    {"BACnet_Ser_Parity", ParGen_Form::Index, "0", 0, BACnet_Parity_Items, ParGen_When::MSTP},
    {"BACnet_Ser_ID", ParGen_Form::Number, "0", 0, {}, ParGen_When::MSTP},
    {"BACnet_Ser_NAME_STA", ParGen_Form::Name, "devicename1", 15, {}, ParGen_When::MSTP},
    {"BACnet_Ser_Max_Master", ParGen_Form::Number, "1", 15, {}, ParGen_When::MSTP},
    {"BACnet_Ser_Max_Info_Frames", ParGen_Form::Number, "1", 0, {}, ParGen_When::MSTP},
    {"BACnet_Ser_DEV_IDE", ParGen_Form::Number, "1", 15, {}, ParGen_When::MSTP},
    {"BACnet_Ser_Network", ParGen_Form::Number, "1", 0, {}, ParGen_When::MSTP},
    {"BACnet_Desc_Chars_Limit", ParGen_Form::Flag, "0", 0, {}},
}};

// The position of a key in ParGen_Keys, or no value for a name that is not a key (exact, case-sensitive).
std::optional<std::size_t> ParGen_Key_Position(std::string_view key);

// The root element the writer gives the file (readers accept any root name) and the version comment
// written after it.
inline constexpr const char* ParGen_Root_Name = "Par_Gen";
inline constexpr const char* ParGen_Version_Comment = "SW_VERSION = 1.003";
// The Wi-Fi DHCP key: never read, always written as "0" (this converter offers no Wi-Fi DHCP).
inline constexpr const char* ParGen_WiFi_Key = "Eth_Conn_DHCP_WiFi";

// The 52 values, held as text in file order. A new set holds every default.
class ParGenParameters {
public:
    ParGenParameters();

    // The text of a key. A name that is not a key is a programming error; it gives the empty text.
    const std::string& Get(std::string_view key) const;
    // Replaces the text of a key exactly as given. False (and nothing changed) for a name that is not a key.
    bool Set(std::string_view key, std::string value);

    // The text by position in ParGen_Keys (position < ParGen_Key_Count).
    const std::string& Value(std::size_t position) const { return values_[position]; }
    void Set_Value(std::size_t position, std::string value) { values_[position] = std::move(value); }

    // A flag key read as on (exact "1") or off; Set_Flag stores "1" or "0".
    bool Flag(std::string_view key) const;
    void Set_Flag(std::string_view key, bool on);

    // An index key read as a whole decimal number; the key's default position when the text is not one.
    // The position is not checked against the key's list (validation counts any BACnet_Type other than 0
    // as MS/TP).
    int Index(std::string_view key) const;
    void Set_Index(std::string_view key, int position);

    friend bool operator==(const ParGenParameters&, const ParGenParameters&) = default;

private:
    std::array<std::string, ParGen_Key_Count> values_;
};

// What Load_ParGen found.
struct ParGen_Load_Result {
    ParGenParameters parameters;                    // defaults for every key without a usable value
    Xml_Load_State state = Xml_Load_State::Missing; // no file, loaded, or not well-formed XML
    Status status;                                  // error when Malformed: the parser's message and the path
};

// Reads <folder>/ParGen.xml with the shared lookup of ParGen_Lookup, key by key:
// - a missing file, root or key element, or a key element holding child elements: the key's default;
// - octets, numbers and names: the text unchanged; flags: "1" for the exact text "1", otherwise "0";
// - index keys: the decimal position; the default when the text is not a whole number or the position
//   lies outside the key's list (the form can only show positions of its list);
// - Eth_Conn_DHCP_WiFi is never read: always "0".
// A file that is not well-formed XML gives every default and an error naming the file and the parser's
// message; the file itself is left as it is.
ParGen_Load_Result Load_ParGen(const std::filesystem::path& configuration_folder);

// The bytes Save_ParGen writes for a parameter set: the root Par_Gen with the 52 key elements in file
// order (an empty value as an empty element), then the comment "SW_VERSION = 1.003"; no declaration,
// no indentation, UTF-8. Octets, numbers and names are written exactly as held; flags as "1" or "0";
// index keys as the decimal text of their position; Eth_Conn_DHCP_WiFi always as "0".
std::string ParGen_Text(const ParGenParameters& parameters);

// Writes ParGen_Text into <folder>/ParGen.xml through a temporary file and a rename, replacing the old
// file whole. A write failure comes back as an error and leaves any old file intact.
Status Save_ParGen(const std::filesystem::path& configuration_folder, const ParGenParameters& parameters);

} // namespace tessaro
