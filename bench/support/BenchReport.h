#pragma once
// Runs the registered benchmarks and prints, for each (baseline, figure) pair, one
// line: "<label>: baseline <b> <unit>, figure <f> <unit>, ratio <f/b>[, <shown also>][, <extra>]".
// Each benchmark sets the counter "units" to the units of work one iteration does;
// the line shows real time per unit, the median over the benchmark's repetitions, or
// the fastest repetition where a comparison asks for it. A benchmark that times its
// parts itself sets other counters; each is filed as "<benchmark>:<counter>" and can
// stand in a comparison as a benchmark does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora_bench {

// Which of a benchmark's repetitions the line shows. On a shared machine the fastest
// run is the one least disturbed by other work; the median is steadier where a run
// is long enough to be disturbed every time.
enum class Statistic { Median, Minimum };

struct Comparison {
  std::string label;
  std::string baseline;  // benchmark names
  std::string figure;
  std::string unit = "ns";
  std::function<std::string()> extra = {};  // more text for the line, read after the runs
  Statistic statistic = Statistic::Median;
  // (label, benchmark): ", <label> <value> <unit>" for each, after the ratio; left out
  // when the benchmark has no result.
  std::vector<std::pair<std::string, std::string>> shownAlso = {};
};

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes, so the summary lines stay plain text.
  CollectingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = WithoutRepeats(r.benchmark_name());
      for (const auto& [counter, value] : r.counters)
        if (counter != "units") samples[std::string(name).append(":").append(counter)].push_back(value.value);
      auto it = r.counters.find("units");
      if (it == r.counters.end() || it->second.value <= 0 || r.iterations == 0) continue;
      samples[name].push_back(r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations) /
                              it->second.value);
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
  double Minimum(const std::string& name) const {
    auto it = samples.find(name);
    if (it == samples.end() || it->second.empty()) return -1;
    return *std::min_element(it->second.begin(), it->second.end());
  }
  double Pick(const std::string& name, Statistic statistic) const {
    return statistic == Statistic::Minimum ? Minimum(name) : Median(name);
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
    const double b = reporter.Pick(c.baseline, c.statistic);
    const double f = reporter.Pick(c.figure, c.statistic);
    if (b <= 0 || f < 0) {
      ++missing;
      continue;
    }
    std::string extra;
    for (const auto& [label, name] : c.shownAlso) {
      const double v = reporter.Pick(name, c.statistic);
      if (v < 0) continue;
      char text[64];
      std::snprintf(text, sizeof text, " %.1f ", v);
      extra.append(", ").append(label).append(text).append(c.unit);
    }
    if (c.extra) extra += ", " + c.extra();
    std::printf("%s: baseline %.1f %s, figure %.1f %s, ratio %.2fx%s\n", c.label.c_str(), b, c.unit.c_str(),
                f, c.unit.c_str(), f / b, extra.c_str());
  }
  benchmark::Shutdown();
  if (missing > 0) std::fprintf(stderr, "%d comparison(s) had no results (filtered out?)\n", missing);
  return 0;
}

}  // namespace velmora_bench
