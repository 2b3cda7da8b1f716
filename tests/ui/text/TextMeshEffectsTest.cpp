// The text mesh effects, read as the vertex lists the canvas renderer receives: each
// effect's output against the same label drawn with the effect switched off. The label is
// 20 units high unless a case says otherwise, on a rectangle wide enough never to wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/TextMeshEffects.h"

namespace Game {
namespace {

using Engine::TextAnchor;
using Engine::UIVertex;
using Engine::World;

class TextMeshEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Console::Clear();
    Engine::Screen::SetResolution(800, 400);
    Engine::GameObject* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    root->AddComponent<Engine::Canvas>();
    go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Label");
    go->transform()->SetParent(root->transform(), false);
    rect = go->TransformAs<Engine::RectTransform>();
    rect->SetSizeDelta({600, 200});
  }
  void TearDown() override { World::Reset(); }

  Engine::Text* MakeText(const std::string& s, TextAnchor anchor = TextAnchor::UpperLeft, int size = 20) {
    text = go->AddComponent<Engine::Text>();
    text->SetFont(&font);
    text->SetFontSize(size);
    text->SetAlignment(anchor);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetText(s);
    return text;
  }

  // The drawn mesh with `effect` switched on, and (in `plain`) with it off.
  std::vector<UIVertex> Draw(Engine::Component* effect, std::vector<UIVertex>* plain = nullptr) {
    if (plain) {
      effect->SetEnabled(false);
      World::Step(0.01f);
      *plain = Mesh();
      effect->SetEnabled(true);
    }
    World::Step(0.01f);
    return Mesh();
  }
  std::vector<UIVertex> Mesh() const { return text->canvasRenderer()->Vertices(); }

  // How far each character's top-left corner moved: the effect's triangle list (six a
  // character) against the plain quads (four a character).
  static std::vector<float> Shifts(const std::vector<UIVertex>& list, const std::vector<UIVertex>& plain) {
    std::vector<float> out;
    for (size_t c = 0; c * 4 < plain.size() && c * 6 < list.size(); ++c) {
      // The six vertices of a character move together.
      for (size_t i = 1; i < 6; ++i)
        EXPECT_FLOAT_EQ(list[c * 6 + i].position.x - list[c * 6].position.x, plain[c * 4 + (i == 3   ? 2
                                                                                            : i == 4 ? 3
                                                                                            : i == 5 ? 0
                                                                                                     : i)]
                                                                                     .position.x -
                                                                                 plain[c * 4].position.x);
      out.push_back(list[c * 6].position.x - plain[c * 4].position.x);
    }
    return out;
  }

  static void ExpectShifts(const std::vector<float>& got, const std::vector<float>& want,
                           const std::string& label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 1e-4) << label << " character " << i;
  }

  static bool AllFinite(const std::vector<UIVertex>& list) {
    for (const UIVertex& v : list)
      if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
        return false;
    return true;
  }

  Engine::Font font{"Arial"};
  Engine::GameObject* go = nullptr;
  Engine::RectTransform* rect = nullptr;
  Engine::Text* text = nullptr;
};

// Offset 10 at size 20: two units a character; lines are pulled back by their alignment.
TEST_F(TextMeshEffectsTest, TextSpacingMovesEachCharacterOfALineByItsPosition) {
  struct Case {
    const char* text;
    TextAnchor anchor;
    std::vector<float> shifts;
  };
  const Case cases[] = {
      {"abcde", TextAnchor::UpperLeft, {0, 2, 4, 6, 8}},
      {"abcde", TextAnchor::MiddleCenter, {-4, -2, 0, 2, 4}},
      {"abcde", TextAnchor::LowerRight, {-8, -6, -4, -2, 0}},
      // A trailing space is no gap.
      {"abcd ", TextAnchor::UpperRight, {-6, -4, -2, 0, 2}},
      // Style tags are passed over: "a" and "b" move as in "ab". A tag's characters stay,
      // but its last one, drawn empty, sits one step before the character after it.
      {"<b>ab</b>", TextAnchor::UpperLeft, {0, 0, -2, 0, 2, 0, 0, 0, 2}},
      {"<b>ab</b>", TextAnchor::UpperCenter, {0, 0, -3, -1, 1, 0, 0, 0, 1}},
      {"ab", TextAnchor::UpperCenter, {-1, 1}},
      // Code points, not bytes: two two-byte letters are two characters.
      {"\xC3\xA9\xC3\xA9", TextAnchor::UpperCenter, {-1, 1}},
      // Each generator line starts again; its line end is its last character.
      {"ab\ncd", TextAnchor::UpperLeft, {0, 2, 4, 0, 2}},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeText(c.text, c.anchor);
    auto* fx = go->AddComponent<TextSpacing>();
    fx->SetOffset(10);
    std::vector<UIVertex> plain;
    const auto list = Draw(fx, &plain);
    ExpectShifts(Shifts(list, plain), c.shifts, c.text);
  }
}

