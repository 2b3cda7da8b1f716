// The UI draw-call diagnostics and two mesh effects:
// - the single-canvas batching check and the canvas-tree simulation over 100 and 1,000
//   graphics laid out on a grid where neighbours overlap, per graphic: the 1,000 case
//   against the 100 case shows the growth (goal: no worse than n log n plus overlaps,
//   a ratio near 1.5 at most);
// - rebuilding a 200-quad text with a vertical gradient, and a nine-sliced image with
//   the scaling mirror, each against the same rebuild without the effect.
// Prints baseline, figure and ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/CanvasBatching.h"
#include "ui/effects/UIGradients.h"
#include "ui/effects/UIImageMirror.h"

namespace {

// Canvases of known content are built and then analysed or rebuilt repeatedly, with the setup kept
// outside the timed loops. Grid resets the world and returns a shared Scene that owns the texture,
// sprite, font and materials the components use. The two batching benchmarks fill it with n images
// and count n units per iteration, so their results compare per graphic. The two rebuild templates
// ask for an empty grid, add one label or panel, and switch the effect on by a template flag, so
// that each pair differs in nothing else.
struct Scene {
  Engine::Texture2D texture{"Tex"};
  Engine::Sprite sprite{"Sprite"};
  std::vector<std::shared_ptr<Engine::Material>> materials;
  Engine::Canvas* canvas = nullptr;
  Engine::Font font{"Arial"};
};

// `n` images in rows of 40, each 50 units wide at a 45-unit pitch, in three materials.
Scene& Grid(int n) {
  // The scene is static because images and labels keep pointers to its sprite and font, and
  // callers hold the returned reference. The canvas pointer belongs to the world and is replaced
  // on each call, so a pointer taken before another Grid call must not be used after it.
  static Scene s;
  Engine::World::Reset();
  s.sprite.texture = &s.texture;
  s.sprite.width = s.sprite.height = 16;
  // Borders of 4 on a 16 by 16 sprite leave an 8 by 8 centre, which gives the sliced image in
  // SlicedRebuild all nine of its parts.
  s.sprite.border = {4, 4, 4, 4};
  // The materials survive from one call to the next, so they are created on the first call only.
  if (s.materials.empty())
    for (int i = 0; i < 3; ++i) s.materials.push_back(Engine::Material::Create("UI/Default"));
  auto* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
  s.canvas = root->AddComponent<Engine::Canvas>();
  for (int i = 0; i < n; ++i) {
    auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("G" + std::to_string(i));
    go->transform()->SetParent(root->transform(), false);
    auto* rt = go->TransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({50, 50});
    // Image 41 lands in column 1, row 1, at (45, 45), and overlaps its neighbours by 5 units. It
    // uses material 41 % 3 = 2, while image 40 to its side uses 1 and image 1 in the row before
    // uses 1, so adjacent images differ in material both ways.
    const int column = i % 40, row = i / 40;
    rt->SetAnchoredPosition({static_cast<float>(column * 45), static_cast<float>(row * 45)});
    auto* img = go->AddComponent<Engine::Image>();
    img->SetSprite(&s.sprite);
    img->SetMaterial(s.materials[static_cast<std::size_t>(i % 3)]);
  }
  Engine::World::Step(0.02f);
  return s;
}

void BatchingCheck(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene& s = Grid(n);
  Game::batching::GraphicMap map;
  // The map is keyed by relative depth, so two graphics reporting the same depth would leave just
  // the later one in the check. Depths are read after the frame that Grid steps.
  for (Engine::Graphic* g : s.canvas->gameObject()->GetComponentsInChildren<Engine::Graphic>())
    map[g->canvasRenderer()->relativeDepth()] = g;
  Game::CanvasBatchingInfo info(std::move(map));
  Engine::World::Step(0.02f);  // the rectangles come in
  for (auto _ : state) {
    // The analysis is run again on the same map in every iteration. The batch count is then handed
    // to DoNotOptimize so that the result counts as used.
    info.batchingDepthInfo();
    benchmark::DoNotOptimize(info.Batches().size());
  }
  state.counters["units"] = n;
}

void NestedSimulation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene& s = Grid(n);
  Game::CanvasBatchingData data(s.canvas);
  Engine::World::Step(0.02f);
  // These pointers are borrowed from data.waitBatchings, so data must outlive them. Filtering by
  // type beforehand keeps the casts out of the timed loop, and entries of another type are
  // skipped.
  std::vector<Game::CanvasBatchingData::BatchingSimular*> groups;
  for (auto& w : data.waitBatchings)
    if (auto* g = dynamic_cast<Game::CanvasBatchingData::BatchingSimular*>(w.get())) groups.push_back(g);
  for (auto _ : state) {
    for (auto* g : groups) g->Analyse();  // each analysis combines and numbers the tree again
    // The total is read once per iteration, after every group has been analysed.
    benchmark::DoNotOptimize(data.DCCount());
  }
  state.counters["units"] = n;
}

