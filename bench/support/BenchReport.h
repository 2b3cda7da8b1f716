#pragma once
// Runs the registered benchmarks and prints, for each (baseline, figure) pair, one
// line: "<label>: baseline <b> <unit>, figure <f> <unit>, ratio <f/b>[, <extra>]".
// Each benchmark sets the counter "units" to the units of work one iteration does;
// the line shows real time per unit.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora_bench {

struct Comparison {
  std::string label;
  std::string baseline;  // benchmark names
  std::string figure;
  std::string unit = "ns";
  std::function<std::string()> extra;  // more text for the line, read after the runs
};

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes, so the summary lines stay plain text.
  CollectingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      auto it = r.counters.find("units");
      if (it == r.counters.end() || it->second.value <= 0 || r.iterations == 0) continue;
      perUnit[r.benchmark_name()] =
          r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations) / it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perUnit;
};

inline int RunAndReport(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int missing = 0;
  for (const auto& c : comparisons) {
    auto b = reporter.perUnit.find(c.baseline);
    auto f = reporter.perUnit.find(c.figure);
    if (b == reporter.perUnit.end() || f == reporter.perUnit.end() || b->second <= 0) {
      ++missing;
      continue;
    }
    std::string extra = c.extra ? ", " + c.extra() : std::string();
    std::printf("%s: baseline %.1f %s, figure %.1f %s, ratio %.2fx%s\n", c.label.c_str(), b->second, c.unit.c_str(),
                f->second, c.unit.c_str(), f->second / b->second, extra.c_str());
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmora_bench
