// The camera helpers and the renderer effects as the scripts reach them.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/callbacks/CallbackTypes.h"
#include "binding/callbacks/DelegateFactory.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"
#include "shell/camera/MinimapCamera.h"
#include "shell/camera/ModelCamera.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

class CameraWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
};

TEST_F(CameraWrapsTest, MinimapConversionsAndProperties) {
  // The camera and the minimap component sit on the same object, and MapCamera is expected to be
  // that camera.
  Engine::GameObject* go = Engine::GameObject::Create("Minimap");
  auto* cam = go->AddComponent<Engine::Camera>();
  cam->SetOrthographicSize(10);
  Global("cam", cam);
  auto* map = go->AddComponent<Game::MinimapCamera>();
  Engine::Texture2D texture("Map", 200, 100, "RGBA32", false);
  Global("tex", &texture);
  Run("m = Game.MinimapCamera.Instance; m.MapTexture = tex; m.Opacity = true; m.Size = {x = 10, y = 20}");
  EXPECT_EQ(map->MapTexture(), &texture);
  EXPECT_TRUE(map->Opacity());
  EXPECT_EQ(map->Size(), glm::vec2(10, 20));
  EXPECT_TRUE(Eval<bool>("m.MapCamera == cam"));
  // The expected numbers fit a 200 by 100 texture laid over 20 world units each way, twice the
  // orthographic size of 10: 5 * 200 / 20 = 50 for x, and back again 10 * 20 / 100 = 2 for y.
  EXPECT_FLOAT_EQ(Eval<float>("m:TransformWorldToUV({x = 5, y = 2, z = 0}).x"), 50.0f);
  EXPECT_FLOAT_EQ(Eval<float>("m:TransformUVToWorld({x = 50, y = 10}).y"), 2.0f);
  // A direction of length 3 comes back with length 1, so just its heading is kept.
  EXPECT_FLOAT_EQ(Eval<float>("m:TransformWorldDirToUV({x = 0, y = 3, z = 0}).y"), 1.0f);
  // Instance can be read but not assigned from a script, and the error names the property.
  EXPECT_THAT(Error("Game.MinimapCamera.Instance = m"), HasSubstr("Instance"));
}

TEST_F(CameraWrapsTest, ModelCameraBrainDataAndProperty) {
  Game::ModelCameraDataAsset asset("Frames");
  Game::ModelCameraData data;
  data.resOffsets["hero"] = {1, 2, 3};
  data.anchor = Game::ModelCameraAnchor::Top;
  asset.SetData("hero", data);
  auto* brain = Engine::GameObject::Create("Preview")->AddComponent<Game::ModelCameraBrain>();
  // The asset is set before the script chooses its key and resource path, because the anchor and
  // the offsets read below come from the entry stored under "hero".
  brain->m_DataAsset = Engine::Ref<Game::ModelCameraDataAsset>(&asset);
  Global("brain", brain);

  Run("brain.Key = 'hero'; brain.CurMainResPath = 'hero'; seen = nil"
      "; brain.OnDataChanged = function(d) seen = d.offset.z end");
  EXPECT_EQ(Eval<std::string>("brain.Key .. brain.CurMainResPath"), "herohero");
  // The path "hero" selects the offset {1, 2, 3}, whose y is 2.
  EXPECT_FLOAT_EQ(Eval<float>("brain.curMainResOffset.y"), 2.0f);
  EXPECT_TRUE(Eval<bool>("brain:GetData().anchor == Game.ModelCameraAnchor.Top"));
  EXPECT_FLOAT_EQ(Eval<float>("brain:GetData():GetResOffset('hero').z"), 3.0f);
  // The call from C++ runs the script's function with default data, whose offset.z is -7.5.
  brain->OnDataChanged(Game::ModelCameraData());
  EXPECT_FLOAT_EQ(Eval<float>("seen"), -7.5f);
  // Releasing drops the script's callback and empties the key, so the component no longer holds on
  // to the Lua function.
  Run("brain:OnRelease()");
  EXPECT_FALSE(brain->OnDataChanged);
  EXPECT_EQ(brain->Key(), "");

  Run("d = Game.ModelCameraData.New(); d.fill = Game.ModelCameraFill.BasedOnHeight; d.offset = {x = 0, y = "
      "0, z = -2}");
  // The fill is the value just written, while the adaption was never set and shows the default of
  // new data.
  EXPECT_TRUE(Eval<bool>(
      "d.fill == Game.ModelCameraFill.BasedOnHeight and d.adaption == Game.ModelCameraAdaption.Always"));
  // No angle is stored for "none", so its x must be 0 and the sum stays -2. A different fallback
  // angle would change the result.
  EXPECT_FLOAT_EQ(Eval<float>("d.offset.z + d:GetEularAngle('none').x"), -2.0f);

  auto* prop = Engine::GameObject::Create("Model")->AddComponent<Game::ModelCameraProperty>();
  Global("prop", prop);
  Run("prop.locked = true; prop.boundMax = {x = 1, y = 2, z = 3}; prop.boundMin = {x = -1, y = -2, z = -3}");
  EXPECT_TRUE(prop->locked);
  EXPECT_EQ(prop->boundMin, glm::vec3(-1, -2, -3));
}

