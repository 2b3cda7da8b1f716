// The canvas ordering pass: its cost should follow what was marked. For 10, 1,000 and
// 10,000 ordering components under 10 sorting canvases it measures the pass after one
// component moved against the pass after every component was marked, and a frame in
// which nothing was marked. Prints one line per comparison: baseline, figure, ratio.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/canvas/UIManager.h"
#include "ui/canvas/UIOrderCanvas.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Game::UIManager;
using Game::UIOrderCanvas;
using Game::UIOrderCanvasOverrider;

constexpr int kSortingCanvases = 10;
constexpr int kGroupSize = 10;  // components are spread over groups below each canvas

struct Scene {
  UIManager* manager = nullptr;
  std::vector<UIOrderCanvas*> components;
  std::vector<RectTransform*> componentNodes;
};

RectTransform* Node(const std::string& name, Engine::Transform* parent) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go->TransformAs<RectTransform>();
}

Scene Build(int count) {
  Engine::World::Reset();
  Scene s;
  RectTransform* root = Node("UIRoot", nullptr);
  root->gameObject()->AddComponent<Engine::Canvas>();
  s.manager = root->gameObject()->AddComponent<UIManager>();
  const int perCanvas = count / kSortingCanvases;
  for (int c = 0; c < kSortingCanvases; ++c) {
    RectTransform* sorting = Node("Layer", root);
    auto* canvas = sorting->gameObject()->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(c * 100000);
    RectTransform* group = nullptr;
    for (int i = 0; i < perCanvas; ++i) {
      if (i % kGroupSize == 0) group = Node("Group", sorting);
      RectTransform* item = Node("Item", group);
      auto* o = item->gameObject()->AddComponent<UIOrderCanvasOverrider>();
      o->below = (i % 7) == 0;
      s.components.push_back(o);
      s.componentNodes.push_back(item);
    }
  }
  s.manager->RunOrderingPass();  // the settled state
  return s;
}

void OneMoved(benchmark::State& state) {
  Scene s = Build(static_cast<int>(state.range(0)));
  RectTransform* node = s.componentNodes[s.componentNodes.size() / 2];
  UIOrderCanvas* moved = s.components[s.components.size() / 2];
  int flip = 0;
  for (auto _ : state) {
    // A sibling move, then the mark the next enable or hierarchy change would make.
    node->SetSiblingIndex((flip ^= 1) ? 0 : kGroupSize);
    s.manager->SetOrderedCanvasDirty(moved);
    s.manager->RunOrderingPass();
  }
  state.counters["units"] = 1;
}

void AllMarked(benchmark::State& state) {
  Scene s = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (UIOrderCanvas* c : s.components) s.manager->SetOrderedCanvasDirty(c);
    s.manager->RunOrderingPass();
  }
  state.counters["units"] = 1;
}

void NothingMarked(benchmark::State& state) {
  Scene s = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.manager->RunOrderingPass();
    benchmark::ClobberMemory();
  }
  state.counters["units"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int sizes[] = {10, 1000, 10000};
  for (int n : sizes) {
    benchmark::RegisterBenchmark("ordering/all_marked", AllMarked)->Arg(n)->MinTime(0.2)->Repetitions(5);
    benchmark::RegisterBenchmark("ordering/one_moved", OneMoved)->Arg(n)->MinTime(0.2)->Repetitions(5);
    benchmark::RegisterBenchmark("ordering/nothing_marked", NothingMarked)
        ->Arg(n)
        ->MinTime(0.2)
        ->Repetitions(5);
  }
  std::vector<velmora_bench::Comparison> comparisons;
  for (int n : sizes) {
    const std::string arg = "/" + std::to_string(n) + "/min_time:0.200";
    const std::string count = std::to_string(n);
    // The ratios read as "how many times dearer": marking everything against one move,
    // and one move against a frame with nothing marked.
    comparisons.push_back({"ordering pass, " + count + " components, all marked vs one moved",
                           "ordering/one_moved" + arg, "ordering/all_marked" + arg, "ns", nullptr});
    comparisons.push_back({"ordering pass, " + count + " components, one moved vs nothing marked",
                           "ordering/nothing_marked" + arg, "ordering/one_moved" + arg, "ns", nullptr});
  }
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
