/*
 * Builds the configuration report and the exchange-area map from a folder's parameters, S7comm
 * rules and BACnet objects. Load_Configuration reads the three files once and keeps each status,
 * and each check skips a table that failed to load. Check_Configuration reports load errors, then
 * the parameter, rule and object checks of the editors, then the exchange areas where rules and
 * objects meet, and last the object names. Finish then sorts the findings and counts them by
 * severity. The area checks use a table with one owner entry per bit of NByte_IN or NByte_OUT.
 * Build_Exchange_Map lists, for each byte, its rules, the connection of its first rule and its
 * objects, and Users_Of reads one byte of that map.
 */
#include "report/Configuration_Report.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/BACnet_Types.h"
#include "comm/ParGen_Lookup.h"
#include "comm/Validation.h"
#include "image/Checked_Build.h"
#include "image/Exchange_Areas.h"
#include "report/Report_Texts.h"
#include "s7/S7_Check.h"
#include "s7/S7_Fields.h"
#include "s7/S7_Fill.h"
#include "s7/S7_Grid.h"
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
    // The default {0, -1} is invalid. The span functions return it for input they cannot place,
    // and loops from first to last then run zero times.
    int last = -1;
    int bit = -1;
    bool Valid() const { return last >= first; }
};

// A rule is enabled only when its trimmed Enable is exactly "Y"; any other text counts as
// disabled.
bool Enabled(const TS7_Rule& rule) {
    return Trim(rule.Enable) == "Y";
}

// The bytes of an enabled rule's value in an area of area_bytes bytes, cut at the area's end; an
// invalid span when the rule has no readable position or data type.
Area_Span Rule_Span(const TS7_Rule& rule, int area_bytes) {
    // An unreadable position becomes -1 and gives an invalid span. A size of 0 marks a bit type,
    // and a bit outside 0..7 then gives a span of the whole byte with mask 0xFF. For example,
    // position 10 with a 4-byte type in a 12-byte area gives bytes 10-11, cut at the area's end.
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
    // Binary types take one bit at Position and Bit, the same way a bit rule does. Other types
    // need a Length of at least 1.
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
    // The sum is taken in 64 bits, so a very large Length read from the file cannot overflow int
    // before the cut to the area's end.
    const std::int64_t last = static_cast<std::int64_t>(position) + length - 1;
    return {position, static_cast<int>(std::min<std::int64_t>(last, area_bytes - 1)), -1};
}

