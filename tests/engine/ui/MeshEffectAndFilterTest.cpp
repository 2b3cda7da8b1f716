// The hooks UI effects build on: a mesh effect's switch asks for a mesh rebuild and the
// effect may rewrite a plain mesh; a raycast filter can refuse a ray over its graphic;
// an image reports its preferred size by its draw type.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/render/Mesh.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// Moves every vertex right by 10.
class ShiftEffect : public BaseMeshEffect {
 public:
  // Overriding this overload hides the base's overload for a plain Mesh, so the using line below
  // brings that one back for callers holding a ShiftEffect. The IsActive check leaves the
  // graphic's own positions in place once the effect is disabled.
  void ModifyMesh(VertexHelper& vh) override {
    if (!IsActive()) return;
    for (int i = 0; i < vh.currentVertCount(); ++i) vh.Vertex(i).position.x += 10;
  }
  using BaseMeshEffect::ModifyMesh;
};

// Splits the 400-pixel-wide test screen at x = 200: 100 is refused, 200 and above pass. Being a
// MonoBehaviour as well gives the filter an enabled switch that a test can turn off.
class RefuseLeftHalf : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  bool AcceptsRaycast(const glm::vec2& p, const Camera*) override { return p.x >= 200; }
};

class MeshEffectAndFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Screen::SetResolution(400, 400);
    root = GameObject::CreateWithTransform<RectTransform>("Root");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
  }
  GameObject* Child(const char* name) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    go->transform()->SetParent(root->transform(), false);
    return go;
  }
  GameObject* root = nullptr;
};

TEST_F(MeshEffectAndFilterTest, SwitchingAnEffectRebuildsTheMeshWithOrWithoutIt) {
  GameObject* go = Child("G");
  go->TransformAs<RectTransform>()->SetSizeDelta({20, 20});
  auto* g = go->AddComponent<Graphic>();
  auto* fx = go->AddComponent<ShiftEffect>();
  World::Step(0.02f);
  EXPECT_FLOAT_EQ(g->canvasRenderer()->Vertices()[0].position.x, 0.0f);  // -10 + 10
  // Taken after the first build, so the comparison below counts only the rebuild that the switch
  // causes.
  const int builds = g->meshRebuildCount();
  fx->SetEnabled(false);
  World::Step(0.02f);
  EXPECT_EQ(g->meshRebuildCount(), builds + 1);
  EXPECT_FLOAT_EQ(g->canvasRenderer()->Vertices()[0].position.x, -10.0f);
}

TEST_F(MeshEffectAndFilterTest, AnEffectRewritesAPlainMesh) {
  GameObject* go = Child("G");
  go->AddComponent<Graphic>();
  auto* fx = go->AddComponent<ShiftEffect>();
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetTriangles(std::vector<int>{0, 1, 2});
  fx->ModifyMesh(mesh);
  ASSERT_EQ(mesh.vertexCount(), 3);
  // The shift is written only in the VertexHelper override, so the Mesh overload has to go through
  // it and store the result back: 1 + 10 = 11.
  EXPECT_FLOAT_EQ(mesh.vertices()[1].x, 11.0f);
  EXPECT_EQ(std::vector<int>(mesh.triangles().begin(), mesh.triangles().end()), (std::vector<int>{0, 1, 2}));
}

TEST_F(MeshEffectAndFilterTest, AnEnabledFilterDecidesWhichRaysHit) {
  GameObject* go = Child("G");
  // As large as the screen, so both probed points lie over the graphic and only the filter can
  // turn a ray away.
  go->TransformAs<RectTransform>()->SetSizeDelta({400, 400});
  go->AddComponent<Graphic>();
  auto* filter = go->AddComponent<RefuseLeftHalf>();
  GameObject* sys = GameObject::Create("ES");
  auto* es = sys->AddComponent<EventSystem>();
  World::Step(0.02f);
  // Casts one ray at mid-height with fresh event data and a fresh list, so results from an earlier
  // call cannot add to the count.
  auto hits = [&](float x) {
    PointerEventData d(es);
    d.position = {x, 200};
    std::vector<RaycastResult> r;
    es->RaycastAll(d, r);
    return r.size();
  };
  EXPECT_EQ(hits(100), 0u);
  EXPECT_EQ(hits(300), 1u);
  // The point refused above now hits, without another World::Step in between.
  filter->SetEnabled(false);
  EXPECT_EQ(hits(100), 1u);
}

TEST_F(MeshEffectAndFilterTest, ImagePreferredSizeFollowsItsType) {
  Sprite s("S");
  s.width = 64;
  s.height = 32;
  s.border = {4, 6, 8, 10};
  s.pixelsPerUnit = 200;  // half a unit per pixel
  auto* img = Child("I")->AddComponent<Image>();
  EXPECT_EQ(img->preferredWidth(), 0.0f);
  img->SetSprite(&s);
  EXPECT_FLOAT_EQ(img->preferredWidth(), 32.0f);
  EXPECT_FLOAT_EQ(img->preferredHeight(), 16.0f);
  img->SetType(Image::Type::Sliced);
  // Sliced counts only the borders: (4 + 8) * 0.5 = 6 wide and (6 + 10) * 0.5 = 8 high, where the
  // default type used the whole 64 x 32 sprite.
  EXPECT_FLOAT_EQ(img->preferredWidth(), 6.0f);
  EXPECT_FLOAT_EQ(img->preferredHeight(), 8.0f);
}

}  // namespace

namespace {

TEST_F(MeshEffectAndFilterTest, RawImageDrawsARenderTargetWhileOneIsSet) {
  auto* raw = Child("R")->AddComponent<RawImage>();
  Texture2D still("Still");
  raw->SetTexture(&still);
  RenderTexture target(64, 32, 16);
  raw->SetRenderTexture(&target);
  World::Step(0.02f);
  EXPECT_EQ(raw->canvasRenderer()->GetTexture(), &target);
  // Clearing the render target must bring back the still texture set earlier, so setting a target
  // may not overwrite it.
  raw->SetRenderTexture(nullptr);
  World::Step(0.02f);
  EXPECT_EQ(raw->canvasRenderer()->GetTexture(), &still);
}

}  // namespace
