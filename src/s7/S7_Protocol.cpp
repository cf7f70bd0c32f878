/*
 * Converts S7_Protocol.xml to and from the Read and Write rule lists. Loading reads both lists in
 * one pass of the shared table reader, capped at S7_Max_Rules rows each, and turns each row into a
 * TS7_Rule by field order; rows past the cap are only counted. Saving builds the whole text list
 * by list, cuts each list at its first rule without an address, and passes the text to the atomic
 * file writer.
 */
#include "s7/S7_Protocol.h"

#include "s7/S7_Fields.h"
#include "s7/S7_Names.h"
#include "toolkit/Dropped_Rows.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"
#include "toolkit/Xml_File.h"
#include "toolkit/Xml_Table.h"

namespace tessaro {

namespace {

// Index 0 is Read and 1 is Write. This matches the order of the specs given to Read_Xml_Table, and
// so the order of table.lists.
constexpr S7_List Lists[] = {S7_List::Read, S7_List::Write};

const char* List_Name(S7_List list) {
    return list == S7_List::Read ? S7_Read_List_Name : S7_Write_List_Name;
}

Xml_Table_Spec Spec_Of(S7_List list) {
    Xml_Table_Spec spec;
    spec.list_name = List_Name(list);
    for (S7_Field field : S7_List_Fields(list))
        spec.attributes.emplace_back(S7_Field_Attribute(field));
    return spec;
}

// Row cells follow the spec's attribute order, so cell i belongs to fields[i]. A null cell is an
// attribute the row lacks, and it takes the field's missing_value instead.
TS7_Rule Rule_Of(S7_List list, Xml_Table_Row row) {
    TS7_Rule rule;
    const std::span<const S7_Field> fields = S7_List_Fields(list);
    for (std::size_t i = 0; i < fields.size(); ++i)
        rule.Field(fields[i]) = row[i] ? std::string(*row[i]) : S7_Field_Of(fields[i]).missing_value;
    return rule;
}

// About the bytes of a row as written: attribute names, quotes and typical values.
constexpr std::size_t Bytes_Per_Rule = 400;

} // namespace

S7_Protocol_Load Load_S7_Protocol(const std::filesystem::path& file) {
    S7_Protocol_Load result;
    const Xml_Table table = Read_Xml_Table(file, {Spec_Of(S7_List::Read), Spec_Of(S7_List::Write)},
                                           static_cast<std::size_t>(S7_Max_Rules));
    // Only a malformed file stops the load. Any other load state goes on to build the lists from
    // whatever rows the table holds.
    if (table.load.state == Xml_Load_State::Malformed) {
        result.status = Status::Error(table.load.message);
        return result;
    }
    for (std::size_t l = 0; l < 2; ++l) {
        const S7_List list = Lists[l];
        std::vector<TS7_Rule>& rules = result.lists.List(list);
        rules.reserve(table.lists[l].row_count);
        for (std::size_t r = 0; r < table.lists[l].row_count; ++r)
            rules.push_back(Rule_Of(list, table.lists[l].Row(r)));
    }
    // The counts are kept per list so the warning can name each list; index 0 is Read, as in
    // Lists.
    result.read_dropped = table.lists[0].dropped_rows;
    result.write_dropped = table.lists[1].dropped_rows;
    return result;
}

Text_Message S7_Dropped_Rows_Message(const S7_Protocol_Load& load) {
    return Dropped_Rows_Message(S7_File_Name, S7_Max_Rules, {S7_Read_List_Name, load.read_dropped},
                                {S7_Write_List_Name, load.write_dropped});
}

std::size_t S7_Rules_To_Write(const std::vector<TS7_Rule>& rules) {
    std::size_t count = 0;
    while (count < rules.size() && !Trim(rules[count].PLC_Address).empty())
        ++count;
    return count;
}

std::string S7_Protocol_Text(const S7_Protocol_Lists& lists) {
    // The capacity hint counts every rule, including those past the cut, at about Bytes_Per_Rule
    // bytes each.
    Xml_Table_Writer writer(S7_Root_Name, (lists.read.size() + lists.write.size()) * Bytes_Per_Rule);
    for (S7_List list : Lists) {
        writer.Begin_List(List_Name(list));
        const std::vector<TS7_Rule>& rules = lists.List(list);
        const std::size_t count = S7_Rules_To_Write(rules);
        for (std::size_t r = 0; r < count; ++r) {
            writer.Begin_Row();
            for (S7_Field field : S7_List_Fields(list))
                writer.Attribute(S7_Field_Attribute(field), rules[r].Field(field));
            writer.End_Row();
        }
        writer.End_List();
    }
    return writer.Finish(S7_Version_Comment);
}

Status Save_S7_Protocol(const std::filesystem::path& file, const S7_Protocol_Lists& lists) {
    return Write_File_Atomic(file, S7_Protocol_Text(lists));
}

} // namespace tessaro
