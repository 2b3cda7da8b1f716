/*
 * Lets Lua scripts switch quality tiers, light a property block, drive the shadow camera and read
 * global shader values, and checks each effect from C++. The fixture builds one quality object,
 * one renderer with a block and one shadow camera, and hands them to Lua as globals. Tier names
 * and the current tier are reached through the class table, while shadow settings belong to the
 * instance. Wrong arguments must come back as Lua errors that name the function.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/core/LayerExtensions.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/Quality.h"
#include "render/kit/ShadowMap.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace Orlith {
namespace {

using ::testing::HasSubstr;

// A Quality with "Low" and "High", a renderer with a property block and a shadow camera.
class LuaQualityTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    Lua::Testing::LuaBindingTest::SetUp();
    Engine::Shader::ResetGlobals();
    Game::ShaderHolder::Singleton().Clean();
    Game::Layers::InstallProjectLayerNames();
    Engine::Screen::SetResolution(1280, 720);
    Engine::GameObject* root = Engine::GameObject::Create("Quality");
    // Kept inactive until the tiers are filled in, so the component does not wake with empty
    // lists.
    root->SetActive(false);
    quality = root->AddComponent<Quality>();
    quality->qualitySettingKeys = {"Low", "High"};
    // Keys and values are two lists matched by position: index 0 is "Low" and index 1 is "High".
    // Both must have the same length.
    quality->qualitySettingValues.resize(2);
    // The two tiers differ in their ambient grey, 0.2 and 0.8, so a colour read later tells which
    // tier was applied.
    quality->qualitySettingValues[0].ambientLight = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    quality->qualitySettingValues[1].ambientLight = Engine::Color(0.8f, 0.8f, 0.8f, 1);
    quality->shadowSetting.direction = {45, 10, 0};
    root->SetActive(true);
    Engine::World::Step(0.02f);

    Engine::GameObject* rock = Engine::GameObject::Create("Rock");
    rock->AddComponent<Engine::MeshRenderer>();
    block = rock->AddComponent<RendererMaterialPropertyBlock>();

    Engine::GameObject* shadowObject = Engine::GameObject::Create("Shadow");
    shadowCam = shadowObject->AddComponent<Engine::Camera>();
    // Sits on the same object as the camera, whose culling mask the script calls change.
    shadow = shadowObject->AddComponent<ShadowDepthSampleCamera>();
    Global("quality", quality);
    Global("block", block);
    Global("shadow", shadow);
  }
  void TearDown() override {
    Engine::Shader::ResetGlobals();
    Lua::Testing::LuaBindingTest::TearDown();
  }

  Quality* quality = nullptr;
  RendererMaterialPropertyBlock* block = nullptr;
  Engine::Camera* shadowCam = nullptr;
  ShadowDepthSampleCamera* shadow = nullptr;
};

TEST_F(LuaQualityTest, ScriptsSwitchTheTierThroughTheClassTable) {
  // "Middle" is current although the fixture gives settings just for "Low" and "High"; a tier name
  // needs no setting of its own.
  EXPECT_EQ(Eval<std::string>("Orlith.Quality.CurrentQuality"), "Middle");
  EXPECT_EQ(Eval<std::string>("Orlith.Quality.DefaultQuality"), "Middle");
  Run("Orlith.Quality.CurrentQuality = 'High'");
  EXPECT_EQ(Quality::CurrentQuality(), "High");
  // The assignment in Lua applies the tier at once, without a step in between.
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Engine::Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_TRUE(
      Eval<bool>("Orlith.Quality.GetActiveQualitySetting() == Orlith.Quality.GetQualitySetting('High')"));
  // An unknown tier gives nil, not an error, so scripts can test for it.
  EXPECT_TRUE(Eval<bool>("Orlith.Quality.GetQualitySetting('Ultra') == nil"));

  EXPECT_EQ(Eval<std::string>("table.concat(Orlith.Quality.QualityNames, ',')"), "Low,Middle,High");
  Run("Orlith.Quality.QualityNames = {'Fast', 'Fair', 'Fine'}");
  // The default is the second of the three names and follows a renaming, here from "Middle" to
  // "Fair".
  EXPECT_EQ(Eval<std::string>("Orlith.Quality.DefaultQuality"), "Fair");
  EXPECT_THAT(Error("Orlith.Quality.QualityNames = {'Only'}"),
              HasSubstr("QualityNames takes three tier names"));
  // Derived from the names, so it cannot be assigned.
  EXPECT_THAT(Error("Orlith.Quality.DefaultQuality = 'Low'"), HasSubstr("DefaultQuality"));
}

TEST_F(LuaQualityTest, ScriptsLightABlockWithATierAndReadTheShadowSetting) {
  // Puts the values of "Low" on one block while the scene's tier stays as it is.
  Run("Orlith.Quality.ActivityRendererQuality('Low', block)");
  Engine::Color ambient;
  EXPECT_TRUE(block->GetColor(Engine::Shader::PropertyToID("glstate_lightmodel_ambient"), ambient));
  EXPECT_EQ(ambient, Engine::Color(0.2f, 0.2f, 0.2f, 1));
  Run("Orlith.Quality.DeactivityRendererQuality(block)");
  // Deactivation takes out what activation put in. Nothing else was written to this block, so it
  // must be empty again.
  EXPECT_TRUE(block->Data(-1)->isEmpty());

  EXPECT_TRUE(Eval<bool>("quality.SceneSun == nil"));
  EXPECT_FLOAT_EQ(Eval<float>("quality.ShadowDirection.x"), 45.0f);
  Run("quality.Strength = 0.35");
  EXPECT_FLOAT_EQ(quality->Strength(), 0.35f);
  EXPECT_THAT(Error("Orlith.Quality.ActivityRendererQuality('Low')"), HasSubstr("ActivityRendererQuality"));
}

TEST_F(LuaQualityTest, ScriptsDriveTheShadowCamera) {
  Run("shadow:SetSize(256, 128)");
  EXPECT_EQ(shadow->ShadowMap()->width(), 256);
  EXPECT_EQ(shadow->ShadowMap()->height(), 128);
  EXPECT_THAT(Error("shadow:SetSize(0, 128)"), HasSubstr("SetSize: both sides must be above 0, got 0 x 128"));
  // The rejected call must leave the earlier size whole, not half replaced by the valid 128.
  EXPECT_EQ(shadow->m_size, glm::ivec2(256, 128));

  Run("shadow:SetShadowMixEnable(true)");
  EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("ORL_SHADOW_MIX_ON"));
  // Starts from an empty mask, so the values below come from the script calls alone.
  shadowCam->SetCullingMask(0);
  Run("shadow:AddCullingMask({8, 9})");
  // The table holds layer indices, not bits: 8 and 9 become 256 + 512 = 768, and taking out 9
  // leaves 256.
  EXPECT_EQ(shadowCam->CullingMask(), (1 << 8) | (1 << 9));
  Run("shadow:RemoveCullingMask({9})");
  EXPECT_EQ(shadowCam->CullingMask(), 1 << 8);
  Run("shadow.ShadowStrength = 0.6");
  EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("ORL_GShadowStrength"), 0.6f);
  EXPECT_FLOAT_EQ(Eval<float>("shadow.ShadowStrength"), 0.6f);
  // Goes through Component to show that equality and tostring depend on the object itself, not on
  // the pointer type used to push it.
  Global("sameShadow", static_cast<Engine::Component*>(shadow));
  EXPECT_TRUE(Eval<bool>("shadow == sameShadow")) << "the same object, pushed again as a component";
  EXPECT_EQ(Eval<std::string>("tostring(shadow)"), "Shadow (Orlith.ShadowDepthSampleCamera)");
  EXPECT_THAT(Error("shadow:AddCullingMask('eight')"), HasSubstr("AddCullingMask"));
}

TEST_F(LuaQualityTest, ScriptsReadThePublishedShaderValuesAndTheAmbientColour) {
  Run("Orlith.Quality.CurrentQuality = 'Low'");
  EXPECT_FLOAT_EQ(Eval<float>("Engine.RenderSettings.ambientLight.r"), 0.2f);
  // A plain table with r, g, b and a is accepted as a colour, and it replaces what the tier had
  // set.
  Run("Engine.RenderSettings.ambientLight = {r = 0.1, g = 0.2, b = 0.3, a = 1}");
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Engine::Color(0.1f, 0.2f, 0.3f, 1));

  // Written from C++ and read back by scripts, with one value for each of the three getters:
  // number, colour and vector.
  Engine::Shader::SetGlobalFloat("ORL_SceneTopLightPower", 1.5f);
  Engine::Shader::SetGlobalColor("ORL_GAdditionLightColor1", Engine::Color(0.5f, 0, 0, 1));
  Engine::Shader::SetGlobalVector("ORL_GAdditionLightDir1", glm::vec4(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(Eval<float>("Engine.Shader.GetGlobalFloat('ORL_SceneTopLightPower')"), 1.5f);
  EXPECT_FLOAT_EQ(Eval<float>("Engine.Shader.GetGlobalColor('ORL_GAdditionLightColor1').r"), 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("Engine.Shader.GetGlobalVector('ORL_GAdditionLightDir1').y"), 1.0f);
  EXPECT_TRUE(Eval<bool>("Engine.Shader.IsKeywordEnabled('ORL_SHADOW_ON')")) << "the shadow camera is on";
  EXPECT_EQ(Eval<std::string>("Engine.Shader.GetGlobalTexture('ORL_GShadowMap').name"), "ShadowDepthMap");
  // A texture name that was not set reads as nil, which scripts can compare directly.
  EXPECT_TRUE(Eval<bool>("Engine.Shader.GetGlobalTexture('ORL_Nothing') == nil"));
  EXPECT_THAT(Error("Engine.Shader.GetGlobalFloat()"), HasSubstr("GetGlobalFloat"));
}

}  // namespace
}  // namespace Orlith
