// Reading and writing whole files. Every file the program writes goes through Write_File_Atomic (or,
// for files that belong together, Write_Files_Atomic): the bytes go to a temporary file in the same
// folder (on the disk first, for Durability::Synced) and then renamed over the target, so a failed write
// never leaves a half-written file behind and the previous file stays intact.
//
// Reading never blocks and never takes unbounded memory: only regular files are read (a folder, a
// FIFO or a device where a file is expected is refused without waiting for it), and a file larger
// than the bound is refused before any of it is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/Status.h"

namespace tessaro {

// The largest file the program reads as input (project files, settings, language files). Far above
// anything it writes itself (a full BACnet table with long names is well under 1 MB), and low enough
// that parsing the worst XML of that size (millions of empty elements) stays within about 300 MB.
inline constexpr std::size_t Max_Input_File_Bytes = 16u * 1024u * 1024u;

// How a written file must outlast a power cut that comes right after the write.
enum class Durability {
    // The new bytes are on the disk before the rename: after a power cut the file holds its previous
    // bytes or the new ones, whole. For the files only the user's own work can make again (project
    // files, settings). The rename itself reaches the disk with the file system's next commit, within
    // seconds, without being waited for.
    Synced,
    // Nothing waits for the disk: for files the program makes again from the project files at any time
    // (the device images, the EDE export), where waiting would cost more than the whole build. A failed
    // write is reported and keeps the previous file all the same.
    Rebuildable,
};

// Writes the bytes to path through a temporary file and a rename. Returns the error in plain words.
Status Write_File_Atomic(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::Synced);

// One file of a set written together.
struct File_Write {
    std::filesystem::path path;
    std::string_view bytes;
};

// Writes a set of files that belong together (the two device images) so that either every file holds
// its new bytes or every file keeps what it held before: all new contents go to temporary files
// first, then each replaces its target; when a step fails, the targets already replaced get their
// previous bytes back (or are removed when they did not exist) and the error comes back in plain words.
Status Write_Files_Atomic(std::span<const File_Write> files, Durability durability = Durability::Synced);

// What came of reading a file.
enum class File_Read_State {
    Missing,  // nothing at that path (or a folder on the way is missing)
    Read,     // bytes hold the whole file
    Unusable, // something is there but cannot be read as a file; message says why in plain words
};

struct File_Read_Result {
    File_Read_State state = File_Read_State::Missing;
    std::string bytes;
    std::string message;
};

// Reads a whole regular file of at most max_bytes bytes, telling a missing file apart from one that
// is there but cannot be used (a folder, a FIFO or device, no permission, larger than max_bytes).
File_Read_Result Read_Input_File(const std::filesystem::path& path,
                                 std::size_t max_bytes = Max_Input_File_Bytes);

// Reads a whole regular file. No value when it does not exist, is not a regular file, cannot be read
// or is larger than max_bytes.
std::optional<std::string> Read_File(const std::filesystem::path& path,
                                     std::size_t max_bytes = Max_Input_File_Bytes);

// The path as UTF-8 text, for messages.
std::string Path_Text(const std::filesystem::path& path);

// Test seam: the call that puts bytes into the temporary file (::write unless replaced). A test
// installs a function that fails part-way, as a full disk does, to prove that every writer goes
// through Write_File_Atomic or Write_Files_Atomic and keeps the previous file. Returns the function it
// replaces.
using File_Write_Function = long (*)(int fd, const void* data, std::size_t size);
File_Write_Function Set_File_Write_Function(File_Write_Function function);

} // namespace tessaro