// "address:port" of a rule's PLC connection, the address as the check reads it.
std::string Connection_Text(const TS7_Rule& rule) {
    // An address that IP_Text_To_Bytes reads is written back as four dotted numbers, so rules
    // whose addresses give the same four bytes share one connection text. An address it cannot
    // read keeps its trimmed text, and a port that is not a number is handled the same way.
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

// The bit mask a span takes in each of its bytes.
std::uint8_t Mask(const Area_Span& span) {
    // For example, bit 3 gives 0x08, and a whole-byte span (bit -1) gives 0xFF, so every bit of
    // each byte is taken.
    return span.bit >= 0 ? static_cast<std::uint8_t>(1u << span.bit) : std::uint8_t{0xFF};
}

// "12", "12-15", or "12.3" for bit 3 of byte 12.
std::string Bytes_Text(int first, int last, int bit = -1) {
    if (bit >= 0)
        return std::to_string(first) + "." + std::to_string(bit);
    if (first == last)
        return std::to_string(first);
    return std::to_string(first) + "-" + std::to_string(last);
}

const char* List_Name(S7_List list) {
    return list == S7_List::Read ? Report_S7_Read_List : Report_S7_Write_List;
}

const char* List_Name(BACnet_List list) {
    return list == BACnet_List::Read ? Report_BACnet_Read_List : Report_BACnet_Write_List;
}

// Collects findings.
struct Finding_Sink {
    std::vector<Finding>& findings;

    void Add(Finding_Severity severity, const char* file, const char* list, int row, const char* column,
             std::string message, std::optional<Byte_Span> bytes = std::nullopt) {
        findings.push_back({severity, file, list, row, column, std::move(message), bytes});
    }
};

// Sorts the findings (file, list, row, then as found) and counts them.
void Finish(Configuration_Report& report) {
    // Files are ordered parameters, S7comm, BACnet, then any other. Lists are ordered none, S7
    // read, S7 write, BACnet read, then the rest.
    const auto file_rank = [](const std::string& file) {
        return file == ParGen_File_Name ? 0 : file == S7_File_Name ? 1 : file == BACnet_File_Name ? 2 : 3;
    };
    const auto list_rank = [](const std::string& list) {
        return list.empty()                      ? 0
               : list == Report_S7_Read_List     ? 1
               : list == Report_S7_Write_List    ? 2
               : list == Report_BACnet_Read_List ? 3
                                                 : 4;
    };
    // One integer key per finding (file, list, row, then the order found), so the sort compares
    // numbers and moves each finding once.
    std::vector<std::pair<std::uint64_t, std::size_t>> keys;
    keys.reserve(report.findings.size());
    for (std::size_t k = 0; k < report.findings.size(); ++k) {
        const Finding& f = report.findings[k];
        // A negative row is clamped to 0. The key then holds the file rank from bit 60, the list
        // rank from bit 56, the row from bit 24 and the finding's index k in the low bits. For
        // example, an S7 read finding on row 5 found third has the key (1<<60)|(1<<56)|(5<<24)|2,
        // and k keeps findings of the same row in the order they were found.
        const std::uint64_t row = static_cast<std::uint32_t>(std::max(f.row, 0));
        keys.emplace_back((static_cast<std::uint64_t>(file_rank(f.file)) << 60) |
                              (static_cast<std::uint64_t>(list_rank(f.list)) << 56) | (row << 24) | k,
                          k);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Finding> sorted;
    sorted.reserve(report.findings.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(report.findings[key.second]));
    report.findings = std::move(sorted);
    // The counts are reset before counting, so calling Finish again on the same report does not
    // add to them.
    report.errors = report.warnings = report.notes = 0;
    for (const Finding& finding : report.findings)
        ++(finding.severity == Finding_Severity::Error     ? report.errors
           : finding.severity == Finding_Severity::Warning ? report.warnings
                                                           : report.notes);
}

// The communication parameters: every rule of the form's check that fails, and the texts the image
// build would cut to its fields or change byte by byte.
void Check_Parameters(const Loaded_Configuration& config, const Text_Table& texts, Finding_Sink& sink) {
    // Nothing is checked when the parameter file did not load, because its load error is reported
    // on its own.
    if (!config.pargen_status.ok())
        return;
    const std::vector<ParGen_Check_Failure> failures = Controllo_Dati_All(config.parameters);
    for (const ParGen_Check_Failure& failure : failures)
        sink.Add(Finding_Severity::Error, ParGen_File_Name, "", 0, failure.key,
                 texts.Get_Text(failure.text_id));
    // Only Name-form keys with a character limit that apply to the current parameters are looked
    // at. A key the form's check already refused is skipped, so it is not reported twice.
    for (const ParGen_Key_Info& key : ParGen_Keys) {
        if (key.form != ParGen_Form::Name || key.max_chars <= 0 || !Key_Applies(config.parameters, key.name))
            continue;
        const bool refused =
            std::any_of(failures.begin(), failures.end(), [&key](const ParGen_Check_Failure& f) {
                return std::string_view(f.key) == key.name;
            });
        if (refused)
            continue;
        const std::string& value = config.parameters.Get(key.name);
        const std::size_t limit = static_cast<std::size_t>(key.max_chars);
        // Length is counted in UTF-16 units. For example, a limit of 16 and a value of 20 units
        // gives a warning showing the 16 units that are kept.
        if (Utf16_Length(value) > limit)
            sink.Add(Finding_Severity::Warning, ParGen_File_Name, "", 0, key.name,
                     Fill_Text(texts.Get_Text(report_text::Parameter_Cut),
                               {std::to_string(limit), First_Chars(value, limit)}));
        const std::u16string units = Utf8_To_Utf16(value);
        // Any UTF-16 unit above 0xFF gives a warning that the build changes characters.
        if (std::any_of(units.begin(), units.end(), [](char16_t unit) { return unit > 0xFF; }))
            sink.Add(Finding_Severity::Warning, ParGen_File_Name, "", 0, key.name,
                     texts.Get_Text(report_text::Parameter_Changed_Chars));
    }
}

// The S7comm editor's check on every row, and rules the editor's grids cannot hold.
void Check_Rules(const Loaded_Configuration& config, const Text_Table& texts, Finding_Sink& sink) {
    if (!config.rules_status.ok())
        return;
    // A single error covers the dropped rows of both lists, because the message is built from a
    // load holding both counts. It is filed under the read list whenever read rows were dropped.
    if (config.read_rules_dropped > 0 || config.write_rules_dropped > 0) {
        S7_Protocol_Load load;
        load.read_dropped = config.read_rules_dropped;
        load.write_dropped = config.write_rules_dropped;
        sink.Add(Finding_Severity::Error, S7_File_Name,
                 List_Name(config.read_rules_dropped > 0 ? S7_List::Read : S7_List::Write), 0, "",
                 S7_Dropped_Rows_Message(load).Text(texts));
    }
    // The rules are loaded into fresh grids exactly as the editor loads them, so
    // Controllo_dati_All sees what the editor would see. Every one of its findings becomes an
    // error with the field's attribute as its column.
    Grid read = Make_S7_Grid(S7_List::Read);
    Grid write = Make_S7_Grid(S7_List::Write);
    Load_S7_Grid(read, S7_List::Read, config.rules.read);
    Load_S7_Grid(write, S7_List::Write, config.rules.write);
    for (const S7_Check_Finding& f : Controllo_dati_All(read, write, NByte_IN, NByte_OUT))
        sink.Add(Finding_Severity::Error, S7_File_Name, List_Name(f.list), f.error.row,
                 S7_Field_Attribute(f.field), texts.Get_Text(f.error.text_id) + f.error.suffix);
}

// The BACnet editor's check on every row, the object limit, and objects its tables cannot hold.
void Check_Objects(const Loaded_Configuration& config, const Text_Table& texts, Finding_Sink& sink) {
    if (!config.objects_status.ok())
        return;
    Grid read = Make_BACnet_Grid(config.long_names);
    Grid write = Make_BACnet_Grid(config.long_names);
    // The table's capacity is the grid's rows less one, and never below 0. Objects past that count
    // cannot be held by the editor and are counted as dropped.
    const std::size_t table_rows = static_cast<std::size_t>(std::max(read.Row_Count() - 1, 0));
    BACnet_Load_Result load;
    load.dropped_read = config.objects.BACnet_in_Read.size() > table_rows
                            ? config.objects.BACnet_in_Read.size() - table_rows
                            : 0;
    load.dropped_write = config.objects.BACnet_in_Write.size() > table_rows
                             ? config.objects.BACnet_in_Write.size() - table_rows
                             : 0;
    if (load.dropped_read > 0 || load.dropped_write > 0)
        sink.Add(Finding_Severity::Error, BACnet_File_Name,
                 List_Name(load.dropped_read > 0 ? BACnet_List::Read : BACnet_List::Write), 0, "",
                 BACnet_Dropped_Rows_Message(load, table_rows).Text(texts));
    Objects_To_Grid(config.objects.BACnet_in_Read, read);
    Objects_To_Grid(config.objects.BACnet_in_Write, write);
    for (const BACnet_Check_Finding& f : Check_BACnet_Grids_All(read, write, config.long_names)) {
        // A finding tied to a row shows its text and suffix. A finding with row 0, such as a limit
        // on the whole table, uses the full BACnet check message.
        const std::string message = f.error.row > 0 ? texts.Get_Text(f.error.text_id) + f.error.suffix
                                                    : BACnet_Check_Message(f.error, texts);
        sink.Add(Finding_Severity::Error, BACnet_File_Name, f.list ? List_Name(*f.list) : "", f.error.row,
                 f.field ? BACnet_Field_Of(*f.field).attribute : "", message);
    }
}

// One exchange area and the two lists that meet in it: the S7comm rules on one side, the BACnet
// objects on the other.
struct Area_Check {
    Exchange_Area area;
    int size;
    S7_List rules;
    BACnet_List objects;
};
// The input area pairs the read rules with the read objects, and the output area pairs the write
// rules with the write objects.
constexpr Area_Check Input_Area{Exchange_Area::Input, NByte_IN, S7_List::Read, BACnet_List::Read};
constexpr Area_Check Output_Area{Exchange_Area::Output, NByte_OUT, S7_List::Write, BACnet_List::Write};

// Where the S7comm rules and the BACnet objects of one area meet. Each bit of the area remembers the
// first enabled rule on it (and, in the output area, the first object writing it), so every question
// below is a walk over the bytes of one rule or object.
void Check_Area(const Loaded_Configuration& config, const Area_Check& check, const Text_Table& texts,
                Finding_Sink& sink) {
    const bool input = check.area == Exchange_Area::Input;
    const std::vector<TS7_Rule>& rules = config.rules.List(check.rules);
    const std::vector<TBACnet_Object>& objects = config.objects.List(check.objects);
    const char* rule_list = List_Name(check.rules);
    const char* object_list = List_Name(check.objects);
    const auto span_of = [&check](int first, int last) { return Byte_Span{check.area, first, last}; };

    std::vector<Area_Span> rule_spans(rules.size());
    // Holds one entry per bit of the area: the index of the first enabled rule that claimed that
    // bit, or -1 while no rule has.
    std::vector<int> rule_owner(static_cast<std::size_t>(check.size) * 8, -1);
    // Marks the bits of a span in owner with index; the first other index met on them and the bytes
    // where it was met come back (no index: no overlap).
    struct Overlap {
        int other = -1;
        int first = 0;
        int last = 0;
    };
    // Marks every free bit that the span's mask covers. For a bit that is already taken, it
    // reports the first other index met and the bytes over which that same index was met; other
    // owners found later are not reported. For example, rule 0 on bytes 4-7 and then rule 2 on
    // bytes 6-9 claims bytes 8-9 and returns other 0 with bytes 6-7.
    const auto claim = [](std::vector<int>& owner, const Area_Span& span, int index) {
        Overlap overlap;
        const std::uint8_t mask = Mask(span);
        for (int byte = span.first; byte <= span.last; ++byte)
            for (int bit = 0; bit < 8; ++bit) {
                if (!(mask & (1u << bit)))
                    continue;
                int& slot = owner[static_cast<std::size_t>(byte) * 8 + static_cast<std::size_t>(bit)];
                if (slot < 0) {
                    slot = index;
                    continue;
                }
                if (overlap.other < 0) {
                    overlap.other = slot;
                    overlap.first = byte;
                }
                if (slot == overlap.other)
                    overlap.last = byte;
            }
        return overlap;
    };

    // A disabled rule keeps the default invalid span in rule_spans, so the later loops over
    // rule_spans skip it.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (!Enabled(rules[i]))
            continue;
        const Area_Span span = Rule_Span(rules[i], check.size);
        rule_spans[i] = span;
        if (!span.Valid())
            continue;
        const int row = static_cast<int>(i) + 1;
        const int size = S7_Data_Type_Bytes(Trim(rules[i].Data_Type)).value_or(0);
        // A value cut at the area's end shows as a span shorter than its size. For example, a
        // 4-byte value at the area's last byte keeps only that one byte.
        if (size > 0 && span.first + size - 1 > span.last)
            sink.Add(Finding_Severity::Warning, S7_File_Name, rule_list, row, "Position",
                     Fill_Text(texts.Get_Text(report_text::Value_Past_Area),
                               {Bytes_Text(span.first, span.last), std::to_string(check.size - 1)}),
                     span_of(span.first, span.last));
        const Overlap overlap = claim(rule_owner, span, static_cast<int>(i));
        // Two rules on the same bits are an error in the input area and a warning in the output
        // area.
        if (overlap.other >= 0)
            sink.Add(
                input ? Finding_Severity::Error : Finding_Severity::Warning, S7_File_Name, rule_list, row,
                "Position",
                Fill_Text(
                    texts.Get_Text(input ? report_text::Input_Two_Rules : report_text::Output_Two_Rules),
                    {Bytes_Text(overlap.first, overlap.last, span.bit), std::to_string(overlap.other + 1)}),
                span_of(overlap.first, overlap.last));
    }

    // Holds, for each byte, the OR of the masks of every object on it. It is used at the end to
    // find rules that no object meets.
    std::vector<std::uint8_t> object_bits(static_cast<std::size_t>(check.size), 0);
    // Objects are checked against each other only in the output area. In the input area this table
    // has size 0 and is never used.
    std::vector<int> object_owner(input ? 0 : static_cast<std::size_t>(check.size) * 8, -1);
    const auto owner_of = [&rule_owner](int byte, int bit) {
        return rule_owner[static_cast<std::size_t>(byte) * 8 + static_cast<std::size_t>(bit)];
    };
    for (std::size_t j = 0; j < objects.size(); ++j) {
        const Area_Span span = Object_Span(objects[j], check.size);
        if (!span.Valid())
            continue;
        const int row = static_cast<int>(j) + 1;
        const std::uint8_t mask = Mask(span);
        for (int byte = span.first; byte <= span.last; ++byte)
            object_bits[static_cast<std::size_t>(byte)] |= mask;
        if (!input) {
            const Overlap overlap = claim(object_owner, span, static_cast<int>(j));
            if (overlap.other >= 0)
                sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Position",
                         Fill_Text(texts.Get_Text(report_text::Output_Two_Objects),
                                   {Bytes_Text(overlap.first, overlap.last, span.bit),
                                    std::to_string(overlap.other + 1)}),
                         span_of(overlap.first, overlap.last));
        }
        const int not_filled_text = input ? report_text::Input_Not_Filled : report_text::Output_Not_Sent;

        if (span.bit >= 0) {
            // A binary object: the one bit must be a Bit rule's bit.
            const int owner = owner_of(span.first, span.bit);
            // The rule owning the object's bit is a whole-byte value when its span has no bit. A
            // bit rule whose bit was unreadable also claimed the whole byte and counts here. An
            // unreadable rule Bit becomes -1, which never equals the object's bit, so it also
            // gives the note.
            if (owner >= 0) {
                // On a value of whole bytes the object is expected at the rule's Start Bit. Another
                // bit is only a note: one status byte fanned out into binary objects, a bit each, is
                // a deliberate pattern, and a warning there would teach users to skip warnings.
                const TS7_Rule& rule = rules[static_cast<std::size_t>(owner)];
                const int start_bit = Read_Int(rule.Bit).value_or(-1);
                if (rule_spans[static_cast<std::size_t>(owner)].bit < 0 && start_bit != span.bit)
                    sink.Add(Finding_Severity::Note, BACnet_File_Name, object_list, row, "Bit",
                             Fill_Text(texts.Get_Text(report_text::Binary_On_Value),
                                       {std::to_string(owner + 1), Trim(rule.Data_Type),
                                        std::to_string(span.bit), Trim(rule.Bit)}),
                             span_of(span.first, span.last));
                continue;
            }
            // A whole-byte rule claims every free bit of its bytes, so reaching this point means
            // no whole-byte rule touches this byte. Any rule found here is therefore a bit rule,
            // and the message shows its bit.
            int bit_rule = -1;
            for (int bit = 0; bit < 8 && bit_rule < 0; ++bit)
                bit_rule = owner_of(span.first, bit);
            if (bit_rule >= 0)
                sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Bit",
                         Fill_Text(texts.Get_Text(report_text::Binary_Other_Bit),
                                   {std::to_string(span.bit), std::to_string(bit_rule + 1),
                                    std::to_string(rule_spans[static_cast<std::size_t>(bit_rule)].bit)}),
                         span_of(span.first, span.last));
            else
                sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Position",
                         Fill_Text(texts.Get_Text(not_filled_text),
                                   {Bytes_Text(span.first, span.first, span.bit)}),
                         span_of(span.first, span.last));
            continue;
        }

        // An object of whole bytes: which bytes no rule fills, which whole-byte rules it meets.
        int empty_first = -1, empty_last = -1;
        // Keeps the first two different whole-byte rules met in the object's bytes. Bit rules are
        // left out, so an object reading a byte of single bits is not reported as mixing rules.
        int value_rules[2] = {-1, -1};
        for (int byte = span.first; byte <= span.last; ++byte) {
            bool filled = false;
            for (int bit = 0; bit < 8; ++bit) {
                const int owner = owner_of(byte, bit);
                if (owner < 0)
                    continue;
                filled = true;
                if (rule_spans[static_cast<std::size_t>(owner)].bit >= 0)
                    continue; // bits of a byte may be read together
                if (value_rules[0] < 0)
                    value_rules[0] = owner;
                else if (value_rules[1] < 0 && owner != value_rules[0])
                    value_rules[1] = owner;
            }
            if (!filled) {
                if (empty_first < 0)
                    empty_first = byte;
                empty_last = byte;
            }
        }
        if (empty_first >= 0)
            sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Position",
                     Fill_Text(texts.Get_Text(not_filled_text), {Bytes_Text(empty_first, empty_last)}),
                     span_of(empty_first, empty_last));
        // The message always names the lower row first.
        if (value_rules[1] >= 0) {
            sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Length",
                     Fill_Text(texts.Get_Text(report_text::Parts_Of_Two_Rules),
                               {std::to_string(std::min(value_rules[0], value_rules[1]) + 1),
                                std::to_string(std::max(value_rules[0], value_rules[1]) + 1)}),
                     span_of(span.first, span.last));
        } else if (value_rules[0] >= 0) {
            const std::size_t r = static_cast<std::size_t>(value_rules[0]);
            const Area_Span& rule = rule_spans[r];
            // With one rule, a Real read through an object that is not 4 bytes long is a warning.
            // Otherwise, an object covering only part of the rule reports the shared bytes. For
            // example, a rule on bytes 10-13 and an object on 12-13 reports part 12-13 of rule
            // bytes 10-13.
            if (Trim(rules[r].Data_Type) == "Real" && span.last - span.first + 1 != 4)
                sink.Add(Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Length",
                         Fill_Text(texts.Get_Text(report_text::Real_Not_Four_Bytes),
                                   {std::to_string(r + 1), Trim(objects[j].Length)}),
                         span_of(span.first, span.last));
            else if (span.first > rule.first || span.last < rule.last)
                sink.Add(
                    Finding_Severity::Warning, BACnet_File_Name, object_list, row, "Length",
                    Fill_Text(texts.Get_Text(report_text::Part_Of_Rule),
                              {Bytes_Text(std::max(span.first, rule.first), std::min(span.last, rule.last)),
                               std::to_string(r + 1), Bytes_Text(rule.first, rule.last)}),
                    span_of(std::max(span.first, rule.first), std::min(span.last, rule.last)));
        }
    }

    // Rules that no object meets.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Area_Span& span = rule_spans[i];
        if (!span.Valid())
            continue;
        const std::uint8_t mask = Mask(span);
        bool met = false;
        // A rule counts as met when any object bit shares its mask in any of its bytes. For a bit
        // rule that means the very same bit.
        for (int byte = span.first; byte <= span.last && !met; ++byte)
            met = (object_bits[static_cast<std::size_t>(byte)] & mask) != 0;
        if (!met)
            sink.Add(input ? Finding_Severity::Note : Finding_Severity::Warning, S7_File_Name, rule_list,
                     static_cast<int>(i) + 1, "Position",
                     Fill_Text(texts.Get_Text(input ? report_text::Input_Not_Shown
                                                    : report_text::Output_Not_Written),
                               {Bytes_Text(span.first, span.last, span.bit)}),
                     span_of(span.first, span.last));
    }
}

