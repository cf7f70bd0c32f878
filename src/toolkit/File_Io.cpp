#include "toolkit/File_Io.h"

#include <cerrno>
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

std::string Temporary_Name(const fs::path& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(generator()));
    return path.string() + suffix;
}

Status Failure(const char* what, const fs::path& path, int error) {
    return Status::Error(std::string("Cannot ") + what + " \"" + Path_Text(path) +
                         "\": " + std::strerror(error));
}

} // namespace

namespace {

// Writes the bytes to a new temporary file beside path and flushes them. The temporary's name goes
// to temporary; on failure nothing is left behind.
Status Write_Temporary(const fs::path& path, std::string_view bytes, std::string& temporary) {
    temporary = Temporary_Name(path);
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
    if (::fsync(fd) != 0 && errno != EINVAL) {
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

Status Write_File_Atomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return Status::Error("Cannot write \"" + Path_Text(path) + "\": it is a folder");
    std::string temporary;
    if (Status written = Write_Temporary(path, bytes, temporary); !written)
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

Status Write_Files_Atomic(std::span<const File_Write> files) {
    std::vector<std::string> temporaries;
    const auto remove_temporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i)
            ::unlink(temporaries[i].c_str());
    };
    for (const File_Write& file : files) {
        std::string temporary;
        if (Status written = Write_Temporary(file.path, file.bytes, temporary); !written) {
            remove_temporaries(0);
            return written;
        }
        temporaries.push_back(std::move(temporary));
    }

    // What each target held before, to put back should a later replacement fail.
    std::vector<std::optional<std::string>> previous;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        std::optional<std::string> old;
        if (fs::exists(files[i].path, ec)) {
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
