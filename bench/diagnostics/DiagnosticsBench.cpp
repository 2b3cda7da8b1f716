// The diagnostics panels' per-frame costs: the frame-rate dock text rebuilt in its reused
// builder against the same numbers formatted into a reused buffer with snprintf, and log
// messages taken in by the log panel against appending them to a plain vector. Heap
// allocations after warm-up are counted by the shared operator new.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "device/diagnostics/DiagnosticsPanels.h"

namespace {

// Compares two diagnostics panels with plain equivalents: the dock text against snprintf, and log
// intake against a vector of the same entries. The panel benchmarks and the vector baseline read
// the heap counter around their work and leave the average in a global. Those globals are
// overwritten on each run of a benchmark, so the last run's value stands, and main's lambdas turn
// them into report text.
double g_dockAllocationsPerFrame = -1;
// The counts start at -1, which no real measurement can give.
double g_logAllocationsPerMessage = -1;
double g_vectorAllocationsPerMessage = -1;

// Gives both dock benchmarks the same counter state: 60 ticks in exactly one second. The 59 ticks
// of 1/64 make 0.921875 and the last adds 0.078125, all exact in binary floating point.
Velmora::FpsDockPanel SampledPanel() {
  Velmora::FpsDockPanel panel;
  panel.fpsCounter.Reset();
  for (int i = 0; i < 59; ++i) panel.fpsCounter.Tick(1.0f / 64);
  panel.fpsCounter.Tick(1.0f - 59.0f / 64);
  return panel;
}

void BM_DockTextSnprintfBaseline(benchmark::State& state) {
  const Velmora::FpsDockPanel panel = SampledPanel();
  char buffer[256];
  // Summing the returned lengths keeps each snprintf result in use.
  std::size_t length = 0;
  for (auto _ : state) {
    const int fps = panel.fpsCounter.CurrentFps(), avg = panel.fpsCounter.AverageFps();
    length += static_cast<std::size_t>(std::snprintf(
        buffer, sizeof buffer, "<color=#%s><b>FPS: %d [%.5fms] </b></color><color=#%s><b>AVG: %d</b></color>",
        panel.FpsColor(fps), fps, static_cast<double>(Velmora::FpsDockPanel::FrameMilliseconds(fps)),
        panel.FpsColor(avg), avg));
    benchmark::DoNotOptimize(buffer);
  }
  benchmark::DoNotOptimize(length);
  state.counters["units"] = 1;
}

void BM_DockTextBuilder(benchmark::State& state) {
  Velmora::FpsDockPanel panel = SampledPanel();
  for (int i = 0; i < 3; ++i) panel.BuildDockText();  // warm-up: the builder has its size
  // Read after the warm-up, so the builder's first growth is not charged to the frames.
  const long long before = Bench::HeapAllocations();
  long long frames = 0;
  for (auto _ : state) {
    const std::string& text = panel.BuildDockText();
    benchmark::DoNotOptimize(text.data());
    ++frames;
  }
  // The divisor falls back to 1 so that a run without iterations cannot divide by zero.
  g_dockAllocationsPerFrame =
      static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
  state.counters["units"] = 1;
}

constexpr int kMessages = 100000;

// Built before the timed loops. Even the shortest message has 40 characters, more than common
// std::string implementations store in place, so a copy of one normally needs the heap.
std::vector<std::string> Messages() {
  std::vector<std::string> m;
  m.reserve(kMessages);
  for (int i = 0; i < kMessages; ++i)
    m.push_back("[Net] message " + std::to_string(i) + " received from the server");
  return m;
}

void BM_LogVectorBaseline(benchmark::State& state) {
  const std::vector<std::string> messages = Messages();
  long long allocations = 0, taken = 0;
  for (auto _ : state) {
    // A fresh vector without reserve, so its regrowth is part of both the time and the count. Its
    // destruction also falls inside the timed iteration.
    std::vector<Velmora::LogConsolePanel::LogEntry> entries;
    const long long before = Bench::HeapAllocations();
    for (const std::string& m : messages)
      entries.push_back({Engine::LogType::Log, m, std::string(), Engine::LocalDateTime{}});
    allocations += Bench::HeapAllocations() - before;
    taken += kMessages;
    benchmark::DoNotOptimize(entries.data());
  }
  g_vectorAllocationsPerMessage = static_cast<double>(allocations) / static_cast<double>(taken);
  state.counters["units"] = kMessages;
}

void BM_LogPanel(benchmark::State& state) {
  const std::vector<std::string> messages = Messages();
  long long allocations = 0, taken = 0;
  for (auto _ : state) {
    // A new panel per iteration starts empty. With the limit noted here, 2,000 of the 100,000
    // messages fill it and the other 98,000 reach a full panel.
    Velmora::LogConsolePanel panel;  // the default limit of 2000 entries
    const long long before = Bench::HeapAllocations();
    for (const std::string& m : messages) panel.OnLogMessage(m, "", Engine::LogType::Log);
    allocations += Bench::HeapAllocations() - before;
    taken += kMessages;
    benchmark::DoNotOptimize(&panel.Entries());
  }
  g_logAllocationsPerMessage = static_cast<double>(allocations) / static_cast<double>(taken);
  state.counters["units"] = kMessages;
}

BENCHMARK(BM_DockTextSnprintfBaseline)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_DockTextBuilder)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_LogVectorBaseline)->Repetitions(5)->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPanel)->Repetitions(5)->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);

// Four decimals keep rare allocations visible: 5 in 100,000 messages would print as 0.0001 rather
// than 0, while snprintf cuts text that exceeds the buffer.
std::string Per(const char* what, double value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "heap allocations per %s %.4f", what, value);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  // The heap figures are passed as lambdas because this list is built before the benchmarks run; a
  // ready-made string would hold the initial -1.
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"FPS dock text per frame (snprintf into a reused buffer as baseline; goal within 1.5x)",
        "BM_DockTextSnprintfBaseline", "BM_DockTextBuilder", "ns",
        [] { return Per("frame", g_dockAllocationsPerFrame); }, velmora_bench::Statistic::Minimum},
       {"100,000 log messages through the log panel (appending to a vector as baseline, ns per message)",
        "BM_LogVectorBaseline", "BM_LogPanel", "ns", [] {
          return Per("message", g_logAllocationsPerMessage) + " (baseline " +
                 std::to_string(g_vectorAllocationsPerMessage) + ")";
        }}});
}
