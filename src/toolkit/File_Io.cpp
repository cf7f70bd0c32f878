#include "toolkit/File_Io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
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

File_Write_Function write_function = System_Write;

// The temporary file lies beside the target, so that the rename stays within one file system. Its
// name is the target's plus a random suffix; a very long target name is shortened first so that the
// temporary name stays within the file system's limit of 255 bytes.
std::string Temporary_Name(const fs::path& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(generator()));
    std::string name = path.filename().string();
    if (name.size() > 200)
        name.resize(200);
    return (path.parent_path() / name).string() + suffix;
}

Status Failure(const char* what, const fs::path& path, int error) {
    return Status::Error(std::string("Cannot ") + what + " \"" + Path_Text(path) +
                         "\": " + std::strerror(error));
}

// Waits until the file's bytes are on the disk. On Linux this waits for the data alone, not for a
// journal commit: the file system commits the new file's allocation no later than the rename that
// follows (a journal commits in order, and the commit first flushes the disk's cache), so after a
// power cut the target holds either its previous bytes or the new ones, whole. An fsync of the file
// and of its folder would wait for two journal commits besides (ten milliseconds and more each on an
// ordinary disk, for every save), which buys only that the rename itself outlasts a power cut in the
// few seconds before the file system commits it anyway. Returns 0, or -1 with errno.
int Flush_Data(int fd) {
#ifdef __linux__
    if (::sync_file_range(fd, 0, 0,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ESPIPE)
        return -1;
    // A file system without it: fall back to fsync.
#endif
    return ::fsync(fd);
}

File_Read_Result Unusable(const fs::path& path, const std::string& why) {
    File_Read_Result result;
    result.state = File_Read_State::Unusable;
    result.message = "Cannot read \"" + Path_Text(path) + "\": " + why;
    return result;
}

std::string Size_Text(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

} // namespace

File_Write_Function Set_File_Write_Function(File_Write_Function function) {
    const File_Write_Function previous = write_function;
    write_function = function ? function : System_Write;
    return previous;
}

namespace {

// Writes the bytes to a new temporary file beside path and, when Synced, waits until they are on the
// disk. The temporary's name goes to temporary; on failure nothing is left behind.
Status Write_Temporary(const fs::path& path, std::string_view bytes, Durability durability,
                       std::string& temporary) {
    temporary = Temporary_Name(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure("write", path, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long n = write_function(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return Failure("write", path, error);
        }
        if (n == 0) { // no progress and no error: treat as a full disk rather than loop forever
            ::close(fd);
            ::unlink(temporary.c_str());
            return Failure("write", path, ENOSPC);
        }
        written += static_cast<std::size_t>(n);
    }
    if (durability == Durability::Synced && Flush_Data(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure("write", path, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("write", path, error);
    }
    return Status::Ok();
}

} // namespace

Status Write_File_Atomic(const fs::path& path, std::string_view bytes, Durability durability) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return Status::Error("Cannot write \"" + Path_Text(path) + "\": it is a folder");
    std::string temporary;
    if (Status written = Write_Temporary(path, bytes, durability, temporary); !written)
        return written;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("replace", path, error);
    }
    return Status::Ok();
}

namespace {

// Puts back what path held before a failed set of writes: its previous bytes, or no file when there was
// none. A failure to do so is added to the error that caused it.
Status Restore(const fs::path& path, const std::optional<std::string>& previous, Status error) {
    Status restored = Status::Ok();
    if (previous) {
        restored = Write_File_Atomic(path, *previous);
    } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        restored = Failure("remove", path, errno);
    }
    if (restored)
        return error;
    return Status::Error(error.message() +
                         "; the previous content could not be put back: " + restored.message());
}

} // namespace

Status Write_Files_Atomic(std::span<const File_Write> files, Durability durability) {
    std::vector<std::string> temporaries;
    const auto remove_temporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i)
            ::unlink(temporaries[i].c_str());
    };
    for (const File_Write& file : files) {
        std::string temporary;
        if (Status written = Write_Temporary(file.path, file.bytes, durability, temporary); !written) {
            remove_temporaries(0);
            return written;
        }
        temporaries.push_back(std::move(temporary));
    }

    // What each target held before, to put back should a later replacement fail. The last target has
    // no later replacement: its previous bytes are never needed and not read (for the device images,
    // the 96 KB of bank2.bin).
    std::vector<std::optional<std::string>> previous;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        std::optional<std::string> old;
        if (i + 1 < files.size() && fs::exists(files[i].path, ec)) {
            old = Read_File(files[i].path);
            if (!old) {
                remove_temporaries(i);
                Status error = Status::Error("Cannot read \"" + Path_Text(files[i].path) +
                                             "\" to keep its content while it is replaced");
                for (std::size_t j = 0; j < i; ++j)
                    error = Restore(files[j].path, previous[j], std::move(error));
                return error;
            }
        }
        if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            const int code = errno;
            remove_temporaries(i);
            Status error = Failure("replace", files[i].path, code);
            for (std::size_t j = 0; j < i; ++j)
                error = Restore(files[j].path, previous[j], std::move(error));
            return error;
        }
        previous.push_back(std::move(old));
    }
    return Status::Ok();
}

File_Read_Result Read_Input_File(const fs::path& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, possibly forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return Unusable(path, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Unusable(path, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Unusable(path,
                        S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    const std::string too_large = "it is larger than " + Size_Text(max_bytes);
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
            return Unusable(path, std::strerror(error));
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
