// Budgets of the benchmarks: each benchmark states its budget beside its code, the run keeps the
// median of its repetitions, and the end of the run writes one row per benchmark: name, budget,
// median measured, verdict. scripts/bench gathers the rows of every benchmark program into one table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace tessaro::bench {

// The benchmark's median real time per iteration must stay under budget_ms milliseconds.
void Time_Budget_Ms(benchmark::State& state, double budget_ms);

// The benchmark measured a peak resident memory (megabytes) that must stay under budget_mb. Its time
// is not judged.
void Memory_Budget_Mb(benchmark::State& state, double peak_mb, double budget_mb);

// One row of the table.
struct Budget_Row {
    std::string name;
    std::string budget;   // e.g. "< 2 ms"; "-" for a reference measurement without a budget
    std::string measured; // e.g. "0.84 ms"
    std::string verdict;  // "pass", "FAIL" (budget missed), "ERROR" (the benchmark could not run), "-"
};

// Median real time in milliseconds of every benchmark that ran, by name.
using Medians = std::map<std::string, double>;

// Rows computed from several benchmarks (e.g. a ratio of two medians), added after the measured ones.
using Derived_Rows = std::function<std::vector<Budget_Row>(const Medians&)>;

// A row judging value < budget, with the texts formatted to the given unit.
Budget_Row Judge(std::string name, double value, double budget, const char* unit);

// Runs the benchmarks selected by the command line and prints the rows. Besides Google Benchmark's
// flags it takes --budget_table=FILE, which appends the rows to FILE as tab-separated lines (name,
// budget, measured, verdict). Returns 0 when every benchmark ran, whatever the times; judging the
// verdicts is the caller's (scripts/bench).
int Run_With_Budgets(int argc, char** argv, const Derived_Rows& derived = {});

} // namespace tessaro::bench
