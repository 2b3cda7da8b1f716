// Rendering components placed in a level built by the bundle builder behave as they do
// made in code: each row sets fields a scene sets on them (to values other than their
// defaults) and shows an effect that needs those fields when the component is created,
// enabled or first drawn.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/video/VideoPlayer.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/effects/DayAndNight.h"
#include "render/effects/MaterialTextureRestore.h"
#include "render/effects/RenderTextureQuality.h"
#include "render/effects/ShaderPropertyType.h"
#include "render/effects/VelmoraRenderer.h"
#include "render/kit/PostEffects.h"
#include "render/kit/Quality.h"
#include "render/kit/QualityRenderer.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShadowMap.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

using BuiltLevel::Find;
using ::testing::HasSubstr;
using Loader = Orlith::UnreferenceAssetFieldFuncs;

// A bundle has to be loaded, since front is taken without a look at the list's size. The checks
// compare the result by pointer, so they count on a second load of a name giving the same object.
Engine::Material* BundleMaterial(const std::string& name) {
  return Engine::AssetBundle::GetAllLoadedAssetBundles().front()->LoadAsset<Engine::Material>(name);
}

// Goes into each level and each refused build below, so a case that names stone or glow cannot
// fail for want of the material.
const BuiltLevel::Files kMaterials = {{"glow.mat.json", R"({"shader": "Standard", "floats": {"_Glow": 9}})"},
                                      {"stone.mat.json", R"({"shader": "Standard"})"}};

// Lazy asset fields are answered by a hook that points into this object, so the hook lives from
// SetUp to TearDown and no longer.
class RenderContentFieldsTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Checks read the last record of the render log, so frames of earlier tests or rows are
    // dropped first.
    Engine::Graphics::ClearLog();
    // Lazy fields ask for their assets by key: the bundle's materials, and one texture.
    Loader::SerializeStringToAssetFunc = [this](const std::string& key, const Loader::Completion& done) {
      // The return keeps done from being called a second time with a material named after the
      // texture's key.
      if (key == "tex/moss") return done(&moss);
      done(BundleMaterial(key));
    };
  }
  void TearDown() override {
    // Cleared before the base class takes the level down, as the hook holds a pointer to this
    // fixture.
    Loader::SerializeStringToAssetFunc = nullptr;
    Fixture::TearDown();
  }
  // A member and not a bundle asset, so the texture row can recognise it by address; it is one
  // object for all the rows.
  Engine::Texture2D moss{"moss"};
};

