// The rich text's parse, read from its parse output and tag ranges (code points), and
// its sprite tags resolved through loaders a test supplies. Glyph metrics at size 10
// (engine/ui/Font.h): lower case 5 wide, blank and middle dot 3, lines 12 high.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "ui/render/UIMaterialModifier.h"
#include "ui/text/ComponentTypes.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextManager.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

struct Range {
  int start, end;
  bool operator==(const Range&) const = default;
};
void PrintTo(const Range& r, std::ostream* os) { *os << "[" << r.start << ", " << r.end << "]"; }

// Loaders as the scripts would supply them: named sprites and atlases, every call recorded.
class FakeLoaders : public RichTextManager::ScriptLoaders {
 public:
  bool Running() override { return running; }
  Engine::Sprite* LoadSprite(const std::string& spriteName, const std::string& iconType) override {
    calls.push_back("sprite " + spriteName + " " + iconType);
    if (raise) throw std::runtime_error("loader failed");
    const auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : it->second.get();
  }
  Engine::SpriteAtlas* LoadSpriteAtlas(const std::string& atlasName) override {
    calls.push_back("atlas " + atlasName);
    if (raise) throw std::runtime_error("loader failed");
    const auto it = atlases.find(atlasName);
    return it == atlases.end() ? nullptr : it->second.get();
  }

  // An icon whose texture is its own.
  void AddIcon(const std::string& name) {
    auto tex = std::make_unique<Engine::Texture2D>(name + "_tex");
    tex->width = tex->height = 64;
    auto sp = std::make_unique<Engine::Sprite>(name);
    sp->texture = tex.get();
    textures.push_back(std::move(tex));
    sprites[name] = std::move(sp);
  }
  // An atlas over a 100 x 50 texture with sprites of the given names, each 10 x 5 at x = 10 i.
  Engine::SpriteAtlas* AddAtlas(const std::string& name, const std::vector<std::string>& spriteNames) {
    auto tex = std::make_unique<Engine::Texture2D>(name + "_tex");
    tex->width = 100;
    tex->height = 50;
    auto atlas = std::make_unique<Engine::SpriteAtlas>(name);
    for (std::size_t i = 0; i < spriteNames.size(); ++i) {
      auto sp = std::make_unique<Engine::Sprite>(spriteNames[i]);
      sp->x = 10.0f * static_cast<float>(i);
      sp->y = 0;
      sp->width = 10;
      sp->height = 5;
      atlas->AddSprite(std::move(sp));
    }
    atlas->SetTexture(tex.get());
    textures.push_back(std::move(tex));
    Engine::SpriteAtlas* raw = atlas.get();
    atlases[name] = std::move(atlas);
    return raw;
  }

  bool running = true;
  bool raise = false;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<Engine::Texture2D>> textures;
  std::map<std::string, std::unique_ptr<Engine::Sprite>> sprites;
  std::map<std::string, std::unique_ptr<Engine::SpriteAtlas>> atlases;
};

class RichTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    RichTextManager::SetScriptLoaders(&loaders);
    rich = Make("Rich", {200, 100});
  }
  void TearDown() override {
    RichTextManager::SetScriptLoaders(nullptr);
    Engine::World::Reset();
  }

  RichText* Make(const char* name, const Engine::Vector2& size) {
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    auto* rt = go->TransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    auto* r = go->AddComponent<RichText>();
    r->SetFont(&font);
    r->SetFontSize(10);
    return r;
  }
  std::string Out() const { return EncodeUtf8(rich->parseOutput()); }
  std::vector<Range> Links() const {
    std::vector<Range> out;
    for (const RichTextLinkTag* t : rich->LinkTags())
      if (t->IsValid()) out.push_back({t->GetStartIndex(), t->GetEndIndex()});
    return out;
  }
  std::vector<Range> Sprites() const {
    std::vector<Range> out;
    for (const RichTextSpriteTag* t : rich->GetSpriteTags())
      if (t->IsValid()) out.push_back({t->GetStartIndex(), t->GetEndIndex()});
    return out;
  }
  RichTextSpriteTag* SpriteTag(int i) const { return rich->GetSpriteTags()[static_cast<std::size_t>(i)]; }
  static std::string Dots(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\u00B7";
    return s;
  }

  Engine::Font font{"Arial"};
  FakeLoaders loaders;
  RichText* rich = nullptr;
};

