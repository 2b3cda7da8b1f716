// Sprite text and the sprite item row, read from the images and items they leave under
// their object: which are active and which sprite each shows. Characters are code points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/SpriteText.h"
#include "ui/text/UITextHandler.h"
#include "ui/widgets/SpriteSetters.h"

namespace Game {
namespace {

using Engine::GameObject;

// What one image or item shows: "-" when inactive, else its sprite's name ("" for none).
std::string Shown(Engine::Image* image) {
  // A null image yields text that no expected list contains, so the comparison fails with a
  // readable difference instead of a crash.
  if (!image) return "(gone)";
  // Checked before the sprite, so a hidden image that still holds a sprite reads as "-". Only the
  // object's own flag counts, not its parents'.
  if (!image->gameObject()->ActiveSelf()) return "-";
  return image->GetSprite() ? image->GetSprite()->Name() : "";
}

class SpriteTextTest : public ::testing::Test {
 protected:
  // The world and the console are global and outlast a test, so both are emptied here; the atlas
  // and font are members, new with each fixture.
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    // The digits stop at 5, which leaves "9" as a character without a symbol. "crit" and the
    // "red_" sprites get no symbol below, so the font cannot reach them; only item content names
    // them.
    for (const char* name :
         {"num_0", "num_1", "num_2", "num_3", "num_4", "num_5", "num_x", "crit", "red_a", "red_\u00e9"}) {
      auto sprite = std::make_unique<Engine::Sprite>(name);
      sprite->width = 20;
      sprite->height = 30;
      atlas_.AddSprite(std::move(sprite));
    }
    font_.atlas = &atlas_;
    // Symbols are keyed by strings, not by char, so a character of several bytes can be a key. "3"
    // leads to "num_3", which is then looked up in the atlas.
    for (const char* c : {"0", "1", "2", "3", "4", "5"}) font_.symbols[c] = std::string("num_") + c;
    font_.symbols["\u00d7"] = "num_x";
  }

  // The template image sits on an object of its own, outside the row, so the row's child count
  // covers only what the text itself creates.
  SpriteText* MakeSpriteText() {
    GameObject* glyph = GameObject::CreateWithTransform<Engine::RectTransform>("Glyph");
    glyph->AddComponent<Engine::Image>();
    GameObject* row = GameObject::CreateWithTransform<Engine::RectTransform>("Row");
    auto* text = row->AddComponent<SpriteText>();
    text->m_Font = &font_;
    text->cloneImg = glyph->GetComponent<Engine::Image>();
    return text;
  }
  static std::vector<std::string> Images(const SpriteText* text) {
    std::vector<std::string> out;
    for (const auto& image : text->images()) out.push_back(Shown(image.Get()));
    return out;
  }

  // Builds a new row with its own template item at each call. Items find sprites by name through
  // their setter's atlas; the font plays no part.
  UITextHandler* MakeHandler() {
    GameObject* item = GameObject::CreateWithTransform<Engine::RectTransform>("Item");
    item->AddComponent<Engine::Image>();
    item->AddComponent<UIImageSpriteSet>()->atlas = &atlas_;
    GameObject* row = GameObject::CreateWithTransform<Engine::RectTransform>("Row");
    auto* handler = row->AddComponent<UITextHandler>();
    handler->m_TextItem = item;
    return handler;
  }
  // Reads the name from each item's setter, where Images reads the sprite from the image itself.
  static std::vector<std::string> Items(const UITextHandler* handler) {
    std::vector<std::string> out;
    for (const auto& item : handler->items())
      out.push_back(item && !item->ActiveSelf() ? "-" : item->GetComponent<UIImageSpriteSet>()->SpriteName());
    return out;
  }

