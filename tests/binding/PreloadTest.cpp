// The engine classes the binder registers only on their first use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Follows classes that stay unregistered until something uses them. The list test takes each name
// through a path read, require and raw table reads; the other two start from a native object
// pushed to Lua before a script names its class. The fixture adds nothing to its base, and the raw
// reads look at a module without setting off a registration.
class PreloadTest : public Lua::Testing::LuaBindingTest {};

constexpr const char* kPreloaded[] = {
    "MeshRenderer",        "BoxCollider",     "MeshCollider",  "SphereCollider",
    "CharacterController", "CapsuleCollider", "Animation",     "AnimationClip",
    "AnimationState",      "BlendWeights",    "RenderTexture", "Rigidbody",
};

TEST_F(PreloadTest, TheFirstReadRegistersTheClassAndLaterReadsYieldTheSameTable) {
  for (const char* name : kPreloaded) {
    const std::string path = std::string("Engine.") + name;
    // Listed for require, absent from its module until then.
    EXPECT_TRUE(Eval<bool>("package.preload['" + path + "'] ~= nil")) << name;
    // rawget bypasses the metamethods of Engine. A plain Engine.X read would itself register the
    // class, and this check could not hold.
    EXPECT_TRUE(Eval<bool>("rawget(Engine, '" + std::string(name) + "') == nil")) << name;
    EXPECT_TRUE(Eval<bool>("package.loaded['" + path + "'] == nil")) << name;
    // This read triggers the registration. The result stays in a global so that the checks below
    // compare the identity of the table, not just its presence.
    Run("first = " + path);
    EXPECT_TRUE(Eval<bool>("type(first) == 'table'")) << name;
    EXPECT_TRUE(Eval<bool>("require('" + path + "') == first")) << name;
    EXPECT_TRUE(Eval<bool>(path + " == first and rawget(Engine, '" + std::string(name) + "') == first"))
        << name;
    EXPECT_TRUE(Eval<bool>("package.loaded['" + path + "'] == first")) << name;
  }
  // The enumeration's members and the classes' members are there after the first read.
  EXPECT_EQ(Eval<int>("Engine.BlendWeights.IntToEnum(4) == Engine.BlendWeights.FourBones and 1 or 0"), 1);
  EXPECT_TRUE(Eval<bool>("type(Engine.RenderTexture.GetTemporary) == 'function'"));
}

// Pushing the controller and reading a member through c is enough to register the class, as the
// raw read of Engine then shows.
TEST_F(PreloadTest, AnObjectPushedBeforeItsClassIsNamedComesWithItsMembers) {
  auto* go = Engine::GameObject::Create("Hero");
  auto* controller = go->AddComponent<Engine::CharacterController>();
  controller->SetRadius(0.25f);
  Lua::Stack<Engine::CharacterController*>::Push(L(), controller);
  lua_setglobal(L(), "c");
  EXPECT_FLOAT_EQ(Eval<float>("c.radius"), 0.25f);
  EXPECT_TRUE(Eval<bool>("rawget(Engine, 'CharacterController') ~= nil"));
  // Nothing blocks the move, so it returns 0 and x goes from 0 to 1, read back through the
  // transform.
  EXPECT_EQ(Eval<int>("c:Move({x = 1, y = 0, z = 0})"), 0);
  EXPECT_FLOAT_EQ(Eval<float>("c.gameObject.transform.position.x"), 1.0f);
  EXPECT_THAT(Error("c:Move(1)"), HasSubstr("Vector3 expected, got number"));
}

TEST_F(PreloadTest, ALegacyAnimationPlaysByNameFromLua) {
  auto* go = Engine::GameObject::Create("Door");
  auto* animation = go->AddComponent<Engine::Animation>();
  animation->AddClip(std::make_shared<Engine::AnimationClip>("open", 1.0f), "open");
  Lua::Stack<Engine::Animation*>::Push(L(), animation);
  lua_setglobal(L(), "a");
  Run(R"(
    assert(a:Play('open') and a:IsPlaying('open') and a.isPlaying)
    local state = a:get_Item('open')
    assert(state.name == 'open' and state.length == 1)
    state.speed = 2
    assert(not a:Play('shut'))
    a:Stop()
    assert(not a.isPlaying)
  )");
  // The speed was set from Lua, so reading 2 here shows that get_Item gave the script the
  // animation's own state.
  EXPECT_FLOAT_EQ(animation->State("open")->speed, 2.0f);
}

}  // namespace