// --- Links ---

TEST_F(RichTextTest, LinkMarkupBecomesItsTextAndARangeWithItsAttributes) {
  struct Case {
    const char* text;
    std::string out;
    std::vector<Range> links;
  };
  const Case cases[] = {
      {"go <a href=1001 _ul=ff0000>here</a> now", "go here now", {{3, 6}}},
      {"<a href='x/1'>t</a>", "t", {{0, 0}}},  // one character at index 0 still counts
      {"<a href=\"x/1\">t</a>", "t", {{0, 0}}},
      {"<a x=1>ab</a>-<a y=2>c</a>", "ab-c", {{0, 1}, {3, 3}}},
      // Positions count code points: "ä" and "ö" are one character each.
      {"\u00E4 <a href=1>\u00F6\u00F6</a>!", "\u00E4 \u00F6\u00F6!", {{2, 3}}},
      // Malformed markup stays as written.
      {"<a href='x/1\">t</a>", "<a href='x/1\">t</a>", {}},
      {"<a>t</a>", "<a>t</a>", {}},
      {"<a href=1>t", "<a href=1>t", {}},
  };
  for (const Case& c : cases) {
    rich->SetText(c.text);
    EXPECT_EQ(Out(), c.out) << c.text;
    EXPECT_EQ(Links(), c.links) << c.text;
  }
  rich->SetText("go <a href=1001 _ul=ff0000>here</a> now");
  ASSERT_EQ(rich->LinkTags().size(), 1u);
  EXPECT_THAT(rich->LinkTags()[0]->GetParams(), ElementsAre(Pair("_ul", "ff0000"), Pair("href", "1001")));
  Engine::Color ul;
  ASSERT_TRUE(rich->LinkTags()[0]->GetUnderLineColor(ul));
  EXPECT_EQ(ul, Engine::Color(1, 0, 0, 1));
  rich->SetText("<a href='x/1'>t</a>");
  EXPECT_THAT(rich->LinkTags()[0]->GetParams(), ElementsAre(Pair("href", "x/1")));
  EXPECT_FALSE(rich->LinkTags()[0]->GetUnderLineColor(ul));
}

TEST_F(RichTextTest, ALinkTagNeedsItsComponent) {
  EXPECT_THROW(
      {
        try {
          RichTextLinkTag tag(nullptr);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "richText is null.");
          throw;
        }
      },
      std::invalid_argument);
}

// --- Sprites: placeholder runs ---

TEST_F(RichTextTest, ASpriteBecomesARunOfPlaceholdersAsWideAsItsWidth) {
  struct Case {
    const char* text;
    std::string out;
    std::vector<Range> sprites;
  };
  // The middle dot is 3 wide at size 10 and 6 at size 20.
  const Case cases[] = {
      {"<s sprite=a atlas=x w=9></s>", Dots(3), {{0, 2}}},
      {"<s sprite=a atlas=x w=10></s>!", Dots(4) + "!", {{0, 3}}},
      // abc is 15 wide: ceiling((27 - 15) / 2 / 3) = 2 on each side.
      {"<s sprite=a atlas=x w=27>abc</s>", Dots(2) + "abc" + Dots(2), {{0, 6}}},
      {"<s sprite=a atlas=x w=5>abc</s>", "abc", {{0, 2}}},
      // "s" measures its placeholder at that size; the next sprite goes back to the default.
      {"<s sprite=a atlas=x w=12 s=20></s><s sprite=b atlas=x w=12></s>",
       Dots(2) + Dots(4),
       {{0, 1}, {2, 5}}},
      // No width, a width that is no whole number, or one with too many digits: no run.
      {"a<s sprite=a atlas=x></s>b", "ab", {}},
      {"a<s sprite=a atlas=x w=abc></s>b", "ab", {}},
      {"a<s sprite=a atlas=x w=99999999999></s>b", "ab", {}},
      // However wide a sprite claims to be, its run is bounded.
      {"<s sprite=a atlas=x w=2147483647></s>",
       Dots(RichText::kMaxPlaceholders),
       {{0, RichText::kMaxPlaceholders - 1}}},
      // Sprite markup is matched in code points too.
      {"\u00E4<s sprite=a atlas=x w=3></s>", "\u00E4" + Dots(1), {{1, 1}}},
  };
  for (const Case& c : cases) {
    rich->SetText(c.text);
    EXPECT_EQ(Out(), c.out) << c.text;
    EXPECT_EQ(Sprites(), c.sprites) << c.text;
  }
}

