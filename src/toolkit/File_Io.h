// Reading and writing whole files. Every file the program writes goes through Write_File_Atomic (or,
// for files that belong together, Write_Folder_Files_Atomic): the bytes go to a temporary file in the
// same folder (on the disk first, for Durability::Synced) and then renamed over the target, so a failed
// write never leaves a half-written file behind and the previous file stays intact.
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

// The largest project or settings file the program reads. The largest a technician can make is the
// S7comm table of 512 + 512 rules with 32-character names, about 0.33 MB (the full BACnet table about
// 0.27 MB), so this leaves more than ten times that for long hand-edited values; and it keeps the worst
// well-formed XML of this size (an element or a text node every few bytes, each a node of the parsed
// document) within about 130 MB for every reader.
inline constexpr std::size_t Max_Input_File_Bytes = 4u * 1024u * 1024u;

// How a written file must outlast a power cut that comes right after the write.
enum class Durability {
    // Durable: the temporary file's bytes are on the disk (fdatasync) before the rename, and the folder
    // is synced after it, so that after a power cut the file holds its previous bytes or the new ones,
    // whole, and a save that was reported done stays done. For the files only the user's own work can
    // make again (project files, settings, the update job). A failing sync is a failed save.
    Synced,
    // Nothing waits for the disk: for files the program makes again from the project files at any time
    // (the device images, the EDE export). A failed write is reported and keeps the previous file all
    // the same.
    Rebuildable,
};

// Writes the bytes to path through a temporary file beside it and a rename. A file that is replaced
// keeps its permission bits (a file made private with chmod 600 stays private); a new file gets the
// usual mode (0666 less the umask). A target that exists and is neither a regular file nor a symbolic
// link (a folder, a FIFO, a device) is refused, as nothing but a file is ever put where a file is
// expected. A symbolic link at path is replaced by the new file, not written through. Returns the error
// in plain words.
Status Write_File_Atomic(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::Synced);

// One file of a set written together into one folder.
struct Folder_File {
    std::string name; // a plain file name inside the folder
    std::string_view bytes;
};

// Replaces files of one folder together (the two device images in a configuration's bin folder), so
// that either every file holds its new bytes or every one keeps what it held before, even when the
// process is killed or the power fails part-way:
//   - the new files are written into a fresh folder beside folder, with the other entries of folder
//     carried over (files as hard links, sub-folders moved), and that folder is exchanged with folder
//     in one step (renameat2 RENAME_EXCHANGE); on a file system without the exchange, folder is
//     renamed aside and the new one renamed into its place, and a kill between the two is repaired by
//     the next call;
//   - calls for the same folder are serialised (an advisory lock on the folder that holds it), so two
//     builds at once never mix their files, and each call first removes what a killed call left behind;
//   - folder is created when missing; a folder that is a symbolic link is refused (nothing is written
//     through a link), and so is a listed file that exists as something other than a regular file.
// Replaced files keep their permission bits, and the folder keeps its own.
Status Write_Folder_Files_Atomic(const std::filesystem::path& folder, std::span<const Folder_File> files,
                                 Durability durability = Durability::Synced);

// What came of reading a file.
enum class File_Read_State {
    Missing,  // nothing at that path (or a folder on the way is missing)
    Read,     // bytes hold the whole file
    Unusable, // something is there but cannot be read as a file; message says why in plain words
};

struct File_Read_Result {
    File_Read_State state = File_Read_State::Missing;
    std::string bytes;
    Text_Message message;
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

// Test seam: the system calls a save makes, so that a test can make any of them fail (a full disk,
// a failing sync, a close that reports a late write error, a rename that is refused) and prove that the
// previous file is kept and the failure reported; and the open of a file for reading, so that a refused
// read is tested also where file modes refuse nothing (as root). Each returns what the system call returns
// (with errno set on failure). A null member keeps the system's call.
struct File_System_Calls {
    long (*write)(int fd, const void* data, std::size_t size) = nullptr; // ::write
    int (*sync)(int fd) = nullptr;                             // ::fdatasync (files), ::fsync (folders)
    int (*close)(int fd) = nullptr;                            // ::close
    int (*rename)(const char* from, const char* to) = nullptr; // ::rename
    int (*open_read)(const char* path, int flags) = nullptr;   // ::open, for Read_Input_File
};
// Installs calls (null members: the system's) and returns the ones it replaces.
File_System_Calls Set_File_System_Calls(const File_System_Calls& calls);

// The exchange of two folders (renameat2 with RENAME_EXCHANGE unless replaced); a test makes it fail
// with EINVAL to take the path of file systems without it. Returns the function it replaces.
using Folder_Exchange_Function = int (*)(const char* a, const char* b);
Folder_Exchange_Function Set_Folder_Exchange_Call(Folder_Exchange_Function exchange);

// The write call alone, for tests that only fill the disk. Returns the function it replaces.
using File_Write_Function = long (*)(int fd, const void* data, std::size_t size);
File_Write_Function Set_File_Write_Function(File_Write_Function function);

} // namespace tessaro
