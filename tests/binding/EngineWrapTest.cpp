// The engine object classes as the scripts see them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Creates, tags, finds, deactivates and destroys game objects from Lua and checks the outcome from
// both languages. The script globals `go` and `plain` are set in the first chunk and kept, so the
// later checks show what the same Lua values turn into once their objects are destroyed.
class EngineWrapTest : public Lua::Testing::LuaBindingTest {};

TEST_F(EngineWrapTest, SceneObjectsFromLua) {
  Run(R"(
    go = Engine.GameObject.New('hero')
    go.tag = 'Player'
    go.layer = 5.8
    assert(go.name == 'hero' and go.layer == 5 and go:CompareTag('Player'))
    assert(Engine.GameObject.Find('hero') == go)   -- the same object is the same value
    assert(Engine.GameObject.FindWithTag('Player') == go)
    go:SetActive(false)
    assert(go.activeSelf == false and Engine.GameObject.Find('hero') == nil)
    plain = Engine.GameObject.New()
    assert(plain.name == 'New Game Object')
    id = go:GetInstanceID()
  )");
  EXPECT_NE(Engine::GameObject::Find("New Game Object"), nullptr);
  Run("Engine.Object.Destroy(plain)");
  // Destroy gets one world step before the check, whereas DestroyImmediate below is checked with
  // no step between.
  Engine::World::Step(0.02f);
  EXPECT_TRUE(Eval<bool>("IsNil(plain)"));
  EXPECT_THAT(Error("local n = plain.name"), HasSubstr("attempt to index name on a nil value"));
  Run("Engine.Object.DestroyImmediate(go)");
  EXPECT_TRUE(Eval<bool>("IsNil(go)"));
  EXPECT_THAT(Error("Engine.GameObject.New(1, 2)"),
              HasSubstr("invalid arguments to ctor method: Engine.GameObject.New"));
}

}  // namespace
