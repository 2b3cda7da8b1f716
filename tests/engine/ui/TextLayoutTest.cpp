// The text layout of the UI stand-in, read as vertex and line lists: fixed glyph metrics
// (size 10: lower case 5 wide, "i", "l", blank, "." and the middle dot 3, upper case 6,
// other letters 6, from U+2E80 on (ideographs, emoji, U+FFFD) 10; lines 12 high, the baseline 9
// below a line's top), four vertices per character including style tags and line ends,
// one trailing quad, wrapping, truncation, style tags, preferred sizes, an injected
// population failure and the text label that draws the quads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }

  // Upper left at the origin of a 100 x 50 rectangle.
  TextGenerationSettings Settings(const glm::vec2& extents = {100, 50}) {
    TextGenerationSettings s;
    s.font = &font;
    s.fontSize = 10;
    s.pivot = {0, 1};
    s.generationExtents = extents;
    return s;
  }
  static std::vector<int> LineStarts(const TextGenerator& g) {
    std::vector<int> starts;
    for (const UILineInfo& l : g.lines()) starts.push_back(l.startCharIdx);
    return starts;
  }
  static bool ZeroSize(const TextGenerator& g, int c) {
    const auto& v = g.verts();
    const auto i = static_cast<std::size_t>(c) * 4;
    return v[i].position == v[i + 1].position && v[i].position == v[i + 2].position &&
           v[i].position == v[i + 3].position;
  }
  static float Left(const TextGenerator& g, int c) {
    return g.verts()[static_cast<std::size_t>(c) * 4].position.x;
  }

  Font font{"Arial"};
  TextGenerator gen;
};

TEST_F(TextLayoutTest, EachCharacterIsAQuadInCornerOrderFollowedByOneTrailingQuad) {
  ASSERT_TRUE(gen.Populate("ab", Settings()));
  const auto& v = gen.verts();
  ASSERT_EQ(v.size(), 12u);
  // "a": top-left, top-right, bottom-right, bottom-left, glyph box 1 to 11 below the top.
  EXPECT_EQ(v[0].position, glm::vec3(0, -1, 0));
  EXPECT_EQ(v[1].position, glm::vec3(5, -1, 0));
  EXPECT_EQ(v[2].position, glm::vec3(5, -11, 0));
  EXPECT_EQ(v[3].position, glm::vec3(0, -11, 0));
  EXPECT_EQ(v[4].position.x, 5);
  EXPECT_EQ(v[5].position.x, 10);
  // The trailing quad sits on the baseline where a third character would start.
  for (int k = 8; k < 12; ++k) EXPECT_EQ(v[static_cast<std::size_t>(k)].position, glm::vec3(10, -9, 0));
  ASSERT_EQ(gen.lines().size(), 1u);
  EXPECT_EQ(gen.lines()[0], (UILineInfo{0, 12, 0}));
  EXPECT_EQ(gen.characterCountVisible(), 2);
  EXPECT_EQ(gen.characterCount(), 3);
  // Each glyph samples its own cell of the glyph texture.
  EXPECT_NE(v[0].uv0, v[4].uv0);
  EXPECT_EQ(glm::vec2(v[3].uv0), glm::vec2(1.0f / 16, 6.0f / 16));  // 'a' is 0x61
}

TEST_F(TextLayoutTest, CharactersAreCodePointsNeverBytes) {
  struct Case {
    std::string text;
    int characters;
    float width;
  };
  const std::vector<Case> cases = {
      {"n\xC3\xA9", 2, 11},                 // e with acute: two bytes, one character
      {"\xE4\xB8\xAD\xE6\x96\x87", 2, 20},  // two ideographs, six bytes
      {"\xF0\x9F\x98\x80!", 2, 16},         // a four-byte emoji and "!"
      {"\xC2\xB7_", 2, 8},                  // the middle dot and the underscore
      {std::string("a\xFF") + "b", 3, 20},  // a stray byte is one replacement character
      {"\xE4\xB8", 2, 20},                  // a cut sequence: each of its bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(gen.Populate(c.text, Settings()));
    EXPECT_EQ(gen.vertexCount(), (c.characters + 1) * 4);
    EXPECT_EQ(gen.characterCountVisible(), c.characters);
    EXPECT_EQ(gen.GetPreferredWidth(c.text, Settings()), c.width);
  }
}

