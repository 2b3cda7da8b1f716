// The rich text's mesh, clicks, sprite animation and material key, read as the vertex
// lists the canvas renderer receives. Layout metrics of the UI stand-in at size 10: lower
// case 5 wide, blank and middle dot 3, lines 12 high, a glyph's box 1 to 11 below its
// line's top.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGenerator.h"
#include "ui/render/UIMaterialKey.h"
#include "ui/render/UIMaterialModifier.h"
#include "ui/text/RichText.h"

namespace Game {
namespace {

using Engine::UIVertex;
using Engine::World;

// The tangent says which texture a vertex samples: x stands for the font, and y, z and w for atlas
// slots 0, 1 and 2.
constexpr glm::vec4 kFontMask{1, 0, 0, 0};

// Goes through at(), so an index past the end of a short mesh throws and fails the test instead of
// reading outside the list.
const UIVertex& Vert(const std::vector<UIVertex>& list, int i) { return list.at(static_cast<size_t>(i)); }

// One canvas with one 200 x 60 object. The fixture owns the font, textures and atlases; the world
// holds the components that refer to them. TearDown resets the world before the members are
// destroyed, so no component outlives what it draws with.
class RichTextMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Screen::SetResolution(400, 200);
    Engine::GameObject* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    canvas = root->AddComponent<Engine::Canvas>();
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Rich");
    go->transform()->SetParent(root->transform(), false);
    rect = go->TransformAs<Engine::RectTransform>();
    rect->SetSizeDelta({200, 60});
    // Puts the local origin at the upper left corner: x grows to the right from 0 and text runs
    // down into negative y. The literal positions in the tests, such as a click at y -6 for the
    // middle of the first line, depend on it.
    rect->SetPivot({0, 1});
    // Three atlases on three textures of 100 x 100; "fx" also holds four animation frames.
    const char* names[3] = {"fx", "ui", "cd"};
    for (int i = 0; i < 3; ++i) {
      textures[i] =
          std::make_unique<Engine::Texture2D>(std::string("tex_") + names[i], 100, 100, "RGBA32", false);
      atlases[i] = std::make_unique<Engine::SpriteAtlas>(names[i]);
      AddSprite(*atlases[i], "gem", 10, 20, 30, 40);
      atlases[i]->SetTexture(textures[i].get());
    }
    // Frame n starts at x = 10 n on a texture 100 wide, so its left u is n / 10 and a test can
    // read the frame number from the mesh.
    for (int f = 1; f <= 4; ++f) AddSprite(*atlases[0], "fire_" + std::to_string(f), 10.0f * f, 0, 10, 10);
    // Set once more because the frames were added after the loop gave this atlas its texture; the
    // call again follows the last AddSprite, as it does for the other two.
    atlases[0]->SetTexture(textures[0].get());
  }
  void TearDown() override { World::Reset(); }

  // The rectangle is in texture pixels with y measured from the bottom. The atlas takes ownership
  // of the sprite.
  static void AddSprite(Engine::SpriteAtlas& atlas, const std::string& name, float x, float y, float w,
                        float h) {
    auto s = std::make_unique<Engine::Sprite>(name);
    s->x = x;
    s->y = y;
    s->width = w;
    s->height = h;
    atlas.AddSprite(std::move(s));
  }

  // Adds a new component to the shared object on every call, so a test that calls it twice must
  // destroy the first one before the second call. The slots are filled before SetText, because the
  // parse looks up each sprite's atlas by name and this fixture supplies no script loaders.
  RichText* Make(const std::string& text) {
    RichText* rich = rect->gameObject()->AddComponent<RichText>();
    std::map<std::string, RichText::RichTextTA> slots;
    for (int i = 0; i < 3; ++i) {
      // The slot number is stored in the entry, since the map's own order differs: "cd" sorts
      // first but has slot 2.
      slots[atlases[i]->Name()] = RichText::RichTextTA{Engine::Ref<Engine::Texture2D>(textures[i].get()),
                                                       Engine::Ref<Engine::SpriteAtlas>(atlases[i].get()), i};
    }
    rich->SetRTSDic(std::move(slots));
    rich->SetFont(&font);
    rich->SetFontSize(10);
    rich->SetText(text);
    // Runs one frame so that the mesh is built before the test reads it. This frame also shows the
    // first picture of an animated sprite, 0.01 s into the test.
    World::Step(0.01f);
    return rich;
  }