TEST_F(RichTextTest, APlaceholderThatMeasuresNothingLeavesSpriteMarkupAsWritten) {
  rich->SetFont(nullptr);
  rich->SetText("<a href=1>go</a> <s sprite=a atlas=x w=9></s>");
  EXPECT_EQ(Out(), "go <s sprite=a atlas=x w=9></s>");
  EXPECT_EQ(Links(), (std::vector<Range>{{0, 1}}));
  EXPECT_TRUE(Sprites().empty());
}

TEST_F(RichTextTest, AHugeFontSizeIsBoundedToo) {
  rich->SetText("<s sprite=a atlas=x w=100000 s=99999999></s>");
  EXPECT_EQ(SpriteTag(0)->Size(), RichTextSpriteTag::kMaxAttributeValue);
  EXPECT_LE(static_cast<int>(rich->parseOutput().size()), RichText::kMaxPlaceholders);
}

TEST_F(RichTextTest, LinksKeepTheirCharactersAroundAndAroundSprites) {
  struct Case {
    const char* text;
    std::string out;
    std::vector<Range> links;
    std::vector<Range> sprites;
  };
  const Case cases[] = {
      // A link before and after a sprite.
      {"<a href=1>ab</a> <s sprite=a atlas=x w=9></s> <a href=2>c</a>",
       "ab " + Dots(3) + " c",
       {{0, 1}, {7, 7}},
       {{3, 5}}},
      // A link around a sprite covers the whole run.
      {"<a href=1>x<s sprite=a atlas=x w=9></s>y</a>", "x" + Dots(3) + "y", {{0, 4}}, {{1, 3}}},
      // A link that begins with a sprite keeps its start on the run's first character.
      {"<a href=1><s sprite=a atlas=x w=9></s>y</a>", Dots(3) + "y", {{0, 3}}, {{0, 2}}},
      {"z<a href=1><s sprite=a atlas=x w=9></s></a>", "z" + Dots(3), {{1, 3}}, {{1, 3}}},
      // ... also when its run is longer than its markup.
      {"<a href=1><s sprite=a w=90></s>y</a>", Dots(30) + "y", {{0, 30}}, {{0, 29}}},
      {"<a href=1>x<s sprite=a w=90></s>y</a>", "x" + Dots(30) + "y", {{0, 31}}, {{1, 30}}},
      // A link inside a caption moves with the caption.
      {"<s sprite=a atlas=x w=27><a href=1>abc</a></s>", Dots(2) + "abc" + Dots(2), {{2, 4}}, {{0, 6}}},
  };
  for (const Case& c : cases) {
    rich->SetText(c.text);
    EXPECT_EQ(Out(), c.out) << c.text;
    EXPECT_EQ(Links(), c.links) << c.text;
    EXPECT_EQ(Sprites(), c.sprites) << c.text;
  }
}