TEST_F(RenderContentFieldsTest, RenderingComponentsSeeTheirSceneFieldsInABuiltLevel) {
  // The checks run on the level as LoadLevel leaves it; a row that needs a start, an update or a
  // drawn frame steps the world or renders a frame itself. The row that needs the fixture captures
  // this, the others capture nothing.
  struct Row {
    const char* what;
    const char* scene;
    std::function<void()> check;
  } rows[] = {
      {"a renderer draws with the scene's materials, and a shader lerp takes the first as its own",
       R"({"objects": [{"name": "Lamp", "components": [
          {"type": "MeshRenderer", "fields": {"materials": [{"asset": "glow"}, {"asset": "stone"}]}},
          {"type": "Game.EasyShaderLerp"}]}]})",
       [] {
         auto* renderer = Find("Lamp")->GetComponent<Engine::Renderer>();
         ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
         EXPECT_EQ(renderer->sharedMaterial(), BundleMaterial("glow"));
         auto* lerp = Find("Lamp")->GetComponent<Game::EasyShaderLerp>();
         // EasyShaderLerp has no fields in the scene, so its material was taken from the renderer
         // beside it. The pointers match: it holds the shared material, not a copy.
         EXPECT_EQ(lerp->material.get(), BundleMaterial("glow"));
       }},
      {"the renderer wrapper's first pass, when it is created, gives its materials the scene's queue",
       R"({"objects": [
          {"name": "Eye", "components": [{"type": "Camera"}]},
          {"name": "Wall", "components": [{"type": "MeshRenderer"},
           {"type": "Velmora.VelmoraRenderer", "fields": {"materials": [{"asset": "stone"}], "renderQueue": 3100}}]}]})",
       [] {
         auto* renderer = Find("Wall")->GetComponent<Engine::Renderer>();
         ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
         ASSERT_NE(renderer->sharedMaterial(), nullptr);
         EXPECT_NE(renderer->sharedMaterial(), BundleMaterial("stone")) << "a variant, not the source";
         EXPECT_EQ(renderer->sharedMaterial()->RenderQueue(), 3100);
         Engine::Graphics::RenderFrame();
         const Engine::DrawRecord* draw = Engine::Graphics::RenderLog().back().Find("Wall");
         ASSERT_NE(draw, nullptr);
         // The record shows that 3100 reached the draw itself and not just the material; one
         // material gives one queue.
         EXPECT_EQ(draw->queues, std::vector<int>{3100});
       }},
      {"a culling camera hides a wrapper whose scene boxes are all out of its view",
       R"({"objects": [
          {"name": "Eye", "components": [{"type": "Camera"}, {"type": "Duskmere.CullingCamera"}]},
          {"name": "Ahead", "components": [{"type": "MeshRenderer"}, {"type": "Velmora.VelmoraRenderer",
           "fields": {"materials": [{"asset": "stone"}], "customBounds": [{"center": [0, 0, 10], "extents": [1, 1, 1]}]}}]},
          {"name": "Behind", "components": [{"type": "MeshRenderer"}, {"type": "Velmora.VelmoraRenderer",
           "fields": {"materials": [{"asset": "stone"}], "customBounds": [
            {"center": [0, 0, -10], "extents": [1, 1, 1]}, {"center": [0, 0, -20], "extents": [1, 1, 1]}]}}]}]})",
       [] {
         EXPECT_TRUE(Find("Behind")->GetComponent<Velmora::VelmoraRenderer>()->IsCullingRegistered());
         Engine::Graphics::RenderFrame();
         // The eye is at the origin and looks along +z. Ahead's box runs from z 9 to 11; Behind's
         // two run from -11 to -9 and from -21 to -19. Ahead being drawn also shows that the
         // camera renders at all, so Behind's absence on the next line is the culling's work.
         EXPECT_NE(Engine::Graphics::RenderLog().back().Find("Ahead"), nullptr);
         EXPECT_EQ(Engine::Graphics::RenderLog().back().Find("Behind"), nullptr);
       }},
      {"a camera's own environment is in force while it renders",
       R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"},
          {"type": "Velmora.CameraEnvLighting", "fields": {"ambientMode": "Trilight", "ambientIntensity": 0.5,
           "ambientLight": [0.2, 0.3, 0.4, 1], "ambientSkyColor": [0, 0, 1, 1],
           "ambientEquatorColor": [0, 1, 0, 1], "ambientGroundColor": [1, 0, 0, 1], "fog": true}}]}]})",
       [] {
         // White differs from the camera's (0.2, 0.3, 0.4), so the last line of the row can tell a
         // restored value from one left behind.
         Engine::RenderSettings::SetAmbientLight(Engine::Color(1, 1, 1, 1));
         Engine::Graphics::RenderFrame();
         // Read from the frame's record, because the global settings are back to their old values
         // once the frame is over.
         const Engine::EnvironmentRecord& env = Engine::Graphics::RenderLog().back().environment;
         EXPECT_EQ(env.ambientMode, Engine::AmbientMode::Trilight);
         EXPECT_FLOAT_EQ(env.ambientIntensity, 0.5f);
         EXPECT_EQ(env.ambientLight, Engine::Color(0.2f, 0.3f, 0.4f, 1));
         EXPECT_EQ(env.ambientSkyColor, Engine::Color(0, 0, 1, 1));
         EXPECT_EQ(env.ambientEquatorColor, Engine::Color(0, 1, 0, 1));
         EXPECT_EQ(env.ambientGroundColor, Engine::Color(1, 0, 0, 1));
         EXPECT_TRUE(env.fog);
         EXPECT_EQ(Engine::RenderSettings::ambientLight(), Engine::Color(1, 1, 1, 1)) << "restored after";
       }},
      {"a post effect keeps the scene's shader and makes its material from it",
       R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"},
          {"type": "Orlith.PostEffectBloom", "fields": {"shader": "Custom/Bloom", "downSampleQuality": "High"}},
          {"type": "Orlith.PostEffectRadialBlur", "fields": {"shader": "Custom/Radial", "IterationNum": 3}}]}]})",
       [] {
         Engine::World::Step(0.016f);  // they start
         auto* bloom = Find("Eye")->GetComponent<Orlith::PostEffectBloom>();
         ASSERT_NE(bloom->shader, nullptr);
         EXPECT_EQ(bloom->shader->Name(), "Custom/Bloom");
         EXPECT_EQ(bloom->downSampleQuality, Orlith::PostEffectBloom::DownSampleQuality::High);
         ASSERT_EQ(bloom->CreatedMaterials().size(), 1u);
         // Two effects sit on this camera and each has made one material, from its own shader; the
         // names checked here would show a mix-up.
         EXPECT_EQ(bloom->CreatedMaterials()[0]->GetShader()->Name(), "Custom/Bloom");
         auto* radial = Find("Eye")->GetComponent<Orlith::PostEffectRadialBlur>();
         ASSERT_EQ(radial->CreatedMaterials().size(), 1u);
         EXPECT_EQ(radial->CreatedMaterials()[0]->GetShader()->Name(), "Custom/Radial");
       }},
      {"the shadow camera fits from its near plane and publishes its size and strength when enabled",
       R"({"objects": [{"name": "Shadow", "components": [
          {"type": "Camera", "fields": {"nearClipPlane": 0.3}},
          {"type": "Orlith.ShadowDepthSampleCamera", "fields": {"autoPos": true, "m_size": [256, 128],
           "shadowStrength": 0.4, "softClip": 0.2, "cameraSizeScale": 2, "depthSize": "S256"}}]}]})",
       [] {
         auto* shadow = Find("Shadow")->GetComponent<Orlith::ShadowDepthSampleCamera>();
         // The scene gave this camera a near plane of 0.3, so the 0 is the shadow component's
         // doing.
         EXPECT_FLOAT_EQ(shadow->DepthCamera()->NearClipPlane(), 0.0f);
         ASSERT_NE(shadow->ShadowMap(), nullptr);
         EXPECT_EQ(shadow->ShadowMap()->width(), 256);
         // depthSize is S256 as well, but the height of 128 shows that the map is made from
         // m_size.
         EXPECT_EQ(shadow->ShadowMap()->height(), 128);
         EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("ORL_GShadowStrength"), 0.4f);
         EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("ORL_GShadowSoftClip"), 0.2f);
         EXPECT_EQ(shadow->depthSize, Orlith::ShadowDepthSampleCamera::DepthSize::S256);
       }},
      {"a shadow quad gives its scene camera the depth shader and its material the map and strength",
       R"({"objects": [{"name": "Ground", "children": [
          {"name": "Quad", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "stone"}]}},
           {"type": "Orlith.ShadowCasterQuad", "fields": {"cam": "DepthCam", "m_size": [64, 64],
            "shadowStrength": 0.7}}]},
          {"name": "DepthCam", "components": [{"type": "Camera"}]}]}]})",
       [] {
         auto* quad = Find("Ground/Quad")->GetComponent<Orlith::ShadowCasterQuad>();
         auto* cam = Find("Ground/DepthCam")->GetComponent<Engine::Camera>();
         // DepthCam stands after Quad in the scene, so the field has to reach an object listed
         // later than the one that names it.
         EXPECT_EQ(quad->cam.Get(), cam);
         ASSERT_NE(cam->replacementShader(), nullptr);
         EXPECT_EQ(cam->replacementShader()->Name(), "Orlith/CameraDepthSimple");
         ASSERT_NE(quad->QuadMaterial(), nullptr);
         ASSERT_NE(quad->ShadowMap(), nullptr);
         EXPECT_EQ(quad->ShadowMap()->width(), 64);
         // The camera draws into the very texture that the quad holds, so the pointers must match
         // and not just the sizes.
         EXPECT_EQ(cam->targetTexture(), quad->ShadowMap());
         // This strength is set on the quad's own material, where the shadow camera in the row
         // above publishes a shader global.
         EXPECT_FLOAT_EQ(quad->QuadMaterial()->GetFloat("ORL_ShadowStrength"), 0.7f);
       }},
      {"the texture restore loads the scene's textures into the scene's materials when it starts",
       R"({"objects": [{"name": "Level", "components": [{"type": "Game.MaterialTextureRestore", "fields": {
          "matsConfigs": [{"mat": {"asset": "stone"},
                           "textures": [{"propertyName": "_Detail", "texture": "tex/moss"}]}]}}]}]})",
       [this] {
         // The textures are loaded when the component starts, so frames have to pass first. The
         // key tex/moss goes through the hook of SetUp, which answers at once with the fixture's
         // texture.
         Engine::World::StepFrames(3, 0.016f);
         EXPECT_EQ(BundleMaterial("stone")->GetTexture("_Detail"), &moss);
       }},
      {"the render-texture lighting lights a shown model with the scene's ambient colour",
       R"({"objects": [
          {"name": "Lighting", "components": [
           {"type": "Game.RenderTextureQualitySetting", "fields": {"ambientColor": [0.1, 0.2, 0.3, 1],
            "Sun": "Sun", "additionLights": []}},
           {"type": "Game.RenderTextureQualityConfig", "fields": {"renderTextureQualitySetting": "."}}],
           "children": [{"name": "Sun", "components": [{"type": "Light"}]}]},
          {"name": "Model", "components": [{"type": "MeshRenderer"}, {"type": "Orlith.RendererMaterialPropertyBlock"}]}]})",
       [] {
         auto* config = Find("Lighting")->GetComponent<Game::RenderTextureQualityConfig>();
         auto* setting = Find("Lighting")->GetComponent<Game::RenderTextureQualitySetting>();
         // The field's value in the scene is a single dot, which stands for the object itself: the
         // setting is found on the same object as the config.
         EXPECT_EQ(config->renderTextureQualitySetting.Get(), setting);
         EXPECT_EQ(setting->Sun.Get(), Find("Lighting/Sun")->GetComponent<Engine::Light>());
         // The scene gives an empty list, which has to stay apart from no list at all, so the
         // check is for a value and not for entries.
         ASSERT_TRUE(setting->additionLights.has_value());
         config->SetupRendererMaterialProperty(Find("Model"));
         ASSERT_EQ(config->blocks.size(), 1u);
         Engine::Color ambient;
         // GetColor reports whether the block holds the property, so it is asserted before the
         // colour it fills in is compared.
         ASSERT_TRUE(config->blocks[0]->GetColor(Engine::Shader::PropertyToID("glstate_lightmodel_ambient"),
                                                 ambient));
         EXPECT_EQ(ambient, Engine::Color(0.1f, 0.2f, 0.3f, 1));
       }},
      {"a tier renderer puts the current tier's material of the scene's configuration on when enabled",
       R"({"objects": [{"name": "Rock", "components": [
          {"type": "MeshRenderer", "fields": {"materials": [{"asset": "stone"}]}},
          {"type": "Orlith.QualityRenderer", "fields": {
           "materialConfig": {"matKeys": ["Low", "Middle"], "matValues": ["stone", "glow"]}}}]}]})",
       [] {
         auto* tiered = Find("Rock")->GetComponent<Orlith::QualityRenderer>();
         EXPECT_EQ(tiered->AppliedQuality(), Orlith::Quality::CurrentQuality());
         // The material is asked for through the hook of SetUp, which calls back at once, so no
         // load is pending here.
         EXPECT_FALSE(tiered->IsLoading());
         // matKeys and matValues go together by position, Low with stone and Middle with glow. The
         // renderer starts with stone, so glow shows the swap; it also ties the row to the current
         // quality leading to Middle's entry.
         EXPECT_EQ(Find("Rock")->GetComponent<Engine::Renderer>()->sharedMaterial(), BundleMaterial("glow"));
       }},
      {"the property types come from the scene's data",
       R"({"objects": [{"name": "Types", "components": [{"type": "Game.ShaderPropertyType", "fields": {
          "data": {"_Glow": "Float", "_MainTex": "Texture", "_Tint": 3}}}]}]})",
       [] {
         using Type = Game::ShaderPropertyType::Type;
         EXPECT_EQ(Game::ShaderPropertyType::Lookup("_Glow"), Type::Float);
         EXPECT_EQ(Game::ShaderPropertyType::Lookup("_MainTex"), Type::Texture);
         // The scene writes this one as the number 3: counting None, Float, Texture, Vector from 0
         // gives Vector.
         EXPECT_EQ(Game::ShaderPropertyType::Lookup("_Tint"), Type::Vector);
       }},
      {"a virtual camera follows the scene's target; a video set not to play on awake stays still",
       R"({"objects": [
          {"name": "Stage", "children": [
           {"name": "Rig", "components": [{"type": "VirtualCamera", "fields": {"follow": "Hero",
            "followOffset": [0, 2, 0]}}, {"type": "CameraNoise", "fields": {"amplitudeGain": 0.25}}]},
           {"name": "Hero", "transform": {"position": [5, 0, 1]}}]},
          {"name": "Splash", "components": [{"type": "VideoPlayer", "fields": {"playOnAwake": false, "length": 9}}]},
          {"name": "Walker", "components": [{"type": "NavMeshAgent", "fields": {"speed": 7, "stoppingDistance": 0.5}}]}]})",
       [] {
         Engine::World::Step(0.016f);
         // Hero at (5, 0, 1) plus followOffset (0, 2, 0) makes (5, 2, 1).
         EXPECT_EQ(Find("Stage/Rig")->transform()->Position(), Engine::Vector3(5, 2, 1));
         EXPECT_FLOAT_EQ(Find("Stage/Rig")->GetComponent<Engine::CameraNoise>()->AmplitudeGain(), 0.25f);
         EXPECT_FALSE(Find("Splash")->GetComponent<Engine::VideoPlayer>()->IsPlaying());
         EXPECT_FLOAT_EQ(Find("Walker")->GetComponent<Engine::NavMeshAgent>()->speed(), 7.0f);
       }},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.what);
    // gtest has already run SetUp, so this closes that state, or the previous row's, before the
    // next line opens a new one.
    TearDown();
    SetUp();
    if (!LoadLevel(row.scene, kMaterials)) continue;
    // Counted before check runs, so warnings that the check itself brings about stay out of it.
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "is unknown on"), 0u);
    row.check();
  }
}

