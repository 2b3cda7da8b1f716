/*
 * Builds small scenes around a shadow camera and a shadow-casting quad, then checks what they
 * leave in the render-texture pool, the shader globals and the materials. The fixture rebuilds the
 * world and makes a view camera. Each test adds its component while the object is inactive, sets
 * the fields, and activates it, so enabling runs with its final settings. Some results are due as
 * soon as the component is enabled, while the matrices are checked after a stepped and rendered
 * frame. Shader globals and the pool outlive a component, so tests also check that disabling or
 * destroying it hands everything back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/core/LayerExtensions.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/ShadowMap.h"

namespace Orlith {
namespace {

using Engine::Console;
using Engine::GameObject;
using Engine::Graphics;
using Engine::LogType;
using Engine::RenderTexture;
using Engine::RenderTextureFormat;
using Engine::Shader;

constexpr const char* kMatrix = "ORL_GShadowViewProjectionMatrix";
// Hidden and not saved, flag by flag: out of the hierarchy, not editable, saved neither
// in the editor nor in builds, and kept when unused assets are unloaded.
constexpr int kHiddenAndNotSaved = Engine::HideFlags::HideInHierarchy | Engine::HideFlags::NotEditable |
                                   Engine::HideFlags::DontSaveInEditor | Engine::HideFlags::DontSaveInBuild |
                                   Engine::HideFlags::DontUnloadUnusedAsset;

// Compares component by component, so a failure names the axis. The 1e-3 tolerance absorbs the
// rounding that rotations and projections leave behind.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << "component " << i;
}
// glm indexes a matrix by column first, so a[c][r] is column c, row r, and the failure text uses
// the same order.
void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// The view camera at the origin looking along +Z (90 degrees vertically, aspect 2,
// clip planes 1 and 3); the shadow camera 10 above it looking straight down.
class ShadowMapTest : public ::testing::Test {
 protected:
  // Shader globals, the shader holder and the console are process-wide, so they are cleared here
  // or the previous test's keywords, write counts and error lines would show up in this one. Two
  // tests also call this themselves to start each pass of a loop from a fresh world.
  void SetUp() override {
    Engine::World::Reset();
    Shader::ResetGlobals();
    Game::ShaderHolder::Singleton().Clean();
    Console::Clear();
    Game::Layers::InstallProjectLayerNames();
    Engine::Screen::SetResolution(1280, 720);
    GameObject* viewObject = GameObject::Create("View");
    // The shadow component is not handed this camera by any test, yet ViewCam() is expected to
    // return it.
    viewObject->SetTag("MainCamera");
    view = viewObject->AddComponent<Engine::Camera>();
    view->SetFieldOfView(90.0f);
    view->SetAspect(2.0f);
    view->SetNearClipPlane(1.0f);
    view->SetFarClipPlane(3.0f);
  }
  void TearDown() override { Shader::ResetGlobals(); }

  // The object stays inactive until the fields are set. Activation publishes strength and soft
  // clip, so setting 0.7 and 0.2 afterwards would come too late for the checks made before the
  // first frame.
  ShadowDepthSampleCamera* MakeShadow(bool autoPos) {
    GameObject* go = GameObject::Create("Shadow");
    go->SetActive(false);
    go->transform()->SetPosition({0, 10, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    shadowCam = go->AddComponent<Engine::Camera>();
    shadowCam->SetOrthographic(true);
    auto* s = go->AddComponent<ShadowDepthSampleCamera>();
    s->autoPos = autoPos;
    s->cameraSizeScale = 1.5f;
    s->shadowStrength = 0.7f;
    s->softClip = 0.2f;
    go->SetActive(true);
    return s;
  }
  // Advances the world by 0.02 s, then renders once. The matrix write counts are compared across
  // calls to this.
  static void Frame() {
    Engine::World::Step(0.02f);
    Graphics::RenderFrame();
  }

  Engine::Camera* view = nullptr;
  // Null until MakeShadow runs. A repeated SetUp replaces view but leaves this pointing at the
  // earlier camera until MakeShadow is called again.
  Engine::Camera* shadowCam = nullptr;
};

// No frame is run here, so everything checked must come from enabling or disabling alone.
TEST_F(ShadowMapTest, EnablingPublishesTheMapKeywordAndValuesAndDisablingTakesThemBack) {
  for (const bool rg16 : {true, false}) {
    SetUp();
    // Has to precede MakeShadow, because the map's format is chosen when the component is enabled.
    // Without RG16 the map falls back to Default.
    Engine::SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::RG16, rg16);
    ShadowDepthSampleCamera* s = MakeShadow(false);
    SCOPED_TRACE(rg16 ? "RG16" : "no RG16");
    RenderTexture* map = s->ShadowMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->format(), rg16 ? RenderTextureFormat::RG16 : RenderTextureFormat::Default);
    EXPECT_EQ(map->width(), 1024);
    EXPECT_EQ(map->height(), 1024);
    EXPECT_EQ(map->depth(), 24);
    EXPECT_EQ(map->hideFlags(), kHiddenAndNotSaved);
    EXPECT_EQ(shadowCam->targetTexture(), map);
    EXPECT_EQ(Shader::GetGlobalTexture("ORL_GShadowMap"), map);
    EXPECT_TRUE(Shader::IsKeywordEnabled("ORL_SHADOW_ON"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_GShadowStrength"), 0.7f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_GShadowSoftClip"), 0.2f);
    ASSERT_NE(shadowCam->replacementShader(), nullptr);
    EXPECT_EQ(shadowCam->replacementShader()->Name(), "Orlith/CameraDepth");

    // Disabling undoes each published reference: the keyword, the global texture and the camera's
    // target. The map comes from the temporary pool, so a count of 0 proves it was returned.
    s->SetEnabled(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("ORL_SHADOW_ON"));
    EXPECT_EQ(Shader::GetGlobalTexture("ORL_GShadowMap"), nullptr);
    EXPECT_EQ(shadowCam->targetTexture(), nullptr);
    EXPECT_EQ(s->ShadowMap(), nullptr);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  }
}

TEST_F(ShadowMapTest, AutoPosFitsTheShadowCameraAroundTheViewFrustum) {
  ShadowDepthSampleCamera* s = MakeShadow(true);
  // Zero even before the first fit. The fit puts the camera exactly on the near face of the box,
  // so a larger near plane would cut off casters there.
  EXPECT_FLOAT_EQ(shadowCam->NearClipPlane(), 0.0f);
  Frame();
  // In the shadow camera's space the view's frustum spans x -6..6, y 1..3 (the view's
  // depth) and z 7..13 (the height below it): the camera moves to the centre of the near
  // face and covers the box.
  ExpectNear(shadowCam->transform()->Position(), {0, 3, 2});
  // The far plane is the box's depth, 13 - 7 = 6. Aspect is width over height, 12 / 2 = 6. The
  // orthographic size is half the height times cameraSizeScale, 1 * 1.5 = 1.5.
  EXPECT_NEAR(shadowCam->FarClipPlane(), 6.0f, 1e-3f);
  EXPECT_NEAR(shadowCam->Aspect(), 6.0f, 1e-3f);
  EXPECT_NEAR(shadowCam->OrthographicSize(), 1.5f, 1e-3f);
  // The corners are in the shadow camera's space as it was at height 10, before the fit moved it.
  // The view's top edge at y = 3 therefore gives z = 10 - 3 = 7, and its bottom edge at y = -3
  // gives 13.
  ExpectNear(s->LightSpaceNearCorners()[0], {-6, 1, 7});
  ExpectNear(s->LightSpaceFarCorners()[2], {6, 3, 13});
  ExpectNear(Shader::GetGlobalMatrix(kMatrix),
             Engine::GL::GetGPUProjectionMatrix(shadowCam->ProjectionMatrix(), true) *
                 shadowCam->WorldToCameraMatrix());

  // Nothing moved: nothing is published again.
  const int writes = Shader::GlobalWriteCount(kMatrix);
  // The fit has just moved the shadow camera itself, and that move must not count as a change, or
  // each frame would trigger another publish.
  Frame();
  Frame();
  EXPECT_EQ(Shader::GlobalWriteCount(kMatrix), writes);

  // The view moves up by 1: the shadow camera's space sees it 1 nearer.
  view->transform()->SetPosition({0, 1, 0});
  Frame();
  EXPECT_EQ(Shader::GlobalWriteCount(kMatrix), writes + 1);
  ExpectNear(shadowCam->transform()->Position(), {0, 4, 2});
}

TEST_F(ShadowMapTest, WithoutAutoPosOnlyItsOwnMovementPublishes) {
  MakeShadow(false);
  Frame();
  const int writes = Shader::GlobalWriteCount(kMatrix);
  EXPECT_EQ(writes, 1);
  // Moving the view would force a new fit with autoPos on. Here it must neither write the matrix
  // nor shift the shadow camera.
  view->transform()->SetPosition({5, 0, 0});
  Frame();
  EXPECT_EQ(Shader::GlobalWriteCount(kMatrix), writes);
  ExpectNear(shadowCam->transform()->Position(), {0, 10, 0});
  shadowCam->transform()->SetPosition({0, 12, 0});
  Frame();
  EXPECT_EQ(Shader::GlobalWriteCount(kMatrix), writes + 1);
}

TEST_F(ShadowMapTest, SetSizeRemakesTheMapWhileEnabledAndRefusesEmptySizes) {
  ShadowDepthSampleCamera* s = MakeShadow(false);
  RenderTexture* old = s->ShadowMap();
  s->SetSize(512, 256);
  RenderTexture* now = s->ShadowMap();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, old);
  EXPECT_EQ(now->width(), 512);
  EXPECT_EQ(now->height(), 256);
  EXPECT_EQ(shadowCam->targetTexture(), now);
  EXPECT_EQ(Shader::GetGlobalTexture("ORL_GShadowMap"), now);
  EXPECT_EQ(now->hideFlags(), Engine::HideFlags::None) << "a map remade by SetSize is not hidden";
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 1) << "the old map went back to the pool";

  // One side that is zero or negative is enough to refuse the whole size. The current map and
  // m_size stay as they were, and each refusal logs one error naming the object, hence two in
  // total.
  for (const auto& [w, h] : {std::pair{0, 256}, std::pair{512, -1}}) {
    s->SetSize(w, h);
    EXPECT_EQ(s->ShadowMap(), now);
    EXPECT_EQ(s->m_size, glm::ivec2(512, 256));
  }
  EXPECT_EQ(Console::Count(LogType::Error, "refused on 'Shadow'"), 2u);

  // While disabled there is no map to remake, so the new size is stored and used when enabling
  // makes the next one.
  s->SetEnabled(false);
  s->SetSize(128, 128);
  EXPECT_EQ(s->ShadowMap(), nullptr) << "disabled: only the size is kept";
  s->SetEnabled(true);
  EXPECT_EQ(s->ShadowMap()->width(), 128);
  EXPECT_EQ(s->ShadowMap()->hideFlags(), kHiddenAndNotSaved) << "made on enable";
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
}

TEST_F(ShadowMapTest, CullingMaskKeywordAndStrengthFromTheScripts) {
  ShadowDepthSampleCamera* s = MakeShadow(false);
  shadowCam->SetCullingMask(0);
  s->AddCullingMask({8, 12});
  EXPECT_EQ(shadowCam->CullingMask(), (1 << 8) | (1 << 12));
  // Removing must clear bits, not flip them: the mask is 256 + 4096 = 4352, and flipping the
  // absent layer 9 would add 512.
  s->RemoveCullingMask({9});
  EXPECT_EQ(shadowCam->CullingMask(), (1 << 8) | (1 << 12)) << "a layer not in the mask";
  s->RemoveCullingMask({12});
  EXPECT_EQ(shadowCam->CullingMask(), 1 << 8);

  s->SetShadowMixEnable(true);
  EXPECT_TRUE(Shader::IsKeywordEnabled("ORL_SHADOW_MIX_ON"));
  s->SetShadowMixEnable(false);
  EXPECT_FALSE(Shader::IsKeywordEnabled("ORL_SHADOW_MIX_ON"));

  // The setter updates the field and the shader global at once, without waiting for a frame.
  s->SetShadowStrength(0.4f);
  EXPECT_FLOAT_EQ(s->ShadowStrength(), 0.4f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_GShadowStrength"), 0.4f);
  EXPECT_EQ(s->ViewCam(), view);
}

// The quad keeps its shadow values on a material of its own rather than in shader globals, so the
// shared original must stay untouched while the component lives and return to the renderer
// afterwards.
TEST_F(ShadowMapTest, TheCasterQuadDrawsThroughItsOwnMaterialInstanceThatGoesWithIt) {
  for (const bool r8 : {true, false}) {
    SetUp();
    Engine::SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::R8, r8);
    GameObject* camObject = GameObject::Create("QuadCam");
    auto* depthCam = camObject->AddComponent<Engine::Camera>();
    camObject->transform()->SetPosition({0, 5, 0});
    GameObject* quad = GameObject::Create("Ground");
    auto* mesh = quad->AddComponent<Engine::MeshRenderer>();
    auto original = Engine::Material::Create("Orlith/Ground");
    mesh->SetSharedMaterial(original);
    // Inactive while the camera and values are assigned, since activation already creates the
    // material instance and the map from them.
    quad->SetActive(false);
    auto* caster = quad->AddComponent<ShadowCasterQuad>();
    caster->cam = depthCam;
    caster->shadowStrength = 0.8f;
    caster->softClip = 0.1f;
    quad->SetActive(true);

    SCOPED_TRACE(r8 ? "R8" : "no R8");
    Engine::Material* instance = caster->QuadMaterial();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, original.get());
    EXPECT_EQ(mesh->sharedMaterial().get(), instance);
    EXPECT_EQ(depthCam->replacementShader()->Name(), "Orlith/CameraDepthSimple");
    ASSERT_NE(caster->ShadowMap(), nullptr);
    EXPECT_EQ(caster->ShadowMap()->format(), r8 ? RenderTextureFormat::R8 : RenderTextureFormat::Default);
    EXPECT_EQ(instance->GetTexture("ORL_ShadowMap"), depthCam->targetTexture());
    EXPECT_FLOAT_EQ(instance->GetFloat("ORL_ShadowStrength"), 0.8f);
    EXPECT_FLOAT_EQ(instance->GetFloat("ORL_ShadowSoftClip"), 0.1f);
    EXPECT_FALSE(original->HasProperty("ORL_ShadowMap"));

    Frame();
    // Compared with the plain projection, without the GetGPUProjectionMatrix conversion that the
    // shadow camera's global matrix goes through.
    ExpectNear(instance->GetMatrix("ORL_ShadowViewProjectionMatrix"),
               depthCam->ProjectionMatrix() * depthCam->WorldToCameraMatrix());
    caster->SetShadowStrength(0.5f);
    EXPECT_FLOAT_EQ(instance->GetFloat("ORL_ShadowStrength"), 0.5f);

    // The raw instance pointer dangles once the component is destroyed, so this reference is taken
    // first and tested instead.
    Engine::Ref<Engine::Material> instanceRef(instance);
    Engine::Object::DestroyImmediate(caster);
    EXPECT_FALSE(instanceRef) << "the instance is destroyed with the component";
    EXPECT_EQ(mesh->sharedMaterial(), original);
    EXPECT_EQ(depthCam->targetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  }
}

}  // namespace
}  // namespace Orlith