TEST_F(RichTextTest, ARunThatWouldBreakOverALineEndStartsANewLine) {
  // 30 wide: "aaaaa" fills 25, so a run of three dots (9) does not fit after it.
  rich = Make("Narrow", {30, 100});
  rich->SetText(
      "aaaaa<s sprite=a atlas=x w=9></s><a href=1>b</a> <a href=2>c</a><s sprite=b atlas=x w=3></s>");
  EXPECT_EQ(Out(), "aaaaa\r\n" + Dots(3) + "b c" + Dots(1));
  // Everything at or after the break moves by 2: the sprite itself and the links after it.
  EXPECT_EQ(Sprites(), (std::vector<Range>{{7, 9}, {13, 13}}));
  EXPECT_EQ(Links(), (std::vector<Range>{{10, 10}, {12, 12}}));
  // A link that begins with the broken sprite starts after the break as well.
  rich->SetText("aaaaa<a href=1><s sprite=a atlas=x w=9></s>b</a>");
  EXPECT_EQ(Out(), "aaaaa\r\n" + Dots(3) + "b");
  EXPECT_EQ(Links(), (std::vector<Range>{{7, 10}}));
  // A run that starts a wrapped line already fits there.
  rich->SetText("aaaaa <s sprite=a atlas=x w=9></s>");
  EXPECT_EQ(Out(), "aaaaa " + Dots(3));
}

// --- The text property and measuring ---

TEST_F(RichTextTest, TheSameTextParsesNothingAndAnEmptyTextResetsEveryTag) {
  rich->SetText("<a href=1>ab</a><s sprite=a atlas=x w=9></s>");
  const int parses = rich->parseCount();
  const int layoutMarks = rich->layoutDirtyCount();
  rich->SetText("<a href=1>ab</a><s sprite=a atlas=x w=9></s>");
  EXPECT_EQ(rich->parseCount(), parses);
  EXPECT_EQ(rich->layoutDirtyCount(), layoutMarks);
  rich->SetText("");
  EXPECT_EQ(rich->parseCount(), parses + 1);
  EXPECT_EQ(Out(), "");
  EXPECT_TRUE(rich->LinkTags().empty());
  EXPECT_TRUE(Sprites().empty());
  rich->SetText("");
  EXPECT_EQ(rich->parseCount(), parses + 1);
}

TEST_F(RichTextTest, PreferredSizesMeasureTheParseOutput) {
  rich->SetText("<a href=1>ab</a>");
  EXPECT_FLOAT_EQ(rich->preferredWidth(), 10);  // "ab", not its markup
  // Four words of 10 wrap one per line at width 12: four lines of 12.
  EXPECT_FLOAT_EQ(RichTextManager::CalcPreferredHeight(rich, "ab ab <a href=1>ab</a> ab", 12), 48);
  EXPECT_EQ(Out(), "ab ab ab ab");
  EXPECT_FLOAT_EQ(RichTextManager::CalcPreferredHeight(rich, "ab"), 12);
  EXPECT_FLOAT_EQ(RichTextManager::CalcPreferredHeight(nullptr, "ab"), 0);
}

TEST_F(RichTextTest, AFailedPopulationIsLoggedWithTheStringAndARepeatIsSkipped) {
  Engine::TextGenerator::SetFailurePredicate(
      [](std::string_view s) { return s.find("bad") != std::string_view::npos; });
  EXPECT_TRUE(rich->GeneratorPopulate("good"));
  const int populations = rich->cachedTextGenerator().populateCount();
  EXPECT_TRUE(rich->GeneratorPopulate("good"));
  EXPECT_EQ(rich->cachedTextGenerator().populateCount(), populations);
  Engine::Console::Clear();
  EXPECT_FALSE(rich->GeneratorPopulate("bad text"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "GeneratorPopulate Populate FAILED,STR=bad text"),
            1u);
  // The parse logs it too, and still gives its tags.
  rich->SetText("bad <s sprite=a atlas=x w=9></s>");
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "GeneratorPopulate Populate FAILED,STR=bad " + Dots(3)),
      1u);
  EXPECT_EQ(Sprites(), (std::vector<Range>{{4, 6}}));
}

