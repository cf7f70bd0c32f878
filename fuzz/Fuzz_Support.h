// Shared pieces of the fuzz targets: a private scratch folder for readers that take a path, the
// splitting of one input into several files, and the check that turns a broken property into a
// finding. Header only: each target is a single source file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "toolkit/Legacy_String.h"

namespace tessaro::fuzz {

// A property that must hold for every input; a failure aborts, which libFuzzer reports as a crash
// and saves the input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// A folder of this process, removed when the process ends normally. It lies under
// $TESSARO_FUZZ_TMP, else /dev/shm (memory, so the fsync of every save costs nothing), else the
// system's temporary folder.
inline const std::filesystem::path& Scratch_Folder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        fs::path base;
        std::error_code error;
        if (const char* chosen = std::getenv("TESSARO_FUZZ_TMP"); chosen && *chosen)
            base = chosen;
        else if (fs::is_directory("/dev/shm", error))
            base = "/dev/shm";
        else
            base = fs::temp_directory_path();
        fs::path made = base / ("tessaro-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(made, error);
        fs::create_directories(made);
        return made;
    }();
    static const bool cleanup_registered = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)cleanup_registered;
    return folder;
}

// Puts the bytes into the file exactly (a plain write: this is the input, not a save under test).
inline void Put_File(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Removes the file if it is there.
inline void Remove_File(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The line that separates the files of a multi-file input.
inline constexpr std::string_view File_Separator = "\n#---#\n";

// Splits the input into count parts at the separator. Parts beyond those present have no value, so
// an input with fewer parts also exercises the fallbacks of missing files; text after the last
// wanted separator stays in the last part.
inline std::vector<std::optional<std::string_view>> Split_Input(std::string_view data, std::size_t count) {
    std::vector<std::optional<std::string_view>> parts(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i + 1 < count ? data.find(File_Separator) : std::string_view::npos;
        if (at == std::string_view::npos) {
            parts[i] = data;
            break;
        }
        parts[i] = data.substr(0, at);
        data.remove_prefix(at + File_Separator.size());
    }
    return parts;
}

// The text with "\r\n" and a lone "\r" turned into "\n": what an XML parser makes of line ends in
// element text, so what a round trip of the text through a file can be expected to give back.
inline std::string Xml_Line_Ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// True when the text is well-formed UTF-8 (what the windows are given).
inline bool Is_Utf8(std::string_view text) {
    return Utf16_To_Utf8(Utf8_To_Utf16(text)) == text;
}

} // namespace tessaro::fuzz
