// Lua functions into typed callbacks: constructors, one event object per function and
// self, conversions of results, errors, and what happens before registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/callbacks/CallbackTypes.h"
#include "binding/callbacks/DelegateFactory.h"
#include "tests/support/lua/LuaBindingTest.h"

using Callbacks::System_Action;
using Callbacks::System_Func_int_int;
using ::testing::HasSubstr;

namespace {

class DelegateFactoryTest : public Lua::Testing::LuaBindingTest {
 protected:
  template <class Fn>
  const Lua::CallbackEvent* EventOf(const char* global) {
    lua_getglobal(L(), global);
    auto* v = Lua::Stack<Fn>::Box(L(), -1);
    lua_pop(L(), 1);
    return v ? v->event.get() : nullptr;
  }
};

TEST_F(DelegateFactoryTest, OneEventObjectPerFunctionAndSelf) {
  Run(R"(
    calls = {}
    function f(...) calls[#calls + 1] = select('#', ...) .. ':' .. tostring((...)) end
    t, u = { name = 't' }, {}
    a, b = System.Action(f), System.Action(f)
    withT, withT2, withU, withNil = System.Action(f, t), System.Action(f, t), System.Action(f, u), System.Action(f, nil)
    third = System.Action(f, t, 'ignored')
  )");
  EXPECT_NE(EventOf<System_Action>("a"), nullptr);
  EXPECT_EQ(EventOf<System_Action>("a"), EventOf<System_Action>("b"));
  EXPECT_EQ(EventOf<System_Action>("withT"), EventOf<System_Action>("withT2"));
  EXPECT_EQ(EventOf<System_Action>("withT"), EventOf<System_Action>("third"));
  EXPECT_NE(EventOf<System_Action>("withT"), EventOf<System_Action>("a"));
  EXPECT_NE(EventOf<System_Action>("withT"), EventOf<System_Action>("withU"));
  EXPECT_NE(EventOf<System_Action>("withNil"), EventOf<System_Action>("a"));
  GlobalAs<System_Action>("a")();
  GlobalAs<System_Action>("withT")();
  GlobalAs<System_Action>("withNil")();
  // Without self no argument; with self the table first; with an explicit nil self, nil first.
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"),
            "0:nil,1:table: " + Eval<std::string>("tostring(t):sub(8)") + ",1:nil");
}

TEST_F(DelegateFactoryTest, ConstructorArgumentErrors) {
  EXPECT_THAT(Error("System.Action(5)"), HasSubstr("bad argument #1"));
  EXPECT_THAT(Error("System.Action(5)"), HasSubstr("function expected, got number"));
  EXPECT_THAT(Error("System.Action()"), HasSubstr("function expected, got no value"));
  EXPECT_THAT(Error("System.Action(print, 3)"), HasSubstr("bad argument #2"));
  EXPECT_THAT(Error("System.Action(print, 3)"), HasSubstr("table expected, got number"));
  // nil gives the type's empty callback, which does nothing and returns the default.
  Run("empty = System.Func_int_int(nil)");
  EXPECT_EQ(GlobalAs<System_Func_int_int>("empty")(5), 0);
  EXPECT_TRUE(Eval<bool>("System.Func_int_int(nil) == empty"));
  EXPECT_FALSE(Eval<bool>("System.Action_int(nil) == empty"));
}

TEST_F(DelegateFactoryTest, ResultsAreReadStrictlyAndErrorsRestoreTheStack) {
  Run(R"(
    trunc = System.Func_int_int(function(v) return v + 0.7 end)
    wrong = System.Func_int_int(function() return 'text' end)
    fails = System.Func_int_int(function() error('inside the callback') end)
  )");
  EXPECT_EQ(GlobalAs<System_Func_int_int>("trunc")(2), 2);
  EXPECT_EQ(GlobalAs<System_Func_int_int>("trunc")(-3), -2);
  const int top = lua_gettop(L());
  auto wrong = GlobalAs<System_Func_int_int>("wrong");
  EXPECT_THROW(wrong(1), Lua::LuaException);
  auto fails = GlobalAs<System_Func_int_int>("fails");
  try {
    fails(1);
    ADD_FAILURE() << "no error";
  } catch (const Lua::LuaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("inside the callback"));
  }
  EXPECT_EQ(lua_gettop(L()), top);
  EXPECT_EQ(GlobalAs<System_Func_int_int>("trunc")(1), 1);  // the event object stays usable
}