  static const std::vector<UIVertex>& Mesh(RichText* rich) { return rich->canvasRenderer()->Vertices(); }
  // Glyph quads drawn: the generator's quads without the trailing one.
  static int GlyphVertexCount(RichText* rich) { return rich->cachedTextGenerator().vertexCount() - 4; }

  // Clicks the component at a point of its local space.
  void ClickAt(RichText* rich, const glm::vec2& local) {
    // Takes the local point through world space to a screen position and calls the handler
    // directly. No raycast takes part, so points outside the rectangle reach the component too.
    Engine::PointerEventData e(nullptr);
    e.position = Engine::RectTransformUtility::WorldToScreenPoint(
        nullptr, rect->TransformPoint(Engine::Vector3(local.x, local.y, 0)));
    rich->OnPointerClick(e);
  }

  Engine::Font font{"Arial"};
  Engine::Canvas* canvas = nullptr;
  Engine::RectTransform* rect = nullptr;
  std::unique_ptr<Engine::Texture2D> textures[3];
  std::unique_ptr<Engine::SpriteAtlas> atlases[3];
};

TEST_F(RichTextMeshTest, SpriteQuadsComeFirstWithTheirSlotMaskThenTheGlyphs) {
  RichText* rich = Make(
      "<s sprite=gem atlas=fx w=20 h=20></s><s sprite=gem atlas=ui w=20 h=20></s>"
      "<s sprite=gem atlas=cd w=20 h=20></s>ab");
  const auto& mesh = Mesh(rich);
  // The placeholders are glyphs as well and stay in the mesh. A width of 20 needs seven dots of 3,
  // so three sprites and "ab" give 23 glyph quads, or 92 vertices, after the 12 sprite vertices.
  ASSERT_EQ(static_cast<int>(mesh.size()), 12 + GlyphVertexCount(rich));
  const glm::vec4 masks[3] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // "gem" is (10, 20, 30, 40) on 100 x 100: uv (0.1, 0.2) to (0.4, 0.6), top first.
  const glm::vec2 uvs[4] = {{0.1f, 0.6f}, {0.4f, 0.6f}, {0.4f, 0.2f}, {0.1f, 0.2f}};
  for (int q = 0; q < 3; ++q) {
    for (int k = 0; k < 4; ++k) {
      const UIVertex& v = Vert(mesh, q * 4 + k);
      EXPECT_EQ(v.tangent, masks[q]) << "sprite " << q << " vertex " << k;
      EXPECT_EQ(v.color, Engine::Color::Clear());
      EXPECT_NEAR(v.uv0.x, uvs[k].x, 1e-6);
      EXPECT_NEAR(v.uv0.y, uvs[k].y, 1e-6);
    }
  }
  for (size_t i = 12; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].tangent, kFontMask) << i;
  EXPECT_EQ(rich->ModifySpDic().size(), 3u);
  // Each record counts the mesh indices of the sprite quads before it.
  std::vector<int> starts;
  // The records are keyed by tag pointer, whose order says nothing about the text, so the starts
  // are collected in tag order.
  for (RichTextSpriteTag* tag : rich->GetSpriteTags())
    if (rich->ModifySpDic().count(tag)) starts.push_back(rich->ModifySpDic().at(tag).StartI);
  // A quad has four vertices but six indices for its two triangles, hence steps of 6 and not 4.
  EXPECT_THAT(starts, ::testing::ElementsAre(0, 6, 12));
}