TEST_F(TextLayoutTest, LinesBreakAtLineEndsAndWrapAtBlanksOrInsideLongWords) {
  struct Case {
    std::string text;
    float width;
    HorizontalWrapMode mode;
    std::vector<int> starts;
  };
  const std::vector<Case> cases = {
      {"aa bb", 100, HorizontalWrapMode::Wrap, {0}},
      {"aaaa bbbb", 30, HorizontalWrapMode::Wrap, {0, 5}},  // the word moves, the blank stays
      {"aaaaaaaa", 30, HorizontalWrapMode::Wrap, {0, 6}},   // no blank: cut inside the word
      {"aaaa bbbb", 30, HorizontalWrapMode::Overflow, {0}},
      {"aaaa bbbb", 0, HorizontalWrapMode::Wrap, {0}},  // no width: no wrapping
      {"ab\ncd", 100, HorizontalWrapMode::Wrap, {0, 3}},
      {"ab\n", 100, HorizontalWrapMode::Wrap, {0, 3}},  // an empty last line
      {"ab\r\ncd", 100, HorizontalWrapMode::Wrap, {0, 4}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 30, HorizontalWrapMode::Wrap, {0, 5}},
      {"aa <b>bbbb</b>", 30, HorizontalWrapMode::Wrap, {0, 3}},  // the tag moves with its word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextGenerationSettings s = Settings({c.width, 100});
    s.horizontalOverflow = c.mode;
    ASSERT_TRUE(gen.Populate(c.text, s));
    EXPECT_EQ(LineStarts(gen), c.starts);
    EXPECT_EQ(gen.vertexCount(), static_cast<int>(DecodeUtf8(c.text).size() + 1) * 4);
  }
  // A wrapped line starts again at the left edge, one line height lower.
  TextGenerationSettings s = Settings({30, 100});
  ASSERT_TRUE(gen.Populate("aaaa bbbb", s));
  EXPECT_EQ(Left(gen, 5), 0);
  EXPECT_EQ(gen.verts()[20].position.y, -13);
  EXPECT_EQ(gen.lines()[1].topY, -12);
  // Line ends and carriage returns are zero-size quads.
  ASSERT_TRUE(gen.Populate("ab\r\ncd", s));
  EXPECT_TRUE(ZeroSize(gen, 2));
  EXPECT_TRUE(ZeroSize(gen, 3));
  EXPECT_FALSE(ZeroSize(gen, 4));
}

TEST_F(TextLayoutTest, LinesBelowTheRectangleAreCutWithTheirCharacters) {
  struct Case {
    float height;
    VerticalWrapMode mode;
    int lines;
    int visible;
  };
  const std::vector<Case> cases = {
      {30, VerticalWrapMode::Truncate, 2, 6},  // "ab\ncd\n" of "ab\ncd\nef"
      {20, VerticalWrapMode::Truncate, 1, 3},
      {10, VerticalWrapMode::Truncate, 0, 0},  // not even the first line fits
      {20, VerticalWrapMode::Overflow, 3, 8},
      {0, VerticalWrapMode::Truncate, 3, 8},  // no height: nothing is cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    TextGenerationSettings s = Settings({100, c.height});
    s.verticalOverflow = c.mode;
    ASSERT_TRUE(gen.Populate("ab\ncd\nef", s));
    EXPECT_EQ(gen.lineCount(), c.lines);
    EXPECT_EQ(gen.characterCountVisible(), c.visible);
    EXPECT_EQ(gen.vertexCount(), c.visible * 4 + 4);
  }
}

