/*
 * Drives the render pass through whole frames and single renders, then compares the order of the
 * hook calls and the contents of the render log with what the scene should give. The hooks write
 * to one shared list, while Graphics keeps a record per camera with the draws, materials, keywords
 * and settings in force. Frames come from World::Step once per-frame rendering is switched on,
 * from RenderFrame, or from a camera's own Render. Two further tests cover when a renderer copies
 * its materials and how frustum planes sort boxes into visible and not.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Hides the renderer it is given before the cull and shows it after the render.
class HidingHooks : public MonoBehaviour, public CameraRenderHooks {
 public:
  // May stay null, in which case the hooks only log their calls.
  Renderer* hide = nullptr;
  void OnPreCull() override {
    Calls().push_back("cull " + gameObject()->Name());
    // This has to happen in the cull hook: the renderers to draw are picked after it, so the
    // hidden one gets neither a will-render call nor a draw.
    if (hide) hide->SetEnabled(false);
  }
  void OnPreRender() override { Calls().push_back("pre " + gameObject()->Name()); }
  void OnPostRender() override {
    Calls().push_back("post " + gameObject()->Name());
    if (hide) hide->SetEnabled(true);
  }
};

class WillRender : public MonoBehaviour, public RenderObjectHook {
 public:
  void OnWillRenderObject() override {
    // Names both the object and the camera it is about to be drawn for, because the same renderer
    // is told once for each camera that sees it.
    Calls().push_back("will " + gameObject()->Name() + " " + Camera::current()->gameObject()->Name());
  }
};

class RenderSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Calls().clear();
  }
  Camera* MakeCamera(const std::string& name, float depth) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->SetDepth(depth);
    cam->gameObject()->AddComponent<HidingHooks>();
    return cam;
  }
  // The materials fill the renderer's slots in order, and a null entry is kept as an empty slot.
  Renderer* MakeRenderer(const std::string& name, std::vector<std::shared_ptr<Material>> mats) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<Renderer>();
    r->SetSharedMaterials(std::move(mats));
    go->AddComponent<WillRender>();
    return r;
  }
};

TEST_F(RenderSequenceTest, EachFrameRendersCamerasInDepthOrderAndLogsWhatTheyDrew) {
  auto mat = Material::Create("Standard");
  mat->EnableKeyword("GLOW");
  mat->SetRenderQueue(2450);
  Renderer* body = MakeRenderer("Body", {mat, nullptr});
  MaterialPropertyBlock block;
  block.SetFloat("_Cut", 0.5f);
  body->SetPropertyBlock(&block);
  Renderer* hidden = MakeRenderer("Hidden", {Material::Create("Standard")});
  MakeCamera("Late", 5);
  Camera* early = MakeCamera("Early", -1);
  // Only Early hides the renderer. Its post-render hook shows it again before Late culls, so Late
  // draws it.
  early->gameObject()->GetComponent<HidingHooks>()->hide = hidden;
  RenderSettings::SetFog(true);
  RenderSettings::SetAmbientIntensity(0.25f);

  World::Step(0.1f);  // no rendering until asked for
  EXPECT_TRUE(Graphics::RenderLog().empty());
  Graphics::SetRenderEachFrame(true);
  World::Step(0.1f);

  // Early was made after Late but has depth -1 against 5. For each camera the objects are told
  // between the cull and the pre-render call.
  const std::vector<std::string> expected = {"cull Early",       "will Body Early", "pre Early",
                                             "post Early",       "cull Late",       "will Body Late",
                                             "will Hidden Late", "pre Late",        "post Late"};
  EXPECT_EQ(Calls(), expected);
  const auto& log = Graphics::RenderLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].cameraName, "Early");
  EXPECT_EQ(log[0].Find("Hidden"), nullptr);  // hidden by the pre-cull, shown after
  ASSERT_NE(log[1].Find("Hidden"), nullptr);
  const DrawRecord* d = log[0].Find("Body");
  ASSERT_NE(d, nullptr);
  // One entry per slot: the empty second slot is logged as id 0, so the indices still match the
  // renderer's slots.
  EXPECT_EQ(d->materialIds, (std::vector<int>{mat->GetInstanceID(), 0}));
  EXPECT_EQ(d->keywords[0], std::vector<std::string>{"GLOW"});
  EXPECT_EQ(d->queues[0], 2450);
  EXPECT_TRUE(d->hasPropertyBlock);
  EXPECT_FLOAT_EQ(d->propertyBlock.GetFloat("_Cut"), 0.5f);
  EXPECT_TRUE(log[0].environment.fog);
  EXPECT_FLOAT_EQ(log[0].environment.ambientIntensity, 0.25f);

  // The reset also empties the log, so a record found after the next step could only come from
  // that step.
  World::Reset();  // turns the per-frame render off again
  World::Step(0.1f);
  EXPECT_TRUE(Graphics::RenderLog().empty());
}

TEST_F(RenderSequenceTest, ManualRenderDrawsADisabledCameraOnce) {
  MakeRenderer("Body", {Material::Create("Standard")});
  Camera* cam = MakeCamera("Map", 0);
  cam->SetEnabled(false);
  Graphics::RenderFrame();
  EXPECT_TRUE(Graphics::RenderLog().empty());
  cam->Render();
  ASSERT_EQ(Graphics::RenderLog().size(), 1u);
  EXPECT_NE(Graphics::RenderLog()[0].Find("Body"), nullptr);
  // The current camera is set just for the length of a render and is null again once Render
  // returns.
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderSequenceTest, MaterialsAreCopiedOnTheirFirstReadOnly) {
  auto shared = Material::Create("Standard");
  shared->SetName("Skin");
  Renderer* r = MakeRenderer("Body", {shared, nullptr});
  // The first read replaces the shared material with a copy owned by this renderer and marks its
  // name with " (Instance)". An empty slot has nothing to copy and stays null.
  const auto first = r->materials();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0].get(), shared.get());
  EXPECT_EQ(first[0]->Name(), "Skin (Instance)");
  EXPECT_EQ(first[1], nullptr);
  // A second read returns the same copy, so the count stays at 1. The copy has also taken the
  // shared slot, so sharedMaterials no longer gives the original.
  EXPECT_EQ(r->materials()[0], first[0]);
  EXPECT_EQ(r->MaterialInstanceCount(), 1);
  EXPECT_EQ(r->sharedMaterials()[0], first[0]);

  auto copy = Material::CreateCopy(*shared);
  EXPECT_NE(copy->GetInstanceID(), shared->GetInstanceID());
  shared->SetTextureScale("_MainTex", {2, 3});
  shared->SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(shared->GetTextureScale("_MainTex"), glm::vec2(2, 3));
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
  // The copy was made before the scale was set and still has the default (1, 1); the copy made on
  // the next line carries (2, 3).
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), glm::vec2(1, 1));
  EXPECT_EQ(Material::CreateCopy(*shared)->GetTextureScale("_MainTex"), glm::vec2(2, 3));
}

TEST_F(RenderSequenceTest, FrustumPlanesAndBoxTest) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->SetAspect(1.0f);
  // At 90 degrees and aspect 1 the view reaches as far to each side as it does ahead: at z = 10
  // the right edge is at x = 10. The box cases below rely on this.
  cam->SetFieldOfView(90.0f);
  const glm::mat4 vp = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
  const std::vector<Plane> planes = GeometryUtility::CalculateFrustumPlanes(vp);
  ASSERT_EQ(planes.size(), 6u);
  std::array<Plane, 6> inPlace;
  // Writes into the caller's storage, which needs room for six planes, and must agree with the
  // version that returns a vector.
  GeometryUtility::CalculateFrustumPlanesInPlace(inPlace.data(), vp);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(glm::length(inPlace[i].normal), 1.0f, 1e-5f);
    EXPECT_EQ(inPlace[i].normal, planes[i].normal);
  }
  // The near plane faces forward, 0.3 in front of the camera.
  EXPECT_NEAR(inPlace[4].normal.z, 1.0f, 1e-4f);
  // Normals point into the view, and a point on a plane gives normal·point + distance = 0: here
  // 0.3 - 0.3.
  EXPECT_NEAR(inPlace[4].distance, -0.3f, 1e-3f);

  struct Case {
    Bounds box;
    bool visible;
  };
  // Sizes are full widths. The box at x = 10.5 runs from 9.5 to 11.5 and crosses the edge near 10,
  // while the one at 30 starts at 29, well outside. Along z, the box at 1000.5 starts at 999.5 and
  // still reaches into the view, but the one at 1005 starts at 1004.
  const Case cases[] = {
      {Bounds({0, 0, 10}, {1, 1, 1}), true},      {Bounds({0, 0, -10}, {1, 1, 1}), false},  // behind
      {Bounds({30, 0, 10}, {2, 2, 2}), false},                                              // far right
      {Bounds({10.5f, 0, 10}, {2, 2, 2}), true},   // straddles the right plane
      {Bounds({0, 0, 1005}, {2, 2, 2}), false},    // past the far plane
      {Bounds({0, 0, 1000.5f}, {2, 2, 2}), true},  // crosses it
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(inPlace, c.box), c.visible)
        << c.box.center.x << "," << c.box.center.z;
}

}  // namespace
}  // namespace Engine
