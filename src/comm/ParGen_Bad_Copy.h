// Keeping what the user had: before the communication window replaces a ParGen.xml that is not
// well-formed XML (and was therefore shown with the defaults), the unreadable file is copied beside it,
// so a hand-edited or damaged file can still be repaired from the copy.
#pragma once

#include <filesystem>

#include "toolkit/Status.h"

namespace tessaro {

// The file name of the copy, in the configuration folder.
inline constexpr const char* ParGen_Bad_Copy_Name = "ParGen.xml.bad";

// Copies <folder>/ParGen.xml byte for byte to <folder>/ParGen.xml.bad, replacing an older copy, through
// a temporary file and a rename. No ParGen.xml is success with nothing written. A ParGen.xml that
// exists but cannot be read, or a copy that cannot be written, is an error, and the caller must not
// replace the file then.
Status Keep_ParGen_Bad_Copy(const std::filesystem::path& configuration_folder);

} // namespace tessaro