// Object names: empty, longer than the EDE file and the device keep, or equal after that cut to an
// earlier object of the same type (both lists number their objects per type together).
void Check_Mnemonics(const Loaded_Configuration& config, const Text_Table& texts, Finding_Sink& sink) {
    if (!config.objects_status.ok())
        return;
    // The name limit depends on the long_names flag from the parameters.
    const std::size_t limit = BACnet_Name_Chars_For(config.long_names);
    const auto types = BACnet_Types();
    std::unordered_map<std::string, std::pair<BACnet_List, int>> names;
    names.reserve(config.objects.BACnet_in_Read.size() + config.objects.BACnet_in_Write.size());
    for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write}) {
        const std::vector<TBACnet_Object>& objects = config.objects.List(list);
        for (std::size_t j = 0; j < objects.size(); ++j) {
            const TBACnet_Object& object = objects[j];
            const int row = static_cast<int>(j) + 1;
            if (Is_Blank(object.Data_Type))
                continue; // the check refuses the row already
            if (Is_Blank(object.Mnemonic)) {
                sink.Add(Finding_Severity::Warning, BACnet_File_Name, List_Name(list), row, "Mnemonic",
                         texts.Get_Text(report_text::Mnemonic_Empty));
                continue;
            }
            const std::string kept = First_Chars(object.Mnemonic, limit);
            if (kept.size() < object.Mnemonic.size())
                sink.Add(Finding_Severity::Note, BACnet_File_Name, List_Name(list), row, "Mnemonic",
                         Fill_Text(texts.Get_Text(report_text::Mnemonic_Cut), {std::to_string(limit), kept}));
            const BACnet_Type* type = Find_BACnet_Type(object.Data_Type, BACnet_Type_Match::Ignore_Case);
            if (type == nullptr)
                continue;
            // The key is the type's position in BACnet_Types(), a newline, and the name as it is
            // kept after the cut. One map covers both lists, so a write object can clash with an
            // earlier read object. The earlier list and row are the ones reported.
            std::string key = std::to_string(type - types.data());
            key += '\n';
            key += kept;
            const auto [found, inserted] = names.try_emplace(std::move(key), list, row);
            if (!inserted)
                sink.Add(
                    Finding_Severity::Warning, BACnet_File_Name, List_Name(list), row, "Mnemonic",
                    Fill_Text(texts.Get_Text(report_text::Mnemonic_Same),
                              {kept, List_Name(found->second.first), std::to_string(found->second.second)}));
        }
    }
}

} // namespace

