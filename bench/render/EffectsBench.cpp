// The renderer-wrapper pass and the custom cull against the plain work they wrap, with
// the heap allocations of the measured loops counted by the benchmarks' shared operator new
// (bench/support/heapcount/HeapCount.h).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/effects/CullingManager.h"
#include "render/effects/CustomCulling.h"
#include "render/effects/VelmoraRenderer.h"

namespace {

// Each count is also its benchmarks' "units" counter, and the report titles in main spell the
// numbers out as text, so change them together.
constexpr int kWrappers = 2000;
constexpr int kCulled = 5000;
// Each run of the matching benchmark overwrites its total, so the last run's value remains; -1
// means that benchmark never ran. The totals cover the whole measured loop and are not divided by
// iterations.
long long g_passAllocs = -1;
long long g_cullAllocs = -1;

struct WrapperScene {
  std::vector<Velmora::VelmoraRenderer*> wrappers;
  std::vector<Engine::Renderer*> renderers;
  // Parallel to renderers: DirectAssignment pairs the two vectors by index.
  std::vector<std::vector<std::shared_ptr<Engine::Material>>> sources;
};

WrapperScene MakeWrappers() {
  Engine::World::Reset();
  WrapperScene s;
  std::vector<std::shared_ptr<Engine::Material>> mats;
  mats.reserve(8);
  s.wrappers.reserve(kWrappers);
  s.renderers.reserve(kWrappers);
  s.sources.reserve(kWrappers);
  for (int i = 0; i < 8; ++i) mats.push_back(Engine::Material::Create("Standard"));
  for (int i = 0; i < kWrappers; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("R" + std::to_string(i));
    auto* r = go->AddComponent<Engine::Renderer>();
    s.sources.push_back({mats[static_cast<size_t>(i % 8)], mats[static_cast<size_t>((i + 3) % 8)]});
    r->SetSharedMaterials(s.sources.back());
    auto* w = go->AddComponent<Velmora::VelmoraRenderer>();
    w->SetMaterials(s.sources.back());
    // Odd wrappers get 3000 and even ones -1. Wrapper 1 has materials 1 and 4 at 3000, wrapper 6
    // has materials 6 and 1 at -1, so the 2,000 wrappers share 16 material and queue pairs.
    w->SetRenderQueue(i % 2 ? 3000 : -1);
    s.wrappers.push_back(w);
    s.renderers.push_back(r);
  }
  for (auto* w : s.wrappers) w->RenderPass();  // warm the variant cache
  return s;
}

void DirectAssignment(benchmark::State& state) {
  // Built with the wrappers too, though their pass is not called in the loop, so both benchmarks
  // run over the same scene.
  WrapperScene s = MakeWrappers();
  for (auto _ : state) {
    for (size_t i = 0; i < s.renderers.size(); ++i) s.renderers[i]->AssignSharedMaterials(s.sources[i]);
    benchmark::ClobberMemory();
  }
  state.counters["units"] = kWrappers;
  Engine::World::Reset();
}

void WrapperPass(benchmark::State& state) {
  WrapperScene s = MakeWrappers();
  // Read after the scene is built and warmed, so setup allocations stay out of the difference.
  const long long before = Bench::HeapAllocations();
  for (auto _ : state) {
    for (auto* w : s.wrappers) w->RenderPass();
    benchmark::ClobberMemory();
  }
  g_passAllocs = Bench::HeapAllocations() - before;
  state.counters["units"] = kWrappers;
  Engine::World::Reset();
}

// Boxes 0..2 lie behind the camera and box 3 in front, so every box is tested and no
// renderer is hidden: the cull's worst walk without the engine's enable switches.
std::vector<Engine::Bounds> Boxes(int i) {
  // x runs from -25 to 24 and repeats every 50 items. The front box uses a tenth of it, -2.5 to
  // 2.4, which keeps it near the view axis.
  const float x = static_cast<float>(i % 50) - 25.0f;
  return {Engine::Bounds({x, 0, -20}, {1, 1, 1}), Engine::Bounds({x, 5, -30}, {1, 1, 1}),
          Engine::Bounds({x, -5, -40}, {1, 1, 1}), Engine::Bounds({x * 0.1f, 0, 50}, {1, 1, 1})};
}

Velmora::GeometryUtilityHelper::Planes Planes() {
  auto* cam = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  // A fixed aspect keeps the planes independent of the screen's size, so the raw loop and the cull
  // test against the same ones.
  cam->SetAspect(1.0f);
  Velmora::GeometryUtilityHelper::Planes planes;
  Velmora::GeometryUtilityHelper::ExtractPlanes(planes, *cam);
  return planes;
}

void RawBoxLoop(benchmark::State& state) {
  Engine::World::Reset();
  std::vector<std::vector<Engine::Bounds>> all;
  all.reserve(kCulled);
  for (int i = 0; i < kCulled; ++i) all.push_back(Boxes(i));
  const auto planes = Planes();
  for (auto _ : state) {
    int hidden = 0;
    for (const auto& boxes : all) {
      bool visible = false;
      // Stops at the first visible box. With the layout from Boxes that is the fourth, so one
      // iteration makes 5,000 x 4 = 20,000 tests.
      for (const auto& b : boxes)
        if (Engine::GeometryUtility::TestPlanesAABB(planes.data(), 6, b)) {
          visible = true;
          break;
        }
      hidden += visible ? 0 : 1;
    }
    // Uses the result, so the compiler cannot drop the tests as dead work.
    benchmark::DoNotOptimize(hidden);
  }
  state.counters["units"] = kCulled;
  Engine::World::Reset();
}

void CustomCull(benchmark::State& state) {
  Engine::World::Reset();
  for (int i = 0; i < kCulled; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("C" + std::to_string(i));
    go->AddComponent<Engine::Renderer>();
    go->AddComponent<Velmora::VelmoraRenderer>()->SetCustomBounds(Boxes(i));
  }
  const auto planes = Planes();
  // The manager is handed only the planes, never the wrappers created above.
  auto& manager = Velmora::CullingManager::Instance();
  manager.CullingRenderers(planes.data());  // warm-up
  // Undoes the warm-up cull, so the first measured one starts from restored renderers as the later
  // ones do.
  manager.RestoreRenderers();
  const long long before = Bench::HeapAllocations();
  for (auto _ : state) {
    manager.CullingRenderers(planes.data());
    // Inside the loop on purpose: the figure and the allocation count both cover a cull and its
    // restore.
    manager.RestoreRenderers();
    benchmark::ClobberMemory();
  }
  g_cullAllocs = Bench::HeapAllocations() - before;
  state.counters["units"] = kCulled;
  Engine::World::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  // The comparison table below refers to these benchmarks by name as text, so rename both places
  // together.
  benchmark::RegisterBenchmark("wrappers/direct_assignment", DirectAssignment)->Repetitions(5);
  benchmark::RegisterBenchmark("wrappers/pass_warm_cache", WrapperPass)->Repetitions(5);
  benchmark::RegisterBenchmark("culling/raw_box_loop", RawBoxLoop)->Repetitions(5);
  benchmark::RegisterBenchmark("culling/custom_cull", CustomCull)->Repetitions(5);
  // The allocation notes are lambdas because the totals are still -1 while this table is being
  // built; they must be read after the runs.
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"Renderer-wrapper pass, 2,000 wrappers x 2 slots, warm cache, vs direct assignment (per wrapper)",
        "wrappers/direct_assignment", "wrappers/pass_warm_cache", "ns",
        [] { return "allocations in the measured loops " + std::to_string(g_passAllocs); }},
       {"Custom culling, 5,000 wrappers x 4 boxes, vs raw box-against-planes loop (per wrapper)",
        "culling/raw_box_loop", "culling/custom_cull", "ns",
        [] { return "allocations in the measured loops " + std::to_string(g_cullAllocs); }}});
}
