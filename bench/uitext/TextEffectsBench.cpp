// The text mesh effects' cost: a label of 200 characters rebuilt with letter spacing and an
// eight-way outline (nine times the vertices) against the same rebuild with no effect.
// Goal: within 12x. Prints one line: baseline, figure, ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/TextMeshEffects.h"

namespace {

// A label is marked dirty and a whole world frame is stepped in every iteration, once for a bare
// label and once for one carrying both effects. Build creates the label and runs the first frame,
// so the initial mesh exists before timing. Rebuild compares the vertex count before and after the
// loop, which catches effects that pile up on their own output. As frame overhead is part of both
// figures, the ratio is that of whole frames, not of the mesh code alone.
constexpr size_t kCharacters = 200;

struct Stage {
  Engine::Font font{"Arial"};
  Engine::Text* text = nullptr;
};

// The Stage lives on the heap because the text keeps a pointer to its font, whose address must not
// change when the Stage is handed back.
std::unique_ptr<Stage> Build(bool effects) {
  auto s = std::make_unique<Stage>();
  Engine::World::Reset();
  Engine::GameObject* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
  root->AddComponent<Engine::Canvas>();
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Label");
  go->transform()->SetParent(root->transform(), false);
  go->TransformAs<Engine::RectTransform>()->SetSizeDelta({600, 0});  // no height: nothing is cut
  s->text = go->AddComponent<Engine::Text>();
  s->text->SetFont(&s->font);
  s->text->SetFontSize(20);
  std::string t;
  // Both words are six characters long with their space, so the loop stops after 34 of them at 204
  // characters, and the resize cuts the text to exactly 200.
  for (int w = 0; t.size() < kCharacters; ++w) t += (w % 5 == 0 ? "lorem " : "ipsum ");
  t.resize(kCharacters);
  s->text->SetText(t);
  if (effects) {
    // Spacing is added before the outline, so that the outline's copies are made from letters
    // already moved apart.
    go->AddComponent<Velmora::UILetterSpacing>()->SetSpacing(0.1f);
    go->AddComponent<Game::UIOutline8>()->SetEffectDistance({1, 1});
  }
  Engine::World::Step(0.02f);
  return s;
}

void Rebuild(benchmark::State& state, bool effects) {
  auto s = Build(effects);
  // Despite its name, this is the count after Build's frame with whatever effects were requested,
  // so it is the expected size for either variant.
  const size_t plainVertices = s->text->canvasRenderer()->Vertices().size();
  for (auto _ : state) {
    // Without the mark, the frame below would have no reason to rebuild the label.
    s->text->SetVerticesDirty();
    Engine::World::Step(0.02f);
    benchmark::DoNotOptimize(s->text->canvasRenderer()->Vertices().data());
  }
  const size_t drawn = s->text->canvasRenderer()->Vertices().size();
  // A count of zero is rejected as well, because an empty mesh would pass the equality test while
  // measuring nothing.
  if (drawn != plainVertices || drawn == 0) state.SkipWithError("the mesh changed size between rebuilds");
  state.counters["units"] = 1;
  // Reporting the vertex count lets the growth caused by the outline be read next to the times.
  state.counters["vertices"] = static_cast<double>(drawn);
}

void RebuildPlain(benchmark::State& state) { Rebuild(state, false); }
void RebuildWithEffects(benchmark::State& state) { Rebuild(state, true); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("textfx/rebuild_plain", RebuildPlain)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("textfx/rebuild_spacing_outline8", RebuildWithEffects)
      ->MinTime(0.2)
      ->Repetitions(5);
  const std::string arg = "/min_time:0.200";
  using velmora_bench::Statistic;
  // The plain rebuild is the baseline. The suffix in both names comes from MinTime(0.2) above and
  // must change along with it.
  const std::vector<velmora_bench::Comparison> comparisons = {
      {"rebuild of 200 characters with letter spacing and an eight-way outline vs with no effect",
       "textfx/rebuild_plain" + arg, "textfx/rebuild_spacing_outline8" + arg, "ns", nullptr,
       Statistic::Minimum},
  };
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
