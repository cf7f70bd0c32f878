#include "toolkit/File_Io.h"

#include "text/Message_Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessaro {

namespace fs = std::filesystem;

std::string Path_Text(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

long System_Write(int fd, const void* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}
int System_Sync(int fd) {
    // A folder is synced whole; a file's data (and the size that reaches them) is enough.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return ::fsync(fd);
    return ::fdatasync(fd);
}
int System_Close(int fd) {
    return ::close(fd);
}
int System_Rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int System_Open_Read(const char* path, int flags) {
    return ::open(path, flags);
}

File_System_Calls calls{System_Write, System_Sync, System_Close, System_Rename, System_Open_Read};

// A random suffix for temporary names. Each thread draws from its own generator, so that saves on
// several threads (two builds at once) never share one.
std::string Random_Hex() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// The temporary file lies beside the target, so that the rename stays within one file system. Its
// name is the target's plus a random suffix; a very long target name is shortened first so that the
// temporary name stays within the file system's limit of 255 bytes.
std::string Temporary_Name(const fs::path& path) {
    std::string name = path.filename().string();
    if (name.size() > 200)
        name.resize(200);
    return (path.parent_path() / name).string() + "." + Random_Hex() + ".tmp";
}

// what: Text_Cannot_Write, Text_Cannot_Replace or Text_Cannot_Write_Into; the system's reason follows.
Status Failure(int what, const fs::path& path, int error) {
    return Status::Error(Text_Message(what, {Path_Text(path), std::string(std::strerror(error))}));
}

// Syncs an open file or folder through the seam. A file system that cannot sync this kind of file at
// all says EINVAL: there is nothing to wait for, so that is no failure. Returns 0, or -1 with errno.
int Sync(int fd) {
    if (calls.sync(fd) == 0 || errno == EINVAL)
        return 0;
    return -1;
}

// Syncs the folder, so that a rename or a new entry in it outlasts a power cut.
int Sync_Folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = Sync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

File_Read_Result Unusable(const fs::path& path, Text_Message why) {
    File_Read_Result result;
    result.state = File_Read_State::Unusable;
    result.message = Text_Message(Text_Cannot_Read, {Path_Text(path), std::move(why)});
    return result;
}

Text_Message Size_Text(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0
               ? Text_Message(Text_Size_Megabytes, {std::to_string(bytes / (1024 * 1024))})
               : Text_Message(Text_Size_Bytes, {std::to_string(bytes)});
}

// What stands at a path that is about to be replaced by a new file.
struct Replaced_Target {
    std::optional<Status> refusal; // set when nothing may be put there
    std::optional<mode_t> mode;    // permission bits to keep, when a regular file is replaced
};

// Looks at path without following a link: a folder, a FIFO, a device or a socket is never replaced by
// a file; a regular file's permission bits are kept (a link's target's, for a link to a regular file).
Replaced_Target Examine_Target(const fs::path& path) {
    Replaced_Target target;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return target; // nothing there (or not reachable: the write itself will say why)
    if (S_ISDIR(info.st_mode)) {
        target.refusal = Status::Error(Text_Message(Text_It_Is_A_Folder, {Path_Text(path)}));
    } else if (S_ISLNK(info.st_mode)) {
        struct stat linked {};
        if (::stat(path.c_str(), &linked) == 0 && S_ISREG(linked.st_mode))
            target.mode = linked.st_mode & 0777;
    } else if (!S_ISREG(info.st_mode)) {
        target.refusal = Status::Error(Text_Message(Text_It_Is_Not_A_Regular_File_Fifo, {Path_Text(path)}));
    } else {
        target.mode = info.st_mode & 0777;
    }
    return target;
}

// Writes the bytes to a new file at file (which must not exist) with the given permission bits (the
// usual mode when none) and, when Synced, waits until they are on the disk. Errors name target, the
// file the user knows. On failure the new file is removed again.
Status Write_New_File(const fs::path& file, const fs::path& target, std::string_view bytes,
                      std::optional<mode_t> mode, Durability durability) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Failure(Text_Cannot_Write, target, errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(file.c_str());
        return Failure(Text_Cannot_Write, target, error);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long n = calls.write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0) // no progress and no error: treat as a full disk rather than loop forever
            return fail(ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    // Best effort: a file system without permission bits (a FAT memory stick) refuses the change, and
    // the save must not fail for that.
    if (mode)
        (void)::fchmod(fd, *mode);
    if (durability == Durability::Synced && Sync(fd) != 0)
        return fail(errno);
    if (calls.close(fd) != 0) {
        // A close can report a write error the file system delayed (NFS, a full quota); the descriptor
        // is gone either way.
        const int error = errno;
        ::unlink(file.c_str());
        return Failure(Text_Cannot_Write, target, error);
    }
    return Status::Ok();
}

} // namespace