TEST_F(RichTextMeshTest, ASpriteIsCentredOnItsPlaceholderRun) {
  RichText* rich = Make("ab<s sprite=gem atlas=fx w=40 h=40></s>c");
  RichTextSpriteTag* tag = rich->GetSpriteTags().at(0);
  ASSERT_TRUE(tag->IsValid());
  const auto& v = rich->cachedTextGenerator().verts();
  // Within a quad, vertex 0 is the upper left corner, then clockwise: 1 upper right, 2 lower
  // right, 3 lower left. The first placeholder's vertex 3 and the last one's vertex 1 therefore
  // span the whole run.
  const glm::vec3 a = Vert(v, tag->GetStartIndex() * 4 + 3).position;
  const glm::vec3 b = Vert(v, tag->GetEndIndex() * 4 + 1).position;
  // 40 units of 3-unit placeholders: 14 of them, a run 42 wide.
  EXPECT_EQ(b.x - a.x, 42);
  // The run goes from x 10 to 52, so the centre is at 31 and the sprite covers 11 to 51, one unit
  // inside the run at each end. The sprite keeps its own size and is not stretched to the
  // rounded-up run.
  const glm::vec2 centre = (glm::vec2(a) + glm::vec2(b)) * 0.5f;
  const auto& mesh = Mesh(rich);
  EXPECT_EQ(glm::vec2(mesh[0].position), centre + glm::vec2(-20, 20));
  EXPECT_EQ(glm::vec2(mesh[1].position), centre + glm::vec2(20, 20));
  EXPECT_EQ(glm::vec2(mesh[2].position), centre + glm::vec2(20, -20));
  EXPECT_EQ(glm::vec2(mesh[3].position), centre + glm::vec2(-20, -20));
}

TEST_F(RichTextMeshTest, AWrappedLinkHasOneBoxPerLineOfItsRun) {
  rect->SetSizeDelta({30, 60});
  // "aa bbb " fills the first line, "cccc d " the second, "e" wraps onto a third.
  RichText* rich = Make("aa <a k=1>bbb cccc d e</a>");
  const auto& lines = rich->cachedTextGenerator().lines();
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(rich->LinkTags().size(), 1u);
  RichTextLinkTag* link = rich->LinkTags()[0];
  // Both indices are inclusive. The result has one entry per line the link touches, and Boxes[r]
  // is the rectangle of runs[r].
  const std::vector<RichText::BoxStruct> runs =
      rich->ConstructBox(link->GetStartIndex(), link->GetEndIndex());
  ASSERT_EQ(link->Boxes.size(), runs.size());
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 3);
  // Each later run starts at its line's first character, and the runs cover the link.
  for (size_t r = 1; r < runs.size(); ++r) {
    EXPECT_EQ(runs[r].start, lines[static_cast<size_t>(runs[r].line)].startCharIdx);
    // Runs leave no gap and do not overlap, so the blank at a line's end belongs to the run of
    // that line.
    EXPECT_EQ(runs[r].start, runs[r - 1].end + 1);
  }
  EXPECT_EQ(runs.back().end, link->GetEndIndex());
  const auto& v = rich->cachedTextGenerator().verts();
  for (size_t r = 0; r < runs.size(); ++r) {
    const Engine::Rect& box = link->Boxes[r];
    const glm::vec3 a = Vert(v, runs[r].start * 4 + 3).position;
    const glm::vec3 b = Vert(v, runs[r].end * 4 + 1).position;
    EXPECT_EQ(box.x, a.x) << r;
    EXPECT_EQ(box.y, a.y) << r;
    EXPECT_EQ(box.width, b.x - a.x) << r;
    // The box takes its y from the glyph's lower edge but its height from the line: 12, not the 10
    // of the glyph's own box.
    EXPECT_EQ(box.height, 12) << r;
  }
  // The second line's box starts at the left edge; a last run of one character ("e") ends
  // at that character.
  EXPECT_EQ(link->Boxes[1].x, 0);
  EXPECT_EQ(runs.back().start, runs.back().end);
  EXPECT_EQ(link->Boxes.back().width, 5);
}

