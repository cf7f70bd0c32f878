/*
 * Collects each benchmark's real times and budget counters as Google Benchmark reports its runs,
 * then turns them into one verdict row per benchmark. Time_Budget_Ms and Memory_Budget_Mb store
 * budgets as named counters on the benchmark state, and Budget_Reporter reads those counters back
 * from every reported run. Run_With_Budgets parses its own flag, runs the benchmarks through the
 * reporter, adds any derived rows, prints the table and can append it to a file.
 */
#include "bench/support/Budget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace tessaro::bench {

namespace {

// Names shared by the setters below and the reporter's lookup; a counter never set reads back as
// 0, which means no budget.
constexpr const char* Budget_Ms_Counter = "budget_ms";
constexpr const char* Budget_Mb_Counter = "budget_mb";
constexpr const char* Peak_Mb_Counter = "peak_mb";

std::string Format(double value, const char* unit) {
    char text[64];
    // Three decimals below 10 and one above: 0.84 gives "0.840 ms", 12.34 gives "12.3 ms".
    std::snprintf(text, sizeof text, value < 10 ? "%.3f %s" : "%.1f %s", value, unit);
    return text;
}

// Sorts a copy, so the caller's samples keep their order. An odd count gives the middle element
// ({3, 1, 2} gives 2), an even count the mean of the two middle ones ({4, 1, 3, 2} gives 2.5).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What the repetitions of one benchmark gave.
struct Samples {
    std::vector<double> real_ms; // real time per iteration, one per repetition
    std::vector<double> peak_mb;
    double budget_ms = 0;
    double budget_mb = 0;
    std::string error;
};

// Shows Google Benchmark's usual console output and keeps every repetition's numbers. The medians are
// taken here rather than from Google Benchmark's aggregates, so a run of one repetition (the smoke
// run) gives its table too.
class Budget_Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Every repetition, or (when only aggregates are shown) Google Benchmark's own median.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            // The benchmark's own name, without the "/real_time" or "/manual_time" Google Benchmark adds.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // The first sighting fixes the row's place, so the table follows the order in which
            // benchmarks were reported, not the name order of samples_.
            if (std::find(order_.begin(), order_.end(), name) == order_.end())
                order_.push_back(name);
            Samples& s = samples_[name];
            // An errored repetition records only its message, no time.
            if (run.error_occurred) {
                s.error = run.error_message;
                continue;
            }
            if (median && !s.real_ms.empty())
                continue; // the repetitions were seen: their median is taken here
            // GetAdjustedRealTime is in the run's own time unit; scaling to seconds and then by
            // 1000 gives milliseconds whatever unit was chosen. With kMillisecond the multiplier
            // is 1000, so 0.84 becomes 0.84 × 0.001 × 1000 = 0.84 ms.
            const double seconds_per_unit = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            s.real_ms.push_back(run.GetAdjustedRealTime() * seconds_per_unit * 1000.0);
            const auto counter = [&run](const char* key) {
                const auto it = run.counters.find(key);
                return it == run.counters.end() ? 0.0 : static_cast<double>(it->second.value);
            };
            s.budget_ms = counter(Budget_Ms_Counter);
            s.budget_mb = counter(Budget_Mb_Counter);
            if (s.budget_mb > 0)
                s.peak_mb.push_back(counter(Peak_Mb_Counter));
        }
    }

    // Only benchmarks without an error and with at least one time get a median; derived rows can
    // compute only from these.
    Medians Median_Times() const {
        Medians medians;
        for (const auto& [name, s] : samples_)
            if (s.error.empty() && !s.real_ms.empty())
                medians[name] = Median(s.real_ms);
        return medians;
    }

    std::vector<Budget_Row> Rows() const {
        std::vector<Budget_Row> rows;
        for (const std::string& name : order_) {
            const Samples& s = samples_.at(name);
            // An error comes first, then a memory budget (its time is not judged), then a time
            // budget, and otherwise a reference row with "-" as budget and verdict.
            if (!s.error.empty() || s.real_ms.empty())
                rows.push_back({name, "-", "error: " + s.error, "ERROR"});
            else if (s.budget_mb > 0)
                rows.push_back(Judge(name, Median(s.peak_mb), s.budget_mb, "MB"));
            else if (s.budget_ms > 0)
                rows.push_back(Judge(name, Median(s.real_ms), s.budget_ms, "ms"));
            else
                rows.push_back({name, "-", Format(Median(s.real_ms), "ms"), "-"});
        }
        return rows;
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, Samples> samples_;
};

void Print(const std::vector<Budget_Row>& rows) {
    // Starts at 9, the length of the "benchmark" header, so short names still line up under it.
    std::size_t width = 9;
    for (const Budget_Row& row : rows)
        width = std::max(width, row.name.size());
    std::printf("\n%-*s  %-12s  %-14s  %s\n", static_cast<int>(width), "benchmark", "budget", "median",
                "verdict");
    for (const Budget_Row& row : rows)
        std::printf("%-*s  %-12s  %-14s  %s\n", static_cast<int>(width), row.name.c_str(), row.budget.c_str(),
                    row.measured.c_str(), row.verdict.c_str());
}

} // namespace

void Time_Budget_Ms(benchmark::State& state, double budget_ms) {
    state.counters[Budget_Ms_Counter] = budget_ms;
}

void Memory_Budget_Mb(benchmark::State& state, double peak_mb, double budget_mb) {
    state.counters[Peak_Mb_Counter] = peak_mb;
    state.counters[Budget_Mb_Counter] = budget_mb;
}

Budget_Row Judge(std::string name, double value, double budget, const char* unit) {
    // The unit "x" marks a ratio, which passes at equality ("<= 1.5 x"); any other unit must stay
    // strictly below, so 4.2 against 5 in "ms" gives "< 5 ms", "4.200 ms", "pass", while 5 against
    // 5 gives "FAIL".
    const bool ratio = std::strcmp(unit, "x") == 0;
    char budget_text[64];
    std::snprintf(budget_text, sizeof budget_text, ratio ? "<= %g x" : "< %g %s", budget, unit);
    const bool pass = ratio ? value <= budget : value < budget;
    return {std::move(name), budget_text, Format(value, unit), pass ? "pass" : "FAIL"};
}

int Run_With_Budgets(int argc, char** argv, const Derived_Rows& derived) {
    // Initialize removes the flags Google Benchmark knows from argv, so anything left other than
    // --budget_table stops the program with exit code 2 before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    std::string table_file;
    for (int i = 1; i < argc; ++i) {
        constexpr std::string_view flag = "--budget_table=";
        if (std::string_view(argv[i]).starts_with(flag)) {
            table_file = argv[i] + flag.size();
        } else {
            std::cerr << "unknown argument: " << argv[i] << "\n";
            return 2;
        }
    }
    Budget_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<Budget_Row> rows = reporter.Rows();
    if (derived)
        for (Budget_Row& row : derived(reporter.Median_Times()))
            rows.push_back(std::move(row));
    Print(rows);
    if (!table_file.empty()) {
        // Appending lets several benchmark programs add their rows to one file. A file that cannot
        // be opened or written gives exit code 2, after the table has already been printed.
        std::ofstream out(table_file, std::ios::app);
        for (const Budget_Row& row : rows)
            out << row.name << '\t' << row.budget << '\t' << row.measured << '\t' << row.verdict << '\n';
        if (!out) {
            std::cerr << "cannot write " << table_file << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace tessaro::bench
