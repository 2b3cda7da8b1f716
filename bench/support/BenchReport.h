#pragma once
// Runs the registered benchmarks and prints, for each (baseline, figure) pair, one
// line: "<label>: baseline <b> <unit>, figure <f> <unit>, ratio <f/b>[, <extra>]".
// Each benchmark sets the counter "units" to the units of work one iteration does;
// the line shows real time per unit, the median over the benchmark's repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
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
      if (r.run_type != Run::RT_Iteration) continue;
      auto it = r.counters.find("units");
      if (it == r.counters.end() || it->second.value <= 0 || r.iterations == 0) continue;
      samples[WithoutRepeats(r.benchmark_name())].push_back(
          r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations) / it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // "BM_X/repeats:5/real_time" is filed as "BM_X/real_time".
  static std::string WithoutRepeats(std::string name) {
    const auto at = name.find("/repeats:");
    if (at == std::string::npos) return name;
    const auto end = name.find('/', at + 1);
    return name.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  double Median(const std::string& name) const {
    auto it = samples.find(name);
    if (it == samples.end() || it->second.empty()) return -1;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> samples;
};

inline int RunAndReport(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int missing = 0;
  for (const auto& c : comparisons) {
    const double b = reporter.Median(c.baseline);
    const double f = reporter.Median(c.figure);
    if (b <= 0 || f < 0) {
      ++missing;
      continue;
    }
    std::string extra = c.extra ? ", " + c.extra() : std::string();
    std::printf("%s: baseline %.1f %s, figure %.1f %s, ratio %.2fx%s\n", c.label.c_str(), b, c.unit.c_str(),
                f, c.unit.c_str(), f / b, extra.c_str());
  }
  benchmark::Shutdown();
  if (missing > 0) std::fprintf(stderr, "%d comparison(s) had no results (filtered out?)\n", missing);
  return 0;
}

}  // namespace velmora_bench