template <bool kGradient>
void TextRebuild(benchmark::State& state) {
  Scene& s = Grid(0);
  auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Label");
  go->transform()->SetParent(s.canvas->transform(), false);
  // A width of 4000 gives 199 characters about 20 units each, twice the font size, so the text has
  // ample room on one line.
  go->TransformAs<Engine::RectTransform>()->SetSizeDelta({4000, 100});
  auto* text = go->AddComponent<Engine::Text>();
  text->SetFont(&s.font);
  text->SetFontSize(10);
  text->SetText(std::string(199, 'a'));  // 199 characters and the trailing quad: 200 quads
  // The effect is attached before the frame below, so the first build with it happens before
  // timing starts.
  if constexpr (kGradient) go->AddComponent<Game::UIGraphicGradient>()->SetTopColor({1, 0, 0, 1});
  Engine::World::Step(0.02f);
  for (auto _ : state) {
    // The label is marked before each Rebuild, since nothing else about it changes between
    // iterations. Calling Rebuild directly leaves the rest of a frame out of the figure.
    text->SetVerticesDirty();
    text->Rebuild();
    benchmark::DoNotOptimize(text->canvasRenderer()->Vertices().size());
  }
  state.counters["units"] = 1;
}

template <bool kMirror>
void SlicedRebuild(benchmark::State& state) {
  Scene& s = Grid(0);
  auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Panel");
  go->transform()->SetParent(s.canvas->transform(), false);
  go->TransformAs<Engine::RectTransform>()->SetSizeDelta({200, 100});
  auto* img = go->AddComponent<Engine::Image>();
  img->SetSprite(&s.sprite);
  // Nine quads at two triangles each make 9 x 6 = 54 vertices. The 200 by 100 panel is far larger
  // than the two 4-unit borders on each axis, so the centre and edges keep a positive size.
  img->SetType(Engine::Image::Type::Sliced);  // nine quads: a 54-vertex stream
  if constexpr (kMirror) go->AddComponent<Game::UIImageMirror>();
  Engine::World::Step(0.02f);
  for (auto _ : state) {
    img->SetVerticesDirty();
    img->Rebuild();
    benchmark::DoNotOptimize(img->canvasRenderer()->Vertices().size());
  }
  state.counters["units"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
  // With 40 images to a row, 100 graphics fill two rows and half of a third, and 1,000 fill 25
  // rows.
  for (int n : {100, 1000}) {
    benchmark::RegisterBenchmark("batching/check", BatchingCheck)->Arg(n)->MinTime(0.2)->Repetitions(5);
    benchmark::RegisterBenchmark("batching/nested", NestedSimulation)->Arg(n)->MinTime(0.2)->Repetitions(5);
  }
  benchmark::RegisterBenchmark("rebuild/text_plain", TextRebuild<false>)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("rebuild/text_gradient", TextRebuild<true>)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("rebuild/sliced_plain", SlicedRebuild<false>)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("rebuild/sliced_mirror", SlicedRebuild<true>)->MinTime(0.2)->Repetitions(5);

  // MinTime(0.2) shows up in the benchmark name with three decimals, after any argument, as in
  // "batching/check/100/min_time:0.200". A changed minimum time has to be repeated here.
  const std::string t = "/min_time:0.200";
  using velmora_bench::Statistic;
  // In each entry the baseline name comes before the measured one. For n log n work the cost per
  // graphic grows with log n, and log 1000 / log 100 = 1.5, which is where the expected ratio
  // comes from. Taking the minimum of the repetitions reduces the influence of other load on the
  // machine.
  std::vector<velmora_bench::Comparison> comparisons{
      {"batching check per graphic, 1000 graphics vs 100", "batching/check/100" + t,
       "batching/check/1000" + t, "ns", nullptr, Statistic::Minimum},
      {"nested simulation per graphic, 1000 graphics vs 100", "batching/nested/100" + t,
       "batching/nested/1000" + t, "ns", nullptr, Statistic::Minimum},
      {"nested simulation vs batching check, 1000 graphics, per graphic", "batching/check/1000" + t,
       "batching/nested/1000" + t, "ns", nullptr, Statistic::Minimum},
      {"200-quad text rebuild with a gradient vs without", "rebuild/text_plain" + t,
       "rebuild/text_gradient" + t, "ns", nullptr, Statistic::Minimum},
      {"54-vertex sliced image rebuild with a mirror vs without", "rebuild/sliced_plain" + t,
       "rebuild/sliced_mirror" + t, "ns", nullptr, Statistic::Minimum},
  };
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