  // Declared before the font that points to it: members are destroyed in reverse order, so the
  // font goes first.
  Engine::SpriteAtlas atlas_{"digits"};
  SpriteFont font_{"digitsFont"};
};

TEST_F(SpriteTextTest, ImagesFollowTheTextAfterTheFrameAndAreKeptWhenItShrinks) {
  SpriteText* text = MakeSpriteText();
  struct Case {
    const char* text;
    std::vector<std::string> images;
  };
  const Case cases[] = {
      {"12345", {"num_1", "num_2", "num_3", "num_4", "num_5"}},
      {"12", {"num_1", "num_2", "-", "-", "-"}},
      // One image per code point: the two-byte sign is one character.
      {"1\u00d72", {"num_1", "num_x", "num_2", "-", "-"}},
      // A character the font has no symbol for shows an image without sprite.
      {"9", {"", "-", "-", "-", "-"}},
      {"", {"-", "-", "-", "-", "-"}},
  };
  // One text runs through all the cases, so their order matters: the longest comes first and
  // creates the five images that later cases show or hide. Neighbouring cases must differ, since
  // setting the same text again does not mark it dirty.
  for (const Case& c : cases) {
    text->SetText(c.text);
    EXPECT_TRUE(text->m_IsDirty) << c.text;
    Engine::World::Step(0.02f);
    EXPECT_EQ(Images(text), c.images) << c.text;
    EXPECT_FALSE(text->m_IsDirty) << c.text;
  }
  // Still the five of the longest case: shorter texts neither destroyed images nor added new ones.
  EXPECT_EQ(text->gameObject()->transform()->ChildCount(), 5);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

TEST_F(SpriteTextTest, ImagesTakeTheirSpritesNativeSizeAndTheSameTextChangesNothing) {
  SpriteText* text = MakeSpriteText();
  text->SetText("10");
  text->LateRefresh();  // what the frame loop runs after its updates, at once
  ASSERT_EQ(Images(text), (std::vector<std::string>{"num_1", "num_0"}));
  // Image 1 shows "num_0"; its size is the 20 by 30 given to the sprites in SetUp.
  EXPECT_EQ(text->images()[1]->gameObject()->TransformAs<Engine::RectTransform>()->SizeDelta(),
            Engine::Vector2(20, 30));
  text->SetText("10");
  EXPECT_FALSE(text->m_IsDirty);
}

TEST_F(SpriteTextTest, WithoutATemplateTheTextIsLoggedAndNothingIsShown) {
  SpriteText* text = MakeSpriteText();
  text->cloneImg = nullptr;
  text->SetText("12");
  Engine::World::Step(0.02f);
  EXPECT_TRUE(text->images().empty());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "SpriteText: no cloneImg to show \"12\" on Row"),
            1u);
}

TEST(SpriteFontTest, ReadsItsAtlasAndSymbolsAndNamesWhatItRefuses) {
  std::string error;
  auto font =
      SpriteFont::Read(R"({"atlas": {"texture": "t", "sprites": [{"name": "n1", "rect": [0, 0, 4, 4]}]},
                                   "symbols": {"_keys": ["1", "2"], "_values": ["n1", "n2"]}})",
                       error);
  ASSERT_NE(font, nullptr) << error;
  ASSERT_NE(font->GetSymbol("1"), nullptr);
  EXPECT_EQ(font->GetSymbol("1")->Name(), "n1");
  EXPECT_EQ(font->GetSymbol("2"), nullptr);  // named, but not in the atlas
  EXPECT_EQ(font->GetSymbol("3"), nullptr);

  struct Bad {
    const char* document;
    const char* error;
  };
  // Each error is a fragment to be found in the message, not the whole of it. The third document
  // has keys without values; the fourth gives one key twice.
  for (const Bad& bad : {
           Bad{"[1]", "Game.SpriteFont: not a JSON object"},
           Bad{R"({"atlas": {"sprites": 3}})", "Game.SpriteFont: \"atlas\": "},
           Bad{R"({"symbols": {"_keys": ["1"]}})", "Game.SpriteFont: \"symbols\" must hold"},
           Bad{R"({"symbols": {"_keys": ["1", "1"], "_values": ["a", "b"]}})", "key \"1\" is repeated"},
       }) {
    // Emptied so that a message left by the case before cannot satisfy the search.
    error.clear();
    EXPECT_EQ(SpriteFont::Read(bad.document, error), nullptr) << bad.document;
    EXPECT_NE(error.find(bad.error), std::string::npos) << bad.document << ": " << error;
  }
}

