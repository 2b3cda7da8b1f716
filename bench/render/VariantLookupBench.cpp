// The renderer wrapper's variant lookup when the keywords change from pass to pass
// (an effect manager gives each pass the next of 1, 50 or 500 keyword sets, in a
// shuffled order), against a hash lookup of the same keys in a plain map holding the
// same variants (goal: within 1.5x, and flat from 1 to 500 sets).
//  - lookup: the variant cache's GetVariant for the pass's key, the call the wrapper
//    makes for each slot whose key changed.
//  - pass, for reference: the whole wrapper pass (the manager's setup, the lookup,
//    the renderer given its materials) against the hash lookup plus the same
//    assignment. With one set the pass keeps its variant and asks nothing, so what it
//    spends over the baseline there is the effect-manager step, not the lookup.
// Figures are per pass of one wrapper with one material slot.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/effects/RendererMaterialVariantCache.h"
#include "render/effects/ShaderKeywords.h"
#include "render/effects/VelmoraRenderer.h"

namespace {

using Velmora::RendererMaterialVariantCache;
using Velmora::ShaderKeywords;

constexpr int kSetCounts[] = {1, 50, 500};
constexpr std::size_t kSequence = 4096;  // passes before the order repeats
constexpr int kQueue = 3000;

// `count` distinct keyword sets of one to six keywords, and a pass order over them.
struct Keys {
  std::vector<ShaderKeywords> sets;
  std::vector<ShaderKeywords> order;
};

Keys MakeKeys(int count) {
  std::mt19937 rng(static_cast<std::uint32_t>(7 + count));
  std::uniform_int_distribution<int> index(0, ShaderKeywords::kKeywordCount - 1);
  std::uniform_int_distribution<int> size(1, 6);
  Keys k;
  while (static_cast<int>(k.sets.size()) < count) {
    ShaderKeywords s;
    for (int n = size(rng); n > 0; --n) s.SetKeyword(index(rng));
    if (std::find(k.sets.begin(), k.sets.end(), s) == k.sets.end()) k.sets.push_back(s);
  }
  std::uniform_int_distribution<std::size_t> pick(0, k.sets.size() - 1);
  k.order.resize(kSequence);
  for (auto& s : k.order) s = k.sets[pick(rng)];
  return k;
}

// Gives each pass the next keyword set of the order.
class NextKeywords : public Velmora::RenderEffectManager {
 public:
  explicit NextKeywords(const std::vector<ShaderKeywords>& order) : order_(order) {}
  void SetupRendererStart(Velmora::VelmoraRenderer&, ShaderKeywords& keywords,
                          Velmora::PropertyBlockSlot&) override {
    keywords = order_[next_++ & (kSequence - 1)];
  }
  void SetupRendererEffect(Velmora::VelmoraRenderer&, Velmora::RenderEffect&, ShaderKeywords&,
                           Velmora::PropertyBlockSlot&) override {}
  void SetupRendererEnd(Velmora::VelmoraRenderer&, ShaderKeywords&, Velmora::PropertyBlockSlot&) override {}

 private:
  const std::vector<ShaderKeywords>& order_;
  std::size_t next_ = 0;
};

struct Scene {
  std::shared_ptr<Engine::Material> source;
  Engine::Renderer* renderer = nullptr;
  Keys keys;
  // The same variants in a plain map, keyed as the cache keys them.
  std::unordered_map<RendererMaterialVariantCache::VariantKey, std::shared_ptr<Engine::Material>,
                     RendererMaterialVariantCache::VariantKeyComparer>
      plain;
};

Scene MakeScene(int sets) {
  Engine::World::Reset();
  RendererMaterialVariantCache::Instance().Clear();
  for (int i = 0; i < ShaderKeywords::kKeywordCount; ++i)
    ShaderKeywords::SetKeywordName(i, "KW_" + std::to_string(i));
  Scene s;
  s.source = Engine::Material::Create("Standard");
  s.renderer = Engine::GameObject::Create("R")->AddComponent<Engine::Renderer>();
  s.keys = MakeKeys(sets);
  auto& cache = RendererMaterialVariantCache::Instance();
  for (const ShaderKeywords& k : s.keys.sets)
    s.plain.emplace(RendererMaterialVariantCache::VariantKey{s.source->GetInstanceID(), kQueue, k},
                    cache.GetVariant(*s.source, kQueue, k));
  return s;
}

void PlainFind(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)));
  const int id = s.source->GetInstanceID();
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = s.plain.find({id, kQueue, s.keys.order[i++ & (kSequence - 1)]});
    benchmark::DoNotOptimize(it->second.get());
  }
  state.counters["units"] = 1;
  Engine::World::Reset();
}

