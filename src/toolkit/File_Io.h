// Reading and writing whole files. Every file the program writes goes through Write_File_Atomic:
// the bytes go to a temporary file in the same folder, which is closed and then renamed over the
// target, so a failed write never leaves a half-written file behind and the previous file stays intact.
// It does not wait for the disk (no fsync): a save takes well under a millisecond.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/Status.h"

namespace tessaro {

// Writes the bytes to path through a temporary file and a rename. Returns the error in plain words.
Status Write_File_Atomic(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole regular file. No value when it does not exist, is not a regular file or cannot be read.
// Files larger than max_bytes are not read (no value) so hostile input cannot exhaust memory.
std::optional<std::string> Read_File(const std::filesystem::path& path,
                                     std::size_t max_bytes = 256u * 1024u * 1024u);

// The path as UTF-8 text, for messages.
std::string Path_Text(const std::filesystem::path& path);

} // namespace tessaro
