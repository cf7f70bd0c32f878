// Budgets of the configuration report on the maximal configuration: the whole check of a loaded
// configuration, the same from the folder (files read, the image build's refusals included), and the
// exchange-memory map the map window draws.
#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "report/Configuration_Report.h"
#include "text/Text_Table.h"

namespace tessaro::bench {
namespace {

// The report of a configuration already loaded (what "Check all" and step 6 run).
constexpr double Check_Budget_Ms = 5;
// A user action on the maximal configuration: one display frame.
constexpr double Frame_Ms = 16;

Loaded_Configuration Max_Loaded_Configuration() {
    Loaded_Configuration config;
    config.parameters = Max_ParGen();
    config.rules = Max_S7_Lists();
    config.objects = Max_BACnet_Table();
    config.long_names = config.parameters.Flag("BACnet_Desc_Chars_Limit");
    return config;
}

void Check_Configuration_Loaded(benchmark::State& state) {
    Time_Budget_Ms(state, Check_Budget_Ms);
    const Loaded_Configuration config = Max_Loaded_Configuration();
    Text_Table texts;
    texts.Load_Default_Texts();
    std::size_t findings = 0;
    for (auto _ : state) {
        const Configuration_Report report = Check_Configuration(config, texts);
        findings = report.findings.size();
        benchmark::DoNotOptimize(report.findings.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(Check_Configuration_Loaded)->Unit(benchmark::kMillisecond)->UseRealTime();

void Check_Configuration_Folder(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    Text_Table texts;
    texts.Load_Default_Texts();
    for (auto _ : state) {
        const Configuration_Report report = Check_Configuration(folder.path(), texts);
        benchmark::DoNotOptimize(report.findings.data());
    }
}
BENCHMARK(Check_Configuration_Folder)->Unit(benchmark::kMillisecond)->UseRealTime();

void Build_Exchange_Map_Loaded(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    const Loaded_Configuration config = Max_Loaded_Configuration();
    for (auto _ : state) {
        const Exchange_Map map = Build_Exchange_Map(config);
        benchmark::DoNotOptimize(map.input.data());
    }
}
BENCHMARK(Build_Exchange_Map_Loaded)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tessaro::bench

int main(int argc, char** argv) {
    return tessaro::bench::Run_With_Budgets(argc, argv);
}