void CacheLookup(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)));
  auto& cache = RendererMaterialVariantCache::Instance();
  const std::size_t before = cache.Count();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& variant = cache.GetVariant(*s.source, kQueue, s.keys.order[i++ & (kSequence - 1)]);
    benchmark::DoNotOptimize(variant.get());
  }
  if (cache.Count() != before) state.SkipWithError("the cache built variants inside the measured loop");
  state.counters["units"] = 1;
  Engine::World::Reset();
}

void PlainFindAssign(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)));
  const int id = s.source->GetInstanceID();
  std::vector<std::shared_ptr<Engine::Material>> slots(1);
  std::size_t i = 0;
  for (auto _ : state) {
    slots[0] = s.plain.find({id, kQueue, s.keys.order[i++ & (kSequence - 1)]})->second;
    s.renderer->AssignSharedMaterials(slots);
    benchmark::ClobberMemory();
  }
  state.counters["units"] = 1;
  Engine::World::Reset();
}

void WrapperPass(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)));
  auto* wrapper = s.renderer->gameObject()->AddComponent<Velmora::VelmoraRenderer>();
  wrapper->SetMaterials(std::vector<std::shared_ptr<Engine::Material>>{s.source});
  wrapper->SetRenderQueue(kQueue);
  NextKeywords manager(s.keys.order);
  wrapper->RenderPass();
  const std::size_t before = RendererMaterialVariantCache::Instance().Count();
  for (auto _ : state) {
    wrapper->RenderPass();
    benchmark::ClobberMemory();
  }
  if (RendererMaterialVariantCache::Instance().Count() != before)
    state.SkipWithError("the pass built variants inside the measured loop");
  state.counters["units"] = 1;
  Engine::World::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<velmora_bench::Comparison> comparisons;
  for (int sets : kSetCounts) {
    benchmark::RegisterBenchmark("variants/plain_find", PlainFind)->Arg(sets)->Repetitions(5);
    benchmark::RegisterBenchmark("variants/cache_lookup", CacheLookup)->Arg(sets)->Repetitions(5);
    benchmark::RegisterBenchmark("variants/plain_find_assign", PlainFindAssign)->Arg(sets)->Repetitions(5);
    benchmark::RegisterBenchmark("variants/wrapper_pass", WrapperPass)->Arg(sets)->Repetitions(5);
    const std::string n = std::to_string(sets);
    comparisons.push_back(
        {"Variant lookup, " + n + " keyword sets, vs hash lookup of the same keys (goal 1.5x)",
         "variants/plain_find/" + n, "variants/cache_lookup/" + n, "ns", nullptr});
    comparisons.push_back({"Wrapper pass changing keywords, " + n +
                               " keyword sets, vs hash lookup and assignment (for reference)",
                           "variants/plain_find_assign/" + n, "variants/wrapper_pass/" + n, "ns", nullptr});
  }
  for (int sets : {50, 500}) {
    const std::string n = std::to_string(sets);
    comparisons.push_back({"Variant lookup, " + n + " keyword sets vs 1 (flat)", "variants/cache_lookup/1",
                           "variants/cache_lookup/" + n, "ns", nullptr});
  }
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
