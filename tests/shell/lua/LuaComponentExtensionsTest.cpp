// The game's extension forms as scripts call them on scene objects and components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/shell/lua/LuaHostFixture.h"

using Engine::GameObject;
using ::testing::HasSubstr;

namespace {
// Adds nothing to the host fixture; it gives these tests a suite name of their own.
class LuaExtensionFormsTest : public Velmora::Testing::LuaHostFixture {};
}  // namespace

TEST_F(LuaExtensionFormsTest, MoveTurnParentAndFindWithNumbers) {
  // The nils passed to GetPositionEx hold the places of its out parameters; the values come back
  // as three results.
  Run(R"(
    root = Engine.GameObject.New("root")
    child = Engine.GameObject.New("child")
    child:SetParent(root, false)
    root:SetPosition(1, 2, 3)
    root:SetEulerAngles(0, 90, 0)
    child:SetLocalPosition(0, 0, 2)
    x, y, z = child:GetPositionEx(nil, nil, nil)
  )");
  // The root's turn of 90 degrees maps local +Z to world +X, so (1, 2, 3) plus two units gives (3,
  // 2, 3).
  EXPECT_NEAR(Eval<float>("x"), 3.0f, 1e-4f) << "two units along the parent's forward (+X)";
  EXPECT_NEAR(Eval<float>("y"), 2.0f, 1e-4f);
  EXPECT_NEAR(Eval<float>("z"), 3.0f, 1e-4f);
  EXPECT_TRUE(Eval<bool>("child:GetParent() == root and root:FindChild('child') == child"));
  // Three numbers are Euler angles, four are an axis and an angle. The first call cancels the
  // root's turn, so its forward is +Z again.
  Run("root:Rotate(0, -90, 0); child:Rotate(0, 1, 0, 90)");  // both Rotate forms
  EXPECT_NEAR(Eval<float>("root:GetForward().z"), 1.0f, 1e-4f);
  EXPECT_NEAR(Eval<float>("child:GetLocalEulerAngles().y"), 90.0f, 1e-3f);
  Run("child:SetParent(nil, true)");
  EXPECT_TRUE(Eval<bool>("child:GetParent() == nil"));
  // Two numbers fit neither form, and the error names the method.
  EXPECT_THAT(Error("root:Rotate(1, 2)"), HasSubstr("invalid arguments to method: Engine.GameObject.Rotate"));
}

TEST_F(LuaExtensionFormsTest, ActiveFlagsFromLua) {
  Run(R"(
    a = Engine.GameObject.New("a")
    b = Engine.GameObject.New("b")
    Game.GameObjectStaticExtensions.SetGameObjectsActive({a, b}, false)
    Game.GameObjectStaticExtensions.SetGameObjectsActive(nil, true)
  )");
  EXPECT_FALSE(GameObject::Find("a") || GameObject::Find("b"))
      << "both inactive (Find sees active objects only)";
  Run("a:SetActive(true); b:SetParent(a, false); a:SetActive(false)");
  // The object is inactive through its parent and has no Lua component; the answer is nil, not an
  // error.
  Run("t = b:GetLuaComponent('x')");
  EXPECT_TRUE(Eval<bool>("t == nil"));
}
