// The after-image trail and render-texture lighting as the scripts reach them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/effects/MeshGhost.h"
#include "render/effects/RenderTextureQuality.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Drives an after-image trail and a render-texture lighting setup through Lua globals that stand
// for objects built in C++, then checks the result mostly on the C++ objects themselves, so a
// binding is not judged only by what it reports back. The trail is judged by the number of
// children under its anchor, the lighting by a colour in the model's property block. Both tests
// end with a call short of arguments, whose error must name the method.
class GhostAndRenderTextureWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
};

TEST_F(GhostAndRenderTextureWrapsTest, ATrailIsSetUpAndDrivenFromLua) {
  Engine::Time::SetRealtimeSinceStartup(10.0);
  Engine::GameObject* hero = Engine::GameObject::Create("Hero");
  Engine::GameObject* body = Engine::GameObject::Create("Body");
  body->transform()->SetParent(hero->transform());
  body->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMesh(Engine::Mesh::Create("Body"));
  auto* ghost = hero->AddComponent<Game::MeshGhost>();
  auto material = Engine::Material::Create("Ghost");
  Engine::GameObject* anchor = Engine::GameObject::Create("Anchor");
  Global("ghost", ghost);
  Global("mat", material.get());
  // The script gets the anchor's Transform, not its GameObject, because that is what attachParent
  // is compared with below.
  Global("anchor", anchor->transform());

  Run("ghost:Init(0.25, 2, mat); ghost.attachParent = anchor");
  EXPECT_FLOAT_EQ(ghost->interval, 0.25f);
  EXPECT_FLOAT_EQ(ghost->duration, 2.0f);
  EXPECT_EQ(ghost->material.Get(), material.get());
  EXPECT_EQ(ghost->attachParent.Get(), anchor->transform());
  EXPECT_TRUE(Eval<bool>("ghost.material == mat and ghost.attachParent == anchor"));
  Run("ghost.interval = 0.5; ghost.duration = 3");
  EXPECT_FLOAT_EQ(ghost->interval, 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("ghost.duration"), 3.0f);

  Run("ghost:Play()");
  EXPECT_EQ(anchor->transform()->ChildCount(), 1);
  Engine::World::Step(1.0f);
  Run("ghost:Stop()");
  // One ghost was there right after Play. The step of 1.0 at an interval of 0.5 brings two more,
  // so 1 + 2 = 3, and a duration of 3 means none has run out yet.
  EXPECT_EQ(anchor->transform()->ChildCount(), 3);
  Run("single = ghost:Ghost(); single:SetActive(false)");
  EXPECT_EQ(anchor->transform()->ChildCount(), 4);
  // A single ghost can be made after Stop. The check relies on the newest child being the last one
  // in the list.
  EXPECT_FALSE(anchor->transform()->Children().back()->gameObject()->ActiveSelf());

  EXPECT_THAT(Error("ghost:Init(1)"), HasSubstr("Init"));
}

TEST_F(GhostAndRenderTextureWrapsTest, ARenderTextureModelIsLitAndCleanedFromLua) {
  Engine::GameObject* model = Engine::GameObject::Create("Model");
  model->AddComponent<Engine::Renderer>();
  auto* block = model->AddComponent<Orlith::RendererMaterialPropertyBlock>();
  auto* setting = Engine::GameObject::Create("Setting")->AddComponent<Game::RenderTextureQualitySetting>();
  setting->ambientColor = Engine::Color(0.1f, 0.2f, 0.3f, 1);
  auto* config = Engine::GameObject::Create("Config")->AddComponent<Game::RenderTextureQualityConfig>();
  config->renderTextureQualitySetting = setting;
  Global("config", config);
  Global("model", model);

  const int ambient = Engine::Shader::PropertyToID("glstate_lightmodel_ambient");
  Engine::Color c;
  Run("config:SetupRendererMaterialProperty(model)");
  EXPECT_TRUE(block->GetColor(ambient, c, -1));
  EXPECT_EQ(c, Engine::Color(0.1f, 0.2f, 0.3f, 1));
  // The clean-up call names no model, so the config has to remember the one that the setup call
  // was given.
  Run("config:CleanRendererMaterialProperty()");
  EXPECT_FALSE(block->GetColor(ambient, c, -1));
  EXPECT_THAT(Error("config:SetupRendererMaterialProperty()"), HasSubstr("SetupRendererMaterialProperty"));
}

}  // namespace
