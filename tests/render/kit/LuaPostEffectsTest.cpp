/*
 * Drives the post effects from Lua and checks the results on the C++ side, and the reverse. The
 * fixture puts the three effects on one camera object and makes them Lua globals, so scripts and
 * tests work on the same instances.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/PostEffects.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace Orlith {
namespace {

using ::testing::HasSubstr;

class LuaPostEffectsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    Lua::Testing::LuaBindingTest::SetUp();
    Engine::Shader::ResetGlobals();
    // The holder is shared by the process, so shaders held since another test must go before the
    // effects look for theirs.
    Game::ShaderHolder::Singleton().Clean();
    // Fixes the aspect ratio, on which the conversion between viewport and world points depends.
    Engine::Screen::SetResolution(1280, 720);
    Engine::GameObject* go = Engine::GameObject::Create("Cam");
    camera = go->AddComponent<Engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    dof = go->AddComponent<PostEffectDepthOfField>();
    blur = go->AddComponent<PostEffectGaussianBlur>();
    radial = go->AddComponent<PostEffectRadialBlur>();
    Global("dof", dof);
    Global("blur", blur);
    Global("radial", radial);
  }
  void TearDown() override {
    Engine::Shader::ResetGlobals();
    Lua::Testing::LuaBindingTest::TearDown();
  }

  Engine::Camera* camera = nullptr;
  PostEffectDepthOfField* dof = nullptr;
  PostEffectGaussianBlur* blur = nullptr;
  PostEffectRadialBlur* radial = nullptr;
};

TEST_F(LuaPostEffectsTest, ScriptsDriveTheFocusAndCheckTheEffects) {
  EXPECT_EQ(Eval<std::string>("type(Orlith.PostEffectsBase)"), "table");
  Run("dof.focusDistance = 12.5; dof.blendDistance = 3");
  EXPECT_FLOAT_EQ(dof->focusDistance, 12.5f);
  EXPECT_FLOAT_EQ(Eval<float>("dof.blendDistance"), 3.0f);
  EXPECT_TRUE(Eval<bool>("dof:CheckResources()"));
  EXPECT_TRUE(Eval<bool>("blur:CheckResources()"));
  EXPECT_FALSE(Eval<bool>("radial:Dx11Support()"));

  // A round trip: the world point is computed from viewport (0.25, 0.75), so the effect must find
  // the same two numbers again from the world position.
  const Engine::Vector3 p = camera->ViewportToWorldPoint({0.25f, 0.75f, 10.0f});
  Run("radial:SetFocusWorldPosition({x = " + std::to_string(p.x) + ", y = " + std::to_string(p.y) +
      ", z = " + std::to_string(p.z) + "})");
  // std::to_string keeps six decimals, so the point loses a little on its way through the script
  // text.
  EXPECT_NEAR(radial->FocusX, 0.25f, 1e-3f);
  EXPECT_NEAR(radial->FocusY, 0.75f, 1e-3f);

  // The override runs, not the base's warning: an unsupported shader fails the check.
  Engine::Shader::Find("Orlith/PostEffectGaussianBlur")->SetSupported(false);
  EXPECT_FALSE(Eval<bool>("blur:CheckResources()"));
  // A failed check also switches the effect off, beyond returning false.
  EXPECT_FALSE(blur->Enabled());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "should be overwritten"), 0u);
  // Pushes the object through a base pointer, which must not give Lua a second identity or the
  // base's type name.
  Global("sameRadial", static_cast<PostEffectsBase*>(radial));
  EXPECT_TRUE(Eval<bool>("radial == sameRadial")) << "the same object, pushed again through its base";
  EXPECT_EQ(Eval<std::string>("tostring(radial)"), "Cam (Orlith.PostEffectRadialBlur)");
}

TEST_F(LuaPostEffectsTest, WrongArgumentsAreLuaErrors) {
  EXPECT_THAT(Error("radial:SetFocusWorldPosition(1, 2)"), HasSubstr("SetFocusWorldPosition"));
  EXPECT_THAT(Error("dof.focusDistance = 'near'"), HasSubstr("focusDistance"));
  // Called through the class table with nil as the object: it has to end as a Lua error that names
  // the method, not as a call on null.
  EXPECT_THAT(Error("Orlith.PostEffectsBase.CheckResources(nil)"), HasSubstr("CheckResources"));
}

}  // namespace
}  // namespace Orlith