TEST_F(RichTextTest, TheComponentBringsItsMaterialModifierAndIsRegisteredForContent) {
  EXPECT_NE(rich->gameObject()->GetComponent<UIMaterialModifier>(), nullptr);
  RegisterUITextComponentTypes();
  const Engine::ComponentType* type = Engine::ComponentRegistry::Find("Game.RichText");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"text", "fontSize", "alignment", "color", "raycastTarget", "richText"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
}

// --- Sprites: resolution ---

TEST_F(RichTextTest, AnIconResolvesThroughTheLoaderOnceAndDrawsItsWholeTexture) {
  loaders.AddIcon("gold");
  rich->SetText("<s sprite=gold iconType=item w=32 h=32></s> <s sprite=gold iconType=item w=16 h=16></s>");
  EXPECT_THAT(loaders.calls, ElementsAre("sprite gold item"));
  for (int i : {0, 1}) {
    EXPECT_EQ(SpriteTag(i)->AtlasIndex(), 0);
    EXPECT_EQ(SpriteTag(i)->SpriteUvRect(), Engine::Rect(0, 0, 1, 1));
  }
  EXPECT_FLOAT_EQ(SpriteTag(0)->Width(), 32);
  EXPECT_FLOAT_EQ(SpriteTag(0)->Height(), 32);
  ASSERT_EQ(rich->RTSDic().count("gold"), 1u);
  EXPECT_EQ(rich->RTSDic()["gold"].Texure.Get(), loaders.sprites["gold"]->texture.Get());
  EXPECT_EQ(rich->RTSDic()["gold"].Atlas.Get(), nullptr);
}

TEST_F(RichTextTest, AtMostThreeTexturesResolveInOneComponent) {
  for (const char* n : {"a", "b", "c", "d"}) loaders.AddIcon(n);
  loaders.AddAtlas("fx", {"fire"});
  rich->SetText(
      "<s sprite=a iconType=i w=3></s><s sprite=fire atlas=fx w=3></s><s sprite=c iconType=i w=3></s>"
      "<s sprite=d iconType=i w=3></s>");
  EXPECT_EQ(rich->RTSDic().size(), 3u);
  EXPECT_EQ(rich->RTSDic().count("d"), 0u);
  EXPECT_EQ(SpriteTag(0)->AtlasIndex(), 0);
  EXPECT_EQ(SpriteTag(1)->AtlasIndex(), 1);
  EXPECT_EQ(SpriteTag(2)->AtlasIndex(), 2);
  // The fourth is not even asked for; it keeps its run all the same.
  EXPECT_THAT(loaders.calls, ElementsAre("sprite a i", "atlas fx", "sprite c i"));
  EXPECT_EQ(Sprites().size(), 4u);
  // Later texts: the first three still resolve, a new one does not.
  loaders.calls.clear();
  rich->SetText("<s sprite=c iconType=i w=3></s><s sprite=b iconType=i w=3></s>");
  EXPECT_EQ(SpriteTag(0)->AtlasIndex(), 2);
  EXPECT_TRUE(loaders.calls.empty());
  EXPECT_EQ(rich->RTSDic().size(), 3u);
}

TEST_F(RichTextTest, AnAtlasSpriteTakesItsRectangleAndItsOwnSizeUnlessGivenOne) {
  loaders.AddAtlas("fx", {"coin", "gem"});
  rich->SetText("<s sprite=gem atlas=fx></s>");
  // gem is 10 x 5 at (10, 0) in a 100 x 50 texture.
  EXPECT_EQ(SpriteTag(0)->SpriteUvRect(), Engine::Rect(0.1f, 0, 0.1f, 0.1f));
  EXPECT_FLOAT_EQ(SpriteTag(0)->Width(), 10);
  EXPECT_FLOAT_EQ(SpriteTag(0)->Height(), 5);
  EXPECT_FALSE(SpriteTag(0)->IsDy());
  // The same tag object with w 40, then without w again; w abc reads 0; opn 1 is still.
  rich->SetText("<s sprite=gem atlas=fx w=40></s>");
  EXPECT_FLOAT_EQ(SpriteTag(0)->Width(), 40);
  for (const char* text : {"<s sprite=gem atlas=fx></s>", "<s sprite=gem atlas=fx w=abc opn=1></s>"}) {
    rich->SetText(text);
    EXPECT_FLOAT_EQ(SpriteTag(0)->Width(), 10) << text;
    EXPECT_FALSE(SpriteTag(0)->IsDy()) << text;
  }
  EXPECT_THAT(loaders.calls, ElementsAre("atlas fx"));
}