TEST_F(CameraWrapsTest, RendererMaterialFormsAndRendererEffectDefaults) {
  Engine::GameObject* go = Engine::GameObject::Create("Body");
  auto own = Engine::Material::Create("Own");
  go->AddComponent<Engine::Renderer>()->SetSharedMaterials({own});
  auto* layers = go->AddComponent<Game::RendererMaterial>();
  auto statue = Engine::Material::Create("Statue");
  auto xray = Engine::Material::Create("XRay");
  Global("layers", layers);
  Global("statue", statue.get());
  Global("xray", xray.get());

  Run("layers:Add(statue, 1)");
  Run("layers:Add({xray, statue}, 10, false)");
  // Four entries are the one that remains after Revert below, statue at 1, and the two from the
  // list. The last material of the list takes the given layer 10 and the one before it lands at
  // 100.
  ASSERT_EQ(layers->Stack().size(), 4u);
  EXPECT_EQ(layers->Stack().at(10), statue);  // the script's object, with its owners' share
  EXPECT_EQ(layers->Stack().at(100), xray);
  // The three owners are the local variable, layer 1 and layer 10. A binding that wrapped the raw
  // pointer in a new shared pointer would not raise this count and would delete the material
  // twice.
  EXPECT_EQ(statue.use_count(), 3);
  EXPECT_TRUE(layers->IsDirty());
  Run("layers:CopyPropertiesFromBase(statue, {'_Tint'}); layers:CopyPropertiesFromBase({statue, xray}, {})");
  // Remove takes out one layer and Revert the other added ones, which leaves a single entry.
  Run("layers:Remove(10); layers:Revert()");
  EXPECT_EQ(layers->Stack().size(), 1u);
  // The layer argument is required, so a material alone matches no form of Add.
  EXPECT_THAT(Error("layers:Add(statue)"), HasSubstr("Game.RendererMaterial.Add"));
  EXPECT_EQ(Eval<int>("statue.renderQueue"), -1);

  auto* effect = go->AddComponent<Game::RendererEffect>();
  Global("effect", effect);
  Run("d = Game.RendererEffectData.New(); Game.RendererEffect.Register(d); "
      "Game.RendererEffect.Unregister(d)");
  // The finish callback of Play and the argument of Revert can both be left out, and after the
  // last Revert nothing is playing.
  Run("effect:Play(d, function(clip) end); effect:Revert(); effect:Play(d); effect:Revert(true)");
  EXPECT_FALSE(effect->IsPlaying());
  Engine::AnimationClip clip("petrify", 2.0f);
  Global("clip", &clip);
  EXPECT_FLOAT_EQ(Eval<float>("clip.length"), 2.0f);
  // The clip callback type carries the clip to the script's function.
  Run("onClip = System.Action_Engine_AnimationClip(function(c) seenLength = c.length end)");
  lua_getglobal(L(), "onClip");
  // The callback is copied out of the Lua stack before the pop, so calling it later needs nothing
  // left there.
  auto onClip = Lua::Stack<Callbacks::System_Action_Engine_AnimationClip>::Check(L(), -1);
  lua_pop(L(), 1);
  onClip(&clip);
  EXPECT_FLOAT_EQ(Eval<float>("seenLength"), 2.0f);
}

}  // namespace