// Each file's status is kept even when it failed, and the checks later skip any table whose status
// is not ok.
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
    // The flag is read even when the parameter file failed to load. In that case it comes from
    // whatever config.parameters holds by default.
    config.long_names = config.parameters.Flag("BACnet_Desc_Chars_Limit");

    S7_Protocol_Load rules = Load_S7_Protocol(folder / S7_File_Name);
    config.rules_status = rules.status;
    config.read_rules_dropped = rules.read_dropped;
    config.write_rules_dropped = rules.write_dropped;
    config.rules = std::move(rules.lists);

    BACnet_Load_Result objects = Load_BACnet_Objects(folder);
    config.objects_status = objects.status;
    config.objects = std::move(objects.table);
    return config;
}

const char* Severity_Name(Finding_Severity severity) {
    switch (severity) {
    case Finding_Severity::Error:
        return "error";
    case Finding_Severity::Warning:
        return "warning";
    case Finding_Severity::Note:
        return "note";
    }
    // Reached only for a value outside the three named severities, which is then shown as an
    // error.
    return "error";
}

Configuration_Report Check_Configuration(const Loaded_Configuration& config, const Text_Table& texts) {
    Configuration_Report report;
    // Room for about one finding per row, so that a configuration full of findings does not keep
    // moving them while they are added.
    report.findings.reserve(config.rules.read.size() + config.rules.write.size() +
                            config.objects.BACnet_in_Read.size() + config.objects.BACnet_in_Write.size());
    Finding_Sink sink{report.findings};
    // Load failures come first as errors with no list, row or column, and Finish sorts them to the
    // start of their file.
    const auto add_load_error = [&sink, &texts](const Status& status, const char* file) {
        if (!status.ok())
            sink.Add(Finding_Severity::Error, file, "", 0, "", status.Text(texts));
    };
    add_load_error(config.pargen_status, ParGen_File_Name);
    add_load_error(config.rules_status, S7_File_Name);
    add_load_error(config.objects_status, BACnet_File_Name);

    Check_Parameters(config, texts, sink);
    Check_Rules(config, texts, sink);
    Check_Objects(config, texts, sink);
    // Where a table did not load, the other would only show as unused.
    if (config.rules_status.ok() && config.objects_status.ok()) {
        Check_Area(config, Input_Area, texts, sink);
        Check_Area(config, Output_Area, texts, sink);
    }
    // The name check runs on its own even when the rules failed to load, because it needs only the
    // objects.
    Check_Mnemonics(config, texts, sink);
    Finish(report);
    return report;
}