TEST_F(TextMeshEffectsTest, LetterSpacingWorksPerLineAndWarnsWithoutALabel) {
  struct Case {
    const char* text;
    TextAnchor anchor;
    std::vector<float> shifts;
  };
  // Spacing 0.1 at size 20: two units a character.
  const Case cases[] = {
      {"abc", TextAnchor::UpperLeft, {0, 2, 4}},
      {"abc", TextAnchor::UpperRight, {-4, -2, 0}},
      {"ab\ncd", TextAnchor::MiddleCenter, {-1, 1, 0, -1, 1}},
      {"\xE4\xB8\xAD\xE6\x96\x87!", TextAnchor::UpperLeft, {0, 2, 4}},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeText(c.text, c.anchor);
    auto* fx = go->AddComponent<Velmora::UILetterSpacing>();
    fx->SetSpacing(0.1f);
    std::vector<UIVertex> plain;
    const auto list = Draw(fx, &plain);
    ExpectShifts(Shifts(list, plain), c.shifts, c.text);
  }

  // On an image: a warning at each rebuild, and the image's mesh as it was.
  SetUp();
  auto* image = go->AddComponent<Engine::Image>();
  World::Step(0.01f);
  const auto plain = image->canvasRenderer()->Vertices();
  Engine::Console::Clear();
  go->AddComponent<Velmora::UILetterSpacing>()->SetSpacing(1);
  World::Step(0.01f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "LetterSpacing: Missing Text component"), 1u);
  ASSERT_EQ(image->canvasRenderer()->Vertices().size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i)
    EXPECT_EQ(image->canvasRenderer()->Vertices()[i].position, plain[i].position);
}

