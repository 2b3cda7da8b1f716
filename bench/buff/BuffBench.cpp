// The frame cost of running buffs: 100 actors (each with an animator) stepped one frame,
// with a running buff each (a pooled effect waiting for its "end" and an animation stage
// waiting for its animator's "end") against the same actors without buffs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buff/BuffManager.h"
#include "bench/support/BenchReport.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"

namespace {

// Times one engine frame over 100 actors, first bare and then with a running buff on each, so the
// two figures differ by what the buffs cost. Scene builds the world for both runs: it replaces the
// asset and pool loaders with in-memory ones, adds the buffs, starts them and steps until they
// have settled. Its destructor puts the default loaders back. The buffed run counts only if the
// buffs are running both before and after the timed loop.
constexpr int kActors = 100;
constexpr float kDt = 1.0f / 30.0f;

struct Scene {
  explicit Scene(bool withBuffs) {
    Engine::World::Reset();
    Velmora::Scheduler::Start();
    Game::ResourcePool<Game::BuffAsset>::ResetInstance();
    asset = std::make_unique<Game::BuffAsset>("burn");
    // Both stages carry the key "burn", so the single Play("burn") below concerns the effect and
    // the animation together.
    Game::BuffStage effect;
    effect.key = "burn";
    effect.hasEffect = true;
    effect.effectId = 11;
    Game::BuffStage anim;
    anim.key = "burn";
    anim.hasAnim = true;
    anim.animName = "hurt";
    asset->buffStages = {effect, anim};
    // Answers in the same call with the one asset, whatever is asked for. The lambda holds this,
    // so it must not outlive the Scene.
    Game::detail::ResourcePoolLoader() = [this](const std::string&, std::type_index,
                                                const Game::ResManager::LoadCallback& done) {
      done(asset.get(), "");
    };
    templ = Engine::GameObject::Create("11");
    templ->SetActive(false);
    templ->AddComponent<Engine::ParticleSystem>();
    // The "end" event lies 1e9 seconds ahead, while a frame is 1/30 s, so the effect stays waiting
    // for the whole run.
    templ->AddComponent<Game::TimeEvent>()->timeEventDatas.push_back({"end", 1e9f, false});
    Game::GameObjectPool::Loader() = [this](const Velmora::AssetID&,
                                            const Game::GameObjectPool::LoadDone& done) { done(templ, ""); };
    auto* poolObject = Engine::GameObject::Create("GameObjectPool");
    // The pool object is kept inactive until its strategy is set, so it is not activated with the
    // default one.
    poolObject->SetActive(false);
    poolObject->AddComponent<Game::GameObjectPool>()->defaultPoolStrategy =
        Game::GameObjectPool::PoolStrategy(0, -1, -1);
    poolObject->SetActive(true);
    Engine::GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    auto* manager = Engine::GameObject::Create("BuffManager")->AddComponent<Game::BuffManager>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddLayer("Base").AddState("idle",
                                          std::make_shared<Engine::AnimationClip>("idle", 1.0f, true));
    for (int i = 0; i < kActors; ++i) {
      auto* actor = Engine::GameObject::Create("actor" + std::to_string(i));
      actor->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller);
      if (withBuffs) manager->AddPlayer("burn", actor, [this](Game::BuffPlayer* p) { players.push_back(p); });
    }
    // Players arrive through a callback, so up to 10 frames are allowed for all 100. Without buffs
    // the test is 0 < 0 and no frame is stepped.
    for (int f = 0; f < 10 && static_cast<int>(players.size()) < (withBuffs ? kActors : 0); ++f)
      Engine::World::Step(kDt);
    for (auto* p : players) p->Play("burn");
    for (int f = 0; f < 10; ++f) Engine::World::Step(kDt);
  }
  // Both loaders capture this and are replaced first. The world is reset while the asset still
  // exists, because members are destroyed after this body.
  ~Scene() {
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    Game::detail::ResourcePoolLoader() = Game::detail::DefaultResourceLoader();
    Engine::World::Reset();
  }
  // False when a player is missing, so a Scene without buffs fails it too. IsPlaying is tested
  // before at("burn"), which throws on an absent key.
  bool AllRunning() const {
    if (static_cast<int>(players.size()) != kActors) return false;
    for (auto* p : players)
      if (!p->IsPlaying("burn") || p->buffInstances.at("burn")->waitJob.Done()) return false;
    return true;
  }

  std::unique_ptr<Game::BuffAsset> asset;
  Engine::GameObject* templ = nullptr;
  std::vector<Game::BuffPlayer*> players;
};

void BM_ActorsWithoutBuffs(benchmark::State& state) {
  Scene s(false);
  for (auto _ : state) Engine::World::Step(kDt);
  state.counters["units"] = kActors;
}

void BM_ActorsWithRunningBuffs(benchmark::State& state) {
  Scene s(true);
  // Buffs that had failed to start would make the frame look cheaper than it is.
  if (!s.AllRunning()) {
    state.SkipWithError("the buffs are not all running");
    return;
  }
  for (auto _ : state) Engine::World::Step(kDt);
  if (!s.AllRunning()) state.SkipWithError("a buff stopped running");
  state.counters["units"] = kActors;
}

BENCHMARK(BM_ActorsWithoutBuffs)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_ActorsWithRunningBuffs)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  // One buff per actor: the figure less the baseline is the frame cost of one running buff.
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"100 actors with a running buff each, one frame (ns per actor and buff; the "
        "same actors without buffs as baseline; goal: figure - baseline under 1000 ns)",
        "BM_ActorsWithoutBuffs", "BM_ActorsWithRunningBuffs", "ns", nullptr}});
}
