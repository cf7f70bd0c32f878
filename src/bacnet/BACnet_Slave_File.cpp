/*
 * Reads and writes the object table file through the generic XML table reader and writer, mapping
 * each row's attributes onto TBACnet_Object fields by walking BACnet_Fields, so both directions
 * take the attribute names and their order from the same list. Loading asks for the two lists in
 * Read, Write order and relies on that order when it takes lists[0] and lists[1]. Saving builds
 * the whole document in memory and hands it to one atomic file write.
 */
#include "bacnet/BACnet_Slave_File.h"

#include "bacnet/BACnet_Fields.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "comm/ParGen_Lookup.h"
#include "toolkit/Dropped_Rows.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"
#include "toolkit/Xml_File.h"
#include "toolkit/Xml_Table.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* Version_Comment = "SW_VERSION = 1.003";

// Every row gives exactly one object, even when all its attributes are missing; a missing
// attribute becomes empty text, so a row without Data_Type still loads and keeps its place in the
// list.
std::vector<TBACnet_Object> To_Objects(const Xml_Table_List& list) {
    std::vector<TBACnet_Object> objects;
    objects.reserve(list.row_count);
    for (std::size_t r = 0; r < list.row_count; ++r) {
        const Xml_Table_Row row = list.Row(r);
        TBACnet_Object& object = objects.emplace_back();
        for (const BACnet_Field_Info& field : BACnet_Fields)
            object.*field.member = row[BACnet_Attribute_Index(field.field)].value_or(std::string_view());
    }
    return objects;
}

// About the bytes of a row as written: attribute names, quotes and typical values.
constexpr std::size_t Bytes_Per_Object = 160;

// Stops at the first row whose trimmed Data_Type is empty, so rows after it are not written even
// if they hold data. For example, rows "Analog Input", " ", "Binary Out" save only the first, and
// a list whose first row is blank is written as an empty list element.
void Append_List(Xml_Table_Writer& writer, const char* name, const std::vector<TBACnet_Object>& objects) {
    writer.Begin_List(name);
    for (const TBACnet_Object& object : objects) {
        if (Trim(object.Data_Type).empty())
            break;
        writer.Begin_Row();
        for (const BACnet_Field_Info& field : BACnet_Fields)
            writer.Attribute(field.attribute, object.*field.member);
        writer.End_Row();
    }
    writer.End_List();
}

} // namespace

BACnet_Load_Result Load_BACnet_Objects(const fs::path& folder, std::size_t max_rows) {
    const std::vector<std::string> attributes(BACnet_Attributes.begin(), BACnet_Attributes.end());
    const Xml_Table file =
        Read_Xml_Table(folder / BACnet_File_Name,
                       {{BACnet_Read_List_Name, attributes}, {BACnet_Write_List_Name, attributes}}, max_rows);
    BACnet_Load_Result result;
    // Only a malformed file is an error; every other state falls through, so a missing file gives
    // empty lists and no error.
    if (file.load.state == Xml_Load_State::Malformed) {
        result.status = Status::Error(file.load.message);
        return result;
    }
    result.table.BACnet_in_Read = To_Objects(file.lists[0]);
    result.table.BACnet_in_Write = To_Objects(file.lists[1]);
    // Rows past max_rows are counted rather than lost silently, so a caller can warn about them or
    // count every row of the file against the limits.
    result.dropped_read = file.lists[0].dropped_rows;
    result.dropped_write = file.lists[1].dropped_rows;
    return result;
}

Text_Message BACnet_Dropped_Rows_Message(const BACnet_Load_Result& load, std::size_t max_rows) {
    return Dropped_Rows_Message(BACnet_File_Name, max_rows, {BACnet_Read_List_Name, load.dropped_read},
                                {BACnet_Write_List_Name, load.dropped_write});
}

std::optional<Table_Rows_Refusal> BACnet_Rows_Over_Limit(std::size_t read_rows, std::size_t write_rows) {
    const Table_List_Rows lists[] = {{BACnet_Read_List_Name, read_rows},
                                     {BACnet_Write_List_Name, write_rows}};
    return Table_Rows_Over_Limit(BACnet_File_Name, lists, true);
}

Status Save_BACnet_Objects(const fs::path& folder, const TBACnet_Object_Table& table) {
    Xml_Table_Writer writer(BACnet_Root_Name,
                            (table.BACnet_in_Read.size() + table.BACnet_in_Write.size()) * Bytes_Per_Object);
    Append_List(writer, BACnet_Read_List_Name, table.BACnet_in_Read);
    Append_List(writer, BACnet_Write_List_Name, table.BACnet_in_Write);
    return Write_File_Atomic(folder / BACnet_File_Name, writer.Finish(Version_Comment));
}

bool Long_Names_Option(const fs::path& folder) {
    return ParGen_Lookup(folder).Flag(BACnet_Long_Names_Key);
}

} // namespace tessaro
