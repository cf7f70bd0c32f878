// The configuration report: every problem of a whole configuration in one list (the three save
// checks on every row, the meeting of the S7comm rules and the BACnet objects in both exchange areas,
// object names, counts and parameters the device would not keep), and the exchange-memory map that
// tells who fills and who reads each byte of both areas.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "comm/ParGen.h"
#include "s7/S7_Rule.h"
#include "text/Text_Fill.h"
#include "text/Text_Table.h"
#include "toolkit/Status.h"

namespace tessaro {

enum class Finding_Severity { Error, Warning, Note };

// The two exchange areas: input NByte_IN bytes, output NByte_OUT bytes.
enum class Exchange_Area { Input, Output };

// A run of bytes of one area, first..last inclusive.
struct Byte_Span {
    Exchange_Area area = Exchange_Area::Input;
    int first = 0;
    int last = 0;

    bool operator==(const Byte_Span&) const = default;
};

// One problem of the configuration.
struct Finding {
    Finding_Severity severity = Finding_Severity::Error;
    std::string file;    // "ParGen.xml", "S7_Protocol.xml" or "BACnet_Slave.xml"
    std::string list;    // "S7comm_Read", "S7comm_Write", "BACnet_in_Read", "BACnet_in_Write"; "" for ParGen
    int row = 0;         // 1-based data row as the editor numbers it; 0 when the finding has no row
    std::string column;  // file attribute name (e.g. "Position"); "" when none
    std::string message; // from the text table, in its language, with run-time values joined in
    std::optional<Byte_Span> bytes; // cross-table findings: the bytes concerned

    bool operator==(const Finding&) const = default;
};

// The list names a finding carries.
inline constexpr const char* Report_S7_Read_List = "S7comm_Read";
inline constexpr const char* Report_S7_Write_List = "S7comm_Write";
inline constexpr const char* Report_BACnet_Read_List = "BACnet_in_Read";
inline constexpr const char* Report_BACnet_Write_List = "BACnet_in_Write";

struct Configuration_Report {
    std::vector<Finding> findings; // ordered: file, list, row, then as found
    int errors = 0, warnings = 0, notes = 0;
};

// The loaded configuration the report and the map look at (read once from the folder). A row number
// is the position in its list, 1-based: a configuration taken from an editor's grid keeps the grid's
// rows when each list holds one entry per grid row, a blank row as an entry of empty texts (the checks
// and the map pass over those).
struct Loaded_Configuration {
    std::filesystem::path folder;        // where it was read from; empty for a configuration built in memory
    ParGenParameters parameters;         // ParGen.xml as the communication form loads it
    S7_Protocol_Lists rules;             // S7_Protocol.xml as the S7comm editor loads it
    std::size_t read_rules_dropped = 0;  // rows of S7_Protocol_Read beyond the editor's grid, not loaded
    std::size_t write_rules_dropped = 0; // the same for S7_Protocol_Write
    TBACnet_Object_Table objects;        // BACnet_Slave.xml, every row of both lists
    bool long_names = false;             // the long-names option (BACnet_Desc_Chars_Limit)
    Status pargen_status;                // what stopped ParGen.xml from loading (not well-formed XML)
    Status rules_status;                 // the same for S7_Protocol.xml
    Status objects_status;               // the same for BACnet_Slave.xml
};

// Reads the three project files of folder as the windows load them (every BACnet object, the S7comm
// rules up to the editor's grid; BACnet_Type as the image build reads it). Missing files give empty
// tables; nothing is written.
Loaded_Configuration Load_Configuration(const std::filesystem::path& folder);

// Every finding of the configuration, texts from the table in its current language:
// - errors: every refusal of the three save checks, on every row; files that do not load; rules
//   beyond the grids; two read rules filling the same input bytes or bits;
// - warnings: what is almost surely wrong where the tables meet in an exchange area (bytes no one
//   fills or reads on the output side, objects reading bytes no rule fills, parts of values, a Real
//   read by a non-4-byte object, a binary object on another bit than the rule's (Start) Bit), two write rules
//   or two BACnet Write objects on the same output bytes, values running past the area, empty or shared
//   object names, parameters the image build would cut;
// - notes: names cut to what the EDE file and the device keep, read rules that no object shows.
Configuration_Report Check_Configuration(const Loaded_Configuration& config, const Text_Table& texts);
// Load_Configuration, Check_Configuration, and for a file whose findings hold no error the image
// build's own refusal of it (rows after a row without a type, missing attributes, more rows than an
// image takes), so that a report without errors means the configuration builds.
Configuration_Report Check_Configuration(const std::filesystem::path& folder, const Text_Table& texts);

// The severity as the command line writes it: "error", "warning" or "note".
const char* Severity_Name(Finding_Severity severity);

// A rule of the S7comm table, row 1-based as the editor numbers it.
struct Rule_Ref {
    S7_List list = S7_List::Read;
    int row = 0;
    bool operator==(const Rule_Ref&) const = default;
};
// An object of the BACnet table, row 1-based as the editor numbers it.
struct Object_Ref {
    BACnet_List list = BACnet_List::Read;
    int row = 0;
    bool operator==(const Object_Ref&) const = default;
};

// Who fills and who reads one byte.
struct Byte_Use {
    std::vector<Rule_Ref> rules;     // enabled rules on this byte (input: read rules; output: write rules)
    std::vector<Object_Ref> objects; // BACnet objects reading (input) or writing (output) this byte
    int connection = -1; // index of the PLC connection of the first rule (distinct PLC_Address:PLC_Port
                         // in table order), -1 none
};

// The exchange-memory map: who fills and who reads each byte of both areas.
struct Exchange_Map {
    std::vector<Byte_Use> input;          // NByte_IN entries
    std::vector<Byte_Use> output;         // NByte_OUT entries
    std::vector<std::string> connections; // "address:port" by connection index
};

Exchange_Map Build_Exchange_Map(const Loaded_Configuration& config);

// The hit test: rules and objects of one byte (an empty use outside the area).
const Byte_Use& Users_Of(const Exchange_Map& map, Exchange_Area area, int byte);

} // namespace tessaro
