// Gradients, flips, the animated material copy and raycast blocks, seen through the
// meshes they leave, the materials drawn with and the rays they take.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "render/kit/ShaderPropertyIds.h"
#include "ui/effects/UIGradients.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::VertexHelper;

// Feeds small meshes to the effects, or lets a world step draw them, and compares the result with
// values worked out from two colours, red and blue. The fixture gives each test an empty world, a
// 400 by 400 screen and one canvas root, and Child hangs the objects under test below that root.
// Tests that call ModifyMesh themselves need no step, while those that read a canvas renderer or
// cast rays step the world first. Many expectations go by vertex index, so they depend on the
// corner order in which Quad lays its vertices.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Compares channel by channel, so a failure names the channel that is off. The tolerance leaves
// room for the rounding of interpolated colours.
void ExpectColor(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

class UIGradientsTest : public ::testing::Test {
 protected:
  // The screen size is fixed here because the raycast test gives its pointer positions in pixels
  // of this 400 by 400 screen.
  void SetUp() override {
    Engine::World::Reset();
    Engine::Screen::SetResolution(400, 400);
    root = GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    root->AddComponent<Engine::Canvas>();
  }
  void TearDown() override { Engine::World::Reset(); }
  // Creates a child of the root whose rect is centred on its own origin: with w 100 it runs from x
  // -50 to 50. Passing false to SetParent keeps the local values instead of the world position.
  GameObject* Child(const char* name, float w = 100, float h = 100) {
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>(name);
    go->transform()->SetParent(root->transform(), false);
    go->TransformAs<Engine::RectTransform>()->SetSizeDelta({w, h});
    return go;
  }
  // One quad from (x0, y0) to (x1, y1) in white.
  static VertexHelper Quad(float x0, float y0, float x1, float y1) {
    VertexHelper vh;
    // The corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left. Colour tables and index checks in the tests follow this order.
    vh.AddQuad({x0, y0}, {x1, y1}, {0, 0}, {1, 1}, Color::White());
    return vh;
  }
  GameObject* root = nullptr;
};

// Both directions are run with and without a colour scale. A scale of 0 leaves the plain blend
// from low to high, and a scale of 0.5 lifts the low end to the half-way colour while the high end
// stays at red.
TEST_F(UIGradientsTest, TriangleGradientsColourEachTriangleAcrossItsOwnSpan) {
  GameObject* go = Child("G");
  go->AddComponent<Engine::Graphic>();
  auto* vertical = go->AddComponent<UIGraphicGradient>();
  auto* horizontal = go->AddComponent<UIGraphicGradientHorizontal>();
  vertical->SetTopColor(kRed);
  vertical->SetButtomColor(kBlue);
  horizontal->SetRightColor(kRed);
  horizontal->SetLeftColor(kBlue);
  struct Case {
    const char* name;
    Engine::BaseMeshEffect* effect;
    float scale;
    // A vertex at the low end of its triangle's span, and one at its high end.
    Color low, high;
  };
  // Half way between blue (0, 0, 1) and red (1, 0, 0), so (0.5, 0, 0.5) with alpha 1.
  const Color half = Color::Lerp(kBlue, kRed, 0.5f);
  const Case cases[] = {{"vertical", vertical, 0, kBlue, kRed},
                        {"horizontal", horizontal, 0, kBlue, kRed},
                        {"vertical shifted", vertical, 0.5f, half, kRed},
                        {"horizontal shifted", horizontal, 0.5f, half, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vertical->_colorScale = horizontal->_colorScale = c.scale;
    // A new quad for each case, because ModifyMesh rewrites the mesh it is given. Both axes start
    // at 0, so comparing a coordinate with exactly 0 is enough to tell the low end, whichever axis
    // is tested.
    VertexHelper vh = Quad(0, 0, 10, 20);
    c.effect->ModifyMesh(vh);
    // Two triangles of three vertices each replace the four shared corners. The check is fatal
    // because the loop below indexes all six.
    ASSERT_EQ(vh.currentVertCount(), 6);  // refilled as a triangle stream
    const int axis = c.effect == vertical ? 1 : 0;
    for (int i = 0; i < 6; ++i) {
      const auto& v = vh.Vertex(i);
      // Every vertex of a quad's triangle sits at one end of that triangle's span.
      const bool atLow = v.position[axis] == 0;
      ExpectColor(v.color, atLow ? c.low : c.high);
    }
  }
}

// Covers three inputs with no usable span or no active effect: a mesh without a triangle, a
// triangle of zero height and a disabled component.
TEST_F(UIGradientsTest, TriangleGradientEdgeCasesLeaveTheMeshOrUseTheScale) {
  GameObject* go = Child("G");
  go->AddComponent<Engine::Graphic>();
  auto* fx = go->AddComponent<UIGraphicGradient>();
  fx->SetTopColor(kRed);
  fx->SetButtomColor(kBlue);
  // A scale other than 0 makes the flat case telling: its colour can then come from neither end of
  // the gradient.
  fx->_colorScale = 0.25f;

  VertexHelper few;  // two vertices, no triangle
  few.AddVert(Engine::UIVertex::Make({0, 0}, Color::White(), {0, 0}));
  few.AddVert(Engine::UIVertex::Make({0, 5}, Color::White(), {0, 0}));
  fx->ModifyMesh(few);
  // A stream built from no triangles would be empty, so a count of 2 shows that the mesh was not
  // refilled.
  EXPECT_EQ(few.currentVertCount(), 2);
  ExpectColor(few.Vertex(1).color, Color::White());

  VertexHelper flat;  // one triangle on a single row
  for (float x : {0.0f, 5.0f, 10.0f}) flat.AddVert(Engine::UIVertex::Make({x, 3}, Color::White(), {0, 0}));
  flat.AddTriangle(0, 1, 2);
  fx->ModifyMesh(flat);
  // With all three vertices at y 3 the span is zero and only the scale is left to choose the
  // colour: a quarter of the way from blue to red, (0.25, 0, 0.75).
  for (int i = 0; i < 3; ++i) ExpectColor(flat.Vertex(i).color, Color::Lerp(kBlue, kRed, 0.25f));

  fx->SetEnabled(false);
  VertexHelper off = Quad(0, 0, 10, 10);
  fx->ModifyMesh(off);
  // Four vertices, not six: a disabled effect does not even turn the quad into a triangle stream.
  EXPECT_EQ(off.currentVertCount(), 4);
  ExpectColor(off.Vertex(0).color, Color::White());
}

// Reads the image's own mesh, which has two vertices per stop: two stops give 4 vertices and one
// quad, three stops give 6 vertices and two quads.
TEST_F(UIGradientsTest, GradientImageDrawsOneQuadPerStopInterval) {
  auto* img = Child("I", 100, 20)->AddComponent<UIGradientImageHorizontal>();
  img->left = kBlue;
  img->right = kRed;
  // White with half alpha leaves the gradient's hues alone and shows up only in the alpha of each
  // vertex.
  img->SetColor(Color(1, 1, 1, 0.5f));
  Engine::World::Step(0.02f);
  const auto& plain = img->canvasRenderer()->Vertices();
  ASSERT_EQ(plain.size(), 4u);
  // The child is 100 wide and centred, so the left stop lies at -50 and the right stop at 50.
  EXPECT_FLOAT_EQ(plain[0].position.x, -50);
  EXPECT_FLOAT_EQ(plain[3].position.x, 50);
  ExpectColor(plain[0].color, Color(0, 0, 1, 0.5f));  // tinted by the graphic's colour
  ExpectColor(plain[2].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(img->mainTexture(), nullptr);

  img->splits = {{Color(0, 1, 0, 1), 0.5f}};
  // The stops are a plain field that was written directly, so the mesh has to be marked dirty for
  // the next step to rebuild it.
  img->SetVerticesDirty();
  Engine::World::Step(0.02f);
  const auto& split = img->canvasRenderer()->Vertices();
  ASSERT_EQ(split.size(), 6u);
  // Vertices 2 and 3 belong to the added stop. At 0.5 of the width it lies at -50 + 0.5 * 100 = 0,
  // with 0.5 as its texture coordinate.
  EXPECT_FLOAT_EQ(split[2].position.x, 0);
  EXPECT_FLOAT_EQ(split[2].uv0.x, 0.5f);
  ExpectColor(split[3].color, Color(0, 1, 0, 0.5f));
}

TEST_F(UIGradientsTest, FrameworkGradientLocalModeColoursCornersOfVerticesInTheGraphicColour) {
  GameObject* go = Child("G");
  auto* g = go->AddComponent<Engine::Graphic>();
  auto* fx = go->AddComponent<Velmora::UIGradient>();
  fx->gradientMode = Velmora::UIGradient::GradientMode::Local;
  fx->vertex1 = kRed;
  fx->vertex2 = kBlue;
  using Dir = Velmora::UIGradient::GradientDir;
  const Color mid = Color::Lerp(kBlue, kRed, 0.5f);
  struct Case {
    Dir dir;
    Color corners[4];
  };
  // Corners are listed clockwise from the top left. The first colour goes to the top, to the left
  // or to the starting corner of a diagonal, and the two corners off a diagonal get the even mix.
  // The quad's white equals the graphic's colour, so each vertex is multiplied by its gradient
  // colour and shows it unchanged.
  const Case cases[] = {{Dir::Vertical, {kRed, kRed, kBlue, kBlue}},
                        {Dir::Horizontal, {kRed, kBlue, kBlue, kRed}},
                        {Dir::DiagonalLeftToRight, {kRed, mid, kBlue, mid}},
                        {Dir::DiagonalRightToLeft, {mid, kRed, mid, kBlue}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    fx->gradientDir = c.dir;
    VertexHelper vh = Quad(0, 0, 10, 10);
    fx->ModifyMesh(vh);
    for (int i = 0; i < 4; ++i) ExpectColor(vh.Vertex(i).color, c.corners[i]);
  }
  // A vertex in another colour (a colour tag's) keeps it unless every colour is overwritten.
  g->SetColor(Color(1, 1, 1, 1));
  fx->gradientDir = Dir::Vertical;
  VertexHelper tagged = Quad(0, 0, 10, 10);
  // Green differs from the graphic's white, which is how the effect tells that this vertex has a
  // colour of its own. Otherwise corner 0 would turn red here.
  tagged.Vertex(0).color = Color(0, 1, 0, 1);
  fx->ModifyMesh(tagged);
  ExpectColor(tagged.Vertex(0).color, Color(0, 1, 0, 1));
  fx->overwriteAllColor = true;
  VertexHelper all = Quad(0, 0, 10, 10);
  all.Vertex(0).color = Color(0, 1, 0, 1);
  fx->ModifyMesh(all);
  ExpectColor(all.Vertex(0).color, Color(0, 0, 0, 1));  // green times red
}

// The mode is not set, so this runs the component's default one. Distances are measured between
// the first and last vertices of the triangle stream, and the stored direction changes when a
// diagonal is asked for.
TEST_F(UIGradientsTest, FrameworkGradientGlobalModeSpansTheWholeMesh) {
  GameObject* go = Child("G");
  go->AddComponent<Engine::Graphic>();
  auto* fx = go->AddComponent<Velmora::UIGradient>();
  fx->vertex1 = kRed;
  fx->vertex2 = kBlue;
  fx->gradientDir = Velmora::UIGradient::GradientDir::DiagonalLeftToRight;
  VertexHelper vh = Quad(0, 0, 10, 10);  // stream: first vertex top, last vertex top-left too
  // Placed directly below the first quad, giving vertices 4 to 7: its top edge is at y 0 and its
  // bottom edge at y -10.
  vh.AddQuad({0, -10}, {10, 0}, {0, 0}, {1, 1}, Color::White());
  fx->ModifyMesh(vh);
  // The diagonal is replaced by the vertical direction in the component's field, not just for the
  // one call, so later meshes see the new value too.
  EXPECT_EQ(fx->gradientDir, Velmora::UIGradient::GradientDir::Vertical);  // the setting itself
  // Stream's first vertex: the top of the first quad (y 10); last: top of the second (y 0).
  ExpectColor(vh.Vertex(0).color, kRed);                             // y 10
  // The fraction is (-10 - 0) / (10 - 0) = -1, and Lerp clamps it to 0, which gives plain blue.
  ExpectColor(vh.Vertex(7).color, Color::Lerp(kBlue, kRed, -1.0f));  // y -10, clamped
  // The fraction is (0 - 0) / (10 - 0) = 0, so blue is already reached at the stream's last vertex
  // although the mesh goes on down to -10.
  ExpectColor(vh.Vertex(4).color, kBlue);                            // y 0

  // A mesh flat along the axis takes the first colour instead of dividing by zero.
  fx->gradientDir = Velmora::UIGradient::GradientDir::Horizontal;
  VertexHelper thin;
  // All three vertices share x 4, so first and last lie at the same place and the horizontal span
  // is zero.
  for (float y : {0.0f, 5.0f, 10.0f}) thin.AddVert(Engine::UIVertex::Make({4, y}, Color::White(), {0, 0}));
  thin.AddTriangle(0, 1, 2);
  fx->ModifyMesh(thin);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(std::isnan(thin.Vertex(i).color.r));
    ExpectColor(thin.Vertex(i).color, kRed);
  }
}

TEST_F(UIGradientsTest, FlipMirrorsAboutTheRectCentreOnlyWhileEnabled) {
  GameObject* go = Child("G", 100, 40);
  go->AddComponent<Engine::Graphic>();
  auto* flip = go->AddComponent<Velmora::UIFlippable>();
  flip->SetHorizontal(true);
  // The quad is off centre on purpose. Mirrored about the rect's centre at 0, x -50 becomes 50,
  // while mirrored about the quad's own centre at -20 it would become 10.
  VertexHelper vh = Quad(-50, -20, 10, 20);
  // A depth other than 0 goes in so that the 0 expected below shows the flip writing a flat
  // position.
  vh.Vertex(0).position.z = 3;
  flip->ModifyMesh(vh);
  EXPECT_FLOAT_EQ(vh.Vertex(0).position.x, 50);  // top-left -50 -> 50
  EXPECT_FLOAT_EQ(vh.Vertex(1).position.x, -10);
  EXPECT_FLOAT_EQ(vh.Vertex(0).position.y, 20);
  EXPECT_FLOAT_EQ(vh.Vertex(0).position.z, 0);
  flip->SetVertical(true);
  // Both directions are switched on by now, so only the disabled state can keep the mesh as it
  // was.
  flip->SetEnabled(false);
  VertexHelper off = Quad(-50, -20, 10, 20);
  flip->ModifyMesh(off);
  EXPECT_FLOAT_EQ(off.Vertex(0).position.x, -50);
}

// Follows one material copy through its life: two components on the same image use it together,
// each leaves in turn, and at last the image itself is destroyed.
TEST_F(UIGradientsTest, AnimatedFloatCopyIsSharedPerGraphicAndCountedByUser) {
  auto* img = Child("I")->AddComponent<Engine::Image>();
  auto* a = img->gameObject()->AddComponent<UIGraphicMaterialAnimFloat>();
  auto* b = img->gameObject()->AddComponent<UIGraphicMaterialAnimFloat>();
  a->propName = "_Flow";
  a->value = 0.3f;
  b->propName = "_Glow";
  b->value = 0.7f;
  Engine::World::Step(0.02f);
  Engine::World::Step(0.02f);
  Engine::Material* drawn = img->canvasRenderer()->GetMaterial();
  // What is drawn must differ from the image's own material, otherwise the animated values would
  // be written into the base.
  ASSERT_NE(drawn, img->GetMaterial());
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialUsers(img), 2);
  EXPECT_EQ(a->matCache.Get(), b->matCache.Get());
  // Each component writes a different property. Finding both values on the drawn material shows
  // that they write to one copy and do not overwrite each other.
  EXPECT_FLOAT_EQ(drawn->GetFloat(Orlith::ShaderPropertyIds::Get("_Flow")), 0.3f);
  EXPECT_FLOAT_EQ(drawn->GetFloat(Orlith::ShaderPropertyIds::Get("_Glow")), 0.7f);

  // One user leaving keeps the other's copy alive and written.
  a->SetEnabled(false);
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialUsers(img), 1);
  // The value is a plain field without a setter; the component picks it up during the next step.
  b->value = 0.9f;
  Engine::World::Step(0.02f);
  ASSERT_TRUE(b->matCache);
  EXPECT_FLOAT_EQ(b->matCache->GetFloat(Orlith::ShaderPropertyIds::Get("_Glow")), 0.9f);
  b->SetEnabled(false);
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialUsers(img), 0);
  // MaterialUsers asks about one graphic, whereas this counts the copies of all graphics, so 0
  // means that the last user leaving removed the copy.
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialCount(), 0);

  // Destroying the graphic's object drops its copy.
  b->SetEnabled(true);
  Engine::World::Step(0.02f);
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialCount(), 1);
  // The component is still enabled here, so the copy has to go through the destruction itself. The
  // image pointer is dead afterwards, which is why only the static count is read.
  Engine::Object::DestroyImmediate(img->gameObject());
  EXPECT_EQ(UIGraphicMaterialAnimFloat::MaterialCount(), 0);
}

