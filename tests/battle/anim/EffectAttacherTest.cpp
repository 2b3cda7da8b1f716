/*
 * Follows pooled effects from request to return. SetUp replaces the pool's loader with one that
 * only queues requests in pending, so a test decides when a load finishes: it steps the world to
 * let an attacher ask, calls Answer to deliver the templates registered with AddEffect, and steps
 * again before it looks at the instance. On top of that the tests cover late and failed loads, the
 * detail levels an effect shows, and the automatic return of an instance to its pool.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/anim/EffectAttacher.h"
#include "battle/anim/GameObjectAutoDestroy.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"

namespace {

using Engine::GameObject;
using Game::EffectAttacher;
using Game::EffectLevelFilter;
using Game::GameObjectPool;
using Level = EffectLevelFilter::LevelType;

// Effect templates "effect/<n>.prefab" answered when the test says so; an unknown
// number fails.
class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    // The lambda holds this, so TearDown has to put the default loader back; a later load would
    // otherwise call into a destroyed fixture.
    GameObjectPool::Loader() = [this](const Velmora::AssetID& id, GameObjectPool::LoadDone done) {
      pending.emplace_back(id, std::move(done));
    };
    auto* go = GameObject::Create("GameObjectPool");
    go->SetActive(false);
    pool = go->AddComponent<GameObjectPool>();
    pool->defaultPoolStrategy = GameObjectPool::PoolStrategy(0, -1, -1);
    go->SetActive(true);
    GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
  }
  void TearDown() override { GameObjectPool::Loader() = GameObjectPool::DefaultLoader(); }

  // The template is registered under its number as text, the same string the asset id carries as
  // its asset name, which is how Answer finds it.
  GameObject* AddEffect(int number, bool withFilter = false) {
    auto* go = GameObject::Create(std::to_string(number));
    go->SetActive(false);
    if (withFilter) {
      auto* f = go->AddComponent<EffectLevelFilter>();
      auto* high = GameObject::Create("high");
      high->transform()->SetParent(go->transform());
      f->highs.emplace_back(high);
    }
    templates[std::to_string(number)] = go;
    return go;
  }
  void Answer() {
    // The queue is moved out first because done may start another load, which appends to pending
    // and would invalidate a loop over it. Such a request waits for the next Answer.
    auto batch = std::move(pending);
    pending.clear();
    for (auto& [id, done] : batch) {
      auto it = templates.find(id.AssetName());
      done(it == templates.end() ? nullptr : it->second, it == templates.end() ? "missing" : "");
    }
  }
  EffectAttacher* MakeAttacher(std::vector<std::pair<std::string, int>> slots) {
    auto* go = GameObject::Create("hero");
    go->SetActive(false);
    auto* a = go->AddComponent<EffectAttacher>();
    for (auto& [key, id] : slots) a->AddData(key, id, true, {0, 1, 0});
    go->SetActive(true);
    return a;
  }
  // The key must belong to an existing slot, since the result of Find is dereferenced at once; a
  // slot without an instance gives null.
  GameObject* Shown(EffectAttacher* a, const std::string& key) { return (*a->Find(key))->obj.Get(); }

  GameObjectPool* pool = nullptr;
  std::map<std::string, GameObject*> templates;
  std::vector<std::pair<Velmora::AssetID, GameObjectPool::LoadDone>> pending;
};

TEST_F(EffectFixture, SlotsShowTheirEffectAtTheOffsetAndSwitchByKey) {
  AddEffect(11);
  AddEffect(12);
  auto* a = MakeAttacher({{"weapon", 11}, {"none", 0}});
  Engine::World::Step(0.1f);  // Start refreshes the slots
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].first.BundleName(), "effect/11.prefab");
  Answer();
  Engine::World::Step(0.1f);
  GameObject* fx = Shown(a, "weapon");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Name(), "11");
  EXPECT_EQ(fx->transform()->Parent(), a->transform());
  EXPECT_EQ(fx->transform()->LocalPosition(), Engine::Vector3(0, 1, 0));
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_EQ(Shown(a, "none"), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  a->ChangeData("weapon", 11);  // same number: nothing
  EXPECT_EQ(Shown(a, "weapon"), fx);
  a->SetVisible("weapon", false);
  EXPECT_FALSE(fx->ActiveSelf());
  a->SetVisible("weapon", true);

  // A new number while the old load is still on its way: only the new one shows.
  a->ChangeData("weapon", 12);
  a->ChangeData("weapon", 11);  // 11 is loaded: arrives at once
  GameObject* eleven = Shown(a, "weapon");
  ASSERT_NE(eleven, nullptr);
  Answer();  // 12 arrives late and goes back
  Engine::World::Step(0.1f);
  EXPECT_EQ(Shown(a, "weapon"), eleven);
  // The slot has turned back to 11 by now, so the instance of 12 goes to its own pool without
  // being shown.
  EXPECT_EQ(pool->FindPool(Velmora::AssetID("effect/12.prefab", "12"))->CachedCount(), 1);

  a->CleanData("");
  // CleanData removes the slots themselves, whereas ClearAllData in the next test keeps the slot
  // and gives up only its instance.
  EXPECT_TRUE(a->m_Data.empty());
  EXPECT_FALSE(eleven->ActiveSelf());  // back in the pool
}

TEST_F(EffectFixture, HiddenWhileLoadingArrivesInactiveAndEmptySlotsIgnoreVisibility) {
  AddEffect(21);
  auto* a = MakeAttacher({{"aura", 21}});
  Engine::World::Step(0.1f);
  a->SetVisible("aura", false);  // no instance yet: only the wish is stored
  Answer();
  Engine::World::Step(0.1f);
  ASSERT_NE(Shown(a, "aura"), nullptr);
  EXPECT_FALSE(Shown(a, "aura")->ActiveSelf());

  a->ClearAllData();
  EXPECT_EQ(Shown(a, "aura"), nullptr);
  EXPECT_TRUE((*a->Find("aura"))->visible);  // back to the authored visibility
  a->SetVisible("unknown", true);
  a->SetAllVisible(true);  // refreshes the dirty slot
  // The template was loaded earlier, so the instance comes back within the call, with no Answer or
  // step.
  EXPECT_NE(Shown(a, "aura"), nullptr);
}

TEST_F(EffectFixture, FailedEffectLoadIsLoggedWithTheAttachersName) {
  auto* a = MakeAttacher({{"broken", 99}});
  Engine::World::Step(0.1f);
  // No template 99 is registered, so Answer passes null and an error text; the log names the asset
  // and the owner, hero.
  Answer();
  Engine::World::Step(0.1f);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error,
                             "EffectAttacher ERROR,eff load Failed,assetId=effect/99.prefab: 99,myName=hero"),
      1u);
  EXPECT_EQ(Shown(a, "broken"), nullptr);
}

TEST_F(EffectFixture, FixedLevelReachesTheInstanceAndIsDroppedOnItsReturn) {
  AddEffect(31, true);
  auto* a = MakeAttacher({{"glow", 31}});
  // Set before anything is loaded: the attacher keeps the level and hands it to the instance on
  // arrival. The later change to High reaches the shown instance at once.
  a->SetFixedLevel(Level::Low);
  Engine::World::Step(0.1f);
  Answer();
  Engine::World::Step(0.1f);
  GameObject* fx = Shown(a, "glow");
  auto* filter = fx->GetComponent<EffectLevelFilter>();
  EXPECT_EQ(filter->FixedLevel(), Level::Low);
  EXPECT_FALSE(filter->highs[0]->ActiveSelf());
  a->SetFixedLevel(Level::High);
  EXPECT_TRUE(filter->highs[0]->ActiveSelf());

  a->CleanData("glow");
  // The level must not stay on an instance in the pool, or its next user would inherit it.
  EXPECT_EQ(filter->FixedLevel(), Level::None);
  // The next user of the pooled instance sees the process-wide level.
  GameObject* again = pool->Get(Velmora::AssetID("effect/31.prefab", "31"), nullptr, true);
  EXPECT_EQ(again, fx);
  EXPECT_EQ(again->GetComponent<EffectLevelFilter>()->CurShowLevel(), EffectLevelFilter::Level());
}

TEST_F(EffectFixture, LevelFilterModes) {
  struct Case {
    EffectLevelFilter::Mode mode;
    Level level;
    bool middle, high, above;
  };
  using M = EffectLevelFilter::Mode;
  // Simple adds up: Middle shows the middle group and AboveHigh all three. Complex picks one: High
  // shows the high group without the middle one. Low shows none of the three in both modes.
  const std::vector<Case> cases = {
      {M::Simple, Level::Low, false, false, false},    {M::Simple, Level::Middle, true, false, false},
      {M::Simple, Level::AboveHigh, true, true, true}, {M::Complex, Level::Low, false, false, false},
      {M::Complex, Level::High, false, true, false},   {M::Complex, Level::AboveHigh, false, false, true},
  };
  for (const auto& c : cases) {
    auto* go = GameObject::Create("fx");
    go->SetActive(false);
    auto* f = go->AddComponent<EffectLevelFilter>();
    f->mode = c.mode;
    GameObject* groups[3];
    // The reference to the pointer is what stores the new object in the array; a copy would leave
    // groups uninitialised.
    for (auto*& g : groups) g = GameObject::Create("g");
    f->middles.emplace_back(groups[0]);
    f->highs.emplace_back(groups[1]);
    f->aboveHighs.emplace_back(groups[2]);
    f->highs.emplace_back(nullptr);  // null members are skipped
    f->fixedLevel = c.level;
    go->SetActive(true);
    EXPECT_EQ(groups[0]->ActiveSelf(), c.middle) << static_cast<int>(c.level);
    EXPECT_EQ(groups[1]->ActiveSelf(), c.high) << static_cast<int>(c.level);
    EXPECT_EQ(groups[2]->ActiveSelf(), c.above) << static_cast<int>(c.level);
  }

  // The process-wide level applies on RefreshAll, not before.
  auto* go = GameObject::Create("global");
  auto* f = go->AddComponent<EffectLevelFilter>();
  auto* mid = GameObject::Create("m");
  f->middles.emplace_back(mid);
  EffectLevelFilter::SetLevel(Level::Low);
  EXPECT_TRUE(mid->ActiveSelf());
  EffectLevelFilter::RefreshAll();
  EXPECT_FALSE(mid->ActiveSelf());
  // The level is static and would stay Low for tests that run afterwards.
  EffectLevelFilter::SetLevel(Level::High);
}

TEST_F(EffectFixture, AutoDestroyReturnsTheInstanceOnceOnItsFirstTrigger) {
  auto* tmpl = AddEffect(41);
  tmpl->AddComponent<Game::TimeEvent>()->timeEventDatas = {{"end", 1.0f, false}};
  auto* animator = tmpl->AddComponent<Engine::Animator>();
  (void)animator;
  // Registering the pool queues the load and Answer completes it, so Get below returns instances
  // straight away.
  pool->RegisterPool(Velmora::AssetID("effect/41.prefab", "41"));
  Answer();
  auto id = Velmora::AssetID("effect/41.prefab", "41");

  // The time event "end".
  GameObject* fx = pool->Get(id, nullptr, true);
  auto* ad = fx->AddComponent<Game::GameObjectAutoDestroy>();
  ad->EnableTimeEventEnd();
  // Nine steps make 0.9 seconds, short of the event at 1.0; three more reach 1.2 and pass it.
  Engine::World::StepFrames(9, 0.1f);
  EXPECT_TRUE(fx->ActiveSelf());
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_FALSE(fx->ActiveSelf());
  // The component leaves with the return, so the pooled instance does not carry it and the later
  // parts add a fresh one.
  EXPECT_EQ(fx->GetComponent<Game::GameObjectAutoDestroy>(), nullptr);
  EXPECT_EQ(pool->FindPool(id)->CachedCount(), 1);

  // The animator's "enter": "idle" does nothing, anything else returns it.
  fx = pool->Get(id, nullptr, true);
  ad = fx->AddComponent<Game::GameObjectAutoDestroy>();
  auto* anim = fx->GetComponent<Engine::Animator>();
  ad->EnableAnimatorEnter(anim);
  auto* d = fx->GetComponent<Velmora::AnimatorEventDispatcher>();
  ASSERT_NE(d, nullptr);
  d->DispatchEvent("enter", "idle", {});
  Engine::World::Step(0.1f);
  EXPECT_TRUE(fx->ActiveSelf());
  d->DispatchEvent("enter", "attack", {});
  d->DispatchEvent("enter", "attack", {});
  Engine::World::Step(0.1f);
  EXPECT_FALSE(fx->ActiveSelf());
  // A count of 1 rather than 2: the second enter in the same frame must not return the instance
  // again.
  EXPECT_EQ(pool->FindPool(id)->CachedCount(), 1);

  // Disabling the object ends it too; a non-pooled object is destroyed.
  fx = pool->Get(id, nullptr, true);
  ad = fx->AddComponent<Game::GameObjectAutoDestroy>();
  ad->SetIsPoolObj(false);
  // A Ref turns false once its object is destroyed, which the raw pointer fx cannot tell.
  Engine::Ref<GameObject> ref(fx);
  fx->SetActive(false);
  Engine::World::Step(0.1f);
  Engine::World::Step(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

}  // namespace
