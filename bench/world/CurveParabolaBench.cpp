// CurveParabola sampling, as scripts move a jump or a thrown object along it each
// frame: position and heading at 256 progress values over 0..1 of a pure arch,
// against evaluating the same formula inline from the curve's numbers (the frame
// matrix, the start's x in that frame and the arch's height), goal within 1.5x.
// Figures are per sample (one position and one heading).
#include <cmath>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/Mathf.h"
#include "shell/world/CurveParabola.h"

namespace {

using Engine::Vector3;
using Engine::Vector4;

constexpr int kSamples = 256;

const Vector3 kIn(1, 2, 3);
const Vector3 kOut(9, 1, -4);
const Vector3 kCross(5, 7, 0);

std::vector<float> Progress() {
  std::vector<float> per(kSamples);
  for (int i = 0; i < kSamples; ++i) per[static_cast<size_t>(i)] = static_cast<float>(i) / (kSamples - 1);
  return per;
}

void Inline(benchmark::State& state) {
  const Game::CurveParabola curve(kIn, kOut, kCross, 0.8f);
  const Engine::Matrix4x4& m = curve.L2wMatrix();
  // The arch in its own frame: x from +b to -b, height h * sin(pi s), heading
  // (-2b, (1 - 2s) 4h, 0).
  const float b = glm::length(kIn - kOut) * 0.5f;
  const float h = curve.OffsetYLocal();
  const std::vector<float> per = Progress();
  for (auto _ : state) {
    Vector3 sum(0);
    for (float p : per) {
      const float s = std::min(p, 1.0f);
      const Vector3 pos(m * Vector4(b - 2 * s * b, std::sin(Engine::Mathf::kPi * s) * h, 0, 1));
      const Vector3 dir(m * Vector4(-2 * b, (1 - 2 * s) * 4 * h, 0, 0));
      sum += pos + dir;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["units"] = kSamples;
}

void Sampled(benchmark::State& state) {
  const Game::CurveParabola curve(kIn, kOut, kCross, 0.8f);
  const std::vector<float> per = Progress();
  for (auto _ : state) {
    Vector3 sum(0);
    for (float p : per) sum += curve.GetPos(p) + curve.GetDir(p);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["units"] = kSamples;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("curve/inline_formula", Inline)->Repetitions(5);
  benchmark::RegisterBenchmark("curve/get_pos_dir", Sampled)->Repetitions(5);
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"CurveParabola GetPos+GetDir vs the same formula inline (per sample, goal 1.5x)",
        "curve/inline_formula", "curve/get_pos_dir", "ns", nullptr}});
}