File_System_Calls Set_File_System_Calls(const File_System_Calls& replacement) {
    const File_System_Calls previous = calls;
    calls.write = replacement.write ? replacement.write : System_Write;
    calls.sync = replacement.sync ? replacement.sync : System_Sync;
    calls.close = replacement.close ? replacement.close : System_Close;
    calls.rename = replacement.rename ? replacement.rename : System_Rename;
    calls.open_read = replacement.open_read ? replacement.open_read : System_Open_Read;
    return previous;
}

File_Write_Function Set_File_Write_Function(File_Write_Function function) {
    const File_Write_Function previous = calls.write;
    calls.write = function ? function : System_Write;
    return previous;
}

Status Write_File_Atomic(const fs::path& path, std::string_view bytes, Durability durability) {
    const Replaced_Target target = Examine_Target(path);
    if (target.refusal)
        return *target.refusal;
    const std::string temporary = Temporary_Name(path);
    if (Status written = Write_New_File(temporary, path, bytes, target.mode, durability); !written)
        return written;
    if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure(Text_Cannot_Replace, path, error);
    }
    if (durability == Durability::Synced) {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        if (Sync_Folder(folder) != 0)
            return Status::Error(
                Text_Message(Text_Folder_Not_Synced, {Path_Text(path), std::string(std::strerror(errno))}));
    }
    return Status::Ok();
}

namespace {

// Names of the working folders of Write_Folder_Files_Atomic beside the folder "bin": ".bin.new.<hex>.tmp"
// (being filled) and ".bin.old.<hex>.tmp" (the previous folder, set aside).
std::string Work_Prefix(const std::string& leaf, const char* kind) {
    return "." + leaf + "." + kind + ".";
}
bool Is_Work_Name(const std::string& name, const std::string& leaf, const char* kind) {
    const std::string prefix = Work_Prefix(leaf, kind);
    return name.size() == prefix.size() + 16 + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// An advisory lock held on a folder while it is open; released when the lock is destroyed (or the
// process ends, however it ends).
class Folder_Lock {
public:
    explicit Folder_Lock(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = errno;
                break;
            }
        }
    }
    ~Folder_Lock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder_Lock(const Folder_Lock&) = delete;
    Folder_Lock& operator=(const Folder_Lock&) = delete;
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

std::vector<std::string> Entry_Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

bool Exists_No_Follow(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Puts back what a killed Write_Folder_Files_Atomic left beside folder. When folder is missing and a
// set-aside previous folder exists, the kill came between the two renames of the fallback: the previous
// folder takes its place again. Entries that were carried over into a working folder and are missing
// from folder are moved back; the rest of every working folder (the new or old files, hard links of
// files still in folder) is removed. Temporary files of single-file writes of the listed files are
// removed too.
void Repair_Killed_Write(const fs::path& folder, std::span<const Folder_File> files) {
    const fs::path parent = folder.parent_path();
    const std::string leaf = folder.filename().string();
    const std::vector<std::string> names = Entry_Names(parent);
    if (!Exists_No_Follow(folder)) {
        for (const std::string& name : names)
            if (Is_Work_Name(name, leaf, "old") &&
                System_Rename((parent / name).c_str(), folder.c_str()) == 0)
                break;
    }
    for (const std::string& name : names) {
        if (!Is_Work_Name(name, leaf, "new") && !Is_Work_Name(name, leaf, "old"))
            continue;
        const fs::path work = parent / name;
        if (!Exists_No_Follow(work))
            continue; // the set-aside folder put back above
        for (const std::string& entry : Entry_Names(work)) {
            const bool listed = std::any_of(files.begin(), files.end(),
                                            [&](const Folder_File& file) { return file.name == entry; });
            if (!listed && !Exists_No_Follow(folder / entry))
                System_Rename((work / entry).c_str(), (folder / entry).c_str());
        }
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }
    for (const std::string& name : Entry_Names(folder)) {
        for (const Folder_File& file : files) {
            const std::string prefix = file.name + ".";
            if (name.size() == prefix.size() + 16 + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
                name.compare(name.size() - 4, 4, ".tmp") == 0) {
                std::error_code ignored;
                fs::remove(folder / name, ignored);
            }
        }
    }
}

// Moves each named entry from one folder to another; on failure moves back what was moved and returns
// the error number.
int Move_Entries(const std::vector<std::string>& names, const fs::path& from, const fs::path& to) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (System_Rename((from / names[i]).c_str(), (to / names[i]).c_str()) != 0) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j)
                System_Rename((to / names[j]).c_str(), (from / names[j]).c_str());
            return error;
        }
    }
    return 0;
}