Configuration_Report Check_Configuration(const std::filesystem::path& folder, const Text_Table& texts) {
    Configuration_Report report = Check_Configuration(Load_Configuration(folder), texts);
    // A project file that failed adds an error only when the report has no error for that file
    // yet, so a load failure already found is not shown twice. Finish runs again so the added
    // findings are sorted and counted.
    for (const Project_File_Check& file : Check_Project_Files(folder, texts)) {
        if (file.status.ok())
            continue;
        const bool has_error =
            std::any_of(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
                return f.severity == Finding_Severity::Error && f.file == file.file;
            });
        if (!has_error)
            report.findings.push_back(
                {Finding_Severity::Error, file.file, "", 0, "", file.status.Text(texts), {}});
    }
    Finish(report);
    return report;
}

Exchange_Map Build_Exchange_Map(const Loaded_Configuration& config) {
    Exchange_Map map;
    // Every byte of both areas has an entry, so Users_Of can index any byte in range.
    map.input.resize(NByte_IN);
    map.output.resize(NByte_OUT);

    // Connections in table order over the enabled rules of both lists.
    const auto connection_of = [&map](const TS7_Rule& rule) {
        // Connections are numbered in the order they first appear. An enabled rule adds its
        // connection even when it has no readable position, because the connection is looked up
        // before the span.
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
            // An invalid span gives zero passes through the byte loop, so such a rule marks no
            // byte.
            const Area_Span span = Rule_Span(rules[i], static_cast<int>(area.size()));
            for (int byte = span.first; byte <= span.last; ++byte) {
                Byte_Use& use = area[static_cast<std::size_t>(byte)];
                // A byte takes the connection of the first rule on it. Later rules on the same
                // byte are only listed.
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

// A byte outside the area, including a negative one, gets a shared empty entry instead of an
// out-of-range read.
const Byte_Use& Users_Of(const Exchange_Map& map, Exchange_Area area, int byte) {
    static const Byte_Use none;
    const std::vector<Byte_Use>& uses = area == Exchange_Area::Input ? map.input : map.output;
    if (byte < 0 || byte >= static_cast<int>(uses.size()))
        return none;
    return uses[static_cast<std::size_t>(byte)];
}

} // namespace tessaro