TEST_F(SpriteTextTest, ItemContentSetsOneItemPerCharacterOrWholeName) {
  struct Case {
    const char* content;
    std::vector<std::string> items;
  };
  // "|" separates segments and "@" splits each into prefix and characters: "num_@12" gives "num_1"
  // and "num_2". With the prefix "Whole", the rest is a single sprite name.
  const Case cases[] = {
      {"num_@1250", {"num_1", "num_2", "num_5", "num_0"}},
      {"Whole@crit", {"crit"}},
      {"num_@1250|Whole@crit", {"num_1", "num_2", "num_5", "num_0", "crit"}},
      {"Whole@crit|num_@12", {"crit", "num_1", "num_2"}},
      {"||", {}},
      {"red_@|Whole@crit", {"crit"}},             // an empty list leaves the index where it was
      {"Whole@", {""}},                           // an empty name hides the image
      {"num_@12@34", {"num_1", "num_2"}},         // text after a second "@" is ignored
      {"red_@a\u00e9", {"red_a", "red_\u00e9"}},  // code points, not bytes
      {"num_@1|junk|num_@2", {"num_1", "num_2"}},
  };
  for (const Case& c : cases) {
    // A new handler for each case, because items left by a longer content would stay in the list.
    UITextHandler* handler = MakeHandler();
    handler->ShowContent(c.content);
    Engine::World::Step(0.02f);
    EXPECT_EQ(Items(handler), c.items) << c.content;
    EXPECT_FALSE(handler->m_IsDirty);
  }
  // Counted over all the cases: the segment without "@" is warned about once and takes no item.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "segment \"junk\""), 1u);
}

TEST_F(SpriteTextTest, ItemsAreReusedByPositionAndRecycleHidesThem) {
  UITextHandler* handler = MakeHandler();
  handler->ShowContent("num_@123");
  Engine::World::Step(0.02f);
  handler->ShowContent("num_@4");
  Engine::World::Step(0.02f);
  // Items beyond the last one set are left as they were.
  EXPECT_EQ(Items(handler), (std::vector<std::string>{"num_4", "num_2", "num_3"}));
  // Takes effect at once, without a frame, and keeps the objects: the next content reuses item 0
  // while the other two stay hidden.
  handler->OnRecycle();
  EXPECT_EQ(Items(handler), (std::vector<std::string>{"-", "-", "-"}));
  handler->ShowContent("Whole@crit");
  Engine::World::Step(0.02f);
  EXPECT_EQ(Items(handler), (std::vector<std::string>{"crit", "-", "-"}));
  EXPECT_EQ(handler->gameObject()->transform()->ChildCount(), 3);

  // The result is the index of the scheme just added, counted from 0.
  EXPECT_EQ(handler->AddColorScheme({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0);
  EXPECT_EQ(handler->AddColorScheme({1, 1, 0}, {0, 1, 1}, {1, 0, 1}), 1);
}

TEST_F(SpriteTextTest, TheRevealHidesTheRowThenShowsQueuedItemsOneAnIntervalApart) {
  UITextHandler* handler = MakeHandler();
  handler->ShowContent("num_@12");
  Engine::World::Step(0.15f);  // applies the content; the reveal reads this frame's 0.15 s
  GameObject* first = handler->items()[0].Get();
  GameObject* second = handler->items()[1].Get();
  auto* rect = handler->gameObject()->TransformAs<Engine::RectTransform>();
  // Taken before the reveal starts, as its second step moves the row.
  const Engine::Vector3 start = rect->Position();

  handler->StateChange();  // nothing queued: nothing happens
  EXPECT_EQ(handler->m_LayoutState, 0);
  // Setting content did not fill the queue, so the test queues the items itself.
  handler->m_ShowQueue = {first, second};
  std::vector<std::string> calls;
  handler->m_BeginCallback = [&] { calls.push_back("begin"); };
  handler->m_EndCallback = [&] { calls.push_back("end"); };

  handler->StateChange();
  EXPECT_EQ(handler->m_LayoutState, 1);
  handler->StateChange();
  EXPECT_EQ(handler->m_LayoutState, 2);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(rect->Position(), start - Engine::Vector3(0, 2000, 0));

  // 0.15 s is not above the 0.2 s interval; 0.3 s is.
  const std::vector<std::vector<bool>> shown = {{false, false}, {true, false}, {true, false}, {true, true}};
  // No frame runs between these calls, so each adds the same 0.15 s: 0.15, then 0.3 shows the
  // first item. The third call shows nothing, so the timer restarts from zero; carrying over the
  // spare 0.1 s would give 0.25 and show the second item too early.
  for (const auto& expected : shown) {
    handler->StateChange();
    EXPECT_EQ((std::vector<bool>{first->ActiveSelf(), second->ActiveSelf()}), expected);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
  // Finishing empties the queue and drops both callbacks, so another reveal needs them set again.
  EXPECT_TRUE(handler->m_ShowQueue.empty());
  EXPECT_FALSE(handler->m_BeginCallback);
  EXPECT_FALSE(handler->m_EndCallback);
}

}  // namespace
}  // namespace Game