TEST_F(RenderContentFieldsTest, TheBuilderRefusesBadRenderingFieldsNamingThem) {
  // component is a whole JSON object, type and fields together. mentions is a part of the message:
  // some cases give the field and the object with it, others just the end. Entries count from 0,
  // so the bare string in second place is entry 1. A 256 in quotes is not a whole number though it
  // reads like one, and 1e12 is whole but out of range.
  struct Case {
    const char* component;
    const char* mentions;
  } cases[] = {
      {R"({"type": "Orlith.PostEffectBloom", "fields": {"shader": 5}})",
       "Template field 'shader' of Orlith.PostEffectBloom of 'Thing': the value is not a shader's name"},
      {R"({"type": "Orlith.ShadowDepthSampleCamera", "fields": {"m_size": ["256", 128]}})",
       "'m_size' of Orlith.ShadowDepthSampleCamera of 'Thing': the value is not a list of up to 2 whole "
       "numbers"},
      {R"({"type": "Orlith.ShadowCasterQuad", "fields": {"depthSize": "S300"}})",
       "the value is not one of S128, S256, S512, S1024, S2048"},
      {R"({"type": "Velmora.CameraEnvLighting", "fields": {"ambientMode": "Gradient"}})",
       "the value is not one of Skybox, Trilight, Flat, Custom"},
      {R"({"type": "Velmora.VelmoraRenderer", "fields": {"materials": [{"asset": "stone"}, "glow"]}})",
       "Template field 'materials' of Velmora.VelmoraRenderer of 'Thing': entry 1: the value is not a "
       "material"},
      {R"({"type": "Velmora.VelmoraRenderer", "fields": {"customBounds": [{"center": [0, 0, 1], "size": [1, 1, 1]}]}})",
       "'customBounds' of Velmora.VelmoraRenderer of 'Thing': entry 0: there is no member 'size'"},
      {R"({"type": "Game.MaterialTextureRestore", "fields": {"matsConfigs": [{"textures": [{"texture": 3}]}]}})",
       "entry 0: member 'textures': entry 0: member 'texture': the value is not an asset key"},
      {R"({"type": "Orlith.QualityRenderer", "fields": {"materialConfig": {"matKey": []}}})",
       "Template field 'materialConfig' of Orlith.QualityRenderer of 'Thing': there is no member 'matKey'"},
      {R"({"type": "Game.ShaderPropertyType", "fields": {"data": {"_Glow": "Colour"}}})",
       "property '_Glow': the value is not one of None, Float, Texture, Vector"},
      {R"({"type": "Orlith.ShadowCasterQuad", "fields": {"m_size": [1e12, 1]}})",
       "'m_size' of Orlith.ShadowCasterQuad of 'Thing': the value is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    const auto r = BuildLevel(
        std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}", kMaterials);
    EXPECT_FALSE(r.ok);
    // A search for part of the text leaves the rest of the message free to change.
    EXPECT_THAT(r.error, HasSubstr(c.mentions));
  }
}

}  // namespace
