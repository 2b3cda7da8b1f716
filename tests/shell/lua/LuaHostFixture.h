#pragma once
// A fresh world with a real Lua host (Game::LuaManager) bound with the whole binding
// surface and started, so tests drive components through the same guarded calls the
// game uses.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "binding/LuaBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/lua/LuaManager.h"

namespace Velmora::Testing {

class LuaHostFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartHost(); }
  void TearDown() override {
    Engine::World::Reset();
    if (Lua::ScriptReader::Instance() == &reader_) Lua::ScriptReader::SetInstance(nullptr);
  }

  // A fresh world and host (tests that loop over cases call it per case).
  void StartHost() {
    Engine::World::Reset();
    Engine::Console::Clear();
    LuaBinder::Install();
    Engine::GameObject* go = Engine::GameObject::Create("LuaManager");
    host_ = go->AddComponent<Game::LuaManager>();
    ASSERT_NE(host_->LuaState(), nullptr) << "the Lua host is disabled";
    // No bundles here: the bridge's own scripts come from memory.
    reader_.AddBridgeScripts();
    Lua::ScriptReader::SetInstance(&reader_);
    host_->LuaState()->Start();
  }

  Lua::LuaState& State() { return *host_->LuaState(); }
  lua_State* L() { return State().L(); }

  void Run(std::string_view code) {
    try {
      State().DoString(code, "test");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "Lua: " << e.what();
    }
  }
  std::string Error(std::string_view code) {
    try {
      State().DoString(code, "test");
    } catch (const std::exception& e) {
      return e.what();
    }
    ADD_FAILURE() << "expected a Lua error from: " << code;
    return {};
  }
  template <class R>
  R Eval(std::string_view expression) {
    const int top = lua_gettop(L());
    std::string chunk = "return ";
    chunk.append(expression);
    R value{};
    try {
      State().LoadText(chunk, "eval");
      State().ProtectedCall(0, 1);
      value = Lua::Stack<std::remove_cv_t<R>>::Check(L(), -1);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "Lua: " << e.what() << "\n  in: " << expression;
    }
    lua_settop(L(), top);
    return value;
  }

  Game::LuaManager* host_ = nullptr;
  Lua::MemoryReader reader_;
};

}  // namespace Velmora::Testing
