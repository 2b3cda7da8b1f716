// World renderers inside UI masks: the rect-clip keyword follows the mask and the clip
// rectangle reaches the renderers' property blocks in the camera's device coordinates.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeletal2d/SkeletalSpriteMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "ui/render/ClippableRenderer.h"

namespace Game {
namespace {

using Engine::RectMask2D;
using Engine::World;

// Places renderers below a rect mask and checks two separate results: the clip keyword on their
// materials, which can be read as soon as a component or mask is switched, and the clip rectangle,
// which is read from the last rendered frame after stepping the world. The fixture supplies a
// camera, a canvas bound to it and helpers for stretched rects and for an effect with its own
// material. Tests build from the top down, the mask first and the clipping component last, so the
// component finds its mask as soon as it is added.
constexpr const char* kKeyword = RectMask2D::kClipRectKeyword;

class ClippableRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Screen::SetResolution(400, 200);
    // Rendering has to run with each step, since DrawnClipRect reads the log that it fills.
    Engine::Graphics::SetRenderEachFrame(true);
    Engine::GameObject* camGo = Engine::GameObject::Create("UICamera");
    cam = camGo->AddComponent<Engine::Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height: 100 gives 200 units, and the 400 by 200
    // screen makes that 400 units wide.
    cam->SetOrthographicSize(100);
    root = Rect("Root", nullptr);
    canvas = root->gameObject()->AddComponent<Engine::Canvas>();
    canvas->SetWorldCamera(cam);
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
  }
  void TearDown() override { World::Reset(); }
  // Builds a rect that covers the part of its parent from the lower left corner to anchorMax. With
  // a size delta of zero the anchors alone decide the size, so {0.5, 1} is the left half of the
  // parent at full height.
  static Engine::RectTransform* Rect(const char* name, Engine::Transform* parent,
                                     const Engine::Vector2& anchorMax = {1, 1}) {
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* rt = go->TransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
  }
  // An effect with one renderer of one material below `parent`.
  Engine::MeshRenderer* Effect(Engine::Transform* parent) {
    Engine::RectTransform* fx = Rect("Effect", parent);
    auto* r = fx->gameObject()->AddComponent<Engine::MeshRenderer>();
    // Each effect gets a newly created material, so a keyword switched on in one case cannot show
    // up in another.
    r->SetSharedMaterials({Engine::Material::Create("Particles/Additive")});
    return r;
  }
  // Returns the rectangle that the object was last drawn with. The value 99 lies far outside
  // device coordinates and stands for no draw record or no rectangle. At least one frame must have
  // been logged, since back() needs an entry.
  glm::vec4 DrawnClipRect(const char* object) {
    const Engine::DrawRecord* d = Engine::Graphics::RenderLog().back().Find(object);
    if (!d || !d->propertyBlock.HasVector(Engine::Shader::PropertyToID("_ClipRect"))) return glm::vec4(99);
    return d->propertyBlock.GetVector("_ClipRect");
  }
  Engine::Camera* cam = nullptr;
  Engine::RectTransform* root = nullptr;
  Engine::Canvas* canvas = nullptr;
};