TEST_F(UIGradientsTest, AnEmptyPropertyNameWritesNothing) {
  auto* img = Child("I")->AddComponent<Engine::Image>();
  auto* anim = img->gameObject()->AddComponent<UIGraphicMaterialAnimFloat>();
  // A value other than 0 makes a stray write visible, since the property is expected to read 0
  // below.
  anim->value = 5;
  Engine::World::Step(0.02f);
  Engine::World::Step(0.02f);
  EXPECT_EQ(anim->propId, -1);
  // The copy is made even without a property name; only the write is left out.
  ASSERT_TRUE(anim->matCache);
  EXPECT_EQ(anim->matCache->GetFloat(Orlith::ShaderPropertyIds::Get("")), 0.0f);
}

TEST_F(UIGradientsTest, BlocksDrawNothingAndTakeRaysOverTheirArea) {
  root->AddComponent<Engine::GraphicRaycaster>();
  GameObject* es = GameObject::Create("ES");
  auto* system = es->AddComponent<Engine::EventSystem>();
  // Both blocks fill the screen and have their origin at its centre, so screen point (x, y) is
  // local point (x - 200, y - 200).
  GameObject* plain = Child("plain", 400, 400);
  auto* block = plain->AddComponent<UIBlock>();
  GameObject* poly = Child("poly", 400, 400);
  auto* shaped = poly->AddComponent<Velmora::UIBlockPolygon>();
  ASSERT_TRUE(shaped->polygon);
  shaped->polygon->points = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};  // the upper-right quarter
  Engine::World::Step(0.02f);
  // No vertices and no material, yet the rays below still hit the block: taking rays does not
  // depend on drawing.
  EXPECT_TRUE(block->canvasRenderer()->Vertices().empty());
  EXPECT_EQ(block->materialForRendering(), nullptr);
  // Sends one pointer position through the event system and returns the names of the hit objects
  // in the order it reports them.
  auto hitNames = [&](float x, float y) {
    Engine::PointerEventData d(system);
    d.position = {x, y};
    std::vector<Engine::RaycastResult> r;
    system->RaycastAll(d, r);
    std::vector<std::string> names;
    names.reserve(r.size());
    for (auto& h : r) names.push_back(h.gameObject->Name());
    return names;
  };
  // Local (100, 100) lies inside the polygon. The later sibling is in front, so it is reported
  // first.
  EXPECT_EQ(hitNames(300, 300), (std::vector<std::string>{"poly", "plain"}));
  // Local (-100, -100) is inside the polygon block's rect but outside its points, so only the
  // plain block is hit.
  EXPECT_EQ(hitNames(100, 100), (std::vector<std::string>{"plain"}));
}

}  // namespace
}  // namespace Game
