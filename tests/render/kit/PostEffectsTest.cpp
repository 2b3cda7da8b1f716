/*
 * Renders single frames through the post effects on one camera and checks the blits that were
 * recorded: pass order, target sizes, material values and the return of temporary targets. A test
 * adds an effect component, sets its public fields, calls Render and then reads the blit log,
 * which is emptied just before the frame is drawn. Later tests take away a shader, a texture
 * format or device support, and expect the effect to switch itself off with a console message
 * while the image still reaches the screen. The world, shader globals, shader holder and console
 * are static state, so the fixture clears them before it builds the camera.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/PostEffects.h"

namespace Orlith {
namespace {

using Engine::BlitRecord;
using Engine::Console;
using Engine::Graphics;
using Engine::LogType;
using Engine::RenderTexture;

// Hidden and not saved, flag by flag: out of the hierarchy, not editable, saved neither
// in the editor nor in builds, and kept when unused assets are unloaded.
constexpr int kHiddenAndNotSaved = Engine::HideFlags::HideInHierarchy | Engine::HideFlags::NotEditable |
                                   Engine::HideFlags::DontSaveInEditor | Engine::HideFlags::DontSaveInBuild |
                                   Engine::HideFlags::DontUnloadUnusedAsset;

// A camera rendering to the screen (1280 x 720) with the effect under test.
class PostEffectsTest : public ::testing::Test {
 protected:
  // The camera is created after the world reset so that it belongs to the fresh world. The console
  // is emptied because the tests count messages exactly.
  void SetUp() override {
    Engine::World::Reset();
    Engine::Shader::ResetGlobals();
    Game::ShaderHolder::Singleton().Clean();
    Console::Clear();
    Engine::Screen::SetResolution(1280, 720);
    cameraObject = Engine::GameObject::Create("Cam");
    camera = cameraObject->AddComponent<Engine::Camera>();
  }
  void TearDown() override { Engine::Shader::ResetGlobals(); }

  // Starts the effect, then renders one frame with a fresh log.
  void Render() {
    Engine::World::Step(0.02f);
    Graphics::ClearLog();
    Graphics::RenderFrame();
  }
  // Reduces the log to its pass numbers in drawing order, so a whole effect can be compared with
  // one list.
  std::vector<int> Passes() const {
    std::vector<int> out;
    for (const BlitRecord& b : Graphics::BlitLog()) out.push_back(b.pass);
    return out;
  }
  // Needs at least one recorded blit, since back() on an empty log is undefined.
  const BlitRecord& Last() const { return Graphics::BlitLog().back(); }

  Engine::GameObject* cameraObject = nullptr;
  Engine::Camera* camera = nullptr;
};

// The down-sample quality picks the first pass (1, 2 or 3), the blur quality picks the pair 4, 5
// or 6, 7, and pass 0 composes. With Middle, High and 2 iterations that gives 2, then 6 7 twice,
// then 0. The last case casts 7, which is no declared quality, and expects the same passes as Low.
TEST_F(PostEffectsTest, BloomPassesFollowItsQualities) {
  using DS = PostEffectBloom::DownSampleQuality;
  using BQ = PostEffectBloom::BlurQuality;
  struct Case {
    DS down;
    BQ blur;
    int iterations;
    std::vector<int> passes;
  };
  const std::vector<Case> cases = {
      {DS::Low, BQ::Low, 1, {1, 4, 5, 0}},
      {DS::Middle, BQ::High, 2, {2, 6, 7, 6, 7, 0}},
      {DS::High, BQ::Low, 0, {3, 0}},  // no blur: the down-sampled image is composed as it is
      {static_cast<DS>(7), BQ::Low, 1, {1, 4, 5, 0}},
  };
  auto* bloom = cameraObject->AddComponent<PostEffectBloom>();
  bloom->threshhold = 0.5f;
  bloom->intensity = 1.5f;
  bloom->blurSpread = 2.0f;
  // One component serves all cases, so a change of quality must take effect on the next frame
  // without the effect being added again.
  for (const Case& c : cases) {
    bloom->downSampleQuality = c.down;
    bloom->blurQuality = c.blur;
    bloom->blurIterations = c.iterations;
    Render();
    EXPECT_EQ(Passes(), c.passes) << "down " << static_cast<int>(c.down) << " iterations " << c.iterations;
    // Zero after the frame means that each temporary target the effect took was given back, also
    // when no blur ran.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    EXPECT_TRUE(Graphics::Screen()->written());
  }

  // Two blur iterations: the down-sample and each blur step's spread in "_Parameter".
  bloom->blurIterations = 2;
  Render();
  const auto& log = Graphics::BlitLog();
  // The loop left the qualities of its last case, so the six blits are the down-sample (0), two
  // blur iterations (1, 2 and 3, 4) and the compose (5).
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].width, 320);
  EXPECT_EQ(log[0].height, 180);
  EXPECT_EQ(log[0].material->GetVector("_Parameter"), glm::vec4(0.5f, 1.5f, 0, 0));
  // The third component is blurSpread times the iteration counted from 1: 2 * 1 here and 2 * 2 at
  // index 3. The effect works with one material, so these checks rely on a record keeping the
  // values the material had at its own blit.
  EXPECT_EQ(log[1].material->GetVector("_Parameter"), glm::vec4(0.5f, 1.5f, 2, 0));
  EXPECT_EQ(log[3].material->GetVector("_Parameter"), glm::vec4(0.5f, 1.5f, 4, 0));
  EXPECT_EQ(log[5].shaderName, "Orlith/PostEffectBloom");
  EXPECT_EQ(log[5].destinationName, "Screen");
  // The compose pass must read the output of the last blur step, otherwise the second iteration
  // would be lost.
  EXPECT_EQ(log[5].material->GetTexture("_Bloom"), log[4].destination.Get());
}

// The width stays at the full 1280 for a divisor of 0 and of -2. Taken as they stand, they would
// divide by zero or give a negative size.
TEST_F(PostEffectsTest, DownSampleDivisorsBelowOneAreTakenAsOne) {
  auto* bloom = cameraObject->AddComponent<PostEffectBloom>();
  bloom->downSampleMultiple = 0;
  auto* blur = cameraObject->AddComponent<PostEffectGaussianBlur>();
  blur->downSample = -2;
  Render();
  ASSERT_FALSE(Graphics::BlitLog().empty());
  EXPECT_EQ(Graphics::BlitLog()[0].width, 1280);  // the bloom's down-sample target
  // The effects run in the order they were added. Bloom with its default settings fills indices 0
  // to 3, so the blur starts at 4; a change to the default iteration count moves this index.
  const BlitRecord& blurFirst = Graphics::BlitLog()[4];
  EXPECT_EQ(blurFirst.shaderName, "Orlith/PostEffectGaussianBlur");
  EXPECT_EQ(blurFirst.width, 1280);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

// Pass 0 down-samples and passes 1 and 2 repeat for each iteration. There is no compose pass: the
// final pass 2 draws to the screen itself.
TEST_F(PostEffectsTest, GaussianBlurPassesAndSpreads) {
  auto* blur = cameraObject->AddComponent<PostEffectGaussianBlur>();
  struct Case {
    int iterations;
    std::vector<int> passes;
  };
  for (const Case& c : {Case{1, {0, 1, 2}}, Case{2, {0, 1, 2, 1, 2}}, Case{3, {0, 1, 2, 1, 2, 1, 2}}}) {
    blur->blurIteration = c.iterations;
    Render();
    EXPECT_EQ(Passes(), c.passes) << c.iterations;
    EXPECT_EQ(Last().destinationName, "Screen");
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
  }
  // The log now holds the three-iteration case, where pass 1 sits at indices 1, 3 and 5.
  const auto& log = Graphics::BlitLog();
  EXPECT_EQ(log[0].width, 256);  // 1280 / 5
  EXPECT_EQ(log[0].height, 144);
  EXPECT_FLOAT_EQ(log[1].material->GetFloat("_BlurSpreadValue"), -1.48f);
  // The spread grows with the iteration, so the third one uses three times the first value, -4.44.
  EXPECT_FLOAT_EQ(log[5].material->GetFloat("_BlurSpreadValue"), -1.48f * 3);

  // No iterations: the source is written to the destination so the frame is not stale.
  blur->blurIteration = 0;
  Render();
  // A single blit without a material is a plain copy of the camera image.
  ASSERT_EQ(Graphics::BlitLog().size(), 1u);
  EXPECT_EQ(Last().material, nullptr);
  EXPECT_EQ(Last().sourceName, "CameraImage");
  EXPECT_TRUE(Graphics::Screen()->written());
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(PostEffectsTest, DepthOfFieldFocusAndPasses) {
  // The shader gets distances as fractions of the far plane, so 200 makes them easy to follow:
  // focus 200 / 200 = 1 and blend 50 / 200 = 0.25.
  camera->SetFarClipPlane(200.0f);
  auto* dof = cameraObject->AddComponent<PostEffectDepthOfField>();
  // The depth texture is requested as soon as the component is added, before any frame is
  // rendered.
  EXPECT_NE(camera->depthTextureMode() & Engine::DepthTextureMode::Depth, 0);
  dof->focusDistance = 200.0f;
  dof->blendDistance = 50.0f;
  dof->blurIterations = 2;
  dof->blurSpread = 1.5f;
  Render();
  // Pass 0 draws the circle of confusion at full size, pass 1 down-samples the image with it, 3
  // and 4 blur twice, and 2 composes with the last blur result.
  EXPECT_EQ(Passes(), (std::vector<int>{0, 1, 3, 4, 3, 4, 2}));
  const auto& log = Graphics::BlitLog();
  EXPECT_EQ(log[0].source.Get(), nullptr);  // the circle of confusion is drawn from depth only
  EXPECT_EQ(log[0].width, 1280);
  EXPECT_EQ(log[1].width, 320);
  EXPECT_FLOAT_EQ(log[0].material->GetFloat("_focusDis01"), 1.0f);
  EXPECT_FLOAT_EQ(log[0].material->GetFloat("_blendDis01"), 0.25f);
  EXPECT_EQ(log[1].material->GetTexture("_CoCTex"), log[0].destination.Get());
  // Index 4 opens the second blur iteration, so the spread is 1.5 * 2.
  EXPECT_FLOAT_EQ(log[4].material->GetFloat("_blurSpread"), 3.0f);
  EXPECT_EQ(log[6].material->GetTexture("_BlurTex"), log[5].destination.Get());
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);

  // Disabling must withdraw the depth request, or the camera would go on producing a texture for
  // an effect that is off.
  dof->SetEnabled(false);
  EXPECT_EQ(camera->depthTextureMode() & Engine::DepthTextureMode::Depth, 0);
}

TEST_F(PostEffectsTest, RadialBlurDrawsAllPassesAroundItsFocus) {
  // With the camera at z = -10, the world origin lies on its view axis and projects to the centre
  // of the viewport, (0.5, 0.5).
  camera->transform()->SetPosition({0, 0, -10});
  auto* radial = cameraObject->AddComponent<PostEffectRadialBlur>();
  radial->SetFocusWorldPosition({0, 0, 0});
  EXPECT_NEAR(radial->FocusX, 0.5f, 1e-4f);
  EXPECT_NEAR(radial->FocusY, 0.5f, 1e-4f);
  // A round trip: the viewport point (0.75, 0.25) at depth 10 is turned into a world position,
  // which the effect must project back to the same two values.
  const glm::vec3 right = camera->ViewportToWorldPoint({0.75f, 0.25f, 10.0f});
  radial->SetFocusWorldPosition(right);
  EXPECT_NEAR(radial->FocusX, 0.75f, 1e-4f);
  EXPECT_NEAR(radial->FocusY, 0.25f, 1e-4f);
  radial->IterationNum = 9;
  Render();
  ASSERT_EQ(Graphics::BlitLog().size(), 1u);
  // Pass -1 stands for all passes of the shader, so one log record covers the whole draw.
  EXPECT_EQ(Last().pass, -1);
  EXPECT_EQ(Last().material->GetInt("_IterationNum"), 9);
  EXPECT_FLOAT_EQ(Last().material->GetFloat("_Intensity"), 0.13f);
  EXPECT_NEAR(Last().material->GetFloat("_FocusX"), 0.75f, 1e-4f);
}

TEST_F(PostEffectsTest, EachEffectMakesItsMaterialFromTheShaderOfItsName) {
  // The elements of a braced list are evaluated from left to right, so the four effects sit on the
  // camera in this order.
  const std::pair<PostEffectsBase*, const char*> cases[] = {
      {cameraObject->AddComponent<PostEffectBloom>(), "Orlith/PostEffectBloom"},
      {cameraObject->AddComponent<PostEffectDepthOfField>(), "Orlith/PostEffectDepthOfField"},
      {cameraObject->AddComponent<PostEffectGaussianBlur>(), "Orlith/PostEffectGaussianBlur"},
      {cameraObject->AddComponent<PostEffectRadialBlur>(), "Orlith/PostEffectRadialBlur"},
  };
  Render();
  for (const auto& [effect, shaderName] : cases) {
    SCOPED_TRACE(shaderName);
    // One material per effect after one frame shows that the setup did not create it twice.
    ASSERT_EQ(effect->CreatedMaterials().size(), 1u);
    EXPECT_EQ(effect->CreatedMaterials()[0]->GetShader()->Name(), shaderName);
  }
}

TEST_F(PostEffectsTest, AMissingShaderDisablesTheEffectAndTheImagePassesThrough) {
  // The shader is taken away before the component is added, so the effect's first check already
  // meets the gap.
  Engine::Shader::SetBuiltinMissing("Orlith/PostEffectBloom");
  auto* bloom = cameraObject->AddComponent<PostEffectBloom>();
  Render();
  EXPECT_EQ(Console::Count(LogType::Log, "Missing shader in Cam (Orlith.PostEffectBloom)"), 1u);
  EXPECT_FALSE(bloom->Enabled());
  // The screen is written although no blit is recorded, because a disabled effect takes no part in
  // the frame.
  EXPECT_TRUE(Graphics::BlitLog().empty());
  EXPECT_TRUE(Graphics::Screen()->written());
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);

  // Called by hand while the shader is missing, the effect copies the image through.
  RenderTexture* src = RenderTexture::GetTemporary(64, 64);
  RenderTexture* dst = RenderTexture::GetTemporary(64, 64);
  bloom->OnRenderImage(src, dst);
  ASSERT_EQ(Graphics::BlitLog().size(), 1u);
  EXPECT_EQ(Last().material, nullptr);
  EXPECT_TRUE(dst->written());
  RenderTexture::ReleaseTemporary(src);
  RenderTexture::ReleaseTemporary(dst);
}

TEST_F(PostEffectsTest, UnsupportedShadersAndDevicesDisableWithTheirReports) {
  Engine::Shader::Find("Orlith/PostEffectGaussianBlur")->SetSupported(false);
  auto* blur = cameraObject->AddComponent<PostEffectGaussianBlur>();
  Render();
  EXPECT_FALSE(blur->Enabled());
  EXPECT_FALSE(blur->IsSupported());
  // Two reports are expected: a log line that names the shader, and a warning that the effect has
  // been disabled.
  EXPECT_EQ(Console::Count(LogType::Log,
                           "The shader Orlith/PostEffectGaussianBlur on effect Cam "
                           "(Orlith.PostEffectGaussianBlur) is not supported on this platform!"),
            1u);
  EXPECT_EQ(Console::Count(LogType::Warning,
                           "The image effect Cam (Orlith.PostEffectGaussianBlur) has been disabled "
                           "as it's not supported on the current platform."),
            1u);
  EXPECT_TRUE(Graphics::BlitLog().empty());

  // Depth of field needs a depth format; the radial blur does not.
  Console::Clear();
  Engine::SystemInfo::SetRenderTextureFormatSupported(Engine::RenderTextureFormat::Depth, false);
  auto* dof = cameraObject->AddComponent<PostEffectDepthOfField>();
  auto* radial = cameraObject->AddComponent<PostEffectRadialBlur>();
  Render();
  EXPECT_FALSE(dof->Enabled());
  EXPECT_TRUE(radial->Enabled());
  EXPECT_EQ(Console::Count(LogType::Warning, "The image effect Cam (Orlith.PostEffectDepthOfField)"), 1u);

  // A device without image effects runs none.
  Engine::SystemInfo::SetSupportsImageEffects(false);
  radial->SetEnabled(true);
  // CheckResources itself switches the component off and returns false; no frame has to be
  // rendered for that.
  EXPECT_FALSE(radial->CheckResources());
  EXPECT_FALSE(radial->Enabled());
}

TEST_F(PostEffectsTest, DeviceFlagsAndTheBaseCheck) {
  auto* radial = cameraObject->AddComponent<PostEffectRadialBlur>();
  Engine::World::Step(0.02f);
  EXPECT_FALSE(radial->Dx11Support());
  EXPECT_TRUE(radial->SupportsHDRTextures());
  Engine::SystemInfo::SetGraphicsShaderLevel(50);
  Engine::SystemInfo::SetSupportsComputeShaders(true);
  Engine::SystemInfo::SetRenderTextureFormatSupported(Engine::RenderTextureFormat::ARGBHalf, false);
  // The device flags are cached in the effect, so the changed device shows only after the check
  // has run again: Dx11Support turns true and SupportsHDRTextures turns false with ARGBHalf gone.
  EXPECT_TRUE(radial->CheckResources());
  EXPECT_TRUE(radial->Dx11Support());
  EXPECT_FALSE(radial->SupportsHDRTextures());

  // The qualified name bypasses the override and runs the base version, which accepts the device
  // but warns that it should be overwritten.
  EXPECT_TRUE(radial->PostEffectsBase::CheckResources());
  EXPECT_EQ(Console::Count(LogType::Warning,
                           "CheckResources () for Cam (Orlith.PostEffectRadialBlur) should be overwritten."),
            1u);
}

TEST_F(PostEffectsTest, MaterialsGoWhenDisabledAndWithTheEffect) {
  auto* bloom = cameraObject->AddComponent<PostEffectBloom>();
  Render();
  ASSERT_EQ(bloom->CreatedMaterials().size(), 1u);
  // The shared pointer keeps the C++ object in memory, so IsAlive can still be asked after the
  // engine has destroyed the material.
  std::shared_ptr<Engine::Material> first = bloom->CreatedMaterials()[0];
  EXPECT_TRUE(first->IsAlive());
  EXPECT_EQ(first->hideFlags(), kHiddenAndNotSaved);
  Render();
  EXPECT_EQ(bloom->CreatedMaterials().size(), 1u);  // the same material frame after frame

  bloom->SetEnabled(false);
  // The material goes at the moment of disabling, with no frame in between.
  EXPECT_FALSE(first->IsAlive());
  bloom->SetEnabled(true);
  Render();  // a new one replaces the destroyed one
  // The destroyed material keeps its place at index 0 and the new one is appended, so the current
  // material is the last entry.
  ASSERT_EQ(bloom->CreatedMaterials().size(), 2u);
  std::shared_ptr<Engine::Material> second = bloom->CreatedMaterials()[1];
  EXPECT_TRUE(second->IsAlive());

  // From here on bloom must not be used; only the shared pointers to its materials remain valid.
  Engine::Object::DestroyImmediate(bloom);
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(Console::Count(LogType::Error), 0u);

  // A shader set in the scene is the one used.
  Engine::Shader* own = Engine::Shader::Find("Kit/OwnBloom");
  auto* other = Engine::GameObject::Create("Cam2")->AddComponent<PostEffectBloom>();
  other->shader = own;
  // The check makes the material without a frame, and takes the assigned shader instead of the one
  // found by the effect's name.
  EXPECT_TRUE(other->CheckResources());
  EXPECT_EQ(other->CreatedMaterials().back()->GetShader(), own);
}

}  // namespace
}  // namespace Orlith
