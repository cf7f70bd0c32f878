#include "toolkit/File_Io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace fs = std::filesystem;

std::string Path_Text(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

std::string Temporary_Name(const fs::path& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(generator()));
    return path.string() + suffix;
}

Status Failure(const char* what, const fs::path& path, int error) {
    return Status::Error(std::string("Cannot ") + what + " \"" + Path_Text(path) + "\": " + std::strerror(error));
}

} // namespace

Status Write_File_Atomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return Status::Error("Cannot write \"" + Path_Text(path) + "\": it is a folder");
    const std::string temporary = Temporary_Name(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failure("write", path, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return Failure("write", path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // No fsync: waiting for the disk costs more than a whole save (tens of milliseconds on an ordinary
    // disk, for every project file and image). The rename below replaces the old file only once the
    // new bytes are complete, and ext4 and btrfs write the data of a file renamed over another before
    // the rename itself, so a crash there leaves the old file or the new one, never a torn one.
    // Starting the write-back now, without waiting for it, keeps the window of a lost save short.
#ifdef __linux__
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("write", path, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("replace", path, error);
    }
    return Status::Ok();
}

std::optional<std::string> Read_File(const fs::path& path, std::size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > max_bytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (true) {
        if (got == data.size()) {
            // The file may have grown since fstat; read on in steps up to the bound.
            if (data.size() >= max_bytes)
                break;
            data.resize(std::min(max_bytes, data.size() + 65536));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

} // namespace tessaro