TEST_F(TextLayoutTest, StyleTagsAreZeroSizeCharactersThatStyleWhatFollows) {
  TextGenerationSettings s = Settings();
  ASSERT_TRUE(gen.Populate("<b>ab</b>c", s));
  ASSERT_EQ(gen.vertexCount(), 11 * 4);
  for (int c : {0, 1, 2, 5, 6, 7, 8}) EXPECT_TRUE(ZeroSize(gen, c)) << c;
  EXPECT_EQ(Left(gen, 4), 6);  // bold adds a tenth of the size
  EXPECT_EQ(Left(gen, 9), 12);

  ASSERT_TRUE(gen.Populate("<color=#ff0000>x</color>y", s));
  // Characters 15 ("x") and 24 ("y").
  EXPECT_EQ(gen.verts()[60].color, Color::Red());
  EXPECT_EQ(gen.verts()[96].color, Color::White());

  ASSERT_TRUE(gen.Populate("<size=20>x</size>", s));
  EXPECT_EQ(gen.verts()[37].position.x - gen.verts()[36].position.x, 10);
  EXPECT_EQ(gen.lines()[0].height, 24);

  ASSERT_TRUE(gen.Populate("<i>a</i>", s));
  EXPECT_EQ(gen.verts()[12].position.x - gen.verts()[15].position.x, 2);  // the top leans right

  // Not tags: a closing tag with nothing open, a malformed value, or rich text off.
  struct Literal {
    std::string text;
    bool richText;
  };
  for (const Literal& l : std::vector<Literal>{{"a</b>", true},
                                               {"<size=x>a", true},
                                               {"<size=99999>a", true},
                                               {"<color=#12>a", true},
                                               {"<b>a", false},
                                               {"<color=" + std::string(40, 'a') + ">b", true},
                                               {std::string(300, '<') + "b>", true}}) {
    SCOPED_TRACE(l.text);
    s.richText = l.richText;
    ASSERT_TRUE(gen.Populate(l.text, s));
    for (int c = 0; c < gen.characterCountVisible(); ++c) EXPECT_FALSE(ZeroSize(gen, c)) << c;
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInTheRectangle) {
  struct Case {
    TextAnchor anchor;
    float left;
    float top;
  };
  // "ab" (10 wide, 12 high) in 100 x 50 around its centre.
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, -50, 25}, {TextAnchor::MiddleCenter, -5, 6}, {TextAnchor::LowerRight, 40, -13}};
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings();
    s.pivot = {0.5f, 0.5f};
    s.textAnchor = c.anchor;
    ASSERT_TRUE(gen.Populate("ab", s));
    EXPECT_EQ(Left(gen, 0), c.left) << static_cast<int>(c.anchor);
    EXPECT_EQ(gen.lines()[0].topY, c.top) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, PreferredSizesAndTheScaleFactorAreInGeneratorPixels) {
  TextGenerationSettings s = Settings({30, 0});
  EXPECT_EQ(gen.GetPreferredWidth("aaaa bbbb", s), 43);   // never wrapped
  EXPECT_EQ(gen.GetPreferredHeight("aaaa bbbb", s), 24);  // wrapped to the width
  EXPECT_EQ(gen.GetPreferredWidth("ab\nabcd", s), 20);
  EXPECT_EQ(gen.GetPreferredWidth("<b>a</b>", s), 6);
  s.scaleFactor = 2;
  EXPECT_EQ(gen.GetPreferredWidth("ab", s), 20);
  ASSERT_TRUE(gen.Populate("ab", s));
  EXPECT_EQ(gen.lines()[0].height, 24);
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
}

TEST_F(TextLayoutTest, APopulationFailsWithoutAFontOrWhenATestSaysSo) {
  TextGenerationSettings s = Settings();
  ASSERT_TRUE(gen.Populate("ok", s));
  TextGenerator::SetFailurePredicate([](std::string_view str) { return str == "bad"; });
  EXPECT_FALSE(gen.Populate("bad", s));
  EXPECT_EQ(gen.vertexCount(), 0);
  EXPECT_EQ(gen.lineCount(), 0);
  EXPECT_TRUE(gen.Populate("good", s));
  // A failed population is not remembered as done: asking again tries again.
  EXPECT_FALSE(gen.PopulateWithErrors("bad", s));
  const int before = gen.populateCount();
  EXPECT_FALSE(gen.PopulateWithErrors("bad", s));
  EXPECT_EQ(gen.populateCount(), before + 1);
  World::Reset();
  EXPECT_TRUE(gen.Populate("bad", s));
  EXPECT_TRUE(gen.PopulateWithErrors("bad", s));
  EXPECT_EQ(gen.populateCount(), before + 2);  // the same string and settings: skipped
  s.font = nullptr;
  EXPECT_FALSE(gen.Populate("ok", s));
  EXPECT_EQ(gen.vertexCount(), 0);
}

