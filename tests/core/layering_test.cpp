// The include direction of the source tree, read from the include lines themselves:
//   - the core (every folder of src/ but ui/ and qt/) includes no window or Qt header;
//   - a subsystem's windows include the core, their own folder and the shared widget layer
//     (src/toolkit/ui), never another subsystem's windows; only the shell's windows, which assemble
//     the program, include every window;
//   - the shared widget layer includes nothing from the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Source_Root = fs::path(TESSARO_TEST_DATA).parent_path().parent_path() / "src";

struct Include {
    fs::path file; // relative to src/
    int line = 0;
    std::string target; // as written between the quotes
};

std::vector<Include> Project_Includes() {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
        std::vector<Include>
            includes;
    for (const auto& entry : fs::recursive_directory_iterator(Source_Root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        std::smatch match;
        while (std::getline(in, text)) {
            ++number;
            if (std::regex_search(text, match, quoted))
                includes.push_back({fs::relative(entry.path(), Source_Root), number, match[1]});
        }
    }
    return includes;
}

// "s7" for "s7/ui/US7_Protocol_Set_Access.h".
std::string Subsystem(const fs::path& path) {
    return path.begin()->string();
}

// The window folder a path lies in ("ui" or "qt" as its second component), or empty for the core.
std::string Window_Folder(const fs::path& path) {
    auto part = path.begin();
    if (part == path.end() || ++part == path.end())
        return {};
    const std::string folder = part->string();
    return folder == "ui" || folder == "qt" ? folder : std::string();
}

} // namespace

TEST(Layering, Includes_Point_Down_The_Layers) {
    const std::vector<Include> includes = Project_Includes();
    ASSERT_FALSE(includes.empty()) << "no sources found under " << Source_Root;
    for (const Include& include : includes) {
        const fs::path target(include.target);
        const std::string from = Subsystem(include.file);
        const std::string to = Subsystem(target);
        const std::string where = include.file.string() + ":" + std::to_string(include.line) +
                                  " includes \"" + include.target + "\"";
        if (Window_Folder(include.file).empty()) {
            EXPECT_TRUE(Window_Folder(target).empty()) << where << ": the core includes no window code";
            continue;
        }
        if (from == "toolkit") {
            EXPECT_NE(to, "shell") << where << ": the shared widget layer includes nothing from the shell";
        }
        if (from != "shell" && !Window_Folder(target).empty()) {
            EXPECT_TRUE(to == from || to == "toolkit" || to == "platform")
                << where << ": a window includes only its own windows and the shared widget layer";
        }
    }
}
