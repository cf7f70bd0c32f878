#include "shell/Ede_File_Path.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(Ede_File_Path, CsvExtensionIsAddedUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/p/list", "/p/list.csv"},
        {"/p/list.csv", "/p/list.csv"},
        {"/p/list.CSV", "/p/list.CSV"},
        {"/p/list.Csv", "/p/list.Csv"},
        {"/p/list.txt", "/p/list.txt.csv"},
        {"/p/listcsv", "/p/listcsv.csv"},
        {"csv", "csv.csv"},
        {".csv", ".csv"},
        {"/p/Übersicht.csv", "/p/Übersicht.csv"},
        {"/p/Ü.çsv", "/p/Ü.çsv.csv"},
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(With_Csv_Extension(chosen), expected) << chosen;
}

} // namespace
} // namespace tessaro