TEST_F(TextLayoutTest, TheFontHasEveryGlyphWithItsTextureCellAndAWhiteMaterial) {
  CharacterInfo dot, underscore;
  ASSERT_TRUE(font.GetCharacterInfo(U'\u00B7', dot, 10));
  ASSERT_TRUE(font.GetCharacterInfo(U'_', underscore, 20, FontStyle::Normal));
  EXPECT_EQ(dot.advance, 3);
  EXPECT_EQ(underscore.advance, 10);
  EXPECT_EQ(underscore.uvBottomLeft, glm::vec2(15.0f / 16, 5.0f / 16));  // '_' is 0x5F
  EXPECT_EQ(underscore.uvTopRight, glm::vec2(1, 6.0f / 16));
  EXPECT_FALSE(font.GetCharacterInfo(U'a', dot, -1));
  EXPECT_EQ(font.GetMaterial()->color(), Color::White());
  font.RequestCharactersInTexture("_", 10);
  EXPECT_EQ(font.characterRequestCount(), 1);
  Color c;
  EXPECT_TRUE(TryParseHtmlColor("#00ff0080", c));
  EXPECT_EQ(c, Color(0, 1, 0, 128.0f / 255));
  EXPECT_TRUE(TryParseHtmlColor("#f00", c));
  EXPECT_EQ(c, Color::Red());
  EXPECT_FALSE(TryParseHtmlColor("00ff00", c));
  EXPECT_FALSE(TryParseHtmlColor("#00ff0", c));
}

TEST(VertexHelperViews, QuadsAndTrianglesReadTheMeshInPlace) {
  VertexHelper vh;
  vh.AddQuad({0, 0}, {2, 1}, {0, 0}, {1, 1}, Color::Red());
  vh.AddQuad({5, 0}, {6, 1}, {0, 0}, {1, 1}, Color::Blue());
  ASSERT_EQ(vh.quadCount(), 2);
  EXPECT_EQ(vh.Quad(1)[0].position, glm::vec3(5, 1, 0));
  EXPECT_EQ(vh.Quad(1)[2].position, glm::vec3(6, 0, 0));
  ASSERT_EQ(vh.triangleCount(), 4);
  EXPECT_EQ(vh.Triangle(1)[0].position, glm::vec3(2, 0, 0));  // (2, 3, 0) of the first quad
  EXPECT_EQ(vh.Triangle(1)[2].position, glm::vec3(0, 1, 0));
  UIVertex v;
  vh.PopulateUIVertex(v, 4);
  v.tangent = {0, 1, 0, 0};
  vh.SetUIVertex(v, 4);
  EXPECT_EQ(vh.Quad(1)[0].tangent, glm::vec4(0, 1, 0, 0));
}

// The label: the generator's quads without the trailing one, in local units.
class TextLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    GameObject* root = GameObject::CreateWithTransform<RectTransform>("Root");
    canvas = root->AddComponent<Canvas>();
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Label");
    go->transform()->SetParent(root->transform(), false);
    rect = go->TransformAs<RectTransform>();
    rect->SetSizeDelta({100, 50});
    rect->SetPivot({0, 1});
  }
  void TearDown() override { World::Reset(); }
  template <class T = Text>
  T* Label(const std::string& text) {
    T* label = rect->gameObject()->AddComponent<T>();
    label->SetFont(&font);
    label->SetFontSize(10);
    label->SetText(text);
    return label;
  }

  Font font{"Arial"};
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(TextLabelTest, TheMeshIsTheLayoutInLocalUnitsWithoutTheTrailingQuad) {
  canvas->SetScaleFactor(2);
  Text* label = Label("ab");
  World::Step(0.1f);
  ASSERT_NE(label->canvasRenderer(), nullptr);
  const auto& v = label->canvasRenderer()->Vertices();
  ASSERT_EQ(v.size(), 8u);
  ASSERT_EQ(label->cachedTextGenerator().vertexCount(), 12);
  // Laid out at size 20 in pixels, drawn at half that in local units.
  EXPECT_EQ(label->cachedTextGenerator().verts()[1].position, glm::vec3(10, -2, 0));
  EXPECT_EQ(v[1].position, glm::vec3(5, -1, 0));
  EXPECT_EQ(label->preferredWidth(), 10);
  EXPECT_EQ(label->preferredHeight(), 12);
  // Without a font there is nothing to draw.
  label->SetFont(nullptr);
  World::Step(0.1f);
  EXPECT_TRUE(label->canvasRenderer()->Vertices().empty());
}

