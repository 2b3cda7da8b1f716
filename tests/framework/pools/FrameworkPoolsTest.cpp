/*
 * Checks the pools for instances, templates, data assets and sprites against a loader that answers
 * only when the test tells it to. A spawn by ID goes through the instance pool to PrefabPool,
 * which asks FrameworkPoolLoader for the template; callers hold wait objects that end once the
 * answer has come through. World::Step moves the clock, so idle instances and unreferenced
 * templates can be followed to the second without real waiting. Loader, clock and log appender are
 * process-wide, so the fixture installs its own before a test and puts the defaults back after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/FrameworkGameObjectPool.h"
#include "framework/pools/FrameworkPoolLoader.h"
#include "framework/pools/PrefabPool.h"
#include "framework/pools/ScriptablePool.h"
#include "framework/schedule/Scheduler.h"

namespace {

using Engine::GameObject;
using Velmora::AssetID;
using Velmora::PoolStrategy;

struct Capture final : Velmora::ILogAppender {
  void AppendLog(const Velmora::LogItem& item) override {
    // Flattens a record to one line, such as "PrefabPool Error: not found", which a test can
    // compare whole.
    lines.push_back(item.ModuleName + " " + Velmora::SeverityName(item.Severity) + ": " + item.Message);
  }
  std::vector<std::string> lines;
};

// Loads answered when the test says so, by asset name.
struct FakeLoader {
  // A load that was asked for but not answered, with the callback that ends it.
  struct Pending {
    AssetID id;
    std::type_index type;
    Velmora::PoolLoadDone done;
  };
  std::vector<Pending> pending;
  int loads = 0;
  void Install() {
    // The installed function holds a pointer to this object, so TearDown has to replace it before
    // the fixture goes away.
    Velmora::FrameworkPoolLoader() = [this](const AssetID& id, std::type_index type,
                                            Velmora::PoolLoadDone done) {
      ++loads;
      pending.push_back({id, type, std::move(done)});
    };
  }
  // Gives every pending load the same object and error, whatever its ID or type.
  void Answer(Engine::Object* obj, const std::string& error = "") {
    // The list is taken out first, because a done callback may start another load, which would
    // otherwise grow the vector being walked.
    auto batch = std::move(pending);
    pending.clear();
    for (auto& p : batch) p.done(obj, error);
  }
};

class FrameworkPoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    loader.Install();
    // Real time in the pools' sense, but on the test's clock: unscaled frame time.
    Velmora::FrameworkPoolClock() = [] { return static_cast<double>(Engine::Time::UnscaledTime()); };
    Velmora::LogSystem::AddAppender(log);
  }
  void TearDown() override {
    Velmora::LogSystem::RemoveAppender(log);
    Velmora::FrameworkPoolLoader() = Velmora::DefaultPoolLoader();
    Velmora::FrameworkPoolClock() = Velmora::DefaultPoolClock();
    Engine::World::Reset();
  }
  // The template itself is inactive, so an active object is one the pool handed out. Tests leave
  // the strategy out to get a template that is never dropped or that lacks the component asked
  // for.
  static GameObject* Template(const std::string& name, bool withStrategy = true) {
    auto* go = GameObject::Create(name);
    go->SetActive(false);
    if (withStrategy) go->AddComponent<PoolStrategy>();
    return go;
  }
  static AssetID Id(const std::string& name) { return AssetID("fx/" + name + ".prefab", name); }
  // A Ref turns null once its object is destroyed, which a raw pointer cannot show.
  static std::vector<Engine::Ref<GameObject>> Refs(const std::vector<GameObject*>& objs) {
    std::vector<Engine::Ref<GameObject>> out;
    out.reserve(objs.size());
    for (auto* o : objs) out.emplace_back(o);
    return out;
  }
  static int Alive(const std::vector<Engine::Ref<GameObject>>& refs) {
    int n = 0;
    for (const auto& r : refs) n += r.Get() != nullptr;
    return n;
  }

  FakeLoader loader;
  std::shared_ptr<Capture> log = std::make_shared<Capture>();
};

TEST_F(FrameworkPoolsTest, SevenFreesParkFiveAndTheSweepDestroysThemAfterSixtySeconds) {
  auto* pool = Velmora::GameObjectPool::Instance();
  GameObject* tmpl = Template("spark");
  // Puts the clock at 0.5 s, the parking time that the sweep below is reckoned from.
  Engine::World::Step(0.5f);
  std::vector<GameObject*> out;
  out.reserve(7);
  for (int i = 0; i < 7; ++i) out.push_back(pool->Spawn(tmpl));
  EXPECT_EQ(pool->HandedOutCount(), 7u);
  const auto refs = Refs(out);
  // All seven are out at once, so the first five frees fill the cache and the last two instances
  // are destroyed.
  for (auto* go : out) pool->Free(go);
  // One template means one cache, so the first entry is the right one. The reference is read again
  // after the sweep, so the cache must outlast its parked instances.
  const auto& cache = *pool->ObjectCaches().begin()->second;
  EXPECT_EQ(cache.CachedCount(), 5);
  Engine::World::Step(0.1f);
  EXPECT_EQ(Alive(refs), 5);
  for (const auto& r : refs) {
    if (!r) continue;
    EXPECT_FALSE(r->ActiveSelf());
    EXPECT_EQ(r->transform()->Parent(), pool->transform());
  }

  // A parked instance comes back active at the scene root.
  GameObject* again = pool->Spawn(tmpl);
  EXPECT_EQ(again, refs[4].Get());  // the last parked (the sixth and seventh were destroyed)
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->transform()->Parent(), nullptr);
  pool->Free(again);

  Engine::World::StepSeconds(59.0f, 1.0f);  // parked at 0.5 and 0.6 s: not yet idle for 60 s
  EXPECT_EQ(cache.CachedCount(), 5);
  // The clock ends at 70.6 s. The last instance was parked at 0.6 and is due at 60.6, which leaves
  // 10 s for a sweep to come round.
  Engine::World::StepSeconds(11.0f, 1.0f);
  EXPECT_EQ(cache.CachedCount(), 0);
  EXPECT_EQ(Alive(refs), 0);
}

TEST_F(FrameworkPoolsTest, NoSweepWhileGameTimeStandsStill) {
  auto* pool = Velmora::GameObjectPool::Instance();
  GameObject* tmpl = Template("spark");
  Engine::World::Step(0.5f);
  Engine::Ref<GameObject> parked(pool->Spawn(tmpl));
  pool->Free(parked.Get());
  // Idle time is measured in unscaled time, but the sweep is scheduled in game time. After 200 s
  // the instance is long past its 60 s, yet at scale 0 no sweep runs.
  Engine::Time::SetTimeScale(0);
  Engine::World::StepSeconds(200.0f, 1.0f);  // real time runs on
  EXPECT_TRUE(parked);
  Engine::Time::SetTimeScale(1);
  // Once game time moves again, 11 s are enough for a sweep to find the overdue instance.
  Engine::World::StepSeconds(11.0f, 1.0f);
  EXPECT_FALSE(parked);
}

TEST_F(FrameworkPoolsTest, SpawnByIdSharesOneLoadAndBothWaitsEndTheStepAfterTheTemplateArrives) {
  auto* pool = Velmora::GameObjectPool::Instance();
  auto first = pool->Spawn(Id("fire"));
  auto second = pool->Spawn(Id("fire"));
  Engine::World::Step(0.1f);
  // The second spawn joins the load that the first one started.
  EXPECT_EQ(loader.loads, 1);
  EXPECT_EQ(pool->AssetCahces().size(), 1u);
  EXPECT_FALSE(first->IsDone());
  loader.Answer(Template("fire"));
  Engine::World::Step(0.1f);  // the cache's task takes the template
  ASSERT_TRUE(first->IsDone());
  ASSERT_TRUE(second->IsDone());
  ASSERT_NE(first->Instance(), nullptr);
  ASSERT_NE(second->Instance(), nullptr);
  EXPECT_NE(first->Instance(), second->Instance());
  EXPECT_EQ(first->Instance()->Name(), "fire(Clone)");
  EXPECT_EQ(pool->HandedOutCount(), 2u);
  // The count is 1 for two spawns: the instance cache holds the template once, not once per
  // instance.
  EXPECT_EQ(Velmora::PrefabPool::Instance().Find(Id("fire"))->referenceCount, 1);
}

TEST_F(FrameworkPoolsTest, AnUnreferencedTemplateIsDroppedAfter120SecondsAndRevivedBefore) {
  auto& prefabs = Velmora::PrefabPool::Instance();
  Engine::World::Step(0.5f);
  auto wait = prefabs.Load(Id("bolt"));
  loader.Answer(Template("bolt"));
  // A direct load ends with the answer itself, without a step in between.
  ASSERT_TRUE(wait->IsDone());
  EXPECT_NE(wait->LoadedObject(), nullptr);
  prefabs.Free(Id("bolt"));
  EXPECT_EQ(prefabs.Find(Id("bolt"))->referenceCount, 0);

  // Freed at 0.5 s, the template is due at 120.5; this stops at 115.5, just before.
  Engine::World::StepSeconds(115.0f, 1.0f);
  ASSERT_NE(prefabs.Find(Id("bolt")), nullptr);
  EXPECT_TRUE(prefabs.Load(Id("bolt"))->IsDone());  // revived without loading again
  EXPECT_EQ(loader.loads, 1);
  prefabs.Free(Id("bolt"));  // at 115.5: kept until the first sweep after 235.5
  // Goes to 230.5 s, still before the new due time of 235.5; the 11 s after it reach 241.5 and so
  // pass it.
  Engine::World::StepSeconds(115.0f, 1.0f);
  EXPECT_NE(prefabs.Find(Id("bolt")), nullptr);
  Engine::World::StepSeconds(11.0f, 1.0f);
  EXPECT_EQ(prefabs.Find(Id("bolt")), nullptr);
  prefabs.Load(Id("bolt"));
  EXPECT_EQ(loader.loads, 2);

  // Without a strategy a template is never dropped.
  prefabs.Load(Id("plain"));
  // Two loads are pending here, the second one of bolt and that of plain, and both get this
  // template.
  loader.Answer(Template("plain", false));
  prefabs.Free(Id("plain"));
  Engine::World::StepSeconds(300.0f, 5.0f);
  EXPECT_NE(prefabs.Find(Id("plain")), nullptr);
}

TEST_F(FrameworkPoolsTest, FreeOfAForeignInstanceAndSpawnOfAMissingComponentLog) {
  auto* pool = Velmora::GameObjectPool::Instance();
  Engine::Ref<GameObject> stranger(GameObject::Create("stranger"));
  pool->Free(stranger.Get());
  // The foreign object is destroyed, neither parked nor left alone, and a warning tells of it.
  Engine::World::Step(0.1f);
  EXPECT_FALSE(stranger);
  EXPECT_THAT(log->lines, ::testing::Contains(
                              "GameObjectPool Warning: Try to free an instance not allocated by this pool."));

  GameObject* plain = Template("plain", false);
  // An instance is made, but it has no PoolStrategy, so the caller gets null and an error is
  // logged.
  EXPECT_EQ(pool->Spawn<PoolStrategy>(plain->transform()), nullptr);
  EXPECT_THAT(log->lines,
              ::testing::Contains("GameObjectPool Error: Can not load prefab with componet: PoolStrategy"));
  EXPECT_EQ(pool->HandedOutCount(), 1u);  // the instance stays out
  GameObject* withStrategy = Template("strategic");
  auto* own = pool->Spawn<PoolStrategy>(withStrategy->transform());
  ASSERT_NE(own, nullptr);
  // The component has to belong to the new instance, not to the template it was copied from.
  EXPECT_NE(own->gameObject(), withStrategy);
}

TEST_F(FrameworkPoolsTest, FailedTemplateLoadsFailForGoodAndEndEveryWait) {
  struct Case {
    const char* name;
    bool sendObject;  // answer with a non-template object instead of none
    const char* error;
    std::string expect;
  };
  // An error text from the loader is passed on as it is. With no error and no GameObject either,
  // the pool writes its own text from the ID, the bundle before the colon and the asset after it.
  const std::vector<Case> cases = {
      {"broken", false, "not found", "not found"},
      {"empty", false, "", "Load asset fx/empty.prefab:empty returned no GameObject."},
      {"text", true, "", "Load asset fx/text.prefab:text returned no GameObject."},
  };
  auto* pool = Velmora::GameObjectPool::Instance();
  auto& prefabs = Velmora::PrefabPool::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->lines.clear();
    bool called = false;
    // Starts as a real object, so the null check below proves that the callback assigned it.
    GameObject* got = Template("unset");
    prefabs.Load(Id(c.name), [&](GameObject* g) {
      called = true;
      got = g;
    });
    auto spawn = pool->Spawn(Id(c.name));
    Engine::TextAsset notATemplate("text", "");
    loader.Answer(c.sendObject ? &notATemplate : nullptr, c.error);
    // The steps let the instance cache's own task see the failed template and end the spawn.
    Engine::World::StepFrames(2, 0.1f);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_THAT(log->lines, ::testing::Contains("PrefabPool Error: " + c.expect));
    ASSERT_TRUE(spawn->IsDone());
    EXPECT_EQ(spawn->Instance(), nullptr);
    EXPECT_EQ(spawn->Error(), c.expect);
    auto later = prefabs.Load(Id(c.name));  // at once, without loading again
    EXPECT_TRUE(later->IsDone());
    EXPECT_EQ(later->Error(), c.expect);
    // Failed loads are counted as well: one for the callback, one for the instance cache and one
    // for the late load.
    EXPECT_EQ(prefabs.Find(Id(c.name))->referenceCount, 3);
  }
  // Three cases make three loads, as a failed entry is kept and not tried again.
  EXPECT_EQ(loader.loads, 3);
}

// --- data assets and sprites ---------------------------------------------------

struct Sound final : Engine::ScriptableObject {
  using ScriptableObject::ScriptableObject;
};

TEST_F(FrameworkPoolsTest, TwoLoadsShareOneAssetLoadAndCompleteOnTheSameFrame) {
  auto& data = Velmora::ScriptablePool::Instance();
  auto& sprites = Velmora::SpritePool::Instance();
  const AssetID soundId("audio/hit", "hit"), iconId("ui/icons", "sword");
  Sound sound("hit");
  Engine::Sprite icon("sword");

  // Each asset gets three requests, two waits and one callback. They share one load, but each adds
  // one to the count.
  auto d1 = data.Load(soundId), d2 = data.Load(soundId);
  auto s1 = sprites.Load(iconId), s2 = sprites.Load(iconId);
  Engine::ScriptableObject* viaCallback = nullptr;
  Engine::Sprite* spriteViaCallback = nullptr;
  data.Load(soundId, [&](Engine::ScriptableObject* o) { viaCallback = o; });
  sprites.Load(iconId, [&](Engine::Sprite* s) { spriteViaCallback = s; });
  EXPECT_EQ(loader.loads, 2);
  EXPECT_EQ(data.Find(soundId)->ReferenceCount(), 3);
  EXPECT_EQ(sprites.Find(iconId)->referenceCount, 3);
  Engine::World::Step(0.1f);
  EXPECT_FALSE(d1->IsDone());
  EXPECT_FALSE(s1->IsDone());
  // The data pool asked first, so its load is first in the list. The type says which kind of
  // object each pool wants.
  EXPECT_EQ(loader.pending[0].type, std::type_index(typeid(Engine::ScriptableObject)));
  EXPECT_EQ(loader.pending[1].type, std::type_index(typeid(Engine::Sprite)));
  // Answer() would send one object to both loads, so they are taken out here and answered one by
  // one.
  auto answers = std::move(loader.pending);
  answers[0].done(&sound, "");
  answers[1].done(&icon, "");
  // The waits end inside the answer, with no step in between.
  EXPECT_TRUE(d1->IsDone() && d2->IsDone() && s1->IsDone() && s2->IsDone());
  EXPECT_EQ(d1->LoadedObject(), &sound);
  EXPECT_EQ(d2->LoadedObject(), &sound);
  EXPECT_EQ(s1->LoadedObject(), &icon);
  EXPECT_EQ(s2->LoadedObject(), &icon);
  EXPECT_EQ(viaCallback, nullptr);  // the callback form runs on the next frame
  Engine::World::Step(0.1f);
  EXPECT_EQ(viaCallback, &sound);
  EXPECT_EQ(spriteViaCallback, &icon);

  // Counts only serve the callers: frees never unload, and unbalanced ones go negative.
  for (int i = 0; i < 5; ++i) {
    data.Free(soundId);
    sprites.Free(iconId);
  }
  // Three requests less five frees leaves -2.
  EXPECT_EQ(data.Find(soundId)->ReferenceCount(), -2);
  EXPECT_EQ(sprites.Find(iconId)->referenceCount, -2);
  // The asset is still held at a negative count, so this load ends at once and asks the loader for
  // nothing.
  EXPECT_TRUE(data.Load(soundId)->IsDone());
  // Freeing an ID that was never loaded must do nothing, not even create an entry.
  data.Free(AssetID("never", "loaded"));
  sprites.Free(AssetID("never", "loaded"));
  EXPECT_EQ(data.Find(AssetID("never", "loaded")), nullptr);
  EXPECT_EQ(sprites.Find(AssetID("never", "loaded")), nullptr);
  EXPECT_EQ(loader.loads, 2);
}

TEST_F(FrameworkPoolsTest, FailedDataAndSpriteLoadsEndTheirWaitsForGood) {
  auto& data = Velmora::ScriptablePool::Instance();
  auto& sprites = Velmora::SpritePool::Instance();
  Engine::TextAsset wrongType("t", "");
  struct Case {
    const char* asset;
    Engine::Object* answer;
    const char* error;
    std::string dataError, spriteError;
  };
  const std::vector<Case> cases = {
      {"broken", nullptr, "not found", "not found", "not found"},
      {"empty", nullptr, "", "Load asset b:empty returned no ScriptableObject.",
       "Load asset b:empty returned no Sprite."},
      {"text", &wrongType, "", "Load asset b:text returned no ScriptableObject.",
       "Load asset b:text returned no Sprite."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    // Both pools get the same ID but keep their own entries, so each case makes two loads and the
    // three cases make the six checked at the end.
    const AssetID id("b", c.asset);
    bool dataCalled = false, spriteCalled = false;
    // The flag turns true only if the callback runs and is given null, so one check covers both.
    data.Load(id, [&](Engine::ScriptableObject* o) { dataCalled = o == nullptr; });
    sprites.Load(id, [&](Engine::Sprite* s) { spriteCalled = s == nullptr; });
    auto d = data.Load(id);
    auto s = sprites.Load(id);
    loader.Answer(c.answer, c.error);
    ASSERT_TRUE(d->IsDone());
    ASSERT_TRUE(s->IsDone());
    EXPECT_EQ(d->LoadedObject(), nullptr);
    EXPECT_EQ(d->Error(), c.dataError);
    EXPECT_EQ(s->LoadedObject(), nullptr);
    EXPECT_EQ(s->Error(), c.spriteError);
    Engine::World::Step(0.1f);
    EXPECT_TRUE(dataCalled);
    EXPECT_TRUE(spriteCalled);
    EXPECT_TRUE(data.Load(id)->IsDone());  // at once, with the same result
    EXPECT_EQ(data.Load(id)->Error(), c.dataError);
  }
  EXPECT_EQ(loader.loads, 6);
}

// A cache has loaded while it holds its object or an error text, whoever set it; a wait
// over it ends then, and once its load has answered, whatever became of the answer.
TEST_F(FrameworkPoolsTest, ACacheHasLoadedWhileItHoldsAnObjectOrAnErrorText) {
  const AssetID id("audio/hit", "hit");
  Sound sound("hit");
  // Used without a pool, so the test can set the error text and compare two states: HasLoaded
  // follows what the cache holds now, while LoadEnded tells whether the loader has answered.
  auto cache = std::make_shared<Velmora::ScriptableCache>();
  cache->LoadObject(id);
  Velmora::WaitLoadScriptable early(cache);
  EXPECT_FALSE(cache->HasLoaded());
  EXPECT_FALSE(early.IsDone());

  // An error set while the load is under way ends the wait, without an object.
  cache->SetError("stopped by the caller");
  EXPECT_TRUE(cache->HasLoaded());
  // The loader has not answered yet; it is the error text alone that makes HasLoaded true.
  EXPECT_FALSE(cache->LoadEnded());
  ASSERT_TRUE(early.IsDone());
  EXPECT_EQ(early.LoadedObject(), nullptr);
  EXPECT_EQ(early.Error(), "stopped by the caller");
  // Clearing the text puts the cache back to waiting, as its load is still open.
  cache->SetError("");
  EXPECT_FALSE(cache->HasLoaded());

  loader.Answer(&sound);
  EXPECT_TRUE(cache->HasLoaded());
  Velmora::WaitLoadScriptable loaded(cache);
  ASSERT_TRUE(loaded.IsDone());
  EXPECT_EQ(loaded.LoadedObject(), &sound);

  // The object unloaded: nothing to hand out, yet a new wait does not wait for ever.
  Engine::Object::DestroyImmediate(&sound);
  // With the object gone HasLoaded falls back to false, and it is LoadEnded that lets the new wait
  // end.
  EXPECT_FALSE(cache->HasLoaded());
  EXPECT_TRUE(cache->LoadEnded());
  Velmora::WaitLoadScriptable late(cache);
  ASSERT_TRUE(late.IsDone());
  EXPECT_EQ(late.LoadedObject(), nullptr);
  // Losing the object does not start a second load.
  EXPECT_EQ(loader.loads, 1);
}

TEST_F(FrameworkPoolsTest, ABundleTheAssetSystemDoesNotKnowFailsWithItsText) {
  // Replaces the fake loader installed by SetUp, since an unknown bundle has to fail on the
  // default path with a text that names bundle and asset.
  Velmora::FrameworkPoolLoader() = Velmora::DefaultPoolLoader();
  auto wait = Velmora::ScriptablePool::Instance().Load(AssetID("audio/unknown", "boom"));
  // No answer comes from the test here; the steps alone must bring the wait to its end.
  Engine::World::StepFrames(2, 0.1f);
  ASSERT_TRUE(wait->IsDone());
  EXPECT_EQ(wait->LoadedObject(), nullptr);
  EXPECT_EQ(wait->Error(), "Load asset bundle audio/unknown:boom failed.");
}

}  // namespace