TEST_F(RichTextMeshTest, ALinkAroundASpriteCoversItsWholePlaceholderRun) {
  RichText* rich = Make("<a k=1>x<s sprite=gem atlas=fx w=30 h=10></s>y</a>");
  RichTextSpriteTag* sprite = rich->GetSpriteTags().at(0);
  RichTextLinkTag* link = rich->LinkTags().at(0);
  ASSERT_TRUE(sprite->IsValid());
  EXPECT_EQ(link->GetStartIndex(), 0);
  // "x" is character 0, the ten placeholders are 1 to 10 and "y" is 11, which is the link's
  // inclusive end.
  EXPECT_EQ(link->GetEndIndex(), sprite->GetEndIndex() + 1);
  ASSERT_EQ(link->Boxes.size(), 1u);
  // x (5), ten placeholders (30), y (5).
  EXPECT_EQ(link->Boxes[0].x, 0);
  EXPECT_EQ(link->Boxes[0].width, 40);
  EXPECT_EQ(rich->ModifySpDic().size(), 1u);
}

TEST_F(RichTextMeshTest, APixelPerfectCanvasSnapsTheReferenceCornerAndEverythingMovesWithIt) {
  canvas->SetPixelPerfect(true);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({101, 61});  // the upper-left corner at (-50.5, 30.5)
  RichText* rich = Make("<a k=1 _ul=ff0000>ab</a><s sprite=gem atlas=fx w=6 h=6></s>");
  const auto& v = rich->cachedTextGenerator().verts();
  const auto& mesh = Mesh(rich);
  // The offset is measured at the upper left corner alone and then added unchanged to every glyph
  // and box, so distances within the text stay as the layout made them.
  const glm::vec2 snap = rich->PixelAdjustPoint({-50.5f, 30.5f}) - glm::vec2(-50.5f, 30.5f);
  // Without a real offset the comparisons below would also hold for a component that never snaps.
  ASSERT_NE(snap, glm::vec2(0, 0));
  // The glyphs follow the sprite quad.
  for (int i = 0; i < GlyphVertexCount(rich); ++i)
    EXPECT_EQ(glm::vec2(mesh[static_cast<size_t>(4 + i)].position),
              glm::vec2(v[static_cast<size_t>(i)].position) + snap);
  const Engine::Rect box = rich->LinkTags().at(0)->Boxes.at(0);
  EXPECT_EQ(box.x, v[3].position.x + snap.x);
  EXPECT_EQ(box.y, v[3].position.y + snap.y);
}

TEST_F(RichTextMeshTest, BoxesAreInLocalUnitsUnderAScaledCanvas) {
  canvas->SetScaleFactor(2);
  RichText* rich = Make("ab <a k=1>cd</a>");
  const auto& lines = rich->cachedTextGenerator().lines();
  ASSERT_EQ(lines.size(), 1u);
  // The generator lays out in canvas pixels, so a 12-unit line is 24 high at scale 2. Boxes are
  // divided back: "ab " ends at 26 pixels, which gives x 13, and "cd" is 20 pixels, which gives
  // width 10.
  EXPECT_EQ(lines[0].height, 24);
  ASSERT_EQ(rich->LinkTags().at(0)->Boxes.size(), 1u);
  const Engine::Rect box = rich->LinkTags()[0]->Boxes[0];
  EXPECT_EQ(box.height, 12);
  EXPECT_EQ(box.x, 13);
  EXPECT_EQ(box.width, 10);
}

