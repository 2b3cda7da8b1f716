/*
 * Runs Lua snippets against the bindings of the pool and of time events, then checks the outcome
 * both in script globals and on the C++ objects. The fixture swaps in a loader that records each
 * asset id and keeps its completion callback, so a test decides when a load ends. Script globals
 * outlive a single Run, and later snippets build on what earlier ones left, so the order of the
 * steps matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using Engine::GameObject;
using Game::GameObjectPool;
using ::testing::HasSubstr;

class LuaPoolsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    // The base fixture comes up first and goes down last, so the loader is swapped and restored
    // while the Lua side still stands.
    LuaBindingTest::SetUp();
    Velmora::Scheduler::Start();
    GameObjectPool::Loader() = [this](const Velmora::AssetID& id, GameObjectPool::LoadDone done) {
      loads.push_back(id.ToString());
      pending.push_back(std::move(done));
    };
  }
  void TearDown() override {
    GameObjectPool::Loader() = GameObjectPool::DefaultLoader();
    LuaBindingTest::TearDown();
  }
  GameObjectPool* MakePool() {
    auto* go = GameObject::Create("GameObjectPool");
    // Inactive until the default strategy is set, so the pool does not become active without it.
    go->SetActive(false);
    auto* pool = go->AddComponent<GameObjectPool>();
    pool->defaultPoolStrategy = GameObjectPool::PoolStrategy(0, -1, -1);
    go->SetActive(true);
    GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    return pool;
  }

  std::vector<std::string> loads;
  std::vector<GameObjectPool::LoadDone> pending;
};

TEST_F(LuaPoolsTest, SingletonIsNilUntilThePoolExists) {
  EXPECT_FALSE(Eval<bool>("Game.GameObjectPool.IsExisted"));
  // Asking for the singleton yields nil and does not create a pool.
  EXPECT_TRUE(Eval<bool>("Game.GameObjectPool.Singleton() == nil"));
  MakePool();
  EXPECT_TRUE(Eval<bool>("Game.ComponentSingleton_Game_GameObjectPool.IsExisted"));
  EXPECT_TRUE(Eval<bool>(
      "Game.GameObjectPool.Singleton() == Game.ComponentSingleton_Game_GameObjectPool.Singleton()"));
}

TEST_F(LuaPoolsTest, ScriptsRegisterTakeAndReturnInstances) {
  GameObjectPool* pool = MakePool();
  auto* tmpl = GameObject::Create("7");
  tmpl->SetActive(false);
  Run(R"(
    pool = Game.GameObjectPool.Singleton()
    pool:RegisterPool("Effect/7.prefab")
    errors = {}
    -- several forms take three arguments: a callback value picks the form
    pool:RegisterPool("Effect/7.prefab", true, System.Action_string(function(e) errors[#errors + 1] = e end))
    pool:AsyncGet("Effect/7.prefab", System.Action_Engine_GameObject(function(g) got = g end))
  )");
  // The script's path arrives in lower case, with the asset name taken from the file name. Two
  // registrations and one AsyncGet share this single load.
  ASSERT_EQ(loads, std::vector<std::string>{"effect/7.prefab: 7"});
  pending[0](tmpl, "");
  Engine::World::Step(0.1f);
  EXPECT_TRUE(Eval<bool>("got ~= nil and got.name == '7'"));
  // The callback also reports success, as an empty error string.
  EXPECT_TRUE(Eval<bool>("#errors == 1 and errors[1] == ''"));
  // The two RegisterPool calls count; AsyncGet does not.
  EXPECT_EQ(pool->FindPool(Velmora::AssetID("effect/7.prefab", "7"))->RefCount(), 2);

  Run(R"(
    local a = pool:Get("Effect/7.prefab")
    pool:Release(a)
    again = pool:Get("Effect/7.prefab")
    same = (again == a)
  )");
  EXPECT_TRUE(Eval<bool>("same"));
  Run("pool:Release(again); pool:Release(again)");
  // The second release of the same instance was refused, so it is parked once.
  EXPECT_EQ(pool->FindPool(Velmora::AssetID("effect/7.prefab", "7"))->CachedCount(), 1);

  // The new strategy's 5 s apply to a pool already in use. The two calls that follow undo both
  // registrations and take the count from 2 to 0.
  Run(R"(
    pool:SetPoolStrategy("Effect/7.prefab", Game.GameObjectPool.PoolStrategy.New(0, 0, 5))
    pool:UnregisterPool("Effect/7.prefab")
    pool:UnregisterPool("Effect/7.prefab")
  )");
  EXPECT_NE(pool->FindPool(Velmora::AssetID("effect/7.prefab", "7")), nullptr);  // kept 5 s

  // The same through asset identifiers: a lone id takes a nil parent and active true.
  Run(R"(
    local id = Velmora.AssetID.New("effect/7.prefab", "7")
    pool:RegisterPool(id)
    byId = pool:Get(id)
    hidden = pool:Get(id, nil, false)
  )");
  EXPECT_TRUE(Eval<bool>("byId ~= nil and byId.activeSelf"));
  EXPECT_TRUE(Eval<bool>("hidden ~= nil and not hidden.activeSelf"));
  // Registering by id found the pool that was waiting out its 5 s and raised its count from 0 to
  // 1.
  EXPECT_EQ(pool->FindPool(Velmora::AssetID("effect/7.prefab", "7"))->RefCount(), 1);
  // A bare Lua function is not accepted where a typed action is expected, which is why the scripts
  // above wrap theirs. A wrong type and a wrong number of arguments give different messages.
  EXPECT_THAT(Error("pool:RegisterPool('Effect/7.prefab', true, function() end)"),
              HasSubstr("invalid arguments to method: Game.GameObjectPool.RegisterPool"));
  EXPECT_THAT(Error("pool:Release(1, 2)"), HasSubstr("no overload for method takes"));
}

TEST_F(LuaPoolsTest, ScriptsListenToTimeEvents) {
  auto* go = GameObject::Create("fx");
  go->SetActive(false);
  auto* te = go->AddComponent<Game::TimeEvent>();
  // Filled in before activation, so both events are known when the component starts.
  te->timeEventDatas = {{"hit", 0.5f, false}, {"end", 1.0f, false}};
  go->SetActive(true);
  Global("te", te);
  Run(R"(
    fired = {}
    te:SetTimeEvent(function(key, time) fired[#fired + 1] = key .. "@" .. time end)
  )");
  EXPECT_TRUE(Eval<bool>("te:HasEvent('end')"));
  // The list follows Lua's counting from 1, so index 2 is the second entry.
  EXPECT_TRUE(Eval<bool>("#te.TimeEventDatas == 2 and te.TimeEventDatas[2].key == 'end'"));
  EXPECT_FLOAT_EQ(Eval<float>("te.TimeEventDatas[1].time"), 0.5f);
  EXPECT_FALSE(Eval<bool>("te:HasEvent('End')"));
  // Eleven steps of 0.1 s make about 1.1 s, past both events even with rounding.
  Engine::World::StepFrames(11, 0.1f);
  // The handler gets the event's configured time, not the time played, and 1.0 joins the string as
  // 1.
  EXPECT_TRUE(Eval<bool>("#fired == 2 and fired[1] == 'hit@0.5' and fired[2] == 'end@1'"));
  EXPECT_GT(Eval<float>("te.PlayedTime"), 1.0f);
}

}  // namespace
