/*
 * Checks that an animation event shows the effects bound to its key under the handler's object,
 * that late ones are advanced by the game time they lost, and that those arriving after the
 * handler stopped are handed back. The fixture swaps the pool's loader for one that only queues
 * requests. A test adds and binds effects, fires the event, steps the world to let time pass, and
 * calls Answer to deliver the templates. The loader and the time scale are global, so they are put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/anim/AnimationEventHandler.h"
#include "battle/anim/GameObjectAutoDestroy.h"
#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "tests/support/StepUntil.h"

namespace {

using Engine::GameObject;
using Game::GameObjectPool;

// Effect templates "effect/<n>.prefab" (a particle system and a legacy animation on a
// child), answered when the test says so.
class AnimationEventHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    // Keeping the request lets a test choose how many frames pass between event and arrival. The
    // lambda holds this fixture's address, so TearDown has to put the default loader back before
    // the fixture is gone.
    GameObjectPool::Loader() = [this](const Velmora::AssetID& id, const GameObjectPool::LoadDone& done) {
      pending.emplace_back(id, done);
    };
    auto* go = GameObject::Create("GameObjectPool");
    // The object stays inactive until the strategy is set, so the pool is never active without it.
    go->SetActive(false);
    pool = go->AddComponent<GameObjectPool>();
    pool->defaultPoolStrategy = GameObjectPool::PoolStrategy(0, -1, -1);
    go->SetActive(true);
    GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    hero = GameObject::Create("hero");
    handler = hero->AddComponent<Game::AnimationEventHandler>();
  }
  void TearDown() override { GameObjectPool::Loader() = GameObjectPool::DefaultLoader(); }

  // The template is stored under its number as text, the name Answer looks up: effect 21 is found
  // as "21".
  void AddEffect(int number) {
    auto* go = GameObject::Create(std::to_string(number));
    go->SetActive(false);
    go->AddComponent<Engine::ParticleSystem>();
    auto* child = GameObject::Create("anim");
    child->transform()->SetParent(go->transform());
    child->AddComponent<Engine::Animation>()->SetClip(std::make_shared<Engine::AnimationClip>("swing", 2.0f));
    templates[std::to_string(number)] = go;
  }
  // Adds an entry without replacing one of the same key, so a key bound twice shows two effects.
  void Bind(const std::string& key, int effectId) {
    Game::AnimationEventEffect::Data d;
    d.key = key;
    d.effectId = effectId;
    handler->effects.data.push_back(d);
  }
  void Answer() {
    // The queue is emptied before the callbacks run, since one of them may request another load.
    // That request then waits for the next Answer instead of changing the list being walked.
    auto batch = std::move(pending);
    pending.clear();
    for (auto& [id, done] : batch) done(templates.at(id.AssetName()), "");
  }
  // The hero starts without children, so its child count is the number of effects shown.
  int Shown() const { return hero->transform()->ChildCount(); }
  GameObject* ShownAt(int i) const { return hero->transform()->GetChild(i)->gameObject(); }

  GameObjectPool* pool = nullptr;
  GameObject* hero = nullptr;
  Game::AnimationEventHandler* handler = nullptr;
  std::map<std::string, GameObject*> templates;
  std::vector<std::pair<Velmora::AssetID, GameObjectPool::LoadDone>> pending;
};

TEST_F(AnimationEventHandlerTest, ALateEffectIsAdvancedByTheTimeItLost) {
  AddEffect(21);
  AddEffect(22);
  Bind("cast", 21);
  Bind("cast", 22);
  // Must not fire with "cast": if the key were ignored, three effects would appear instead of two.
  Bind("other", 21);
  Engine::World::Step(0.1f);
  const float fired = Engine::Time::TimeSinceStartup();
  Engine::AnimationEvent evt;
  evt.functionName = "OnEvent";
  evt.stringParameter = "cast";
  handler->OnAnimationEvent(evt);
  EXPECT_EQ(pending.size(), 2u);
  for (int i = 0; i < 3; ++i) Engine::World::Step(0.1f);
  Answer();
  ASSERT_TRUE(TestSupport::StepUntil([&] { return Shown() == 2; }, 0.1f));
  // Measured once both effects are shown, because the arrival may take more steps after the
  // answer. The three steps above make it at least 0.3 s, less a small allowance for float
  // rounding.
  const float lost = Engine::Time::TimeSinceStartup() - fired;
  ASSERT_GE(lost, 0.3f - 1e-4f);
  for (int i = 0; i < 2; ++i) {
    GameObject* fx = ShownAt(i);
    auto* ps = fx->GetComponent<Engine::ParticleSystem>();
    // The lost time is made up in one jump, and the system goes on playing from there.
    EXPECT_EQ(ps->simulateCount(), 1);
    EXPECT_NEAR(ps->simulatedTime(), lost, 1e-4f);
    EXPECT_TRUE(ps->isPlaying());
    auto* anim = fx->GetComponentInChildren<Engine::Animation>();
    EXPECT_NEAR(anim->State("swing")->time, lost, 1e-4f);
    EXPECT_EQ(fx->transform()->LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_NE(fx->GetComponent<Game::GameObjectAutoDestroy>(), nullptr);
  }
}

// The time an effect lost is game time: scaled, as the effect's own particles and
// animations run. Paused, a late effect has lost nothing.
TEST_F(AnimationEventHandlerTest, TheTimeLostIsScaledGameTime) {
  // Raised before each use, so the rounds run with effects 31, 32 and 33.
  int number = 30;
  for (const float scale : {2.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(scale);
    // An effect of its own each time: its template is not loaded yet when the event fires.
    const std::string key = "cast" + std::to_string(++number);
    AddEffect(number);
    Bind(key, number);
    Engine::Time::SetTimeScale(scale);
    // Effects of earlier rounds may still hang under the hero, so the new one is awaited as one
    // more than this count and read at this index.
    const int before = Shown();
    Engine::World::Step(0.1f);
    const float firedScaled = Engine::Time::TimeSinceStartup();
    const float firedUnscaled = Engine::Time::UnscaledTime();
    handler->OnEvent(key);
    ASSERT_EQ(pending.size(), 1u);
    for (int i = 0; i < 3; ++i) Engine::World::Step(0.1f);
    Answer();
    ASSERT_TRUE(TestSupport::StepUntil([&] { return Shown() == before + 1; }, 0.1f));
    const float unscaledLost = Engine::Time::UnscaledTime() - firedUnscaled;
    ASSERT_GE(unscaledLost, 0.3f - 1e-4f);
    // With 0.3 s of unscaled time lost, a scale of 2 gives 0.6 s, 0.5 gives 0.15 s and 0 gives
    // none.
    EXPECT_NEAR(Engine::Time::TimeSinceStartup() - firedScaled, scale * unscaledLost, 1e-4f);
    GameObject* fx = ShownAt(before);
    auto* ps = fx->GetComponent<Engine::ParticleSystem>();
    auto* anim = fx->GetComponentInChildren<Engine::Animation>();
    if (scale > 0) {
      EXPECT_EQ(ps->simulateCount(), 1);
      EXPECT_NEAR(ps->simulatedTime(), scale * unscaledLost, 1e-4f);
      EXPECT_NEAR(anim->State("swing")->time, scale * unscaledLost, 1e-4f);
    } else {
      // When paused, the particle system is not simulated at all, not even by a step of zero.
      EXPECT_EQ(ps->simulateCount(), 0);
    }
  }
  // The last round leaves the global scale at 0, which must not outlast this test.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimationEventHandlerTest, AnEffectArrivingInTheSameCallIsNotAdvanced) {
  AddEffect(21);
  Bind("cast", 21);
  // Registering the pool requests the template ahead of the event, so after this Answer the effect
  // can be shown within OnEvent itself, with no step in between.
  pool->RegisterPool(Game::ResManager::EffectIdToAssetId(21));
  Answer();
  Engine::World::Step(0.1f);
  handler->OnEvent("cast");
  ASSERT_EQ(Shown(), 1);
  EXPECT_EQ(ShownAt(0)->GetComponent<Engine::ParticleSystem>()->simulateCount(), 0);
  handler->OnEvent("nothing bound");
  EXPECT_EQ(Shown(), 1);
  // Neither the preloaded effect nor the unbound key led to another load.
  EXPECT_TRUE(pending.empty());
}

TEST_F(AnimationEventHandlerTest, AnArrivalAfterTheHandlerStoppedGoesBackToThePool) {
  struct Case {
    const char* name;
    int effect;
    void (*stop)(Game::AnimationEventHandler*);
  };
  const Case cases[] = {
      {"disabled", 31, [](Game::AnimationEventHandler* h) { h->SetEnabled(false); }},
      {"inactive", 32, [](Game::AnimationEventHandler* h) { h->gameObject()->SetActive(false); }},
      {"destroyed", 33, [](Game::AnimationEventHandler* h) { Engine::Object::Destroy(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs a new hero and handler, as the last ones were stopped. Bind and Shown work
    // on these members, so they follow the change.
    hero = GameObject::Create(c.name);
    handler = hero->AddComponent<Game::AnimationEventHandler>();
    AddEffect(c.effect);
    Bind("cast", c.effect);
    handler->OnEvent("cast");
    // The load is already under way here. After this call only the hero and the pool are used,
    // since in the last case the handler itself is destroyed.
    c.stop(handler);
    Engine::World::Step(0.1f);
    Answer();
    for (int i = 0; i < 3; ++i) Engine::World::Step(0.1f);
    EXPECT_EQ(Shown(), 0);
    auto* p = pool->FindPool(Game::ResManager::EffectIdToAssetId(c.effect));
    ASSERT_NE(p, nullptr);
    // The instance made for the event is kept for reuse, neither shown nor lost.
    EXPECT_EQ(p->CachedCount(), 1);
  }
}

}  // namespace