TEST_F(TextMeshEffectsTest, EasySpaceRunsOnAcrossLinesAndRefusesUnknownAnchors) {
  struct Case {
    TextAnchor anchor;
    std::vector<float> shifts;
  };
  // Offset 3 over five characters (the line end is one).
  const Case cases[] = {
      {TextAnchor::MiddleLeft, {0, 3, 6, 9, 12}},
      {TextAnchor::LowerCenter, {-6, -3, 0, 3, 6}},
      {TextAnchor::UpperRight, {-12, -9, -6, -3, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeText("ab\ncd", c.anchor);
    auto* fx = go->AddComponent<EasySpace>();
    fx->SetOffset(3);
    std::vector<UIVertex> plain;
    const auto list = Draw(fx, &plain);
    ExpectShifts(Shifts(list, plain), c.shifts, std::to_string(static_cast<int>(c.anchor)));
  }
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Invalid Convertions Here!"), 0u);
  EXPECT_EQ(EasySpace::GetAlignmentFactor(static_cast<TextAnchor>(9)), 0.0f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Invalid Convertions Here!"), 1u);
}

TEST_F(TextMeshEffectsTest, TextExpandFillsTheWidthSkippingTheGapsItNames) {
  MakeText("abcd");
  auto* fx = go->AddComponent<Velmora::UITextExpand>();
  fx->skips = {-1};
  std::vector<UIVertex> plain;
  const auto list = Draw(fx, &plain);
  // Two gaps share what the rectangle has beyond the text; c gets none after it.
  const float gap = (600 - text->preferredWidth()) / 2;
  ExpectShifts(Shifts(list, plain), {0, gap, 2 * gap, 2 * gap}, "abcd");

  // No gap to share (one character, or more skips than gaps): the mesh is left alone.
  struct Case {
    const char* text;
    std::vector<int> skips;
  };
  for (const Case& c : {Case{"a", {}}, Case{"ab", {0, 1}}}) {
    SetUp();
    MakeText(c.text);
    auto* none = go->AddComponent<Velmora::UITextExpand>();
    none->skips = c.skips;
    World::Step(0.01f);
    const auto mesh = Mesh();
    none->SetEnabled(false);
    World::Step(0.01f);
    ASSERT_EQ(mesh.size(), Mesh().size()) << c.text;
    for (size_t i = 0; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].position, Mesh()[i].position) << c.text;
  }
}

TEST_F(TextMeshEffectsTest, TextExpandWarnsWithoutALabel) {
  go->AddComponent<Engine::Image>();
  go->AddComponent<Velmora::UITextExpand>();
  World::Step(0.01f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "LetterSpacing: Missing Text component"), 1u);
}

TEST_F(TextMeshEffectsTest, VerticalTextCentresCharactersInColumnsFromTheRight) {
  rect->SetSizeDelta({100, 200});
  MakeText("ab\ncd", TextAnchor::UpperLeft, 25);
  go->AddComponent<UIVerticalText>();
  World::Step(0.01f);
  const auto mesh = Mesh();
  // Size 25: half size 12, so the first cell is at (50 - 12, 100 - 12); cells are 25 apart.
  const glm::vec2 centres[] = {{38, 88}, {38, 63}, {38, 38}, {13, 88}, {13, 63}};
  ASSERT_EQ(mesh.size(), 5u * 4);
  for (size_t c = 0; c < 5; ++c) {
    const glm::vec3 centre = (mesh[c * 4].position + mesh[c * 4 + 2].position) * 0.5f;
    EXPECT_NEAR(centre.x, centres[c].x, 1e-4) << c;
    EXPECT_NEAR(centre.y, centres[c].y, 1e-4) << c;
  }
}

TEST_F(TextMeshEffectsTest, CurvedTextLiftsVerticesAlongItsCurveOverTheRectangle) {
  rect->SetSizeDelta({200, 50});
  MakeText("abcdef", TextAnchor::MiddleCenter);
  auto* fx = go->AddComponent<Velmora::UICurvedText>();
  fx->curveMultiplier = 10;
  std::vector<UIVertex> plain;
  const auto list = Draw(fx, &plain);
  // The curve runs from (0, 0) to (200, 1), x measured from the rectangle's left edge.
  ASSERT_EQ(list.size(), plain.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].position.x, plain[i].position.x);
    EXPECT_NEAR(list[i].position.y - plain[i].position.y,
                10 * fx->curveForText.Evaluate(plain[i].position.x + 100), 1e-4);
  }
  EXPECT_FLOAT_EQ(fx->curveForText.keys.back().time, 200);
  // A wider rectangle moves the curve's end with it.
  rect->SetSizeDelta({300, 50});
  EXPECT_FLOAT_EQ(fx->curveForText.keys.back().time, 300);
}

TEST_F(TextMeshEffectsTest, CylinderWrapsXOnTheRadiusAndAZeroRadiusLeavesTheMesh) {
  auto* fx = go->AddComponent<Velmora::UICylinderText>();
  struct Case {
    float radius;
    glm::vec3 in, out;
  };
  const float quarter = 220 * 3.14159265f / 2;
  const Case cases[] = {
      {220, {0, 7, 0}, {0, 7, -220}},
      {220, {quarter, -3, 0}, {220, -3, 0}},
      {220, {-quarter, 1, 0}, {-220, 1, 0}},
      {0, {5, 6, 0}, {5, 6, 0}},
  };
  for (const Case& c : cases) {
    fx->radius = c.radius;
    Engine::VertexHelper vh;
    UIVertex v;
    v.position = c.in;
    vh.AddVert(v);
    fx->ModifyMesh(vh);
    EXPECT_NEAR(vh.Vertex(0).position.x, c.out.x, 1e-3) << c.radius << " " << c.in.x;
    EXPECT_NEAR(vh.Vertex(0).position.y, c.out.y, 1e-3);
    EXPECT_NEAR(vh.Vertex(0).position.z, c.out.z, 1e-3);
  }
}