TEST_F(RichTextMeshTest, AnUnderlineIsThreeQuadsOfTheUnderscoreFourUnitsThickWithFiveUnitCaps) {
  // A colour that none of the readable values gives, so the fallback case cannot pass by accident.
  font.GetMaterial()->SetMainColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
  // Values may have six digits, three ("f00" reads as ff0000) or eight, where the last two are
  // alpha: 80 is 128 of 255.
  struct Case {
    const char* value;
    Engine::Color colour;
  } cases[] = {
      {"00ff00", Engine::Color::Green()},
      {"f00", Engine::Color::Red()},
      {"0000ff80", Engine::Color(0, 0, 1, 128.0f / 255)},
      {"zz", Engine::Color(0.2f, 0.4f, 0.6f, 1)},  // unreadable: the font material's colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RichText* rich = Make(std::string("ab <a k=1 _ul=") + c.value + ">cdef</a>");
    const auto& mesh = Mesh(rich);
    const int glyphs = GlyphVertexCount(rich);
    // There is no sprite here, so the glyphs start at vertex 0 and the three underline quads come
    // after the last of them.
    ASSERT_EQ(static_cast<int>(mesh.size()), glyphs + 12);
    const Engine::Rect box = rich->LinkTags().at(0)->Boxes.at(0);
    EXPECT_EQ(box.width, 20);
    // "ab " is 13 wide, so the edges are 13, 18, 28 and 33: the caps keep their 5 units and the
    // middle quad takes what is left.
    const float xs[4] = {box.x, box.x + 5, box.x + 15, box.x + 20};
    Engine::CharacterInfo underscore;
    // Asked for at the text's font size, 10, so that the coordinates are those of the glyph the
    // component uses.
    ASSERT_TRUE(font.GetCharacterInfo(U'_', underscore, 10));
    const float u0 = underscore.uvTopLeft.x, u3 = underscore.uvTopRight.x;
    // The glyph is cut into equal thirds while the quads are 5, 10 and 5 wide, so only the middle
    // third is stretched over a longer link.
    const float us[4] = {u0, u0 + (u3 - u0) / 3, u0 + (u3 - u0) * 2 / 3, u3};
    const UIVertex& templ = rich->cachedTextGenerator().verts()[0];
    for (int q = 0; q < 3; ++q) {
      const UIVertex* quad = &Vert(mesh, glyphs + q * 4);
      // The underline hangs from the box's lower edge, box.y, and reaches 4 units further down.
      const glm::vec2 expected[4] = {
          {xs[q], box.y}, {xs[q + 1], box.y}, {xs[q + 1], box.y - 4}, {xs[q], box.y - 4}};
      const glm::vec2 uv[4] = {{us[q], underscore.uvTopLeft.y},
                               {us[q + 1], underscore.uvTopLeft.y},
                               {us[q + 1], underscore.uvBottomLeft.y},
                               {us[q], underscore.uvBottomLeft.y}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(glm::vec2(quad[k].position), expected[k]) << "quad " << q << " vertex " << k;
        EXPECT_NEAR(quad[k].uv0.x, uv[k].x, 1e-6);
        EXPECT_NEAR(quad[k].uv0.y, uv[k].y, 1e-6);
        EXPECT_NEAR(quad[k].color.r, c.colour.r, 1e-6);
        EXPECT_NEAR(quad[k].color.g, c.colour.g, 2e-3);
        EXPECT_NEAR(quad[k].color.b, c.colour.b, 2e-3);
        EXPECT_NEAR(quad[k].color.a, c.colour.a, 1e-6);
        // Everything else is the template's: the underline samples the font texture.
        EXPECT_EQ(quad[k].tangent, templ.tangent);
        EXPECT_EQ(quad[k].normal, templ.normal);
      }
    }
    // The next round calls Make on the same object, so this component has to be gone at once and
    // not at the end of a frame.
    Engine::Object::DestroyImmediate(rich);
  }
}

TEST_F(RichTextMeshTest, ClicksRaiseTheEventOnceWithTheHitLinksAttributesOrNone) {
  // "<a>" at 0 is a one-character link at index 0; it counts like any other.
  RichText* rich = Make("<a id=first>x</a> <a href=1001 _ul=ff0000>ab</a> cc <a href=2002>dd</a>");
  std::vector<std::string> seen;
  // A click that hits no link still raises the event, with a null pointer. Attributes come sorted
  // by name, not in text order, which is why "_ul" is expected before "href".
  rich->onClick().Add([&](const RichTextParams* params) {
    std::string s = params ? "" : "none";
    if (params)
      for (const auto& [k, v] : *params) s.append(k).append("=").append(v).append(";");
    seen.push_back(s);
  });
  ASSERT_EQ(rich->LinkTags().size(), 3u);
  // Characters: x 0, blank 5, "ab" 8 to 18, " cc " 18 to 34, "dd" 34 to 44; line 0 to -12.
  struct Case {
    glm::vec2 at;
    const char* expected;
  } cases[] = {
      {{2, -6}, "id=first;"},   {{10, -6}, "_ul=ff0000;href=1001;"},
      {{25, -6}, "none"},                             // between two links
      {{40, -6}, "href=2002;"}, {{40, -30}, "none"},  // below the line
      {{-5, -6}, "none"},
  };
  for (const Case& c : cases) {
    seen.clear();
    ClickAt(rich, c.at);
    // Each event appends one entry, so matching a single element checks the attributes and also
    // that the event came exactly once.
    EXPECT_THAT(seen, ::testing::ElementsAre(c.expected)) << c.at.x << ", " << c.at.y;
  }
}

