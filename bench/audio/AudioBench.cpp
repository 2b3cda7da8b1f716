// The sound manager's per-frame walk over 1,000 live players (each asked whether it
// plays, then ticked) against the same walk over players with nothing to do (an empty
// walk of a list as long); and a pooled one-shot play after warm-up (play, then the
// frame that ends and releases the one before) against the bare frame, with the heap
// allocations per play counted by the shared operator new
// (bench/support/heapcount/HeapCount.h).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "device/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

constexpr int kPlayers = 1000;
constexpr int kFrames = 100;
double g_allocationsPerPlay = -1;

struct Scene {
  std::shared_ptr<Engine::AudioClip> clip;
  std::unique_ptr<Velmora::AudioItem> item;
  std::vector<std::shared_ptr<Velmora::IAudioPlayer>> players;

  Scene(Velmora::AudioItem::AudioPlayMode mode, int clipFrames) {
    Engine::World::Reset();
    // A set clock runs on the frames' time: no clock reads per player.
    Engine::Time::SetRealtimeSinceStartup(100);
    Velmora::AudioManager::SetRecordLimit(0);
    clip = Engine::AudioClip::Create("loop", clipFrames, 1, 1000);
    item = std::make_unique<Velmora::AudioItem>("wind");
    item->playMode = mode;
    item->subItems.emplace_back();
    item->subItems[0].audioClip = Engine::Ref<Engine::AudioClip>(clip.get());
  }
  ~Scene() { Engine::World::Reset(); }
};

// A player with nothing to do: what the walk costs by itself.
class IdlePlayer final : public Velmora::IAudioItemPlayer {
 public:
  std::string ToString() const override { return {}; }
  Engine::AudioSource* Source() const override { return nullptr; }
  void SetPosition(const glm::vec3&) override {}
  void SetFollowTarget(Engine::Transform*) override {}
  void Play() override {}
  void Tick() override { ++ticks; }
  void Release() override {}
  bool IsPlaying() const override { return true; }
  std::shared_ptr<Velmora::AudioWaitFinish> WaitFinish() override { return nullptr; }
  void Stop() override {}
  float Volume() const override { return 1; }
  void SetVolume(float) override {}
  int ticks = 0;
};

// The manager's walk (ask, tick, keep in place) over a list of idle players.
void BM_EmptyWalkBaseline(benchmark::State& state) {
  std::vector<std::shared_ptr<Velmora::IAudioItemPlayer>> list;
  list.reserve(kPlayers);
  for (int i = 0; i < kPlayers; ++i) list.push_back(std::make_shared<IdlePlayer>());
  for (auto _ : state) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::shared_ptr<Velmora::IAudioItemPlayer>& p = list[i];
      if (p->IsPlaying()) {
        p->Tick();
        if (kept != i) list[kept] = std::move(p);
        ++kept;
      }
    }
    list.resize(kept);
    benchmark::ClobberMemory();
  }
  state.counters["units"] = kPlayers;
}

void BM_PlayerWalk(benchmark::State& state) {
  Scene scene(Velmora::AudioItem::AudioPlayMode::SequenceLoop, 1000);
  for (int i = 0; i < kPlayers; ++i) Velmora::AudioManager::Play(scene.item.get());
  Velmora::AudioManager* manager = Velmora::AudioManager::Instance();
  for (auto _ : state) manager->Update();
  if (manager->LivePlayers() != static_cast<std::size_t>(kPlayers)) state.SkipWithError("players ended");
  state.counters["units"] = kPlayers;
}

double g_allocationsPerFrame = -1;

void BM_FrameBaseline(benchmark::State& state) {
  Scene scene(Velmora::AudioItem::AudioPlayMode::SequencePick, 1);
  Velmora::AudioManager::Instance();
  for (int i = 0; i < kFrames; ++i) Engine::World::Step(0.01f);
  const long long before = Bench::HeapAllocations();
  long long frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) Engine::World::Step(0.01f);
    frames += kFrames;
  }
  g_allocationsPerFrame =
      static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(frames);
  state.counters["units"] = kFrames;
}

void BM_PooledPlay(benchmark::State& state) {
  // A one-frame clip: each play has ended by the next frame, which releases it.
  Scene scene(Velmora::AudioItem::AudioPlayMode::SequencePick, 1);
  for (int i = 0; i < kFrames; ++i) {
    Velmora::AudioManager::PlayAndForget(scene.item.get());
    Engine::World::Step(0.01f);
  }
  const long long before = Bench::HeapAllocations();
  long long plays = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      Velmora::AudioManager::PlayAndForget(scene.item.get());
      Engine::World::Step(0.01f);
    }
    plays += kFrames;
  }
  g_allocationsPerPlay = static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(plays);
  if (Velmora::AudioManager::Instance()->SourcePool()->FreeCount() != 1)
    state.SkipWithError("sources were not reused");
  state.counters["units"] = kFrames;
  state.counters["allocs_per_play"] = g_allocationsPerPlay;
}

BENCHMARK(BM_EmptyWalkBaseline)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_PlayerWalk)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_FrameBaseline)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_PooledPlay)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"Sound manager walk over 1,000 looping players (ns per player, the same walk over idle players as "
        "baseline)",
        "BM_EmptyWalkBaseline",
        "BM_PlayerWalk",
        "ns",
        {},
        velmora_bench::Statistic::Minimum},
       {"Pooled one-shot play after warm-up (ns per play and frame, the bare frame as baseline)",
        "BM_FrameBaseline", "BM_PooledPlay", "ns",
        [] {
          char buf[128];
          std::snprintf(buf, sizeof(buf), "heap allocations per play and frame %.4f, per bare frame %.4f",
                        g_allocationsPerPlay, g_allocationsPerFrame);
          return std::string(buf);
        },
        velmora_bench::Statistic::Minimum}});
}