TEST_F(DelegateFactoryTest, UnregisteredTypesAndReruns) {
  DelegateFactory::Init();
  const std::size_t count = DelegateFactory::Count();
  DelegateFactory::Init();  // clears and refills: no duplicate
  EXPECT_EQ(DelegateFactory::Count(), count);
  Lua::ClearCallbackTypes();
  EXPECT_THAT(Error("System.Action(print)"), HasSubstr("Delegate System.Action not register"));
  Lua::LuaFunction print = State().GetFunction("print");
  EXPECT_THROW(DelegateFactory::CreateDelegate<System_Action>(print), Lua::LuaException);
  DelegateFactory::Init();
  EXPECT_TRUE(static_cast<bool>(DelegateFactory::CreateDelegate<System_Action>(print)));
  // A released (absent) function gives the shared empty callback.
  EXPECT_TRUE(static_cast<bool>(DelegateFactory::CreateDelegate<System_Action>(Lua::LuaFunction())));
}

TEST_F(DelegateFactoryTest, ReleasedFunctionReportsDisposed) {
  Run("function g() end");
  Lua::LuaFunction g = State().GetFunction("g");
  System_Action cb = DelegateFactory::CreateDelegate<System_Action>(g);
  g.Dispose();
  State().Collect();
  cb();  // the callback's event object still holds g
  state_.reset();
  EXPECT_THROW(cb(), Lua::LuaException);  // its state is gone: "LuaFunction has been disposed"
}

}  // namespace

namespace {

TEST_F(DelegateFactoryTest, OneFunctionServesTwoCallbackTypes) {
  Run(R"(
    seen = {}
    function f(v) seen[#seen + 1] = tostring(v) end
    asInt, asBool = System.Action_int(f), System.Action_bool(f)
  )");
  EXPECT_NE(EventOf<Callbacks::System_Action_int>("asInt"), nullptr);
  GlobalAs<Callbacks::System_Action_int>("asInt")(3);
  GlobalAs<Callbacks::System_Action_bool>("asBool")(true);
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "3,true");
}

}  // namespace

namespace {

// Named callback types of one signature are still two types: a value made by one
// constructor is no value of the other, neither for the overload test nor for a read.
TEST_F(DelegateFactoryTest, SameSignatureTypesAreToldApart) {
  Run(R"(
    function f(v) end
    custom = Game.TimelineSettingHandler(f)
    plain = System.Action_string(f)
    finished, action = Game.TimelineHandler(f), System.Action(f)
  )");
  struct Case {
    const char* global;
    bool isCustom, isPlain, isFinished, isAction;
  };
  for (const Case& c :
       {Case{"custom", true, false, false, false}, Case{"plain", false, true, false, false},
        Case{"finished", false, false, true, false}, Case{"action", false, false, false, true},
        Case{"f", false, false, false, false}, Case{"nil_value", true, true, true, true}}) {
    SCOPED_TRACE(c.global);
    lua_getglobal(L(), c.global);
    EXPECT_EQ(Lua::Stack<Game::TimelineSettingHandler>::Is(L(), -1), c.isCustom);
    EXPECT_EQ(Lua::Stack<Callbacks::System_Action_string>::Is(L(), -1), c.isPlain);
    EXPECT_EQ(Lua::Stack<Game::TimelineHandler>::Is(L(), -1), c.isFinished);
    EXPECT_EQ(Lua::Stack<Callbacks::System_Action>::Is(L(), -1), c.isAction);
    lua_pop(L(), 1);
  }
  EXPECT_EQ(Eval<std::string>("tostring(custom):match('^[%w%.]+')"), "Game.TimelineSettingHandler");
  // A method with one form takes a plain function, but not a value of a look-alike type.
  EXPECT_THAT(Error("Velmora.ChannelAgent.SetLogoutCallBack(Velmora.ChannelAgent.InitCallBack(f))"),
              HasSubstr("Velmora.ChannelAgent.LogoutCallBack expected"));
}

}  // namespace
