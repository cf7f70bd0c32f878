// Budgets of the point lists: importing a 1000-row list with the editor's check (CSV and XLSX), and
// exporting the maximal tables. The lists are made in code from the maximal configuration. Times are
// real (wall-clock) times, files included.
#include <string>

#include "bacnet/BACnet_Limits.h"
#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "points/Point_List.h"
#include "points/Sheet.h"
#include "text/Text_Table.h"

namespace tessaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double Frame_Ms = 16;
constexpr double Xlsx_Import_Ms = 50;
constexpr std::size_t Import_Rows = 1000;

// 1000 rows of a table, half in each list, all passing the check.
S7_Protocol_Lists S7_Import_Lists() {
    S7_Protocol_Lists lists = Max_S7_Lists();
    lists.read.resize(Import_Rows / 2);
    lists.write.resize(Import_Rows / 2);
    return lists;
}

TBACnet_Object_Table BACnet_Import_Table() {
    TBACnet_Object_Table table = Max_BACnet_Table();
    table.BACnet_in_Read.resize(Import_Rows / 2);
    table.BACnet_in_Write.resize(Import_Rows / 2);
    return table;
}

Text_Table English() {
    Text_Table texts;
    texts.Load_Default_Texts();
    return texts;
}

// Reading the file and importing it into an empty table, the check on every row included: what the
// editor does before it shows the rows.
template <typename Import>
void Import_Point_List_File(benchmark::State& state, const Sheet& sheet, const char* name, double budget_ms,
                            Import import) {
    Time_Budget_Ms(state, budget_ms);
    Temporary_Folder folder;
    const fs::path file = folder.path() / name;
    if (!Write_Sheet(file, sheet)) {
        state.SkipWithError("the point list cannot be written");
        return;
    }
    const Text_Table texts = English();
    for (auto _ : state) {
        const Sheet_Read_Result read = Read_Sheet(file);
        const Point_List_Report report = import(read.sheet, texts);
        if (!read.status || !report.problems.empty() || report.read_rows + report.write_rows != Import_Rows) {
            state.SkipWithError("the point list was not imported whole");
            break;
        }
    }
}

Point_List_Report Import_S7(const Sheet& sheet, const Text_Table& texts) {
    return Import_S7_Point_List(sheet, {}, texts).report;
}

Point_List_Report Import_BACnet(const Sheet& sheet, const Text_Table& texts) {
    return Import_BACnet_Point_List(sheet, {}, false, texts).report;
}

void Import_1000_Rows(benchmark::State& state, Point_Table table, const char* name, double budget_ms) {
    if (table == Point_Table::S7)
        Import_Point_List_File(state, S7_Point_List(S7_Import_Lists()), name, budget_ms, Import_S7);
    else
        Import_Point_List_File(state, BACnet_Point_List(BACnet_Import_Table()), name, budget_ms,
                               Import_BACnet);
}
BENCHMARK_CAPTURE(Import_1000_Rows, S7_Csv, Point_Table::S7, "list.csv", Frame_Ms)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Import_1000_Rows, BACnet_Csv, Point_Table::BACnet, "list.csv", Frame_Ms)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Import_1000_Rows, S7_Xlsx, Point_Table::S7, "list.xlsx", Xlsx_Import_Ms)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Import_1000_Rows, BACnet_Xlsx, Point_Table::BACnet, "list.xlsx", Xlsx_Import_Ms)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The maximal table (1024 rules, 2000 objects) from the configuration folder to a point list.
void Export_Max_Table(benchmark::State& state, Point_Table table, const char* name) {
    Time_Budget_Ms(state, Frame_Ms);
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const fs::path file = folder.path() / name;
    const std::size_t expected = table == Point_Table::S7
                                     ? 2u * Max_Rules_Per_List
                                     : 2u * static_cast<std::size_t>(Max_Objects_Per_List);
    for (auto _ : state) {
        std::size_t rows = 0;
        if (!Export_Point_List(folder.path(), table, file, rows) || rows != expected) {
            state.SkipWithError("the maximal table was not exported whole");
            break;
        }
    }
}
BENCHMARK_CAPTURE(Export_Max_Table, S7_Csv, Point_Table::S7, "list.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Export_Max_Table, BACnet_Csv, Point_Table::BACnet, "list.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Export_Max_Table, S7_Xlsx, Point_Table::S7, "list.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Export_Max_Table, BACnet_Xlsx, Point_Table::BACnet, "list.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace tessaro::bench

int main(int argc, char** argv) {
    return tessaro::bench::Run_With_Budgets(argc, argv);
}