TEST_F(ClippableRendererTest, TheMaskRectangleReachesTheRenderersInDeviceCoordinates) {
  struct Case {
    const char* name;
    Engine::Vector2 anchorMax;
    glm::vec4 clipRect;
  };
  // Rectangles are min x, min y, max x, max y, with the view running from -1 to 1. The left half
  // ends at 200 of 400 pixels, and 200 / 400 * 2 - 1 = 0.
  const Case cases[] = {{"the whole view", {1, 1}, {-1, -1, 1, 1}},
                        {"the left half", {0.5f, 1}, {-1, -1, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::RectTransform* maskRt = Rect("Mask", root, c.anchorMax);
    maskRt->gameObject()->AddComponent<RectMask2D>();
    Engine::MeshRenderer* r = Effect(maskRt);
    auto* clip = r->gameObject()->AddComponent<ClippableRenderer>();
    EXPECT_TRUE(clip->cullEnabled);
    EXPECT_TRUE(r->sharedMaterial()->IsKeywordEnabled(kKeyword));
    // The block applies what the mask wrote in its own update, a frame later.
    World::StepFrames(2, 0.1f);
    const glm::vec4 v = DrawnClipRect("Effect");
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.clipRect[i], 1e-4f) << i;
    // Removes the effect along with its mask before the next case, which draws another object of
    // the same name and looks it up by that name.
    Engine::Object::DestroyImmediate(maskRt->gameObject());
  }
}

TEST_F(ClippableRendererTest, UnderAnOverlayCanvasTheKeywordIsOnButNoRectangleIsWritten) {
  // An overlay canvas is drawn without a camera, so there are no camera coordinates to express the
  // rectangle in.
  canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
  Engine::RectTransform* maskRt = Rect("Mask", root);
  maskRt->gameObject()->AddComponent<RectMask2D>();
  Engine::MeshRenderer* r = Effect(maskRt);
  r->gameObject()->AddComponent<ClippableRenderer>();
  World::StepFrames(2, 0.1f);
  EXPECT_TRUE(r->sharedMaterial()->IsKeywordEnabled(kKeyword));
  EXPECT_EQ(DrawnClipRect("Effect"), glm::vec4(99));
}

TEST_F(ClippableRendererTest, TheKeywordFollowsTheMaskOnTheMaterialsCollectedOnce) {
  Engine::RectTransform* maskRt = Rect("Mask", root);
  RectMask2D* mask = maskRt->gameObject()->AddComponent<RectMask2D>();
  Engine::MeshRenderer* r = Effect(maskRt);
  // Held before the component is added, because sharedMaterial() returns the renderer's own copy
  // afterwards.
  auto shared = r->sharedMaterials().front();
  auto* clip = r->gameObject()->AddComponent<ClippableRenderer>();
  Engine::Material* own = r->sharedMaterial().get();
  EXPECT_NE(own, shared.get());  // the renderer's own copy, the shared one untouched
  EXPECT_FALSE(shared->IsKeywordEnabled(kKeyword));
  EXPECT_EQ(mask->clippableCount(), 1);
  clip->SetEnabled(false);
  // Disabling takes the component off the mask's list and clears the keyword at once, without a
  // frame in between.
  EXPECT_EQ(mask->clippableCount(), 0);
  EXPECT_FALSE(own->IsKeywordEnabled(kKeyword));
  clip->SetEnabled(true);
  EXPECT_TRUE(own->IsKeywordEnabled(kKeyword));
  // Still one copy after switching off and on: the materials collected the first time are used
  // again.
  EXPECT_EQ(r->MaterialInstanceCount(), 1);
  // The mask switched off: off too.
  mask->SetEnabled(false);
  EXPECT_FALSE(own->IsKeywordEnabled(kKeyword));
  // A disabled mask does not count as a parent, although its object is still above the renderer.
  EXPECT_EQ(clip->ParentMask(), nullptr);
  mask->SetEnabled(true);
  EXPECT_TRUE(own->IsKeywordEnabled(kKeyword));

  // Outside every mask nothing is switched or collected.
  Engine::MeshRenderer* outside = Effect(root);
  auto* free = outside->gameObject()->AddComponent<ClippableRenderer>();
  // Without a mask the materials are never collected, so the renderer keeps drawing with the
  // shared one and no copy is made.
  EXPECT_FALSE(free->Collected());
  EXPECT_FALSE(free->cullEnabled);
  EXPECT_EQ(outside->MaterialInstanceCount(), 0);
}

TEST_F(ClippableRendererTest, TheSkeletalKindSwitchesTheSpriteMeshesSharedMaterials) {
  Engine::RectTransform* maskRt = Rect("Mask", root);
  maskRt->gameObject()->AddComponent<RectMask2D>();
  Engine::RectTransform* spine = Rect("Sprite", maskRt);
  auto* mesh = spine->gameObject()->AddComponent<Engine::SkeletalSpriteMesh>();
  mesh->SetSharedMaterials({Engine::Material::Create("Skeletal/Sprite")});
  // This component sits on the mask's own object and reaches the mesh further down. It is added
  // last, when the mesh and its materials are already in place.
  auto* clip = maskRt->gameObject()->AddComponent<ClippableSkeletal2DRenderer>();
  EXPECT_TRUE(mesh->sharedMaterial()->IsKeywordEnabled(kKeyword));
  World::StepFrames(2, 0.1f);
  // The mesh hands its shared materials to its renderer each frame: still switched.
  EXPECT_TRUE(mesh->CachedRenderer()->sharedMaterial()->IsKeywordEnabled(kKeyword));
  clip->SetEnabled(false);
  EXPECT_FALSE(mesh->sharedMaterial()->IsKeywordEnabled(kKeyword));
}

}  // namespace
}  // namespace Game