TEST_F(RichTextTest, WhatDoesNotResolveStillGetsItsRun) {
  loaders.AddAtlas("fx", {"coin"});
  loaders.AddIcon("gold");
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"<s sprite=missing atlas=fx w=9></s>", "not in its atlas"},
      {"<s sprite=coin atlas=nowhere w=9></s>", "no such atlas"},
      {"<s sprite=silver iconType=item w=9></s>", "no such icon"},
      {"<s atlas=fx w=9></s>", "no sprite"},
      {"<s sprite=coin w=9></s>", "neither icon type nor atlas"},
  };
  for (const Case& c : cases) {
    auto& tags = rich->RTSDic();
    const std::size_t slots = tags.size();
    rich->SetText(c.text);
    EXPECT_EQ(Out(), Dots(3)) << c.why;
    EXPECT_EQ(Sprites(), (std::vector<Range>{{0, 2}})) << c.why;
    EXPECT_EQ(SpriteTag(0)->sprite(), nullptr) << c.why;
    EXPECT_EQ(tags.size(), slots) << c.why;
  }
  // Without a running Lua host nothing is asked of the scripts.
  loaders.running = false;
  loaders.calls.clear();
  Engine::Sprite* sprite = loaders.sprites["gold"].get();
  EXPECT_FALSE(RichTextManager::LoadSprite("gold", "item", sprite));
  EXPECT_EQ(sprite, nullptr);
  Engine::SpriteAtlas* atlas = loaders.atlases["fx"].get();
  EXPECT_FALSE(RichTextManager::LoadSpriteAtlas("fx", atlas));
  EXPECT_EQ(atlas, nullptr);
  EXPECT_TRUE(loaders.calls.empty());
}

TEST_F(RichTextTest, ALoaderThatRaisesEndsTheParseWithNoTagLeft) {
  loaders.AddIcon("gold");
  rich->SetText("<a href=1>ab</a><s sprite=x atlas=y w=9></s>");
  ASSERT_EQ(Links().size(), 1u);
  loaders.raise = true;
  const std::string text = "<a href=2>cd</a><s sprite=gold iconType=item w=9></s>";
  EXPECT_THROW(rich->SetText(text), std::runtime_error);
  EXPECT_TRUE(Links().empty());
  EXPECT_TRUE(Sprites().empty());
  EXPECT_EQ(rich->parseOutputText(), text);
  // The next text parses as usual.
  loaders.raise = false;
  rich->SetText("<a href=3>e</a>");
  EXPECT_EQ(Links(), (std::vector<Range>{{0, 0}}));
}

TEST_F(RichTextTest, ALoaderMayParseAnotherRichTextInTheMiddleOfAParse) {
  RichText* other = Make("Other", {200, 100});
  loaders.AddIcon("gold");
  struct Reentrant : FakeLoaders {
    RichText* other = nullptr;
    FakeLoaders* inner = nullptr;
    Engine::Sprite* LoadSprite(const std::string& n, const std::string& t) override {
      other->SetText("xy <a href=9>zz</a>");
      return inner->LoadSprite(n, t);
    }
  } reentrant;
  reentrant.other = other;
  reentrant.inner = &loaders;
  RichTextManager::SetScriptLoaders(&reentrant);
  rich->SetText("<a href=1>ab</a> <s sprite=gold iconType=item w=9></s> <a href=2>c</a>");
  EXPECT_EQ(Out(), "ab " + Dots(3) + " c");
  EXPECT_EQ(Links(), (std::vector<Range>{{0, 1}, {7, 7}}));
  EXPECT_EQ(EncodeUtf8(other->parseOutput()), "xy zz");
}

