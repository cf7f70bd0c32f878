// Reading and writing whole files. Every file the program writes goes through Write_File_Atomic:
// the bytes go to a temporary file in the same folder, which is flushed and then renamed over the
// target, so a failed write never leaves a half-written file behind and the previous file stays intact.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/Status.h"

namespace tessaro {

// Writes the bytes to path through a temporary file and a rename. Returns the error in plain words.
Status Write_File_Atomic(const std::filesystem::path& path, std::string_view bytes);

// One file of a set written together.
struct File_Write {
    std::filesystem::path path;
    std::string_view bytes;
};

// Writes a set of files that belong together (the two device images) so that either every file holds
// its new bytes or every file keeps what it held before: all new contents go to temporary files
// first, then each replaces its target; when a step fails, the targets already replaced get their
// previous bytes back (or are removed when they did not exist) and the error comes back in plain words.
Status Write_Files_Atomic(std::span<const File_Write> files);

// Reads a whole regular file. No value when it does not exist, is not a regular file or cannot be read.
// Files larger than max_bytes are not read (no value) so hostile input cannot exhaust memory.
std::optional<std::string> Read_File(const std::filesystem::path& path,
                                     std::size_t max_bytes = 256u * 1024u * 1024u);

// The path as UTF-8 text, for messages.
std::string Path_Text(const std::filesystem::path& path);

} // namespace tessaro