TEST_F(TextMeshEffectsTest, OutlineDrawsEightTintedCopiesUnderTheText) {
  MakeText("a");
  text->SetColor(Engine::Color(1, 1, 1, 0.5f));
  auto* fx = go->AddComponent<UIOutline8>();
  fx->SetEffectColor(Engine::Color(1, 0, 0, 0.8f));
  fx->SetEffectDistance({2, 3});
  std::vector<UIVertex> plain;
  const auto list = Draw(fx, &plain);
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(list.size(), 54u);
  const glm::vec2 offsets[8] = {{2, 3}, {2, 0}, {2, -3}, {0, -3}, {-2, -3}, {-2, 0}, {-2, 3}, {0, 3}};
  const int quadOf[6] = {0, 1, 2, 2, 3, 0};
  for (size_t copy = 0; copy < 9; ++copy) {
    const glm::vec2 o = copy < 8 ? offsets[copy] : glm::vec2(0, 0);
    for (size_t i = 0; i < 6; ++i) {
      const UIVertex& v = list[copy * 6 + i];
      const UIVertex& p = plain[static_cast<size_t>(quadOf[i])];
      EXPECT_FLOAT_EQ(v.position.x, p.position.x + o.x) << copy << " " << i;
      EXPECT_FLOAT_EQ(v.position.y, p.position.y + o.y) << copy << " " << i;
      // The copies take the effect colour, its alpha scaled by the vertex's.
      EXPECT_EQ(v.color, copy < 8 ? Engine::Color(1, 0, 0, 0.8f * p.color.a) : p.color) << copy;
    }
  }
}

TEST_F(TextMeshEffectsTest, EffectsRunInComponentOrderAndOnlyWhileActive) {
  MakeText("ab");
  auto* spacing = go->AddComponent<Velmora::UILetterSpacing>();
  spacing->SetSpacing(0.1f);
  auto* outline = go->AddComponent<UIOutline8>();
  outline->SetEffectDistance({1, 1});
  outline->SetEnabled(false);
  spacing->SetEnabled(false);
  World::Step(0.01f);
  const auto plain = Mesh();
  ASSERT_EQ(plain.size(), 8u);

  // Spacing first, then the outline: every copy is spaced.
  spacing->SetEnabled(true);
  outline->SetEnabled(true);
  World::Step(0.01f);
  const auto both = Mesh();
  ASSERT_EQ(both.size(), 9u * 12);
  for (int copy = 0; copy < 9; ++copy)
    EXPECT_FLOAT_EQ(
        both[static_cast<size_t>(copy * 12 + 6)].position.x - both[static_cast<size_t>(copy * 12)].position.x,
        plain[4].position.x - plain[0].position.x + 2)
        << copy;

  // Switched off, each leaves the mesh as the other made it.
  spacing->SetEnabled(false);
  World::Step(0.01f);
  ASSERT_EQ(Mesh().size(), 9u * 12);
  EXPECT_FLOAT_EQ(Mesh()[size_t{12} * 8 + 6].position.x - Mesh()[size_t{12} * 8].position.x,
                  plain[4].position.x - plain[0].position.x);
  spacing->SetEnabled(true);
  outline->SetEnabled(false);
  World::Step(0.01f);
  ASSERT_EQ(Mesh().size(), 12u);
  EXPECT_FLOAT_EQ(Mesh()[6].position.x - Mesh()[0].position.x, plain[4].position.x - plain[0].position.x + 2);
  EXPECT_TRUE(AllFinite(Mesh()));
}

}  // namespace
}  // namespace Game