TEST_F(RichTextTest, AnAnimatedSpriteStepsThroughItsFramesInALoop) {
  Engine::SpriteAtlas* atlas = loaders.AddAtlas("fx", {"fire_1", "fire_2", "fire_3", "fire_4"});
  rich->SetText("<s sprite=fire atlas=fx opn=4 os=10></s>");
  // The component's own frame step is off: the test steps the tag.
  rich->SetEnabled(false);
  RichTextSpriteTag* tag = SpriteTag(0);
  ASSERT_TRUE(tag->IsDy());
  EXPECT_EQ(tag->sprite(), atlas->GetSprite("fire_1"));
  EXPECT_FLOAT_EQ(tag->Width(), 10);
  // Frames sit 10 apart in a 100 wide texture: frame k at u = (k - 1) / 10.
  std::vector<int> shown;
  for (int frame = 0; frame < 10; ++frame) {
    Engine::World::Step(0.06f);
    Engine::Rect r;
    shown.push_back(tag->GetSpriteUvRect(r) ? static_cast<int>(std::lround(r.x * 10)) + 1 : 0);
  }
  // At most one frame per 0.1 s: a change every other step of 0.06 s.
  EXPECT_THAT(shown, ElementsAre(1, 0, 2, 0, 3, 0, 4, 0, 1, 0));
}

TEST_F(RichTextTest, AFrameStepWithoutItsAtlasChangesNothing) {
  loaders.AddAtlas("fx", {"fire_1", "fire_2"});
  rich->SetText("<s sprite=fire atlas=fx opn=2 os=10></s>");
  rich->SetEnabled(false);
  RichTextSpriteTag* tag = SpriteTag(0);
  const Engine::Rect before = tag->SpriteUvRect();
  loaders.atlases["fx"].reset();
  Engine::World::Step(0.5f);
  Engine::Rect r{7, 7, 7, 7};
  EXPECT_FALSE(tag->GetSpriteUvRect(r));
  EXPECT_EQ(r, Engine::Rect(7, 7, 7, 7));
  EXPECT_EQ(tag->dynamicInfo().curIndex, 0);
  EXPECT_EQ(tag->SpriteUvRect(), before);
}

TEST_F(RichTextTest, AReusedTagForgetsTheAtlasOfTheEarlierText) {
  loaders.AddAtlas("fx", {"fire_1", "fire_2"});
  rich->SetText("<s sprite=fire atlas=fx opn=2 os=10></s>");
  ASSERT_NE(SpriteTag(0)->dynamicInfo().Atlas.Get(), nullptr);
  rich->SetText("<s sprite=smoke atlas=none opn=2 os=10></s>");
  EXPECT_EQ(SpriteTag(0)->dynamicInfo().Atlas.Get(), nullptr);
  rich->SetEnabled(false);
  Engine::World::Step(0.5f);
  Engine::Rect r;
  EXPECT_FALSE(SpriteTag(0)->GetSpriteUvRect(r));
}

// --- Clicks through the facade ---

TEST_F(RichTextTest, BindCallsItsFunctionWithTheClickedLinksAttributesOrNone) {
  std::vector<std::string> seen;
  RichTextManager::Bind(
      rich, [&seen](const RichTextParams* params) { seen.push_back(params ? params->at("href") : "none"); });
  RichTextManager::Bind(rich, [&seen](const RichTextParams*) { seen.push_back("second"); });
  const RichTextParams params{{"href", "1001"}};
  rich->onClick().Invoke(&params);
  rich->onClick().Invoke(nullptr);
  EXPECT_THAT(seen, ElementsAre("1001", "second", "none", "second"));
}

}  // namespace
}  // namespace Game