int System_Exchange(const char* a, const char* b) {
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return -1;
#endif
}

Folder_Exchange_Function exchange_call = System_Exchange;

} // namespace

Folder_Exchange_Function Set_Folder_Exchange_Call(Folder_Exchange_Function exchange) {
    const auto previous = exchange_call;
    exchange_call = exchange ? exchange : System_Exchange;
    return previous;
}

Status Write_Folder_Files_Atomic(const fs::path& folder, std::span<const Folder_File> files,
                                 Durability durability) {
    const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    const std::string leaf = folder.filename().string();
    const Folder_Lock lock(parent);
    if (lock.error() != 0)
        return Failure(Text_Cannot_Write_Into, parent, lock.error());
    Repair_Killed_Write(folder, files);

    // What stands at folder, and at each listed file in it.
    std::optional<mode_t> folder_mode;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return Status::Error(Text_Message(Text_It_Is_A_Symbolic_Link, {Path_Text(folder)}));
        if (!S_ISDIR(info.st_mode))
            return Status::Error(Text_Message(Text_It_Is_Not_A_Folder, {Path_Text(folder)}));
        folder_mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Failure(Text_Cannot_Write_Into, folder, errno);
    }
    std::vector<std::optional<mode_t>> modes;
    for (const Folder_File& file : files) {
        const fs::path target = folder / file.name;
        std::optional<mode_t> mode;
        if (folder_mode && ::lstat(target.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode))
                return Status::Error(Text_Message(
                    Text_Cannot_Replace, {Path_Text(target), Text_Message(Text_It_Is_A_Folder_Not_A_File)}));
            if (!S_ISREG(info.st_mode))
                return Status::Error(Text_Message(
                    Text_Cannot_Replace, {Path_Text(target), Text_Message(Text_It_Is_Not_A_Regular_File)}));
            mode = info.st_mode & 0777;
        }
        modes.push_back(mode);
    }

    // The new folder, filled with the new files.
    const fs::path fresh = parent / (Work_Prefix(leaf, "new") + Random_Hex() + ".tmp");
    if (::mkdir(fresh.c_str(), 0777) != 0)
        return Failure(Text_Cannot_Write_Into, folder, errno);
    const auto abandon = [&](Status error) {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        return error;
    };
    if (folder_mode)
        (void)::chmod(fresh.c_str(), *folder_mode); // best effort, as for the files
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (Status written = Write_New_File(fresh / files[i].name, folder / files[i].name, files[i].bytes,
                                            modes[i], durability);
            !written)
            return abandon(std::move(written));
    }

    // The other entries of the folder come along: files as hard links (they never leave the folder),
    // sub-folders (and anything that cannot be linked) moved just before the exchange.
    std::vector<std::string> moved;
    if (folder_mode) {
        for (const std::string& name : Entry_Names(folder)) {
            const bool listed = std::any_of(files.begin(), files.end(),
                                            [&](const Folder_File& file) { return file.name == name; });
            if (listed)
                continue;
            if (::lstat((folder / name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
                ::link((folder / name).c_str(), (fresh / name).c_str()) == 0)
                continue;
            moved.push_back(name);
        }
    }
    if (durability == Durability::Synced && Sync_Folder(fresh) != 0)
        return abandon(Failure(Text_Cannot_Write_Into, folder, errno));
    if (const int error = Move_Entries(moved, folder, fresh); error != 0)
        return abandon(Failure(Text_Cannot_Write_Into, folder, error));

    if (!folder_mode) {
        // No folder yet: the filled one takes its name in one step.
        if (calls.rename(fresh.c_str(), folder.c_str()) != 0)
            return abandon(Failure(Text_Cannot_Write_Into, folder, errno));
    } else if (exchange_call(fresh.c_str(), folder.c_str()) != 0) {
        const int error = errno;
        if (error != EINVAL && error != ENOSYS && error != ENOTSUP && error != EOPNOTSUPP) {
            Move_Entries(moved, fresh, folder);
            return abandon(Failure(Text_Cannot_Write_Into, folder, error));
        }
        // A file system without the exchange (a FAT memory stick, some network shares): the previous
        // folder is renamed aside and the new one into its place. A kill between the two leaves no
        // folder of that name (never a mix of old and new files), and the next call puts the previous
        // one back first.
        const fs::path aside = parent / (Work_Prefix(leaf, "old") + Random_Hex() + ".tmp");
        if (calls.rename(folder.c_str(), aside.c_str()) != 0) {
            const int code = errno;
            Move_Entries(moved, fresh, folder);
            return abandon(Failure(Text_Cannot_Write_Into, folder, code));
        }
        if (calls.rename(fresh.c_str(), folder.c_str()) != 0) {
            const int code = errno;
            System_Rename(aside.c_str(), folder.c_str());
            Move_Entries(moved, fresh, folder);
            return abandon(Failure(Text_Cannot_Write_Into, folder, code));
        }
        std::error_code ignored;
        fs::remove_all(aside, ignored);
    } else {
        // The previous folder now lies under the working name: its files and links go with it.
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
    }
    if (durability == Durability::Synced && Sync_Folder(parent) != 0)
        return Status::Error(
            Text_Message(Text_Folder_Not_Synced, {Path_Text(folder), std::string(std::strerror(errno))}));
    return Status::Ok();
}

File_Read_Result Read_Input_File(const fs::path& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, possibly forever.
    const int fd = calls.open_read(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return Unusable(path, std::string(std::strerror(error)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Unusable(path, std::string(std::strerror(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Unusable(path, Text_Message(S_ISDIR(info.st_mode) ? Text_It_Is_A_Folder_Not_A_File
                                                                 : Text_It_Is_Not_A_Regular_File));
    }
    const Text_Message too_large(Text_It_Is_Larger_Than, {Size_Text(max_bytes)});
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        ::close(fd);
        return Unusable(path, too_large);
    }
    File_Read_Result result;
    std::string& data = result.bytes;
    // One byte more than the size, so that a file that grew since fstat is noticed.
    data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    while (true) {
        if (got == data.size()) {
            if (data.size() > max_bytes) {
                ::close(fd);
                return Unusable(path, too_large);
            }
            data.resize(std::min(max_bytes + 1, data.size() + 65536));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return Unusable(path, std::string(std::strerror(error)));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > max_bytes)
        return Unusable(path, too_large);
    data.resize(got);
    result.state = File_Read_State::Read;
    return result;
}

std::optional<std::string> Read_File(const fs::path& path, std::size_t max_bytes) {
    File_Read_Result result = Read_Input_File(path, max_bytes);
    if (result.state != File_Read_State::Read)
        return std::nullopt;
    return std::move(result.bytes);
}

} // namespace tessaro
