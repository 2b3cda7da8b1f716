// The registrar: modules, classes registered before their base, preloads opened on
// first read, and the start-up log line of Bind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/LuaBinder.h"
#include "binding/glue/Glue.h"
#include "engine/core/Debug.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

struct Base {
  static int Version() { return 7; }
  int level = 1;
};
struct Derived : Base {
  int Twice() const { return level * 2; }
};
struct Lazy {
  static int Answer() { return 42; }
};
int lazyOpened = 0;

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Tree_DerivedWrap,
  Lua::Class<Derived, Base, "Tree.Inner.Derived", Lua::Fn<"Twice", &Derived::Twice>, Lua::New<&Lua::Construct<Derived>>>)
// clang-format on
// clang-format off
VELMORA_LUA_WRAPPER(Tree_BaseWrap,
  Lua::Class<Base, void, "Tree.Base", Lua::Fn<"Version", &Base::Version>, Lua::Var<"level", &Base::level>>)
// clang-format on
// clang-format off
VELMORA_LUA_WRAPPER(Tree_LazyWrap, Lua::Class<Lazy, void, "Tree.Lazy", Lua::Fn<"Answer", &Lazy::Answer>>)
// clang-format on

namespace {

int OpenLazy(lua_State* raw) {
  ++lazyOpened;
  Lua::LuaState* L = Lua::LuaState::From(raw);
  L->BeginPreModule("Tree");
  Tree_LazyWrap::Register(*L);
  L->EndPreModule(L->MetaRef(Lua::ClassOf<Lazy>()));
  return 1;
}

class ModuleTreeTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    lazyOpened = 0;
    Lua::LuaState& s = State();
    s.BeginModule(nullptr);
    s.BeginModule("Tree");
    s.BeginModule("Inner");
    Tree_DerivedWrap::Register(s);  // before its base: the base's metatable is reserved
    s.EndModule();
    Tree_BaseWrap::Register(s);
    s.EndModule();
    s.BeginPreLoad();
    s.AddPreLoad("Tree.Lazy", &OpenLazy, Lua::ClassOf<Lazy>());
    s.EndPreLoad();
    s.EndModule();
  }
};

TEST_F(ModuleTreeTest, PathsAndInheritanceWhateverTheOrder) {
  EXPECT_TRUE(Eval<bool>("Tree.Inner.Derived ~= nil and Tree.Derived == nil"));
  EXPECT_EQ(Eval<int>("Tree.Inner.Derived.Version()"), 7);  // a static of the base, through the class table
  Run("d = Tree.Inner.Derived.New(); d.level = 5");
  EXPECT_EQ(Eval<int>("d:Twice()"), 10);
  EXPECT_EQ(Eval<int>("d.level"), 5);
  EXPECT_TRUE(Eval<bool>("Engine.GameObject ~= nil and Engine.GameObject.Find ~= nil"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log, "Register lua type cost time: "), 1u);
}

// Bind holds the collector while it registers, and leaves it as it found it.
TEST_F(ModuleTreeTest, BindLeavesTheCollectorAsItFoundIt) {
  EXPECT_NE(lua_gc(L(), LUA_GCISRUNNING, 0), 0);
  Lua::LuaState stopped;
  stopped.OpenLibs();
  lua_gc(stopped.L(), LUA_GCSTOP, 0);
  LuaBinder::Bind(stopped);
  EXPECT_EQ(lua_gc(stopped.L(), LUA_GCISRUNNING, 0), 0);
}

TEST_F(ModuleTreeTest, PreloadsOpenOnFirstReadOnly) {
  EXPECT_EQ(lazyOpened, 0);
  EXPECT_EQ(Eval<int>("Tree.Lazy.Answer()"), 42);
  EXPECT_EQ(lazyOpened, 1);
  EXPECT_TRUE(Eval<bool>("Tree.Lazy == require('Tree.Lazy')"));
  EXPECT_EQ(lazyOpened, 1);
}

TEST_F(ModuleTreeTest, RegistrationNeedsAnOpenModule) {
  Lua::LuaState fresh;
  EXPECT_THROW(Tree_BaseWrap::Register(fresh), std::logic_error);
}

}  // namespace
