// The Lua host against scripts that destroy it while it runs them, and engine events
// that outlive the state their Lua subscribers belong to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "shell/lua/LuaManager.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

// A real host on a fresh world, with the bridge's own scripts.
class HostSafetyTest : public Lua::Testing::LuaBindingTest {
 protected:
  Game::LuaManager* StartHost(const char* name = "Host") {
    auto* host = Engine::GameObject::Create(name)->AddComponent<Game::LuaManager>();
    Lua::ScriptReader::SetInstance(&reader_);  // in place of the host's bundle loader
    host->LuaState()->Start();
    return host;
  }
  void TearDown() override {
    Engine::World::Reset();
    LuaBindingTest::TearDown();
  }
};

TEST_F(HostSafetyTest, DestroyingTheHostFromLuaClosesItsStateWhenTheCallReturns) {
  const char* destroys[] = {
      "Engine.Object.DestroyImmediate(Game.LuaManager.Singleton())",
      "Engine.Object.DestroyImmediate(Game.LuaManager.Singleton().gameObject)",
      "Engine.Object.DestroyImmediate(Engine.GameObject.Find('Parent'))",
  };
  for (const char* destroy : destroys) {
    Engine::World::Reset();
    Game::LuaManager* host = StartHost();
    host->transform()->SetParent(Engine::GameObject::Create("Parent")->transform());
    Lua::LuaState* state = host->LuaState();
    Lua::LuaFunction kept = state->GetFunction("tostring");
    {
      Lua::LuaState::Busy outer(state);  // C++ that called into Lua and is still on the stack
      state->DoString(std::string(destroy) + "; after = Game.LuaManager.IsExisted", "destroy");
      EXPECT_EQ(Game::LuaManager::Singleton(), nullptr) << destroy;
      // The state outlives the call: the rest of the chunk ran and its values read.
      EXPECT_FALSE(kept.IsNone()) << destroy;
      EXPECT_EQ(kept.Invoke<std::string>(false), "false");
      lua_getglobal(state->L(), "after");
      EXPECT_TRUE(lua_isboolean(state->L(), -1) && !lua_toboolean(state->L(), -1)) << destroy;
      lua_pop(state->L(), 1);
    }
    EXPECT_TRUE(kept.IsNone()) << "closed once the outermost call returned: " << destroy;
  }
  // The outermost call ends with a Lua error: the state closes as the error leaves it.
  Lua::LuaState* state = StartHost()->LuaState();
  Lua::LuaFunction kept = state->GetFunction("tostring");
  EXPECT_THROW(state->DoString("Engine.Object.DestroyImmediate(Game.LuaManager.Singleton()); error('after')"),
               Lua::LuaException);
  EXPECT_TRUE(kept.IsNone());
}

TEST_F(HostSafetyTest, DestroyingTheHostFromItsOwnBeatsAndRoutines) {
  const char* scripts[] = {
      "UpdateBeat:Add(function() Engine.Object.DestroyImmediate(Game.LuaManager.Singleton().gameObject) end)",
      "LateUpdateBeat:Add(function() Engine.Object.DestroyImmediate(Game.LuaManager.Singleton()) end)",
      "coroutine.start(function() coroutine.step(1); "
      "Engine.Object.DestroyImmediate(Game.LuaManager.Singleton()) end)",
  };
  for (const char* script : scripts) {
    Engine::World::Reset();
    Game::LuaManager* host = StartHost();
    reader_.Add(
        "Main",
        std::string("UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')\n") +
            script);
    Lua::LuaFunction kept = host->LuaState()->GetFunction("tostring");
    host->InitStart();  // the looper, then "Main"
    ASSERT_NE(host->Looper(), nullptr);
    for (int i = 0; i < 4; ++i) Engine::World::Step(0.02f);
    EXPECT_EQ(Game::LuaManager::Singleton(), nullptr) << script;
    EXPECT_TRUE(kept.IsNone()) << script;
  }
}

TEST_F(HostSafetyTest, EngineEventsDropTheSubscribersOfAClosedState) {
  auto& event = Velmora::AssetManager::DownloadStartEvent();
  constexpr const char* kAdd =
      "Velmora.AssetManager.DownloadStartEvent = Velmora.AssetManager.DownloadStartEvent + ";
  constexpr const char* kRemove =
      "Velmora.AssetManager.DownloadStartEvent = Velmora.AssetManager.DownloadStartEvent - ";
  int cppCalls = 0;
  Game::LuaManager* first = StartHost("First");
  first->LuaState()->DoString(std::string("f = function(name) end; ") + kAdd + "f");
  const auto token = event.Add([&](std::string) { ++cppCalls; });
  Engine::Object::DestroyImmediate(first->gameObject());
  // Raised with nothing subscribed since: the closed state's subscriber drops out.
  EXPECT_NO_THROW(event.Invoke("levels/arena"));
  EXPECT_EQ(cppCalls, 1);
  EXPECT_EQ(event.Count(), 1u);

  // A new state's subscriber is called.
  Game::LuaManager* second = StartHost("Second");
  second->LuaState()->DoString(std::string("seen = {}; g = function(name) seen[#seen + 1] = name end; ") +
                               kAdd + "g");
  EXPECT_NO_THROW(event.Invoke("levels/town"));
  EXPECT_NO_THROW(event.Invoke("levels/port"));
  lua_State* L = second->LuaState()->L();
  lua_getglobal(L, "seen");
  ASSERT_TRUE(lua_istable(L, -1));
  EXPECT_EQ(lua_objlen(L, -1), 2u);
  lua_pop(L, 1);
  EXPECT_EQ(cppCalls, 3);

  // Not raised before the next state subscribes: dropped then.
  Engine::Object::DestroyImmediate(second->gameObject());
  Game::LuaManager* third = StartHost("Third");
  third->LuaState()->DoString(std::string("h = function() end; ") + kAdd + "h");
  EXPECT_EQ(event.Count(), 2u);
  third->LuaState()->DoString(std::string(kRemove) + "h");
  event.Remove(token);
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
