/*
 * Drives the game object pool through a fake loader that holds each request until the test answers
 * it, so the states before, during and after a load can be checked apart. The fixture builds a
 * pool and a resident manager in a fresh world. Tests then register, take and release instances
 * and step the world by hand, because load waiters, timed trimming and delayed discarding need
 * frames to pass. The loader is static state shared by all tests, so it is put back after each
 * one. The last test checks how strategy counts are read from JSON.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"

namespace {

using Engine::GameObject;
using Game::GameObjectPool;
using Velmora::AssetID;
using Strategy = GameObjectPool::PoolStrategy;

// Templates by asset id, answered when the test says so.
struct FakeAssets {
  // Keyed by asset name alone; the path part of an id plays no role when a load is answered.
  std::map<std::string, GameObject*> templates;
  std::vector<std::pair<AssetID, GameObjectPool::LoadDone>> pending;
  int loads = 0;
  void Install() {
    // The lambda keeps a pointer to this fake, so the fake must outlive its time as the loader.
    // TearDown restores the default loader before the fixture's members are destroyed.
    GameObjectPool::Loader() = [this](const AssetID& id, GameObjectPool::LoadDone done) {
      ++loads;
      pending.emplace_back(id, std::move(done));
    };
  }
  // The strategy travels on the template as a component, so the pool can learn it only once the
  // load has been answered.
  GameObject* Add(const std::string& name, const Strategy* strategy = nullptr) {
    auto* go = GameObject::Create(name);
    go->SetActive(false);
    if (strategy) go->AddComponent<Game::PoolStrategyComponent>()->Data = *strategy;
    templates[name] = go;
    return go;
  }
  // Answers every pending load (a missing template fails with "not found").
  void AnswerAll() {
    // The batch is moved out first, so a load requested from inside a callback waits for the next
    // call instead of growing the vector being walked.
    auto batch = std::move(pending);
    pending.clear();
    for (auto& [id, done] : batch) {
      auto it = templates.find(id.AssetName());
      if (it != templates.end())
        done(it->second, "");
      else
        done(nullptr, "not found");
    }
  }
};

class GameObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    assets.Install();
    auto* go = GameObject::Create("GameObjectPool");
    // Kept inactive until the strategy and interval are set, so the pool first becomes active with
    // both in place.
    go->SetActive(false);
    pool = go->AddComponent<GameObjectPool>();
    // The second argument is the minimum cached count, where -1 parks every released instance
    // without trimming. The third is how many seconds a pool outlives its last registration; 0
    // discards it at once.
    pool->defaultPoolStrategy = Strategy(0, -1, 0);
    pool->m_TrashRecycleInterval = 1.0f;
    go->SetActive(true);
    resident = GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
  }
  void TearDown() override { GameObjectPool::Loader() = GameObjectPool::DefaultLoader(); }

  static AssetID Id(const std::string& name) { return AssetID("effect/" + name + ".prefab", name); }
  // Gives the instance only when the asset is already loaded. The callback writes to a local of
  // this call, so it must run before AsyncGet returns.
  GameObject* Take(const std::string& name) {
    GameObject* got = nullptr;
    pool->AsyncGet(Id(name), [&](GameObject* g) { got = g; });
    return got;
  }

  FakeAssets assets;
  GameObjectPool* pool = nullptr;
  Game::ResidentObjectManager* resident = nullptr;
};

TEST_F(GameObjectPoolTest, AsyncGetSharesOneLoadAndDeliversOnTheNextFrame) {
  assets.Add("fire");
  pool->RegisterPool(Id("fire"));  // keeps the pool once the waiters are done
  std::vector<std::string> order;
  pool->AsyncGet(Id("fire"), [&](GameObject* g) { order.push_back("first:" + (g ? g->Name() : "null")); });
  pool->AsyncGet(Id("fire"), [&](GameObject* g) { order.push_back("second:" + (g ? g->Name() : "null")); });
  // The second request joined the load already pending instead of starting its own.
  EXPECT_EQ(assets.loads, 1);
  assets.AnswerAll();
  EXPECT_TRUE(order.empty());  // waiters run on the pool's next frame
  Engine::World::Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first:fire", "second:fire"}));

  // Loaded: the callback runs before AsyncGet returns, with an active instance parked
  // under the resident manager at its local origin.
  GameObject* got = Take("fire");
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->ActiveSelf());
  EXPECT_EQ(got->transform()->Parent(), resident->transform());
  EXPECT_EQ(got->transform()->LocalPosition(), Engine::Vector3(0, 0, 0));
  // Only the registration counts. None of the three AsyncGet calls left a reference behind, nor
  // does the instance still out.
  EXPECT_EQ(pool->FindPool(Id("fire"))->RefCount(), 1);
}

TEST_F(GameObjectPoolTest, FailedLoadReportsItsErrorAndIsRetriedOnceDiscarded) {
  std::string error = "unset";
  pool->RegisterPool(Id("missing"), false, [&](const std::string& e) { error = e; });
  assets.AnswerAll();
  const std::string expected =
      "PoolObj Loaded failed!AssetID=effect/missing.prefab: missing,ErrorStr=not found";
  // The failure is logged as soon as the load is answered, while the registration callback waits
  // for the next frame.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "GameObjectPool::createPool ERROR:" + expected),
            1u);
  Engine::World::Step(0.1f);
  EXPECT_EQ(error, expected);

  // Later callers: at once, with the error; with no callback it only counts.
  std::string again;
  pool->RegisterPool(Id("missing"), false, [&](const std::string& e) { again = e; });
  EXPECT_EQ(again, expected);
  pool->RegisterPool(Id("missing"));
  // All three registrations count, even though the load failed, so the pool and its stored error
  // stay.
  EXPECT_EQ(pool->FindPool(Id("missing"))->RefCount(), 3);

  // A pool made by AsyncGet alone is gone once its waiter ran, so the next try loads.
  GameObject* got = reinterpret_cast<GameObject*>(1);
  pool->AsyncGet(Id("gone"), [&](GameObject* g) { got = g; });
  assets.AnswerAll();
  Engine::World::Step(0.1f);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(pool->FindPool(Id("gone")), nullptr);
  const int loads = assets.loads;
  pool->AsyncGet(Id("gone"), [](GameObject*) {});
  EXPECT_EQ(assets.loads, loads + 1);
}

// One minimum count with the cached counts expected right after ten releases and again about ten
// seconds later.
struct StrategyCase {
  int cacheMinCount;
  int parkedAfterRelease;
  int parkedAfter10s;
};

class PoolStrategies : public GameObjectPoolTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(PoolStrategies, ReleasingTenInstancesParksAndTrimsByTheMinimumCount) {
  const Strategy s(0, GetParam().cacheMinCount, -1);
  assets.Add("spark", &s);
  pool->RegisterPool(Id("spark"));
  assets.AnswerAll();
  std::vector<GameObject*> taken;
  // All ten are taken before any goes back, so no Get can reuse a parked instance and ten distinct
  // ones exist.
  for (int i = 0; i < 10; ++i) taken.push_back(pool->Get(Id("spark"), nullptr, true));
  for (auto* g : taken) pool->Release(g);
  auto* p = pool->FindPool(Id("spark"));
  // A minimum of 0 parks nothing at all, while 3 still parks all ten and leaves the surplus to the
  // timer.
  EXPECT_EQ(p->CachedCount(), GetParam().parkedAfterRelease);
  // Runs slightly past 10 s in small steps. With a minimum of 3, trims fall near 3, 6 and 9 s and
  // the next is due at 12 s, which leaves 10 - 3 = 7.
  Engine::World::StepSeconds(10.05f, 0.05f);
  EXPECT_EQ(p->CachedCount(), GetParam().parkedAfter10s);
}

// 3: one surplus instance goes every 3 seconds, so three of the seven by 10 s.
INSTANTIATE_TEST_SUITE_P(MinCounts, PoolStrategies,
                         ::testing::Values(StrategyCase{0, 0, 0}, StrategyCase{3, 10, 7},
                                           StrategyCase{-1, 10, 10}));

TEST_F(GameObjectPoolTest, ReleaseTimeKeepsThePoolAndARegistrationRevivesIt) {
  const Strategy s(0, -1, 5);
  assets.Add("aura", &s);
  pool->RegisterPool(Id("aura"));
  assets.AnswerAll();
  // Leaves one instance parked, so the cached count later shows that this same pool survived and
  // was not rebuilt.
  pool->Release(pool->Get(Id("aura"), nullptr, true));
  pool->UnregisterPool(Id("aura"));
  Engine::World::StepSeconds(4.5f, 0.1f);
  ASSERT_NE(pool->FindPool(Id("aura")), nullptr);
  pool->RegisterPool(Id("aura"));
  // By now 10.5 s have passed since the pool was unregistered, well over its 5 s. It is still
  // there only because registering again called off the discard.
  Engine::World::StepSeconds(6.0f, 0.1f);
  ASSERT_NE(pool->FindPool(Id("aura")), nullptr);
  EXPECT_EQ(pool->FindPool(Id("aura"))->CachedCount(), 1);

  pool->UnregisterPool(Id("aura"));
  // The second unregistration starts a full 5 s wait of its own, and 5.2 s goes just past it.
  Engine::World::StepSeconds(5.2f, 0.1f);
  EXPECT_EQ(pool->FindPool(Id("aura")), nullptr);
}

TEST_F(GameObjectPoolTest, GetPlacesTheInstanceAndKeepsItsActiveState) {
  assets.Add("ring");
  pool->RegisterPool(Id("ring"));
  EXPECT_EQ(pool->Get(Id("ring"), nullptr, true), nullptr);  // not loaded yet
  assets.AnswerAll();
  auto* parent = GameObject::Create("hand");
  // Moved off the world origin, so a zero local position proves the instance was placed relative
  // to its parent.
  parent->transform()->SetPosition({5, 0, 0});
  GameObject* a = pool->Get(Id("ring"), parent, true);
  EXPECT_EQ(a->transform()->Parent(), parent->transform());
  EXPECT_EQ(a->transform()->LocalPosition(), Engine::Vector3(0, 0, 0));
  GameObject* b = pool->Get(Id("ring"), nullptr, false);
  EXPECT_EQ(b->transform()->Parent(), resident->transform());
  EXPECT_FALSE(b->ActiveSelf());
  // Neither the Get that came too early nor the two that succeeded changed the count.
  EXPECT_EQ(pool->FindPool(Id("ring"))->RefCount(), 1);
  EXPECT_EQ(pool->Get(Id("other"), nullptr, true), nullptr);
}

TEST_F(GameObjectPoolTest, DeadOrTwiceReleasedInstancesAreNeverHandedOutTwice) {
  assets.Add("bolt");
  pool->RegisterPool(Id("bolt"));
  assets.AnswerAll();
  GameObject* a = pool->Get(Id("bolt"), nullptr, true);
  GameObject* b = pool->Get(Id("bolt"), nullptr, true);
  pool->Release(a);
  pool->Release(b);
  Engine::Object::DestroyImmediate(b);  // destroyed by someone else while parked
  // The dead instance is skipped and the search goes on to the next parked one.
  EXPECT_EQ(pool->Get(Id("bolt"), nullptr, true), a);

  pool->Release(a);
  pool->Release(a);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "already in pool"), 1u);
  // The refused second release added no entry. Otherwise the two Gets below could both return the
  // same object.
  EXPECT_EQ(pool->FindPool(Id("bolt"))->CachedCount(), 1);
  GameObject* first = pool->Get(Id("bolt"), nullptr, true);
  GameObject* second = pool->Get(Id("bolt"), nullptr, true);
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);

  // Null is ignored, pushing null is logged, an object no pool made is destroyed.
  pool->Release(nullptr);
  // Pushes on the pool itself, because Release drops null before it gets this far.
  pool->FindPool(Id("bolt"))->push(nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "GameObjectPool:Pool:push error!obj is NULL!"),
            1u);
  auto* stray = GameObject::Create("stray");
  // The reference reads as null once the object is destroyed, which the raw pointer could not
  // show.
  Engine::Ref<GameObject> strayRef(stray);
  pool->Release(stray);
  Engine::World::Step(0.1f);
  EXPECT_FALSE(strayRef);
}

TEST_F(GameObjectPoolTest, SweepForgetsInstancesDestroyedElsewhere) {
  assets.Add("mist");
  pool->RegisterPool(Id("mist"));
  assets.AnswerAll();
  GameObject* a = pool->Get(Id("mist"), nullptr, true);
  // This instance stays alive, so the sweep must bring the count from 2 to 1 and not to 0.
  pool->Get(Id("mist"), nullptr, true);
  EXPECT_EQ(pool->LookUpCount(), 2);
  Engine::Ref<GameObject> handle(a);
  Engine::Object::DestroyImmediate(a);
  pool->Release(handle.Get());  // reads null: ignored
  // Just over the 1 s recycle interval set in SetUp, so one sweep has run.
  Engine::World::StepSeconds(1.1f, 0.1f);
  EXPECT_EQ(pool->LookUpCount(), 1);
}

TEST_F(GameObjectPoolTest, LoadFinishingAfterThePoolWasDiscardedStartsNothing) {
  // A minimum of 2 would call for a trim timer if the late load were still applied, which makes
  // the subscriber count below a real check.
  const Strategy trims(0, 2, 0);
  assets.Add("late", &trims);
  pool->RegisterPool(Id("late"));
  pool->UnregisterPool(Id("late"));  // no strategy yet: discarded at once
  EXPECT_EQ(pool->FindPool(Id("late")), nullptr);
  const auto subscribers = Velmora::Scheduler::FrameEvent().Count();
  assets.AnswerAll();
  EXPECT_EQ(Velmora::Scheduler::FrameEvent().Count(), subscribers);  // no trim timer
  EXPECT_EQ(pool->LookUpCount(), 0);
  EXPECT_EQ(pool->Get(Id("late"), nullptr, true), nullptr);
}

TEST_F(GameObjectPoolTest, TemplateObjectPoolsAcceptInstancesAndGoBackToTheRoot) {
  auto* tmpl = GameObject::Create("banner");
  // A template handed over directly needs no load: the pool switches it off and keeps it under its
  // own parent.
  pool->RegisterPool(tmpl);
  EXPECT_FALSE(tmpl->ActiveSelf());
  EXPECT_EQ(tmpl->transform()->Parent(), pool->poolParent());
  GameObject* inst = pool->Get(tmpl, nullptr);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->Name(), "banner");
  pool->RegisterPool(inst);  // an instance stands for its template
  EXPECT_EQ(pool->FindPool(tmpl)->RefCount(), 2);
  // Unregistering through the instance also counts against the template's pool, so the next call
  // takes the count from 1 to 0 and discards it.
  pool->UnregisterPool(inst);
  pool->UnregisterPool(tmpl);
  EXPECT_EQ(pool->FindPool(tmpl), nullptr);
  // The pool does not own the template: it goes back to the root, inactive but alive.
  EXPECT_EQ(tmpl->transform()->Parent(), nullptr);
  EXPECT_FALSE(tmpl->ActiveSelf());
  EXPECT_TRUE(tmpl->IsAlive());
}

TEST_F(GameObjectPoolTest, ResidentTemplatesLoadOnceAndStay) {
  assets.Add("hud");
  pool->m_AlwaysInPool = {Id("hud")};
  pool->LoadResident();
  pool->LoadResident();
  // The second call found the pool already there, so it neither loaded again nor added a
  // reference.
  EXPECT_EQ(assets.loads, 1);
  EXPECT_EQ(pool->FindPool(Id("hud"))->RefCount(), 1);
}

}  // namespace

namespace {

// Templates set the strategy from JSON; a count no int holds is refused, not wrapped.
TEST(PoolStrategyFieldTest, CountsOutOfRangeAreRefused) {
  Engine::World::Reset();
  auto* c = GameObject::Create("Template")->AddComponent<Game::PoolStrategyComponent>();
  const Engine::FieldInfo* data =
      Engine::ComponentRegistry::Find("Game.PoolStrategyComponent")->FindField("Data");
  ASSERT_NE(data, nullptr);
  data->set(*c,
            nlohmann::json::parse(R"({"cacheReleaseTime": 2, "cacheMinCount": 3.5, "poolReleaseTime": 4})"),
            {});
  // A fraction is cut off, not refused: 3.5 becomes 3.
  EXPECT_EQ(c->Data.CacheMinCount(), 3);
  // 4294967299 is 2^32 + 3 and would wrap to 3 in 32 bits, the value already stored. The throw is
  // therefore what tells refusal from wrapping.
  for (const char* bad : {R"({"cacheMinCount": 1e300})", R"({"cacheMinCount": 4294967299})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(data->set(*c, nlohmann::json::parse(bad), {}), Engine::JsonNumberError);
    EXPECT_EQ(c->Data.CacheMinCount(), 3);
  }
}

}  // namespace
