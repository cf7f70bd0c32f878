// The EDE export: the BACnet object table as a semicolon-separated EDE file (layout version 2) for
// BACnet client tools, made from the saved project files of a configuration.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/BACnet_Object.h"
#include "toolkit/Status.h"

namespace tessaro {

// A local date and time, as the export stamps it.
struct Local_Time {
    int year = 2000;
    int month = 1; // 1 .. 12
    int day = 1;   // 1 .. 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The machine's current local date and time.
Local_Time Current_Local_Time();

// "hh:mm:ss dd/mm/yyyy".
std::string EDE_Timestamp_Text(const Local_Time& time);

// One object line: keyname, device obj.-instance, object-name, object-type, object-instance,
// description, unit-code.
struct TBACnet_EDE_Obj {
    std::array<std::string, 7> columns;
};

// The object lines of a table: the Read list, then the Write list, in list order. A row whose type
// the export does not know (after trimming, ignoring case) gets no line and takes no instance, as the
// converter exposes no object for it.
std::vector<TBACnet_EDE_Obj> Make_EDE_Objects(const TBACnet_Object_Table& table,
                                              std::string_view device_instance, bool long_names);

// A field as the file holds it: ";" and every character that could break the line (Control_Chars.h)
// become a blank, so that a name can neither add a column nor split its line.
std::string EDE_Field(std::string_view text);

// The whole file as UTF-8 text: seven header lines, then one line per object, each ending in CR LF.
// The project name and every column pass through EDE_Field.
std::string EDE_File_Text(std::string_view project_name, const Local_Time& time,
                          const std::vector<TBACnet_EDE_Obj>& objects);

// The layouts of the export: Classic, the seven-column file above (the default, as ever); Standard,
// the seventeen columns of the published EDE template, layout version 2.3, with a Device object row.
enum class EDE_Layout { Classic, Standard };

// "yyyy-mm-ddThh:mm:ss" (ISO 8601), the standard layout's time stamp.
std::string EDE_Iso_Timestamp(const Local_Time& time);

// The device the standard layout describes in its first object row.
struct EDE_Device {
    std::string instance; // BACnet_DEV_IDE, or BACnet_Ser_DEV_IDE for MS/TP
    std::string name;     // BACnet_NAME_STA, or BACnet_Ser_NAME_STA for MS/TP
};

// One object of the standard layout: the same objects, types and instances as Make_EDE_Objects.
struct EDE_Standard_Obj {
    std::string name;      // the Mnemonic as far as the device keeps it
    int type = 0;          // BACnet object type number
    std::string instance;  // object instance
    std::string unit;      // Eng_Unit as it stands
    bool settable = false; // an object of the Write list
};
std::vector<EDE_Standard_Obj> Make_EDE_Standard_Objects(const TBACnet_Object_Table& table, bool long_names);

// The whole standard file as UTF-8 text, each line ending in CR LF: the format line, PROJECT_NAME,
// VERSION_OF_REFERENCEFILE, TIMESTAMP_OF_LAST_CHANGE, AUTHOR_OF_LAST_CHANGE and VERSION_OF_LAYOUT 2.3
// in rows of their own, the column status and column title rows, the Device object row, then one row
// per object. Every row has the seventeen columns; keynames are unique (the object type and instance
// are in them); every field passes through EDE_Field.
std::string EDE_Standard_File_Text(std::string_view project_name, const Local_Time& time,
                                   const EDE_Device& device, const std::vector<EDE_Standard_Obj>& objects);

// Exports the table of the configuration in folder (its ParGen.xml and BACnet_Slave.xml as saved) to
// target, in Windows-1252 without byte-order mark ("?" for characters it lacks), replacing any file
// there. project_name is the configuration's name; time is the moment of the export. Returns the
// error when a project file is not well-formed XML, the table holds more rows than the image build
// takes (the build's own words, BACnet_Rows_Over_Limit), or the target cannot be written; then nothing
// is written. The target itself is not judged here: callers refuse what Check_EDE_Target refuses.
// objects_written, when given, receives the number of object lines written (the standard layout's
// Device row not counted) once the file is written.
Status Export_EDE(const std::filesystem::path& folder, std::string_view project_name,
                  const std::filesystem::path& target, const Local_Time& time,
                  EDE_Layout layout = EDE_Layout::Classic, std::size_t* objects_written = nullptr);

} // namespace tessaro
