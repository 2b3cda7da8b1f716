/*
 * Exercises the rendering classes without looking at pixels: each test makes calls and then reads
 * back what the classes recorded, such as write counts, blit and camera logs, written flags and
 * console errors. Much of that state is static and shared by the process, so the fixture resets
 * the world, shader globals, console and screen size before each test. The frame test uses probe
 * components that write to one call list, which shows the order of hooks and image effects. The
 * other tests cover shaders, materials, property blocks, transforms, the pool of temporary
 * textures and device settings.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

class RenderStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Shader::ResetGlobals();
    Console::Clear();
    // Fixed here because a blit to the screen records the screen's size, which one test compares
    // with 1280.
    Screen::SetResolution(1280, 720);
  }
  // The globals are cleared again afterwards, so values and texture pointers set here don't reach
  // tests outside this fixture.
  void TearDown() override { Shader::ResetGlobals(); }
};

TEST_F(RenderStandInTest, GlobalsOfEveryKindAreKeptAndTheirWritesCounted) {
  RenderTexture tex(4, 4);
  const glm::mat4 m(2.0f);
  Shader::SetGlobalMatrix("_M", m);
  // The same value again still counts as a write, hence the 2 below: the counter follows calls,
  // not changes.
  Shader::SetGlobalMatrix("_M", m);
  Shader::SetGlobalTexture("_T", &tex);
  Shader::SetGlobalFloat("_F", 1.5f);
  Shader::EnableKeyword("KW_A");
  // Enabling and disabling both count under the keyword's name, so the total is 2 although the
  // keyword ends up off.
  Shader::DisableKeyword("KW_A");
  EXPECT_EQ(Shader::GetGlobalMatrix("_M"), m);
  EXPECT_EQ(Shader::GetGlobalTexture("_T"), &tex);
  EXPECT_EQ(Shader::GlobalWriteCount("_M"), 2);
  EXPECT_EQ(Shader::GlobalWriteCount("_T"), 1);
  EXPECT_EQ(Shader::GlobalWriteCount("_F"), 1);
  EXPECT_EQ(Shader::GlobalWriteCount("KW_A"), 2);
  EXPECT_EQ(Shader::GlobalWriteCount("_Never"), 0);
  // An unset matrix reads as all zeros, not as the identity.
  EXPECT_EQ(Shader::GetGlobalMatrix("_Unset"), glm::mat4(0.0f));

  Shader::SetGlobalTexture("_T", nullptr);
  EXPECT_EQ(Shader::GetGlobalTexture("_T"), nullptr);
  Shader::ResetGlobals();
  EXPECT_EQ(Shader::GlobalWriteCount("_M"), 0);
  EXPECT_EQ(Shader::GetGlobalFloat("_F"), 0.0f);
}

TEST_F(RenderStandInTest, ShaderLookupSupportAndCompiledAssets) {
  // Looking up a name that nothing has declared gives a usable shader, not null.
  Shader* s = Shader::Find("Test/Any");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isSupported());
  EXPECT_FALSE(s->FromAsset());
  // Set through one pointer and read through a new lookup: both reach the same shader, so the flag
  // affects everyone who uses that name.
  s->SetSupported(false);
  EXPECT_FALSE(Shader::Find("Test/Any")->isSupported());
  // The way to make a lookup fail, which it does until the globals are reset.
  Shader::SetBuiltinMissing("Test/Gone");
  EXPECT_EQ(Shader::Find("Test/Gone"), nullptr);
  Shader::ResetGlobals();  // also restores the built-ins
  EXPECT_TRUE(s->isSupported());
  EXPECT_NE(Shader::Find("Test/Gone"), nullptr);

  // The name comes from the quoted text after Shader. The two passes are written with the brace on
  // the same line and on the next, and both are counted.
  Shader* compiled = Shader::Compile("\nShader \"Kit/Blur\" {\n  Pass {\n  }\n  Pass\n  {\n  }\n}\n");
  ASSERT_NE(compiled, nullptr);
  EXPECT_EQ(compiled->Name(), "Kit/Blur");
  EXPECT_EQ(compiled->passCount(), 2);
  EXPECT_TRUE(compiled->FromAsset());
  // Compiling does not register the result under its name; the lookup gives a different shader.
  EXPECT_NE(compiled, Shader::Find("Kit/Blur"));
  for (const char* bad : {"", "Shader Kit", "Shader \"\"", "Material \"X\""})
    EXPECT_EQ(Shader::Compile(bad), nullptr) << bad;
}

TEST_F(RenderStandInTest, MaterialsHoldTypedValuesAndDestroyOnce) {
  RenderTexture tex(8, 8);
  auto mat = Material::Create("Test/Mat");
  mat->SetMatrix("_M", glm::mat4(3.0f));
  mat->SetTexture("_Tex", &tex);
  mat->SetInt("_N", 6);
  Shader::SetGlobalMatrix("_G", glm::mat4(5.0f));
  EXPECT_EQ(mat->GetMatrix("_M"), glm::mat4(3.0f));
  EXPECT_EQ(mat->GetMatrix("_G"), glm::mat4(5.0f));  // falls back to the global
  EXPECT_EQ(mat->GetTexture("_Tex"), &tex);
  EXPECT_EQ(mat->GetInt("_N"), 6);
  EXPECT_TRUE(mat->HasProperty("_Tex"));
  EXPECT_EQ(mat->passCount(), 1);
  // The material asks its shader for the count each time, so a change made after the material was
  // created shows at once.
  Shader::Find("Test/Mat")->SetPassCount(3);
  EXPECT_EQ(mat->passCount(), 3);
  mat->SetHideFlags(HideFlags::HideAndDontSave);
  EXPECT_EQ(mat->hideFlags(), HideFlags::HideAndDontSave);

  auto copy = Material::CreateCopy(*mat);
  EXPECT_EQ(copy->GetTexture("_Tex"), &tex);
  Ref<Material> handle(mat.get());
  // Destroying empties the Ref at once, but the shared pointer still owns the memory. That is what
  // makes it valid to pass mat.get() again below.
  Object::DestroyImmediate(mat.get());
  EXPECT_FALSE(handle);
  Object::DestroyImmediate(mat.get());  // a second destroy does nothing
  EXPECT_FALSE(handle);
  EXPECT_EQ(Console::Count(LogType::Error), 0u);
}

TEST_F(RenderStandInTest, RendererKeepsACopyOfItsBlockAndCountsCalls) {
  auto* r = GameObject::Create("R")->AddComponent<Renderer>();
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Red());
  r->SetPropertyBlock(&block);
  // Changing the caller's block after the call must not alter what the renderer draws with, so red
  // is expected below.
  block.SetColor("_Color", Color::Blue());  // the renderer kept its own copy
  MaterialPropertyBlock out;
  r->GetPropertyBlock(out);
  EXPECT_EQ(out.GetColor("_Color"), Color::Red());
  EXPECT_TRUE(r->HasPropertyBlock());
  r->SetPropertyBlock(nullptr);
  EXPECT_FALSE(r->HasPropertyBlock());
  // The block still holds red from the earlier read. It must come back empty, which shows that the
  // call overwrites its argument even when the renderer has nothing to give.
  r->GetPropertyBlock(out);
  EXPECT_TRUE(out.isEmpty());
  // Passing null to remove the block counts as a call too, so there are two; reads are not
  // counted.
  EXPECT_EQ(r->PropertyBlockSetCount(), 2);
}

TEST_F(RenderStandInTest, TransformHasChangedIsSetByAnyChangeAndClearedOnlyByCode) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  Transform* p = parent->transform();
  Transform* c = child->transform();
  // A new transform starts out as changed, so code that waits for the flag handles it the first
  // time.
  EXPECT_TRUE(c->hasChanged());
  c->SetParent(p);
  // Cleared after SetParent, which sets the flag itself. The three frames that follow show that
  // time alone neither sets nor needs it.
  p->SetHasChanged(false);
  c->SetHasChanged(false);
  World::StepFrames(3, 0.1f);
  EXPECT_FALSE(c->hasChanged());

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order on the same pair. Unlinking the child comes last, because the first
  // three reach it only through its parent.
  const std::vector<Case> cases = {
      {"parent moves",
       [&] {
         p->SetPosition({1, 0, 0});
       }},
      {"parent turns",
       [&] {
         p->SetRotation(EulerToQuaternion({0, 90, 0}));
       }},
      {"parent scales",
       [&] {
         p->SetLocalScale({2, 2, 2});
       }},
      {"own move",
       [&] {
         c->Translate({0, 1, 0});
       }},
      {"re-parent", [&] { c->SetParent(nullptr); }},
  };
  for (const Case& k : cases) {
    c->SetHasChanged(false);
    k.change();
    EXPECT_TRUE(c->hasChanged()) << k.what;
  }
  p->SetHasChanged(false);
  c->SetPosition({5, 5, 5});
  EXPECT_FALSE(p->hasChanged());  // a child's change does not reach the parent
}

TEST_F(RenderStandInTest, FrustumCornersAndWorldToCameraLookDownMinusZ) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->SetAspect(2.0f);
  cam->SetFieldOfView(90.0f);
  // At 90 degrees the half height equals the distance, 10, and aspect 2 makes the half width 20.
  // The corners run from bottom left up and round to bottom right.
  const auto corners = cam->CalculateFrustumCorners(Rect(0, 0, 1, 1), 10.0f);
  EXPECT_NEAR(corners[0].x, -20.0f, 1e-3f);  // bottom-left
  EXPECT_NEAR(corners[0].y, -10.0f, 1e-3f);
  EXPECT_NEAR(corners[1].y, 10.0f, 1e-3f);   // top-left
  EXPECT_NEAR(corners[2].x, 20.0f, 1e-3f);   // top-right
  EXPECT_NEAR(corners[3].y, -10.0f, 1e-3f);  // bottom-right
  for (const auto& c : corners) EXPECT_FLOAT_EQ(c.z, 10.0f);
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(3.0f);
  // In orthographic mode the size is the half height, so the top corner is at 3 although the
  // distance is 1.
  EXPECT_NEAR(cam->CalculateFrustumCorners(Rect(0, 0, 1, 1), 1.0f)[2].y, 3.0f, 1e-4f);

  // View space looks along -Z, so a point 4 ahead comes out at z = -4, while the frustum corners
  // above keep a positive z.
  const glm::vec4 ahead = cam->WorldToCameraMatrix() * glm::vec4(0, 0, 4, 1);
  EXPECT_NEAR(ahead.z, -4.0f, 1e-4f);
}

// Records what the render pass calls, in order.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class CameraProbe : public MonoBehaviour, public CameraRenderHooks {
 public:
  void OnPreCull() override { Calls().push_back("cull"); }
  void OnPreRender() override { Calls().push_back("pre"); }
  void OnPostRender() override { Calls().push_back("post"); }
};

class ObjectProbe : public MonoBehaviour, public RenderObjectHook {
 public:
  void OnWillRenderObject() override {
    Calls().push_back("will " + gameObject()->Name() + " " + Camera::current()->gameObject()->Name());
  }
};

class CopyEffect : public MonoBehaviour, public ImageEffect {
 public:
  std::string tag;
  // When false the effect is still called but leaves its destination untouched, which lets a test
  // tell an effect that ran from one that wrote.
  bool write = true;
  void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
    // The destination is compared with the screen because the pass decides where each effect
    // writes: a temporary between effects, the final target for the last one.
    Calls().push_back("image " + tag + (dst == Graphics::Screen() ? " to screen" : " to temp"));
    if (write) Graphics::Blit(src, dst);
  }
};

TEST_F(RenderStandInTest, RenderFrameRunsTheHooksPerCameraAndChainsImageEffects) {
  Calls().clear();
  GameObject* camGo = GameObject::Create("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  // The mask has one bit per layer and here just bit 0. Culled sits on layer 5, which would need
  // bit 5, so it is neither drawn nor told.
  cam->SetCullingMask(1 << 0);
  camGo->AddComponent<CameraProbe>();
  auto* first = camGo->AddComponent<CopyEffect>();
  first->tag = "a";
  auto* second = camGo->AddComponent<CopyEffect>();
  second->tag = "b";

  GameObject* seen = GameObject::Create("Seen");
  seen->AddComponent<Renderer>();
  seen->AddComponent<ObjectProbe>();
  GameObject* culled = GameObject::Create("Culled");
  culled->SetLayer(5);
  culled->AddComponent<Renderer>();
  culled->AddComponent<ObjectProbe>();
  GameObject* off = GameObject::Create("Off");
  // Its layer is in the mask, so only the disabled renderer keeps it from being told.
  off->AddComponent<Renderer>()->SetEnabled(false);
  off->AddComponent<ObjectProbe>();
  World::Step(0.1f);

  Graphics::RenderFrame();
  // The effects run in the order they were added, after the pre-render call and before the
  // post-render call, with one temporary between them.
  const std::vector<std::string> expected = {
      "cull", "will Seen Cam", "pre", "image a to temp", "image b to screen", "post"};
  EXPECT_EQ(Calls(), expected);
  EXPECT_TRUE(Graphics::Screen()->written());
  // The temporary that linked the two effects went back to the pool within the frame.
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  ASSERT_EQ(Graphics::RenderedCameras().size(), 1u);
  EXPECT_EQ(Camera::current(), nullptr);

  // An effect that writes nothing leaves the back buffer stale for that frame.
  second->write = false;
  Graphics::RenderFrame();
  // The written flag describes the latest frame: it was true after the first one and must not
  // carry over.
  EXPECT_FALSE(Graphics::Screen()->written());

  // A camera with a target ends its chain there.
  Calls().clear();
  auto target = RenderTexture::Create(64, 32, 24);
  cam->SetTargetTexture(target.get());
  second->write = true;
  // Drops the blits of the two earlier frames, so that index 0 and 1 below are this frame's two
  // effects.
  Graphics::ClearLog();
  Graphics::RenderFrame();
  ASSERT_EQ(Graphics::BlitLog().size(), 2u);
  EXPECT_EQ(Graphics::BlitLog()[1].destination.Get(), target.get());
  // The temporary between the effects takes the size of the camera's target, 64 wide, not that of
  // the screen.
  EXPECT_EQ(Graphics::BlitLog()[0].width, 64);
  EXPECT_TRUE(target->written());
}

TEST_F(RenderStandInTest, TemporaryPoolReusesAndChecksReleases) {
  RenderTexture* a = RenderTexture::GetTemporary(128, 64, 0, RenderTextureFormat::ARGB32);
  EXPECT_TRUE(a->IsTemporary());
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
  // Released first, so that the next request with the same size, depth and format can get the very
  // same texture back.
  RenderTexture::ReleaseTemporary(a);
  RenderTexture* b = RenderTexture::GetTemporary(128, 64, 0, RenderTextureFormat::ARGB32);
  EXPECT_EQ(a, b);
  // Only the format differs, and that is enough to need another texture.
  RenderTexture* c = RenderTexture::GetTemporary(128, 64, 0, RenderTextureFormat::RG16);
  EXPECT_NE(b, c);
  EXPECT_EQ(c->format(), RenderTextureFormat::RG16);
  RenderTexture::ReleaseTemporary(b);
  RenderTexture::ReleaseTemporary(c);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  // Counts requests, not textures: three were made, although the first two were met by one
  // texture.
  EXPECT_EQ(RenderTexture::TemporariesTaken(), 3);

  RenderTexture own(4, 4);
  // Three releases that don't match a texture in use: one already returned, one never taken from
  // the pool, and null. Each logs an error, and the count of textures in use stays at 0 and does
  // not go negative.
  RenderTexture::ReleaseTemporary(c);  // twice
  RenderTexture::ReleaseTemporary(&own);
  RenderTexture::ReleaseTemporary(nullptr);
  EXPECT_EQ(Console::Count(LogType::Error, "RenderTexture.ReleaseTemporary"), 3u);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(RenderStandInTest, BlitRecordsSizeFormatPassAndASnapshotOfTheMaterial) {
  auto mat = Material::Create("Test/Blit");
  mat->SetVector("_Parameter", {1, 2, 3, 4});
  RenderTexture* src = RenderTexture::GetTemporary(100, 50);
  RenderTexture* dst = RenderTexture::GetTemporary(25, 12, 0, RenderTextureFormat::ARGBHalf);
  // The record takes its size and format from the destination, 25 by 12, not from the 100 by 50
  // source.
  Graphics::Blit(src, dst, mat.get(), 2);
  // Changed after the blit on purpose: the first record must still show 1, 2, 3, 4, so it can't
  // merely point at the live material.
  mat->SetVector("_Parameter", {9, 9, 9, 9});
  // A null destination means the screen, so the record has its name and size. A null source stays
  // null, and leaving out the pass records -1.
  Graphics::Blit(nullptr, nullptr, mat.get());
  ASSERT_EQ(Graphics::BlitLog().size(), 2u);
  const BlitRecord& r = Graphics::BlitLog()[0];
  EXPECT_EQ(r.width, 25);
  EXPECT_EQ(r.height, 12);
  EXPECT_EQ(r.format, RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(r.pass, 2);
  EXPECT_EQ(r.shaderName, "Test/Blit");
  EXPECT_EQ(r.material->GetVector("_Parameter"), glm::vec4(1, 2, 3, 4));
  EXPECT_TRUE(dst->written());
  const BlitRecord& toScreen = Graphics::BlitLog()[1];
  EXPECT_EQ(toScreen.destinationName, "Screen");
  EXPECT_EQ(toScreen.width, 1280);
  EXPECT_EQ(toScreen.pass, -1);
  EXPECT_EQ(toScreen.source.Get(), nullptr);
}

TEST_F(RenderStandInTest, DeviceCapabilitiesLightsAndAmbientFollowTheWorld) {
  SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::RG16, false);
  SystemInfo::SetSupportsImageEffects(false);
  SystemInfo::SetGraphicsShaderLevel(50);
  EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RG16));
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::R8));
  EXPECT_FALSE(SystemInfo::supportsImageEffects());
  EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 50);

  auto* light = GameObject::Create("Sun")->AddComponent<Light>();
  light->SetType(LightType::Point);
  light->SetColor(Color::Red());
  light->SetIntensity(2.0f);
  light->SetShadowStrength(0.5f);
  light->SetCullingMask(3);
  EXPECT_EQ(Light::AllLights().size(), 1u);
  // A disabled light leaves the list at once, with no frame needed in between.
  light->SetEnabled(false);
  EXPECT_TRUE(Light::AllLights().empty());
  RenderSettings::SetAmbientLight(Color::Green());
  RenderSettings::SetSun(light);
  EXPECT_EQ(RenderSettings::ambientLight(), Color::Green());

  // Registered before the lookup, so that the type can be found and added by its name, as the
  // AddComponent call below does.
  Light::RegisterComponentType();
  const ComponentType* type = ComponentRegistry::Find("Light");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"type", "intensity", "cullingMask", "shadowStrength", "range"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  EXPECT_NE(dynamic_cast<Light*>(GameObject::Create("Named")->AddComponent("Light")), nullptr);

  // The reset brings back the device capabilities and the ambient light as well as emptying the
  // scene, so none of the settings above leak into a later test. The sun reads null afterwards.
  World::Reset();
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RG16));
  EXPECT_TRUE(SystemInfo::supportsImageEffects());
  EXPECT_EQ(RenderSettings::sun(), nullptr);
  EXPECT_NE(RenderSettings::ambientLight(), Color::Green());
}

}  // namespace
}  // namespace Engine
