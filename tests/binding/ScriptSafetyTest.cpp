// What scripts can do through the binding surface: call metamethods and members by
// hand with any self and any arguments. None of it may bring the client down; the
// host's own life cycle is in HostSafetyTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/glue/Glue.h"
#include "framework/assets/AssetManager.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Counts its live instances, so a test sees when Lua frees one.
struct Tracked {
  static inline int alive = 0;
  std::string text = "kept";
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Test_TrackedWrap,
  Lua::Class<Tracked, void, "Test.Tracked",
    Lua::New<&Lua::Construct<Tracked>>,
    Lua::Var<"text", &Tracked::text>>)
// clang-format on

namespace {

class ScriptSafetyTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    Tracked::alive = 0;
    State().BeginModule(nullptr);
    State().BeginModule("Test");
    Test_TrackedWrap::Register(State());
    State().EndModule();
    State().EndModule();
  }
};

TEST_F(ScriptSafetyTest, TheFinaliserRunsOnlyForTheCollector) {
  // Every kind of box: Lua-owned, an engine object, a value record, a callback, an
  // enumeration member. Its class's __gc (plain or through getmetatable) refuses a
  // live object, however often it is called, and the object still reads.
  const struct {
    const char* make;
    const char* read;
  } cases[] = {
      {"Test.Tracked.New()", "o.text == 'kept'"},
      {"Velmora.LoginData.New()", "o.Token == ''"},
      {"Engine.GameObject.New('boxed')", "o.name == 'boxed'"},
      {"Velmora.AssetID.New('b', 'a')", "tostring(o) == 'b: a'"},
      {"System.Action(function() end)", "o ~= nil and not IsNil(o)"},
      {"Velmora.BehaviourType.SelectServer", "o == Velmora.BehaviourType.SelectServer"},
  };
  for (const auto& c : cases) {
    Run(std::string("o = ") + c.make);
    EXPECT_THAT(Error("getmetatable(o).__gc(o)"), HasSubstr("__gc")) << c.make;
    EXPECT_THAT(Error("getmetatable(o).__gc(o)"), HasSubstr("__gc")) << c.make;
    EXPECT_TRUE(Eval<bool>(c.read)) << c.make;
  }
  EXPECT_THAT(Error("Velmora.LoginData.__gc(Velmora.LoginData.New())"), HasSubstr("__gc"));
  Run("Velmora.LoginData.__gc(1); Velmora.LoginData.__gc(); Velmora.LoginData.__gc({})");  // nothing to free

  // The collector still frees what Lua owns: when it is unreachable, and when the
  // state closes.
  State().FullGC();
  EXPECT_EQ(Tracked::alive, 0);
  Run("t = Test.Tracked.New(); Test.Tracked.New()");
  State().FullGC();
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_THAT(Error("Test.Tracked.__gc(t)"), HasSubstr("__gc"));
  EXPECT_EQ(Tracked::alive, 1);
  state_.reset();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ScriptSafetyTest, MetamethodsAndMembersCalledByHandWithAnything) {
  Run("go = Engine.GameObject.New('hero'); d = Velmora.LoginData.New(); ev = "
      "Velmora.AssetManager.DownloadStartEvent");
  // Each chunk fails with a Lua error (or does nothing); none may crash the host.
  const char* chunks[] = {
      "Engine.GameObject.__index()",
      "Engine.GameObject.__index(1, 'x')",
      "Engine.GameObject.__index(go)",
      "Engine.GameObject.__index(nil, 'name')",
      "Engine.GameObject.__newindex()",
      "Engine.GameObject.__newindex(1, 'x', 2)",
      "Engine.GameObject.__newindex(go, {}, 2)",
      "Engine.GameObject.__newindex(go)",
      "Game.Util.__index()",
      "Game.Util.__newindex(true, 'x', 1)",
      "Velmora.BehaviourType.__index(1)",
      "Velmora.LoginData.__tostring()",
      "Velmora.LoginData.__tostring(go)",
      "Engine.GameObject.__tostring(1)",
      "Engine.GameObject.__eq(1, {})",
      "Velmora.AssetID.__eq(go, 1)",
      "getmetatable(int64.new(1)).__tostring()",
      "getmetatable(int64.new(1)).__add({}, 1)",
      "getmetatable(ev).__add(1, 2)",
      "Velmora.AssetManager.DownloadStartEvent = getmetatable(ev).__add(1, 2)",
      "Velmora.AssetManager.DownloadStartEvent = getmetatable(ev).__sub(ev, 'f')",
      // Members with a wrong self: a table, a number, another class's object.
      "Engine.GameObject.SetActive({}, true)",
      "Engine.GameObject.SetActive(1, true)",
      "Engine.GameObject.SetActive(d, true)",
      "Engine.GameObject.CompareTag(Engine.GameObject, 'x')",
      "Velmora.LoginData.ToString(go)",
      "getmetatable(go).__index(d, 'name')",
      "getmetatable(d).__newindex(go, 'Token', 'x')",
  };
  for (const char* chunk : chunks) {
    Run(std::string("pcall(function() ") + chunk + " end)");
  }
  EXPECT_THAT(Error("Engine.GameObject.__index()"), HasSubstr("bad argument #1 to '__index'"));
  EXPECT_THAT(Error("Engine.GameObject.__newindex(1, 'x', 2)"), HasSubstr("bad argument #1 to '__newindex'"));
  EXPECT_THAT(Error("Engine.GameObject.__newindex(go, {}, 2)"), HasSubstr("does not exist"));
  EXPECT_THAT(Error("Engine.GameObject.SetActive(d, true)"), HasSubstr("Engine.GameObject expected, got"));
  // Everything still works afterwards.
  EXPECT_TRUE(
      Eval<bool>("go.name == 'hero' and d.Token == '' and Velmora.AssetManager.DownloadStartEvent ~= nil"));
  EXPECT_EQ(Velmora::AssetManager::DownloadStartEvent().Count(), 0u);
}

}  // namespace

namespace {

TEST_F(ScriptSafetyTest, EveryRegisteredFunctionTakesAWrongSelf) {
  // Every function of every class, library and enumeration (members, getters and
  // setters alike), called with values of the wrong kind in place of self and of its
  // arguments: a table, a boolean, another class's object, a class table.
  Run(R"(
    local junk = { {}, true, Velmora.LoginData.New(), Engine.GameObject }
    local skip = { Reboot = true, StopGame = true, Quit = true, DeleteFloder = true }
    local seen, calls = {}, 0
    local function sweep(t)
      if seen[t] then return end
      seen[t] = true
      for k, v in pairs(t) do
        if type(v) == 'function' and not skip[k] then
          for _, j in ipairs(junk) do
            pcall(v, j)
            pcall(v, j, j)
            calls = calls + 1
          end
        elseif type(v) == 'table' then
          sweep(v)
        end
      end
    end
    for _, module in ipairs({ Engine, Game, Velmora, System, int64, { IsNil = IsNil } }) do sweep(module) end
    sweepCalls = calls
  )");
  EXPECT_GT(Eval<int>("sweepCalls"), 1000);
  EXPECT_TRUE(Eval<bool>("Engine.GameObject.New('after').name == 'after'"));
}

}  // namespace
