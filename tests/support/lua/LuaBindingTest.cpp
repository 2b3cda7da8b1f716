/*
 * Builds a fresh, bound Lua state for each test and turns Lua errors into test failures, or into
 * text when an error is expected.
 */
#include "tests/support/lua/LuaBindingTest.h"

#include "binding/LuaBinder.h"
#include "binding/callbacks/DelegateFactory.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Lua::Testing {

void LuaBindingTest::SetUp() {
  Engine::World::Reset();
  Engine::Console::Clear();
  LuaBinder::Install();  // a host a test makes binds the same surface
  reader_.AddBridgeScripts();
  ScriptReader::SetInstance(&reader_);
  state_ = std::make_unique<LuaState>();
  state_->OpenLibs();
  lua_settop(state_->L(), 0);
  LuaBinder::Bind(*state_);
  DelegateFactory::Init();
  state_->Start();
}

void LuaBindingTest::TearDown() {
  // The state goes first, while its script reader is still installed. The reader is withdrawn only
  // if it is still this fixture's, since a test may have set its own.
  state_.reset();
  if (ScriptReader::Instance() == &reader_) ScriptReader::SetInstance(nullptr);
}

void LuaBindingTest::Run(std::string_view code) {
  try {
    state_->DoString(code, "test");
  } catch (const std::exception& e) {
    ADD_FAILURE() << "Lua: " << e.what();
  }
}

std::string LuaBindingTest::Error(std::string_view code) {
  try {
    state_->DoString(code, "test");
  } catch (const std::exception& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a Lua error from: " << code;
  return {};
}

}  // namespace Lua::Testing
