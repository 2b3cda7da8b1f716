/*
 * Prepares everything a buff player needs and lets tests drive it frame by frame. A test registers
 * effect templates and buff assets, asks for a player, steps the world and then compares reference
 * counts and visible objects. The loaders are replaced before the pool and the manager are
 * created, so their requests end in the maps held here. These loaders refer to the fixture itself
 * and live in global state, which is why the tear-down has to put the defaults back.
 */
#pragma once
// A world with the game object pool, the buff manager and fake loaders: buff assets and
// effect templates made by the test are answered at once; an unknown buff name answers
// with nothing (no asset, no error text).

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/buff/BuffManager.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "tests/support/StepUntil.h"

namespace BuffTesting {

// Over ::testing::Test or a Lua binding test (whose own set-up runs first).
template <class Base>
class BuffFixtureOf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    // The resource pools are process-wide singletons, so they are renewed to keep counts and
    // cached assets of one test out of the next.
    Game::ResourcePool<Game::BuffAsset>::ResetInstance();
    Game::ResourcePool<Engine::AnimationClip>::ResetInstance();
    Game::detail::ResourcePoolLoader() = [this](const std::string& path, std::type_index,
                                                const Game::ResManager::LoadCallback& done) {
      // Requests are counted before the lookup, so a test can tell a refusal made before loading
      // from a load that found nothing.
      ++assetLoads;
      if (auto it = assets.find(path); it != assets.end()) {
        done(it->second.get(), "");
        return;
      }
      auto other = objects.find(path);
      done(other == objects.end() ? nullptr : other->second, "");
    };
    Game::GameObjectPool::Loader() = [this](const Velmora::AssetID& id,
                                            const Game::GameObjectPool::LoadDone& done) {
      auto it = templates.find(id.AssetName());
      // Unlike the resource loader above, this one gives an error text for an unknown name, and
      // the failing pool test waits for that text in the console.
      done(it == templates.end() ? nullptr : it->second, it == templates.end() ? "missing" : "");
    };
    auto* go = Engine::GameObject::Create("GameObjectPool");
    // The pool is kept inactive until its default strategy is set, so it does not become active
    // with other settings.
    go->SetActive(false);
    pool = go->AddComponent<Game::GameObjectPool>();
    pool->defaultPoolStrategy = Game::GameObjectPool::PoolStrategy(0, -1, -1);
    go->SetActive(true);
    Engine::GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    manager = Engine::GameObject::Create("BuffManager")->AddComponent<Game::BuffManager>();
    actor = Engine::GameObject::Create("hero");
  }
  void TearDown() override {
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    Game::detail::ResourcePoolLoader() = Game::detail::DefaultResourceLoader();
    // Tests install callbacks that capture their local variables by reference, so they must not
    // stay behind once the test body has returned.
    Game::BuffCallbacks::GetAnchorDel = nullptr;
    Game::BuffCallbacks::PlayAnimDel = nullptr;
    Engine::World::Reset();
    Base::TearDown();
  }

  // An effect template; with `endAfter` >= 0 it carries the time event "end".
  Engine::GameObject* AddEffect(int number, float endAfter = -1) {
    auto* go = Engine::GameObject::Create(std::to_string(number));
    // The template is inactive, so it does not act as a running effect itself; the pool makes the
    // effects that are shown.
    go->SetActive(false);
    if (endAfter >= 0)
      go->AddComponent<Game::TimeEvent>()->timeEventDatas.push_back({"end", endAfter, false});
    templates[std::to_string(number)] = go;
    return go;
  }
  Game::BuffAsset* AddAsset(const std::string& name, std::vector<Game::BuffStage> stages) {
    auto asset = std::make_unique<Game::BuffAsset>(name);
    asset->buffStages = std::move(stages);
    Game::BuffAsset* raw = asset.get();
    // The key must equal the path the manager asks for, so "burn" is stored as
    // "actor/buff/burn.asset". The map takes ownership, and the returned pointer stays usable for
    // the rest of the test.
    assets["actor/buff/" + name + ".asset"] = std::move(asset);
    return raw;
  }
  static Game::BuffStage EffectStage(std::string key, int effectId) {
    Game::BuffStage s;
    s.key = std::move(key);
    s.hasEffect = true;
    s.effectId = effectId;
    return s;
  }
  static Game::BuffStage AnimStage(std::string key, std::string anim, float scale) {
    Game::BuffStage s;
    s.key = std::move(key);
    s.hasAnim = true;
    s.animName = std::move(anim);
    s.animSpeedScale = scale;
    return s;
  }
  // Adds the player for `name` on the actor and steps until it is made.
  Game::BuffPlayer* MakePlayer(const std::string& name) {
    Game::BuffPlayer* made = nullptr;
    manager->AddPlayer(name, actor, [&](Game::BuffPlayer* p) { made = p; });
    // Players are made over later frames, so the world is stepped until the callback has delivered
    // one. If that does not happen, the expectation fails and null is returned, which callers
    // check before going on.
    EXPECT_TRUE(TestSupport::StepUntil([&] { return made != nullptr; }));
    return made;
  }
  // With the default of 0.1 s a frame, Step(3) covers 0.3 s; the effect and clip lengths in the
  // tests are chosen against this.
  void Step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) Engine::World::Step(dt);
  }
  int EffectPoolRefs(int number) const {
    auto* p = pool->FindPool(Game::ResManager::EffectIdToAssetId(number));
    // A pool that does not exist counts as 0, so tests can compare the number before loading and
    // after release alike.
    return p ? p->RefCount() : 0;
  }
  static int BuffRefs(const std::string& name) {
    return Game::ResourcePool<Game::BuffAsset>::Instance().RefCount(name);
  }

  Game::GameObjectPool* pool = nullptr;
  Game::BuffManager* manager = nullptr;
  Engine::GameObject* actor = nullptr;
  std::map<std::string, Engine::GameObject*> templates;
  std::map<std::string, std::unique_ptr<Game::BuffAsset>> assets;
  // These pointers are borrowed: the test that adds an entry keeps the object alive.
  std::map<std::string, Engine::Object*> objects;  // other pooled resources by path (materials, clips)
  int assetLoads = 0;
};

using BuffFixture = BuffFixtureOf<::testing::Test>;

}  // namespace BuffTesting
