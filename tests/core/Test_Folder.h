// A fresh, empty folder for each test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessaro::test {

class Test_Folder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaro_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Writes bytes to a file; a relative path is taken inside the folder.
    std::filesystem::path Put(const std::filesystem::path& path, const std::string& bytes) const {
        const std::filesystem::path target = path.is_absolute() ? path : dir / path;
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

    std::filesystem::path dir;
};

} // namespace tessaro::test