// The layout's trailing quad follows the last character that was not cut; a tag starting
// there has no character on screen.
TEST_F(RichTextMeshTest, CutTextGivesItsSpritesAndLinksNoQuadAndNoBox) {
  rect->SetSizeDelta({200, 12});  // room for one line only
  RichText* rich = Make("ab\n<a k=1>cd</a><s sprite=gem atlas=fx w=10 h=10></s>");
  ASSERT_EQ(rich->LinkTags().size(), 1u);
  // The tags come from the parse and exist whether or not their characters fit. Only the boxes and
  // sprite records depend on the visible characters.
  EXPECT_TRUE(rich->LinkTags()[0]->Boxes.empty());
  EXPECT_TRUE(rich->ModifySpDic().empty());
  EXPECT_EQ(static_cast<int>(Mesh(rich).size()), GlyphVertexCount(rich));
}

TEST_F(RichTextMeshTest, AFailedLayoutDrawsNothingAndIsLogged) {
  // Set on the class and not on one generator, so it must be in place before Make parses and stays
  // in force until it is replaced.
  Engine::TextGenerator::SetFailurePredicate([](std::string_view) { return true; });
  RichText* rich = Make("ab <a k=1 _ul=ff0000>cd</a><s sprite=gem atlas=fx w=10 h=10></s>");
  EXPECT_TRUE(Mesh(rich).empty());
  EXPECT_TRUE(rich->LinkTags().at(0)->Boxes.empty());
  EXPECT_TRUE(rich->ModifySpDic().empty());
  // A lower bound, because the parse and the mesh build can each try to lay out the text and log
  // the failure.
  EXPECT_GE(Engine::Console::Count(Engine::LogType::Error, "GeneratorPopulate Populate FAILED,STR="), 1u);
  // Once the layout works again, the next build draws everything.
  Engine::TextGenerator::SetFailurePredicate(nullptr);
  // The text has to differ from the failed one, since setting an equal text parses nothing. The 12
  // extra vertices expected below are the underline's three quads.
  rich->SetText("ab <a k=1 _ul=ff0000>cd</a>");
  World::Step(0.01f);
  EXPECT_EQ(rich->LinkTags().at(0)->Boxes.size(), 1u);
  EXPECT_EQ(static_cast<int>(Mesh(rich).size()), GlyphVertexCount(rich) + 12);
}

TEST_F(RichTextMeshTest, AnAnimatedSpriteRebuildsTheMeshOncePerFrameChangeWhileEnabled) {
  RichText* rich = Make("<s sprite=fire atlas=fx opn=4 os=10 w=10 h=10></s>");
  RichTextSpriteTag* tag = rich->GetSpriteTags().at(0);
  ASSERT_TRUE(rich->ModifySpDic().count(tag));
  const auto frameX = [&] { return Mesh(rich)[3].uv0.x; };  // bottom-left u: the frame's x / 100
  // Times stay clear of the frame boundaries, so float sums decide nothing.
  struct Step {
    float dt;
    float u;  // the frame drawn: fire_n sits at x = 10 n
  } steps[] = {
      {0.05f, 0.1f}, {0.03f, 0.1f}, {0.05f, 0.2f}, {0.09f, 0.2f},
      {0.02f, 0.3f}, {0.12f, 0.4f}, {0.12f, 0.1f},  // around again
  };
  // The first frame change came with the first step after the parse.
  EXPECT_NEAR(frameX(), 0.1f, 1e-6);
  int builds = rich->meshRebuildCount();
  // At 10 frames a second a change needs 0.1 s since the last one. Frame 1 came at 0.01; the steps
  // reach 0.06, 0.09, 0.14 (frame 2), 0.23 (only 0.09 later, no change), 0.25 (frame 3), 0.37
  // (frame 4) and 0.49 (frame 1).
  for (const Step& s : steps) {
    const float before = frameX();
    World::Step(s.dt);
    EXPECT_NEAR(frameX(), s.u, 1e-6) << "at t " << Engine::Time::TimeSinceStartup();
    // A step that keeps the frame must not rebuild, and one that changes it must rebuild exactly
    // once.
    const int expected = builds + (frameX() != before ? 1 : 0);
    EXPECT_EQ(rich->meshRebuildCount(), expected);
    builds = rich->meshRebuildCount();
  }
  // Disabled, nothing is rebuilt.
  rich->SetEnabled(false);
  // Read again after disabling, so that only the steps below are counted. They last 0.5 s, long
  // enough for several frame changes if the animation still ran.
  builds = rich->meshRebuildCount();
  for (int i = 0; i < 5; ++i) World::Step(0.1f);
  EXPECT_EQ(rich->meshRebuildCount(), builds);
}

