// Fading world renderers with the canvas groups above them: 50 renderers with 3
// materials each under one renderer ordering component. It measures one alpha step of
// a fade under way (every slot's block colour rewritten), a fade beginning and ending
// (base colours captured, then removed), and the frame whose alpha did not change,
// which costs the walk up the canvas groups and one comparison. Prints one line per comparison: baseline,
// figure, ratio.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/canvas/UIManager.h"
#include "ui/render/UIRendererCanvas.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

constexpr int kRenderers = 50;
constexpr int kMaterials = 3;

struct Scene {
  Engine::CanvasGroup* group = nullptr;
  Game::UIRendererCanvas* canvas = nullptr;
  std::vector<std::shared_ptr<Engine::Material>> materials;
};

RectTransform* Node(const std::string& name, Engine::Transform* parent) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go->TransformAs<RectTransform>();
}

Scene Build() {
  Engine::World::Reset();
  Scene s;
  RectTransform* root = Node("UIRoot", nullptr);
  root->gameObject()->AddComponent<Engine::Canvas>();
  root->gameObject()->AddComponent<Game::UIManager>();
  RectTransform* panel = Node("Panel", root);
  panel->gameObject()->AddComponent<Engine::Canvas>()->SetOverrideSorting(true);
  s.group = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
  RectTransform* effect = Node("Effect", panel);
  for (int m = 0; m < kMaterials; ++m) {
    auto mat = Engine::Material::Create("Particles/Additive");
    mat->SetColor(m == 2 ? "_Color" : "_TintColor", Engine::Color(1, 0.5f, 0.2f, 0.8f));
    s.materials.push_back(mat);
  }
  for (int i = 0; i < kRenderers; ++i)
    Node("Sparks", effect)
        ->gameObject()
        ->AddComponent<Engine::MeshRenderer>()
        ->SetSharedMaterials(s.materials);
  s.canvas = effect->gameObject()->AddComponent<Game::UIRendererCanvas>();
  return s;
}

// A changed alpha reaches the component through the group's walk over the objects
// below it (included in the figure); an unchanged one stops at the group, so the
// component's own early-out is called directly.
void SetAlpha(Scene& s, float a) {
  s.group->SetAlpha(a);
  s.canvas->flushAlpha();
}

void Unchanged(benchmark::State& state) {
  Scene s = Build();
  SetAlpha(s, 0.5f);
  for (auto _ : state) {
    SetAlpha(s, 0.5f);
    benchmark::ClobberMemory();
  }
  state.counters["units"] = 1;
}

void FadeStep(benchmark::State& state) {
  Scene s = Build();
  SetAlpha(s, 0.5f);
  int flip = 0;
  for (auto _ : state) SetAlpha(s, (flip ^= 1) ? 0.4f : 0.6f);
  state.counters["units"] = 1;
}

void FadeBeginAndEnd(benchmark::State& state) {
  Scene s = Build();
  for (auto _ : state) {
    SetAlpha(s, 0.5f);
    SetAlpha(s, 1);
  }
  state.counters["units"] = 2;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("fade/unchanged", Unchanged)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("fade/step", FadeStep)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("fade/begin_and_end", FadeBeginAndEnd)->MinTime(0.2)->Repetitions(5);
  const std::string arg = "/min_time:0.200";
  const std::vector<velmora_bench::Comparison> comparisons = {
      {"fade of 50 renderers x 3 materials, one step vs unchanged alpha", "fade/unchanged" + arg,
       "fade/step" + arg, "ns", nullptr, velmora_bench::Statistic::Minimum},
      {"fade of 50 renderers x 3 materials, begin or end vs unchanged alpha", "fade/unchanged" + arg,
       "fade/begin_and_end" + arg, "ns", nullptr, velmora_bench::Statistic::Minimum},
  };
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
