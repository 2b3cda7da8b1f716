// The pools' per-use cost should not grow with what they hold.
//  - GameObjectPool: one take (Get) and return (Release) while 10, 1,000 or 100,000
//    instances of the template are out in use; the figure at each size is compared
//    with the one at 10 (it should stay within 1.2x).
//  - LRUCache: a get and a set of present keys at 1,000 and 1,000,000 entries, against
//    a bare std::unordered_map of the same size doing a find and an assignment.
//  - LRUCache eviction with an eviction predicate: 10,000 entries of which 0, 1,000,
//    5,000 or 9,000 are pinned (the predicate refuses them; they are the oldest, as
//    a pool's long-registered resources are); each set of a new key evicts one entry.
//    The figure at each pinned count is compared with none pinned (goal: flat, within
//    1.5x).
// Prints one line per comparison: baseline, figure, ratio.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/LRUCache.h"
#include "framework/schedule/Scheduler.h"

namespace {

using Engine::GameObject;

void PoolTakeReturn(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  Engine::World::Reset();
  Velmora::Scheduler::Start();
  auto* poolObject = GameObject::Create("GameObjectPool");
  auto* pool = poolObject->AddComponent<Game::GameObjectPool>();
  auto* tmpl = GameObject::Create("spark");
  pool->RegisterPool(tmpl);
  // The instances in use sit under many owners, as effects on many characters do, so
  // that only the pool's own bookkeeping is measured, not one huge child list.
  std::vector<GameObject*> owners;
  owners.reserve(static_cast<std::size_t>((live + 99) / 100));
  for (int i = 0; i < (live + 99) / 100; ++i) owners.push_back(GameObject::Create("owner"));
  std::vector<GameObject*> out;
  out.reserve(static_cast<size_t>(live));
  for (int i = 0; i < live; ++i) out.push_back(pool->Get(tmpl, owners[static_cast<size_t>(i / 100)]));
  auto* hand = GameObject::Create("hand");
  pool->Release(pool->Get(tmpl, hand));  // one parked instance to cycle
  for (auto _ : state) {
    GameObject* fx = pool->Get(tmpl, hand);
    benchmark::DoNotOptimize(fx);
    pool->Release(fx);
  }
  state.counters["units"] = 1;
  Engine::World::Reset();
}

std::vector<int> Keys(int entries, size_t count) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pick(0, entries - 1);
  std::vector<int> keys(count);
  for (auto& k : keys) k = pick(rng);
  return keys;
}

void MapGetSet(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  std::unordered_map<int, int> map;
  map.reserve(static_cast<size_t>(entries));
  for (int i = 0; i < entries; ++i) map[i] = i;
  const auto keys = Keys(entries, 1 << 16);
  size_t i = 0;
  for (auto _ : state) {
    const int k = keys[i++ & 0xffff];
    auto it = map.find(k);
    int v = it == map.end() ? 0 : it->second;
    benchmark::DoNotOptimize(v);
    map[keys[i++ & 0xffff]] = v + 1;
  }
  state.counters["units"] = 1;
}

void LruGetSet(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Game::LRUCache<int, int> cache(entries);
  for (int i = 0; i < entries; ++i) cache.Set(i, i);
  const auto keys = Keys(entries, 1 << 16);
  size_t i = 0;
  for (auto _ : state) {
    int v = cache.Get(keys[i++ & 0xffff]);
    benchmark::DoNotOptimize(v);
    cache.Set(keys[i++ & 0xffff], v + 1);
  }
  state.counters["units"] = 1;
}

constexpr int kEvictCapacity = 10000;

void LruEvict(benchmark::State& state) {
  const int pinned = static_cast<int>(state.range(0));
  Game::LRUCache<int, int> cache(kEvictCapacity, [](const int& v) { return v >= 0; });
  int key = 0;
  for (; key < pinned; ++key) cache.Set(key, -1);
  for (; key < kEvictCapacity; ++key) cache.Set(key, key);
  for (auto _ : state) {
    cache.Set(key, key);
    ++key;
  }
  if (cache.Count() != kEvictCapacity) state.SkipWithError("the cache did not evict one per set");
  state.counters["units"] = 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int live : {10, 1000, 100000})
    benchmark::RegisterBenchmark("pool/take_return", PoolTakeReturn)->Arg(live)->MinTime(0.3);
  for (int entries : {1000, 1000000}) {
    benchmark::RegisterBenchmark("map/get_set", MapGetSet)->Arg(entries)->MinTime(0.3);
    benchmark::RegisterBenchmark("lru/get_set", LruGetSet)->Arg(entries)->MinTime(0.3);
  }
  constexpr int kPinned[] = {0, 1000, 5000, 9000};
  for (int pinned : kPinned)
    benchmark::RegisterBenchmark("lru/evict_pinned", LruEvict)->Arg(pinned)->MinTime(0.3);
  std::vector<velmora_bench::Comparison> comparisons = {
      {"GameObjectPool take+return, 1,000 live vs 10", "pool/take_return/10/min_time:0.300",
       "pool/take_return/1000/min_time:0.300", "ns", nullptr},
      {"GameObjectPool take+return, 100,000 live vs 10", "pool/take_return/10/min_time:0.300",
       "pool/take_return/100000/min_time:0.300", "ns", nullptr},
      {"LRUCache get+set vs unordered_map, 1,000 entries", "map/get_set/1000/min_time:0.300",
       "lru/get_set/1000/min_time:0.300", "ns", nullptr},
      {"LRUCache get+set vs unordered_map, 1,000,000 entries", "map/get_set/1000000/min_time:0.300",
       "lru/get_set/1000000/min_time:0.300", "ns", nullptr}};
  for (int pinned : kPinned) {
    if (pinned == 0) continue;
    comparisons.push_back({"LRUCache eviction, " + std::to_string(pinned) +
                               " of 10,000 pinned vs none (per eviction, goal 1.5x)",
                           "lru/evict_pinned/0/min_time:0.300",
                           "lru/evict_pinned/" + std::to_string(pinned) + "/min_time:0.300", "ns", nullptr});
  }
  return velmora_bench::RunAndReport(argc, argv, comparisons);
}
