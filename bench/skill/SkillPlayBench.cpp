// 50 actors each playing a 30-feature skill to completion, against the same frames with
// the 50 actors idle. Each iteration starts the 50 plays and steps until all have
// reported completion; the figure is the time per skill play. Heap allocations in the
// frames (the plays' own set-up apart) are counted by the shared operator new
// (bench/support/heapcount/HeapCount.h).

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/skill/SkillAssetJson.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillManager.h"
#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"

namespace {

constexpr int kActors = 50;
constexpr float kDt = 1.0f / 32;  // exact in binary

double g_framesPerPlay = 0;
double g_allocsPerFrame = -1;
double g_allocsPerPlayStart = -1;

// 10 animations at "begin" (the first throws its "Triggered"), 10 hit events on that
// thrown point, 10 Lua-function features half a second after "begin".
std::string SkillDocument() {
  std::string anims, hits, lua;
  for (int i = 0; i < 10; ++i) {
    const char* sep = i ? ", " : "";
    anims += sep;
    anims +=
        R"({"animTriggerData": {"eventName": "begin"}, "completeImmediately": true, "hasThrowTriggerPoints": true,
                 "throwTriggerPoints": [{"key": "SkillFeatureAnimTriggered0"}]})";
    hits += sep;
    hits += R"({"animTriggerData": {"eventName": "SkillFeatureAnimTriggered0"}, "triggerMode": 1})";
    lua += sep;
    lua += R"({"animTriggerData": {"eventName": "begin", "delayTime": 0.5}, "functionName": "f"})";
  }
  return R"({"anims": [)" + anims + R"(], "effects": [], "flyers": [], "luaFunctions": [)" + lua +
         R"(], "hitEvents": [)" + hits + "]}";
}

struct Scene {
  std::unique_ptr<Game::SkillAsset> asset;
  std::vector<Game::SkillAssetPlayer*> players;
  Game::SkillPlayParam param{1, {2, 3}, {2}};
  int completed = 0;

  Scene() {
    Engine::World::Reset();
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    std::string error;
    asset = Game::SkillAssetJson::Read(SkillDocument(), error);
    if (!asset) std::fprintf(stderr, "skill document: %s\n", error.c_str());
    for (int i = 0; i < kActors; ++i) {
      auto* go = Engine::GameObject::Create("Actor" + std::to_string(i));
      go->AddComponent<Engine::Animator>();
      players.push_back(Game::SkillAssetPlayer::GetOrCreate(go));
    }
    Game::SkillManager::PlayCompleteDel = [this](Game::SkillAssetPlayer*) { ++completed; };
    Engine::World::Step(kDt);
  }
  ~Scene() {
    Game::SkillManager::PlayCompleteDel = nullptr;
    Engine::World::Reset();
  }
  // Starts every play, then steps until all have completed; returns the frames.
  int PlayAll(long long* frameAllocs) {
    completed = 0;
    for (auto* p : players) p->Play(asset.get(), &param);
    const long long before = Bench::HeapAllocations();
    int frames = 0;
    while (completed < kActors && frames < 1000) {
      Engine::World::Step(kDt);
      ++frames;
    }
    if (frameAllocs) *frameAllocs += Bench::HeapAllocations() - before;
    return frames;
  }
};

int FramesPerPlay() {
  Scene s;
  s.PlayAll(nullptr);
  return s.PlayAll(nullptr);
}

void BM_IdleFrames(benchmark::State& state) {
  const int frames = FramesPerPlay();
  Scene s;
  for (auto _ : state)
    for (int f = 0; f < frames; ++f) Engine::World::Step(kDt);
  state.counters["units"] = kActors;
}

void BM_PlaySkillsToCompletion(benchmark::State& state) {
  Scene s;
  for (int warm = 0; warm < 3; ++warm) s.PlayAll(nullptr);
  long long frameAllocs = 0, frames = 0, plays = 0;
  const long long before = Bench::HeapAllocations();
  for (auto _ : state) {
    frames += s.PlayAll(&frameAllocs);
    plays += kActors;
  }
  if (s.completed < kActors) state.SkipWithError("plays did not complete");
  const long long all = Bench::HeapAllocations() - before;
  g_framesPerPlay = static_cast<double>(frames) * kActors / static_cast<double>(plays);
  g_allocsPerFrame = static_cast<double>(frameAllocs) / static_cast<double>(frames);
  g_allocsPerPlayStart = static_cast<double>(all - frameAllocs) / static_cast<double>(plays);
  state.counters["units"] = kActors;
}

BENCHMARK(BM_IdleFrames)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_PlaySkillsToCompletion)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"50 actors playing a 30-feature skill to completion (ns per skill play; the same frames with 50 idle "
        "actors as baseline)",
        "BM_IdleFrames", "BM_PlaySkillsToCompletion", "ns", [] {
          char buf[160];
          std::snprintf(buf, sizeof(buf),
                        "%.0f frames per play, heap allocations per frame %.2f, per play start %.1f",
                        g_framesPerPlay, g_allocsPerFrame, g_allocsPerPlayStart);
          return std::string(buf);
        }}});
}
