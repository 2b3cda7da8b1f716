// The shared UI material lookup: one cache lookup of a key among 1, 50 and 500 keys in
// use (graphics whose rich-text processors name different textures), against a plain
// hash map over the same flags and texture identities. The lookup should stay within
// 1.5x of the plain map and flat from 1 to 500 keys. Prints baseline, figure, ratio.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/render/UIMaterialModifier.h"

namespace {

// Graphics that each name their own texture put n distinct keys into use, after which equal keys
// are looked up in turn. AtlasProcessor supplies a graphic's key during the canvas update, and
// Build recreates the same keys for the timed loops. SharedLookup asks UIMaterialModifier for each
// one, while PlainLookup copies the identities into a small struct and searches an unordered map.
// Both cycle through their keys in the same way, so the loop overhead is alike on the two sides.
struct AtlasProcessor : Engine::MonoBehaviour, Game::IMMTProcesser {
  Engine::Object* texture = nullptr;
  bool GetKey(Game::MMTProcesserKey& key) override {
    key.richTextOn = true;
    key.SetRichTextTexture(1, texture);
    return true;
  }
};

// Owns the textures that the processors and keys refer to. Holding them by unique_ptr keeps their
// addresses fixed while the vector grows.
struct Keys {
  std::vector<std::unique_ptr<Engine::Texture2D>> textures;
  std::vector<Game::MMTProcesserKey> keys;
};

// `n` graphics with `n` distinct keys, their materials taken through the canvas update.
Keys& Build(int n) {
  static Keys k;
  // The world is reset before the old textures are released, because the processors in it hold raw
  // pointers to them.
  Engine::World::Reset();
  k = Keys{};
  auto* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
  root->AddComponent<Engine::Canvas>();
  for (int i = 0; i < n; ++i) {
    k.textures.push_back(std::make_unique<Engine::Texture2D>("Atlas" + std::to_string(i)));
    auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Text");
    go->transform()->SetParent(root->transform(), false);
    go->AddComponent<Engine::Image>();
    go->AddComponent<Game::UIMaterialModifier>();
    go->AddComponent<AtlasProcessor>()->texture = k.textures.back().get();
  }
  Engine::World::Step(0.02f);
  // These keys must be filled exactly as AtlasProcessor::GetKey fills its own, with the same flag
  // and the same slot. Otherwise the lookups would ask for keys that no graphic is using.
  for (int i = 0; i < n; ++i) {
    Game::MMTProcesserKey key;
    key.richTextOn = true;
    key.SetRichTextTexture(1, k.textures[static_cast<std::size_t>(i)].get());
    k.keys.push_back(key);
  }
  return k;
}

void SharedLookup(benchmark::State& state) {
  Keys& k = Build(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Game::UIMaterialModifier::Lookup(k.keys[i]));
    // Wrapping by comparison avoids a division in the timed loop. With one key the index returns
    // to 0 each time. Build must be given at least one graphic, since k.keys[i] is read before the
    // check.
    if (++i == k.keys.size()) i = 0;
  }
  state.counters["units"] = 1;
}

struct PlainKey {
  int flags = 0;
  int textures[3] = {0, 0, 0};
  bool operator==(const PlainKey& o) const {
    return flags == o.flags && textures[0] == o.textures[0] && textures[1] == o.textures[1] &&
           textures[2] == o.textures[2];
  }
};
struct PlainHash {
  std::size_t operator()(const PlainKey& k) const {
    // With flags 4 and ids 7, 0, 0, and a std::hash<int> that returns its argument, the steps are
    // 4 x 31 + 7 = 131, then 4061, then 125891.
    std::size_t h = static_cast<std::size_t>(k.flags);
    for (int t : k.textures) h = h * 31 + std::hash<int>{}(t);
    return h;
  }
};

void PlainLookup(benchmark::State& state) {
  Keys& k = Build(static_cast<int>(state.range(0)));
  std::unordered_map<PlainKey, Engine::Material*, PlainHash> map;
  std::vector<PlainKey> plain;
  for (const auto& key : k.keys) {
    // The flags value is the same for every key, so the plain keys are told apart by their texture
    // ids alone.
    PlainKey p{4, {key.RichTextTextureId(1), key.RichTextTextureId(2), key.RichTextTextureId(3)}};
    map[p] = Game::UIMaterialModifier::Lookup(key);
    plain.push_back(p);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = map.find(plain[i]);
    // The iterator is used without a test against end() because every entry of plain was also
    // inserted into the map.
    benchmark::DoNotOptimize(it->second);
    if (++i == plain.size()) i = 0;
  }
  state.counters["units"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : {1, 50, 500}) {
    benchmark::RegisterBenchmark("material_key/shared", SharedLookup)->Arg(n)->MinTime(0.2)->Repetitions(5);
    benchmark::RegisterBenchmark("material_key/plain_hash", PlainLookup)
        ->Arg(n)
        ->MinTime(0.2)
        ->Repetitions(5);
  }
  const std::string arg = "/min_time:0.200";
  std::vector<velmora_bench::Comparison> comparisons;
  for (const char* n : {"1", "50", "500"})
    comparisons.push_back(
        {std::string("shared UI material lookup among ") + n + " keys vs a plain hash lookup",
         "material_key/plain_hash/" + std::string(n) + arg, "material_key/shared/" + std::string(n) + arg,
         "ns", nullptr, velmora_bench::Statistic::Minimum});
  // The last comparison sets the shared lookup against itself at two sizes, to show whether its
  // cost grows with the number of keys.
  comparisons.push_back({"shared UI material lookup, 500 keys vs 1 key", "material_key/shared/1" + arg,
                         "material_key/shared/500" + arg, "ns", nullptr, velmora_bench::Statistic::Minimum});
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
