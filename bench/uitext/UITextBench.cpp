// The rich text's costs. Parsing (set a new text: matching, rewriting, and for sprites the
// layout their line breaks need) 10 KB with 200 tags should stay within 20x of taking in
// the same amount of plain text, which the passes only copy through; for scale it is also
// shown against a bare copy of the bytes, as is its markup matching alone. 5,000 unclosed
// "<a href=1>" should cost within 3x per byte of the 200-tag text. An animated sprite
// rebuilds the mesh of a 2,000-character text once per frame change, shown against a
// rebuild of the same text with no sprite. Prints one line per comparison: baseline,
// figure, ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextMarkup.h"

namespace {

constexpr size_t kParseBytes = size_t{10} * 1024;
constexpr int kTags = 200;
constexpr int kUnclosed = 5000;
constexpr size_t kMeshCharacters = 2000;

struct Stage {
  Engine::Font font{"Arial"};
  std::unique_ptr<Engine::Texture2D> texture;
  std::unique_ptr<Engine::SpriteAtlas> atlas;
  Game::RichText* rich = nullptr;
};

std::unique_ptr<Stage> Build(float width) {
  auto s = std::make_unique<Stage>();
  Engine::World::Reset();
  Engine::GameObject* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
  root->AddComponent<Engine::Canvas>();
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Rich");
  go->transform()->SetParent(root->transform(), false);
  go->TransformAs<Engine::RectTransform>()->SetSizeDelta({width, 0});  // no height: nothing is cut
  s->texture = std::make_unique<Engine::Texture2D>("fx", 128, 128, "RGBA32", false);
  s->atlas = std::make_unique<Engine::SpriteAtlas>("fx");
  for (const std::string name : {"gem", "fire_1", "fire_2", "fire_3", "fire_4"}) {
    auto sprite = std::make_unique<Engine::Sprite>(name);
    sprite->width = sprite->height = 16;
    s->atlas->AddSprite(std::move(sprite));
  }
  s->atlas->SetTexture(s->texture.get());
  s->rich = go->AddComponent<Game::RichText>();
  s->rich->SetRTSDic(
      {{"fx", Game::RichText::RichTextTA{Engine::Ref<Engine::Texture2D>(s->texture.get()),
                                         Engine::Ref<Engine::SpriteAtlas>(s->atlas.get()), 0}}});
  s->rich->SetFont(&s->font);
  s->rich->SetFontSize(10);
  return s;
}

// Words of plain text up to `bytes`.
std::string Plain(size_t bytes) {
  std::string t;
  for (int w = 0; t.size() < bytes; ++w) t += (w % 7 == 0 ? "lorem " : "ipsum ");
  t.resize(bytes);
  return t;
}

// 10 KB with 200 tags: links and sprites, evenly spread through plain words.
std::string Tagged() {
  std::string t;
  for (int i = 0; i < kTags; ++i) {
    t += Plain(kParseBytes / kTags - 40);
    t += i % 4 == 3 ? "<s sprite=gem atlas=fx w=16 h=16></s>"
                    : "<a href=" + std::to_string(1000 + i) + ">here</a>";
  }
  return t;
}

std::string Unclosed() {
  std::string t;
  for (int i = 0; i < kUnclosed; ++i) t += "<a href=1>";
  return t;
}

// Each iteration sets a text that differs from the last in its final character, so every
// one parses and lays out again.
void SetTexts(benchmark::State& state, const std::string& text) {
  auto s = Build(600);
  std::string other = text;
  other.back() = other.back() == 'x' ? 'y' : 'x';
  bool flip = false;
  for (auto _ : state) {
    s->rich->SetText((flip = !flip) ? other : text);
    benchmark::DoNotOptimize(s->rich->parseOutput().data());
  }
  state.counters["units"] = static_cast<double>(text.size());
}

void CopyPlain(benchmark::State& state) {
  const std::string text = Plain(kParseBytes);
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["units"] = static_cast<double>(text.size());
}

// The markup part of a parse alone: the text's code points and both tag kinds' matches.
void MatchTagged(benchmark::State& state) {
  const std::string text = Tagged();
  for (auto _ : state) {
    const std::u32string points = Engine::DecodeUtf8(text);
    auto links = Game::MatchLinkMarkup(points);
    auto sprites = Game::MatchSpriteMarkup(points);
    benchmark::DoNotOptimize(links.data());
    benchmark::DoNotOptimize(sprites.data());
  }
  state.counters["units"] = static_cast<double>(text.size());
}

void ParsePlain(benchmark::State& state) { SetTexts(state, Plain(kParseBytes)); }
void ParseTagged(benchmark::State& state) { SetTexts(state, Tagged()); }
void ParseUnclosed(benchmark::State& state) { SetTexts(state, Unclosed()); }

// A mesh build of 2,000 characters in a frame: forced for the still text, brought by the
// frame change for the animated one (a frame every 0.01 s, a step of 0.02 s).
void Mesh(benchmark::State& state, bool animated) {
  auto s = Build(600);
  std::string text = Plain(kMeshCharacters);
  if (animated) text = "<s sprite=fire atlas=fx opn=4 os=1 w=16 h=16></s>" + text.substr(48);
  s->rich->SetText(text);
  Engine::World::Step(0.02f);
  const int before = s->rich->meshRebuildCount();
  for (auto _ : state) {
    if (!animated) s->rich->SetVerticesDirty();
    Engine::World::Step(0.02f);
  }
  if (s->rich->meshRebuildCount() - before != static_cast<int>(state.iterations()))
    state.SkipWithError("a step did not rebuild the mesh exactly once");
  state.counters["units"] = 1;
}

void MeshStill(benchmark::State& state) { Mesh(state, false); }
void MeshAnimated(benchmark::State& state) { Mesh(state, true); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("text/copy_plain", CopyPlain)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/match_200_tags", MatchTagged)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/parse_plain", ParsePlain)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/parse_200_tags", ParseTagged)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/parse_5000_unclosed", ParseUnclosed)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/mesh_still", MeshStill)->MinTime(0.2)->Repetitions(5);
  benchmark::RegisterBenchmark("text/mesh_animated", MeshAnimated)->MinTime(0.2)->Repetitions(5);
  const std::string arg = "/min_time:0.200";
  using velmora_bench::Statistic;
  const std::vector<velmora_bench::Comparison> comparisons = {
      {"parse of 10 KB with 200 tags vs a bare copy of 10 KB, per byte", "text/copy_plain" + arg,
       "text/parse_200_tags" + arg, "ns", nullptr, Statistic::Minimum},
      {"markup matching of 10 KB with 200 tags vs a bare copy of 10 KB, per byte", "text/copy_plain" + arg,
       "text/match_200_tags" + arg, "ns", nullptr, Statistic::Minimum},
      {"parse of 10 KB with 200 tags vs taking in 10 KB of plain text, per byte", "text/parse_plain" + arg,
       "text/parse_200_tags" + arg, "ns", nullptr, Statistic::Minimum},
      {"parse of 5,000 unclosed \"<a href=1>\" vs 10 KB with 200 tags, per byte", "text/parse_200_tags" + arg,
       "text/parse_5000_unclosed" + arg, "ns", nullptr, Statistic::Minimum},
      {"frame of an animated sprite in 2,000 characters vs one mesh build with no sprite",
       "text/mesh_still" + arg, "text/mesh_animated" + arg, "ns", nullptr, Statistic::Minimum},
  };
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