TEST_F(RichTextMeshTest, AnAtlasDestroyedMidAnimationChangesNothing) {
  RichText* rich = Make("<s sprite=fire atlas=fx opn=4 os=10 w=10 h=10></s>");
  RichTextSpriteTag* tag = rich->GetSpriteTags().at(0);
  World::Step(0.05f);
  const Engine::Rect shown = tag->SpriteUvRect();
  const int builds = rich->meshRebuildCount();
  // The memory stays valid because the fixture's pointer still holds it, so the component has to
  // notice the destroyed state of the object itself.
  Engine::Object::DestroyImmediate(atlases[0].get());  // destroyed, still owned by the fixture
  for (int i = 0; i < 5; ++i) World::Step(0.1f);
  EXPECT_EQ(tag->SpriteUvRect(), shown);
  EXPECT_EQ(rich->meshRebuildCount(), builds);
}

TEST_F(RichTextMeshTest, TheMaterialKeyCarriesTheSlotTexturesWhileActive) {
  RichText* rich = Make("a");
  MMTProcesserKey key;
  EXPECT_TRUE(rich->GetKey(key));
  EXPECT_TRUE(key.richTextOn);
  EXPECT_EQ(key.richTextAtlasTexture1.Get(), textures[0].get());
  EXPECT_EQ(key.richTextAtlasTexture2.Get(), textures[1].get());
  EXPECT_EQ(key.richTextAtlasTexture3.Get(), textures[2].get());
  // Slots count from 0 but the key's textures from 1, so id 3 belongs to textures[2].
  EXPECT_EQ(key.RichTextTextureId(3), textures[2]->GetInstanceID());
  rich->SetEnabled(false);
  // A fresh key, so the values checked below cannot be left over from the active call.
  MMTProcesserKey off;
  EXPECT_FALSE(rich->GetKey(off));
  EXPECT_FALSE(off.richTextOn);
  EXPECT_EQ(off.richTextAtlasTexture1.Get(), nullptr);
}

// The key reaches the material the canvas draws with through the object's material modifier.
TEST_F(RichTextMeshTest, TheDrawnMaterialSamplesTheSlotTextures) {
  // The text uses only slot 1, yet all three textures are expected on the material: they come from
  // the slots and not from the sprites drawn.
  RichText* rich = Make("<s sprite=gem atlas=ui w=20 h=20></s>");
  // Make never adds the modifier, so finding one shows that the component brings it along.
  ASSERT_NE(rich->GetComponent<UIMaterialModifier>(), nullptr);
  Engine::Material* drawn = rich->canvasRenderer()->GetMaterial();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->IsKeywordEnabled("UI_RICH_TEXT"));
  EXPECT_EQ(drawn->GetTexture("_AtlasTex1"), textures[0].get());
  EXPECT_EQ(drawn->GetTexture("_AtlasTex2"), textures[1].get());
  EXPECT_EQ(drawn->GetTexture("_AtlasTex3"), textures[2].get());
}

}  // namespace
}  // namespace Game
