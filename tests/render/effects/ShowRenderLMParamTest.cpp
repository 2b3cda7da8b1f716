/*
 * Follows light map values from the scene settings and a renderer into a component's public fields
 * when it is enabled, and the renderer's edited values back when it is disabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/Renderer.h"
#include "render/effects/ShowRenderLMParam.h"

namespace {

using Engine::LightmapSettings;

TEST(ShowRenderLMParamTest, ShowsTheLightMapValuesWhileEnabledAndWritesEditsBack) {
  Engine::World::Reset();
  // The settings are given raw pointers, so these textures have to stay owned here until the world
  // is reset at the end.
  auto map = std::make_shared<Engine::Texture2D>("Lightmap-0");
  auto probes = std::make_shared<Engine::Texture2D>("Probes");
  Engine::LightmapData data;
  data.lightmapColor = map.get();
  LightmapSettings::SetLightmaps({data});
  LightmapSettings::SetMode(Engine::LightmapsMode::NonDirectional);
  LightmapSettings::SetLightProbes(probes.get());

  Engine::GameObject* rock = Engine::GameObject::Create("Rock");
  auto* renderer = rock->AddComponent<Engine::Renderer>();
  renderer->SetLightmapIndex(0);
  renderer->SetLightmapScaleOffset({0.5f, 0.5f, 0.25f, 0});
  renderer->SetRealtimeLightmapIndex(2);
  renderer->SetRealtimeLightmapScaleOffset({0.25f, 0.25f, 0, 0.5f});
  // Added last because the values are copied on enabling; anything set on the renderer later would
  // not be in the fields checked below.
  auto* show = rock->AddComponent<Showcase::ShowRenderLMParam>();

  EXPECT_EQ(show->lightmapIndex, 0);
  EXPECT_EQ(show->lightmapScaleOffset, glm::vec4(0.5f, 0.5f, 0.25f, 0));
  EXPECT_EQ(show->realtimeLightmapIndex, 2);
  EXPECT_EQ(show->realtimeLightmapScaleOffset, glm::vec4(0.25f, 0.25f, 0, 0.5f));
  ASSERT_EQ(show->lsLightmaps.size(), 1u);
  EXPECT_EQ(show->lsLightmaps[0].lightmapColor.Get(), map.get());
  EXPECT_EQ(show->lsLightmapsMode, Engine::LightmapsMode::NonDirectional);
  EXPECT_EQ(show->lsLightProbes.Get(), probes.get());

  show->lightmapIndex = 3;
  show->realtimeLightmapScaleOffset = {1, 1, 0, 0};
  show->SetEnabled(false);
  EXPECT_EQ(renderer->LightmapIndex(), 3);
  EXPECT_EQ(renderer->RealtimeLightmapScaleOffset(), glm::vec4(1, 1, 0, 0));
  // A field that was not edited goes back with the value it was read with.
  EXPECT_EQ(renderer->RealtimeLightmapIndex(), 2);

  // Without a renderer only the scene's values are shown.
  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<Showcase::ShowRenderLMParam>();
  // With no renderer to read, the index keeps -1, and disabling must cope with having nothing to
  // write to.
  EXPECT_EQ(bare->lightmapIndex, -1);
  EXPECT_EQ(bare->lsLightmaps.size(), 1u);
  bare->SetEnabled(false);
  Engine::World::Reset();
  // The reset also drops the scene's probes, so no raw pointer is left once `probes` is released.
  EXPECT_EQ(LightmapSettings::LightProbes(), nullptr);
}

}  // namespace
