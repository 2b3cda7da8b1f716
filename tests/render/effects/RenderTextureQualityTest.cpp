/*
 * Tests how a light setting is written into the property blocks of a shown model, so that it is
 * lit by its own ambient colour, sun and extra lights. Setup collects the blocks below the model
 * and writes or cleans each value on them; cleaning later works on the blocks collected then. An
 * extra light writes to the slot it is set to, while an empty entry and the cleaning go by index
 * in the list, and the tests turn on that difference. Values are read at material index -1, which
 * stands for all materials.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/logging/LogSystem.h"
#include "render/effects/RenderTextureQuality.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Game::RenderTextureQualityConfig;
using Game::RenderTextureQualitySetting;
using Orlith::AdditionLight;
using Orlith::RendererMaterialPropertyBlock;

// A model with a block on a part and one on an inactive part, a setting with a sun and
// two extra-light entries (a light set to slot 2, then none), and its config.
class RenderTextureQualityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Shader globals are not part of the world, so they are reset separately, here and in
    // TearDown, to keep one test's lights from reaching the next.
    Engine::Shader::ResetGlobals();
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    model = GameObject::Create("Model");
    body = Block("Body");
    hidden = Block("Hidden");
    // An inactive part must be lit as well, so that it looks right if it is switched on later.
    hidden->gameObject()->SetActive(false);

    sun = GameObject::Create("Sun")->AddComponent<Engine::Light>();
    sun->SetColor(Color(1, 0.5f, 0.5f, 1));
    GameObject* extraGo = GameObject::Create("Rim");
    // The light is configured while its object is inactive, so its slot and colour are already in
    // place when it becomes active.
    extraGo->SetActive(false);
    extra = extraGo->AddComponent<AdditionLight>();
    extra->SetLayer(AdditionLight::LightLayer::Light2);
    extra->SetColor(Color::Blue());
    extraGo->SetActive(true);

    setting = GameObject::Create("Setting")->AddComponent<RenderTextureQualitySetting>();
    setting->ambientColor = Color(0.2f, 0.3f, 0.4f, 1);
    setting->Sun = sun;
    // The index and the slot differ by design of the data: index 0 holds a light set to slot 2,
    // and index 1 holds none.
    setting->additionLights = std::vector<Engine::Ref<AdditionLight>>{extra, nullptr};
    config = GameObject::Create("Config")->AddComponent<RenderTextureQualityConfig>();
    config->renderTextureQualitySetting = setting;
  }
  void TearDown() override {
    Velmora::LogSystem::RemoveAppender(console);
    Engine::World::Reset();
    Engine::Shader::ResetGlobals();
  }
  // The renderer is added before the block, and the object sits below the model, where Setup looks
  // for blocks.
  RendererMaterialPropertyBlock* Block(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(model->transform());
    go->AddComponent<Engine::Renderer>();
    return go->AddComponent<RendererMaterialPropertyBlock>();
  }
  // Searches both the colours and the vectors, so callers need not know how a value is stored. A
  // block with no data for index -1 counts as not having it.
  static bool Has(const RendererMaterialPropertyBlock* block, std::string_view name) {
    const auto* data = block->Data(-1);
    const int id = Engine::Shader::PropertyToID(name);
    if (!data) return false;
    for (const auto& [key, value] : data->colors.values())
      if (key == id) return true;
    for (const auto& [key, value] : data->vectors.values())
      if (key == id) return true;
    return false;
  }

  std::shared_ptr<Velmora::LogConsole> console;
  GameObject* model = nullptr;
  RendererMaterialPropertyBlock* body = nullptr;
  RendererMaterialPropertyBlock* hidden = nullptr;
  Engine::Light* sun = nullptr;
  AdditionLight* extra = nullptr;
  RenderTextureQualitySetting* setting = nullptr;
  RenderTextureQualityConfig* config = nullptr;
};

TEST_F(RenderTextureQualityTest, SetupLightsEveryBlockOfTheModel) {
  // Left from an earlier light: slot 1 (the empty entry's index) and slot 0.
  for (auto* b : {body, hidden}) {
    b->SetColor("ORL_GAdditionLightColor1", Color::Red(), -1);
    b->SetColor("ORL_GAdditionLightColor0", Color::Red(), -1);
  }
  config->SetupRendererMaterialProperty(model);
  ASSERT_EQ(config->blocks.size(), 2u);
  for (auto* b : {body, hidden}) {
    Color c;
    EXPECT_TRUE(b->GetColor(Engine::Shader::PropertyToID("glstate_lightmodel_ambient"), c, -1));
    EXPECT_EQ(c, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_TRUE(Has(b, "_LightColor0"));
    EXPECT_TRUE(Has(b, "_WorldSpaceLightPos0"));
    EXPECT_TRUE(b->GetColor(Engine::Shader::PropertyToID("ORL_GAdditionLightColor2"), c, -1));
    EXPECT_EQ(c, Color::Blue()) << "a light fills the slot it is set to";
    EXPECT_FALSE(Has(b, "ORL_GAdditionLightColor1")) << "an empty entry cleans the slot of its index";
    // The red from before is still there: the light at index 0 writes to slot 2, and slot 0 is
    // neither filled nor cleaned by Setup.
    EXPECT_TRUE(Has(b, "ORL_GAdditionLightColor0"));
  }

  // Cleaning takes the ambient colour, the sun and the slots of the entries' indices.
  config->CleanRendererMaterialProperty();
  for (auto* b : {body, hidden}) {
    EXPECT_FALSE(Has(b, "glstate_lightmodel_ambient"));
    EXPECT_FALSE(Has(b, "_LightColor0"));
    EXPECT_FALSE(Has(b, "ORL_GAdditionLightColor0"));
    EXPECT_FALSE(Has(b, "ORL_GAdditionLightColor1"));
    // Two entries mean that slots 0 and 1 are cleaned. Slot 2 lies beyond those indices, so the
    // blue written by the light remains.
    EXPECT_TRUE(Has(b, "ORL_GAdditionLightColor2"));
  }
}

TEST_F(RenderTextureQualityTest, NoSunAndNoExtraLightsCleanTheirValues) {
  // Every slot is filled beforehand, because with no list at all Setup must clean up to the
  // maximum count and not just the slots of some entries.
  for (int slot = 0; slot < AdditionLight::MaxCount; ++slot)
    body->SetColor("ORL_GAdditionLightColor" + std::to_string(slot), Color::Red(), -1);
  body->SetColor("_LightColor0", Color::Red(), -1);
  setting->Sun = nullptr;
  // Leaves the optional without a value, which is not the same as a list with no entries.
  setting->additionLights.reset();
  config->SetupRendererMaterialProperty(model);
  // The ambient colour does not depend on the sun or the extra lights and is written all the same.
  EXPECT_TRUE(Has(body, "glstate_lightmodel_ambient"));
  EXPECT_FALSE(Has(body, "_LightColor0"));
  for (int slot = 0; slot < AdditionLight::MaxCount; ++slot)
    EXPECT_FALSE(Has(body, "ORL_GAdditionLightColor" + std::to_string(slot))) << slot;
}

TEST_F(RenderTextureQualityTest, MissingObjectOrSettingIsLoggedAndChangesNothing) {
  config->CleanRendererMaterialProperty();  // never set up: nothing to clean
  config->SetupRendererMaterialProperty(nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "the shown object is none"), 1u);
  // The model is valid this time, so the second error can come only from the absent setting.
  config->renderTextureQualitySetting = nullptr;
  config->SetupRendererMaterialProperty(model);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "renderTextureQualitySetting is none"), 1u);
  // Neither failed call may leave blocks behind, or a later cleaning would act on a model that was
  // never set up.
  EXPECT_TRUE(config->blocks.empty());
  EXPECT_FALSE(Has(body, "glstate_lightmodel_ambient"));
}

}  // namespace