TEST_F(TextLabelTest, ChangesAreCountedAsVertexAndLayoutMarks) {
  Text* label = Label("ab");
  const int vertices = label->verticesDirtyCount();
  const int layout = label->layoutDirtyCount();
  label->SetText("ab");
  EXPECT_EQ(label->verticesDirtyCount(), vertices);
  label->SetText("abc");
  EXPECT_EQ(label->verticesDirtyCount(), vertices + 1);
  EXPECT_EQ(label->layoutDirtyCount(), layout + 1);
  label->SetAlignment(TextAnchor::MiddleCenter);  // moves glyphs, keeps the size
  EXPECT_EQ(label->verticesDirtyCount(), vertices + 2);
  EXPECT_EQ(label->layoutDirtyCount(), layout + 1);
  // A rebuilt glyph texture lays the label out again.
  World::Step(0.1f);
  const int builds = label->meshRebuildCount();
  Text::RebuildTextsUsingFont(&font);
  EXPECT_EQ(label->fontRebuildCount(), 1);
  World::Step(0.1f);
  EXPECT_EQ(label->meshRebuildCount(), builds + 1);
}

// A kind of label that draws more than the glyphs, as rich texts do.
struct MarkedLabel : Text {
  void OnPopulateMesh(VertexHelper& vh) override {
    // Glyph requests a build makes may rebuild the font texture; the label is building
    // already and does not mark itself again.
    disableFontTextureRebuiltCallback_ = true;
    Text::OnPopulateMesh(vh);
    vh.AddQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, Color::Red());
    Text::RebuildTextsUsingFont(font());
    disableFontTextureRebuiltCallback_ = false;
  }
};

TEST_F(TextLabelTest, AKindOverridesThePopulatedMesh) {
  MarkedLabel* label = Label<MarkedLabel>("ab");
  World::Step(0.1f);
  ASSERT_NE(label->canvasRenderer(), nullptr);
  const auto& v = label->canvasRenderer()->Vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[8].color, Color::Red());
  EXPECT_EQ(label->fontRebuildCount(), 0);
  EXPECT_FALSE(label->VerticesDirty());
}

TEST_F(TextLabelTest, TemplatesSetTheLayoutSettingsByName) {
  Text::RegisterComponentType();
  const ComponentType* type = ComponentRegistry::Find("Text");
  ASSERT_NE(type, nullptr);
  Text* label = Label("ab");
  const FieldContext ctx;
  type->FindField("alignment")->set(*label, "MiddleCenter", ctx);
  type->FindField("fontStyle")->set(*label, "BoldAndItalic", ctx);
  type->FindField("horizontalOverflow")->set(*label, "Overflow", ctx);
  type->FindField("verticalOverflow")->set(*label, "Overflow", ctx);
  type->FindField("fontSize")->set(*label, 12, ctx);
  type->FindField("richText")->set(*label, false, ctx);
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(label->fontStyle(), FontStyle::BoldAndItalic);
  EXPECT_EQ(label->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_EQ(label->verticalOverflow(), VerticalWrapMode::Overflow);
  EXPECT_EQ(label->fontSize(), 12);
  EXPECT_FALSE(label->supportRichText());
  EXPECT_THROW(type->FindField("alignment")->set(*label, "Sideways", ctx), std::exception);
}

}  // namespace
}  // namespace Engine
