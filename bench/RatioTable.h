// The benchmark's closing table: each row's minimum and median time as a ratio to a floor
// or a peer measured in the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the minimum and median of every benchmark run with repetitions while printing
// what the console reporter prints.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  struct TTimes {
    double Min = 0, Median = 0;
  };
  // By benchmark name, without the aggregate's suffix.
  std::map<std::string, TTimes> Times;

  void ReportRuns(const std::vector<Run>& runs) override;
};

// One row of the table: benchmark row divided by benchmark against, both named in full.
struct TRatio {
  std::string Row;
  std::string Against;
};

// Prints the ratios whose two benchmarks both ran; skipped ones are left out.
void PrintRatioTable(const TRatioReporter& reporter, const std::vector<TRatio>& ratios);
