/*
 * Collects each benchmark's minimum and median aggregate times as the runs are reported, then
 * prints a table of row/against ratios from them.
 */
#include "bench/RatioTable.h"

#include <cstdio>

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const auto& run : runs) {
    // Only repetition aggregates carry min and median; errored and per-iteration runs are ignored.
    if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
    TTimes& times = Times[run.run_name.function_name];
    const double seconds = run.GetAdjustedRealTime();
    if (run.aggregate_name == "min") times.Min = seconds;
    if (run.aggregate_name == "median") times.Median = seconds;
  }
  // Forwarding keeps the usual console output alongside the collection.
  ConsoleReporter::ReportRuns(runs);
}

void PrintRatioTable(const TRatioReporter& reporter, const std::vector<TRatio>& ratios) {
  std::printf("\n| row | against | min | median |\n| --- | --- | ---: | ---: |\n");
  for (const TRatio& ratio : ratios) {
    const auto row = reporter.Times.find(ratio.Row), against = reporter.Times.find(ratio.Against);
    if (row == reporter.Times.end() || against == reporter.Times.end()) continue;
    // A zero time in the divisor would give an infinite ratio, so such rows are left out. For
    // example, row min 3.0 against 1.5 prints 2.00x.
    if (against->second.Min <= 0 || against->second.Median <= 0) continue;
    std::printf("| %s | %s | %.2fx | %.2fx |\n", ratio.Row.c_str(), ratio.Against.c_str(),
                row->second.Min / against->second.Min, row->second.Median / against->second.Median);
  }
}
