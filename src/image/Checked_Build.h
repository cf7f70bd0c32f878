// The save checks of the three windows and the image build, kept in step: the build refuses what the
// checks refuse, and the checks report what would stop the build, so that a configuration that
// passes the checks always builds and one that builds has passed them.
#pragma once

#include <array>
#include <filesystem>

#include "image/Image_Build.h"
#include "toolkit/Status.h"

namespace tessaro {

class Text_Table;

// The verdict on one project file.
struct Project_File_Check {
    const char* file = ""; // "ParGen.xml", "S7_Protocol.xml" or "BACnet_Slave.xml"
    Status status;         // ok, or the message, in the table's language where the windows have one
};

// The three project files of folder in this order: ParGen.xml, S7_Protocol.xml, BACnet_Slave.xml. Each
// gets its window's save check (Check_Saved_ParGen, Check_Saved_S7_Protocol,
// Check_Saved_BACnet_Objects); a file that passes it then gets the image build's own refusal of that
// file, if any: rows the check does not look at (those after the first row without a type), a missing
// attribute, more enabled S7comm rules or rows than the image takes. Reads only, writes nothing.
std::array<Project_File_Check, 3> Check_Project_Files(const std::filesystem::path& folder,
                                                      const Text_Table& texts);

// The image build behind a check: the three save checks first, in the order above, stopping at the
// first refusal (error.file the file, error.words "<file>: <the check's message>"), then
// Build_Images. A configuration that the checks accept builds exactly as Build_Images builds it.
Image_Build_Result Build_Checked_Images(const std::filesystem::path& folder, const Text_Table& texts);

} // namespace tessaro
