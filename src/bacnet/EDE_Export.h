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

// Exports the table of the configuration in folder (its ParGen.xml and BACnet_Slave.xml as saved) to
// target, in Windows-1252 without byte-order mark ("?" for characters it lacks), replacing any file
// there. project_name is the configuration's name; time is the moment of the export. Returns the
// error when a project file is not well-formed XML, the table holds more rows than the image build
// takes (the build's own words, BACnet_Rows_Over_Limit), or the target cannot be written; then nothing
// is written. The target itself is not judged here: callers refuse what Check_EDE_Target refuses.
Status Export_EDE(const std::filesystem::path& folder, std::string_view project_name,
                  const std::filesystem::path& target, const Local_Time& time);

} // namespace tessaro
