#pragma once
// A GoogleTest fixture that runs Lua inside a fresh state with the whole binding
// surface: a fresh engine world, a MemoryReader as the script reader (with the
// bridge's own scripts), the state opened, bound and started; LuaBinder is installed,
// so a Lua host a test makes is bound the same way.
//
//   class MyWrapTest : public Lua::Testing::LuaBindingTest {};
//   TEST_F(MyWrapTest, ReadsBack) {
//     Run("x = Game.MsgHandler.getInstance()");
//     EXPECT_EQ(Eval<int>("x:ReadInt()"), 7);
//     EXPECT_THAT(Error("Game.MsgHandler.getInstance(1)"), HasSubstr("no overload"));
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/lua/Lua.h"

namespace Lua::Testing {

class LuaBindingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  LuaState& State() { return *state_; }
  lua_State* L() { return state_->L(); }
  // Runs a chunk; a Lua error fails the test with its text.
  void Run(std::string_view code);
  // Runs a chunk that must fail; returns the error text (empty, and a failure, if it ran).
  std::string Error(std::string_view code);
  // The value of a Lua expression, read strictly as R.
  template <class R>
  R Eval(std::string_view expression) {
    const int top = lua_gettop(L());
    std::string chunk = "return ";
    chunk.append(expression);
    R value{};
    try {
      state_->LoadText(chunk, "eval");
      state_->ProtectedCall(0, 1);
      value = Stack<std::remove_cv_t<R>>::Check(L(), -1);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "Lua: " << e.what() << "\n  in: " << expression;
    }
    lua_settop(L(), top);
    return value;
  }

  // Sets the global `name` to `value`, pushed as its C++ type.
  template <class T>
  void Global(const char* name, const T& value) {
    Stack<T>::Push(L(), value);
    lua_setglobal(L(), name);
  }
  // The global `name`, read strictly as T (a callback type's value, an object, ...).
  template <class T>
  T GlobalAs(const char* name) {
    lua_getglobal(L(), name);
    T value = Stack<T>::Check(L(), -1);
    lua_pop(L(), 1);
    return value;
  }

  MemoryReader reader_;
  std::unique_ptr<LuaState> state_;
};

}  // namespace Lua::Testing
