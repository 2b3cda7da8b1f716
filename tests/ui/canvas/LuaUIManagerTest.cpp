/*
 * Drives the UIManager bindings from Lua and checks the results against values computed in C++.
 * The fixture builds one main camera, one canvas with a manager and one child rect, then publishes
 * them as script globals, so each script works on the same objects the C++ side inspects. Calls
 * cover static functions, an instance method, a static colour property and the wording of argument
 * errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/ui/Input.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/canvas/UIManager.h"

namespace Game {
namespace {

using ::testing::HasSubstr;

class LuaUIManagerTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    Engine::Screen::SetResolution(1280, 720);
    Engine::Shader::ResetGlobals();
    Engine::GameObject* camGo = Engine::GameObject::Create("Main Camera");
    // PosSceneToUI takes no camera argument, so the scene camera has to be found by this tag.
    camGo->SetTag("MainCamera");
    cam = camGo->AddComponent<Engine::Camera>();
    camGo->transform()->SetPosition(Engine::Vector3(0, 0, -10));
    Engine::GameObject* rootGo = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("UIRoot");
    canvas = rootGo->AddComponent<Engine::Canvas>();
    Engine::GameObject* hudGo = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Hud");
    hudGo->transform()->SetParent(rootGo->transform(), false);
    hud = hudGo->TransformAs<Engine::RectTransform>();
    manager = rootGo->AddComponent<UIManager>();
    Global("cam", cam);
    Global("canvas", canvas);
    Global("hud", hud);
  }

  Engine::Camera* cam = nullptr;
  Engine::Canvas* canvas = nullptr;
  Engine::RectTransform* hud = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(LuaUIManagerTest, ScriptsReachTheManagerThroughItsSingleton) {
  EXPECT_TRUE(Eval<bool>("Game.UIManager.IsExisted"));
  EXPECT_TRUE(Eval<bool>("Game.UIManager.Singleton() == Game.ComponentSingleton_Game_UIManager.Singleton()"));
  // The screen point of (1, 2, 0) on the overlay canvas, and the same placement by
  // the instance method.
  const Engine::Vector3 s = cam->WorldToScreenPoint(Engine::Vector3(1, 2, 0));
  // Plain tables with x, y and z stand for vectors here; the result stays in the Lua global p for
  // the checks below.
  Run("p = Game.UIManager.CalculateScreenPosition({x = 1, y = 2, z = 0}, cam, canvas, hud)");
  EXPECT_NEAR(Eval<float>("p.x"), s.x, 1e-2f);
  EXPECT_NEAR(Eval<float>("p.y"), s.y, 1e-2f);
  // The colon passes the manager as the instance; the result is read from the rect it moves.
  Run("Game.UIManager.Singleton():PosSceneToUI(hud, {x = 1, y = 2, z = 0})");
  EXPECT_NEAR(hud->Position().x, s.x, 1e-2f);
  // A nil camera is a miss, not an error.
  EXPECT_FLOAT_EQ(
      Eval<float>("Game.UIManager.CalculateScreenPosition({x = 1, y = 2, z = 0}, nil, canvas, hud).x"), 0);

  EXPECT_THAT(Error("Game.UIManager.CalculateScreenPosition(1)"),
              HasSubstr("no overload for method takes '1' arguments"));
  // An instance method called without its instance.
  EXPECT_THAT(Error("Game.UIManager.PosSceneToUI(hud, {x = 1, y = 2, z = 0})"),
              HasSubstr("no overload for method takes '2' arguments"));
}

TEST_F(LuaUIManagerTest, LocalPointAndLineColour) {
  hud->SetSizeDelta(Engine::Vector2(200, 100));
  // The screen centre is (640, 360), so the pointer at (670, 380) lies at (30, 20) from the centre
  // of the rect.
  Engine::Input::SetMousePosition(Engine::Vector3(640 + 30, 360 + 20, 0));
  Run("q = Game.UIManager.CalculateLocalPointPositon(canvas, hud)");
  EXPECT_NEAR(Eval<float>("q.x"), 30, 1e-3f);
  EXPECT_NEAR(Eval<float>("q.y"), 20, 1e-3f);

  // Assigned in Lua, read back in C++ from the shader global, then read again through the
  // property.
  Run("Game.UIManager.GQiCaiLineColor = {r = 1, g = 0.5, b = 0.25, a = 1}");
  EXPECT_EQ(Engine::Shader::GetGlobalColor("_GQiCaiLineColor"), Engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(Eval<float>("Game.UIManager.GQiCaiLineColor.g"), 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("Game.UIManager.GQiCaiLineColor.b"), 0.25f);

  // Without an instance the singleton reads nil.
  Engine::Object::DestroyImmediate(manager);
  // Only the manager component was destroyed, immediately, so the very next script already finds
  // no singleton.
  EXPECT_FALSE(Eval<bool>("Game.UIManager.IsExisted"));
  EXPECT_TRUE(Eval<bool>("Game.UIManager.Singleton() == nil"));
}

}  // namespace
}  // namespace Game
