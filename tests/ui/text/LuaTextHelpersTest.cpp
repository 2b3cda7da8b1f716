// Sprite text, the sprite item row, the typewriter and the localization table as
// scripts drive them, through every member they register.
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/text/Localization.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Typewriter.h"
#include "ui/text/UITextHandler.h"
#include "ui/widgets/SpriteSetters.h"

namespace {

using Engine::GameObject;
using ::testing::HasSubstr;

// Publishes each component to Lua as a global and drives it from script, while the C++ side checks
// the effect. The atlas is a member so that it lives as long as the components that point to it
// during a test.
class LuaTextHelpersTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    for (const char* n : {"n1", "n2", "crit"}) atlas_.AddSprite(std::make_unique<Engine::Sprite>(n));
  }
  void TearDown() override {
    // The localization table is static and would carry its entries over into the next test, so it
    // is emptied here.
    Game::Localization::data().clear();
    LuaBindingTest::TearDown();
  }
  Engine::SpriteAtlas atlas_{"digits"};
};

TEST_F(LuaTextHelpersTest, SpriteTextTakesItsTextAndRefreshesAtOnce) {
  Game::SpriteFont font("font");
  font.atlas = &atlas_;
  // Maps the character 1 to a sprite name, so the text '11' needs two images that show the same
  // sprite.
  font.symbols["1"] = "n1";
  GameObject* glyph = GameObject::CreateWithTransform<Engine::RectTransform>("Glyph");
  glyph->AddComponent<Engine::Image>();
  auto* text =
      GameObject::CreateWithTransform<Engine::RectTransform>("Row")->AddComponent<Game::SpriteText>();
  text->m_Font = &font;
  text->cloneImg = glyph->GetComponent<Engine::Image>();
  Global("st", text);
  // LateRefresh is called from the script, so the images exist without stepping a frame.
  Run("st.text = '11'; assert(st.text == '11'); st:LateRefresh()");
  ASSERT_EQ(text->images().size(), 2u);
  EXPECT_EQ(text->images()[1]->GetSprite(), atlas_.GetSprite("n1"));
  Run("st:SetDirty()");
  EXPECT_TRUE(text->m_IsDirty);
  EXPECT_EQ(Eval<std::string>("tostring(st ~= nil)"), "true");
  EXPECT_THAT(Error("st.text = {}"), HasSubstr("string expected, got table"));
}

TEST_F(LuaTextHelpersTest, TheItemRowShowsContentRecyclesAndCountsSchemes) {
  GameObject* item = GameObject::CreateWithTransform<Engine::RectTransform>("Item");
  item->AddComponent<Engine::Image>();
  item->AddComponent<Game::UIImageSpriteSet>()->atlas = &atlas_;
  auto* handler =
      GameObject::CreateWithTransform<Engine::RectTransform>("Row")->AddComponent<Game::UITextHandler>();
  handler->m_TextItem = item;
  Global("h", handler);
  // Segments are separated by a bar. 'n@12' gives one item for each digit, with n as the prefix of
  // the sprite name, while 'Whole@crit' uses crit as a single name. That makes 2 + 1 = 3 items,
  // the last one showing crit. They appear with the next frame.
  Run("h:ShowContent('n@12|Whole@crit')");
  Engine::World::Step(0.02f);
  ASSERT_EQ(handler->items().size(), 3u);
  EXPECT_EQ(handler->items()[2]->GetComponent<Game::UIImageSpriteSet>()->SpriteName(), "crit");
  // Recycling hides the items but keeps them in the list, which is why the first can still be read
  // afterwards.
  Run("h:OnRecycle()");
  EXPECT_FALSE(handler->items()[0]->ActiveSelf());
  Run("h:SetDirty()");
  EXPECT_TRUE(handler->m_IsDirty);
  const char* scheme =
      "h:AddColorScheme({r = 1, g = 1, b = 1, a = 1}, {r = 0, g = 0, b = 0, a = 1}, "
      "{r = 1, g = 0, b = 0, a = 1})";
  // Each evaluation adds another scheme and returns its index, so the same script gives 0 and then
  // 1. The third colour is the one stored for the outline.
  EXPECT_EQ(Eval<int>(scheme), 0);
  EXPECT_EQ(Eval<int>(scheme), 1);
  EXPECT_EQ(handler->m_ColorSchemes[1].outlineEffectColor, Engine::Color(1, 0, 0, 1));
  // The colon call passes the object itself, so the message counts one argument more than the
  // script wrote.
  EXPECT_THAT(Error("h:ShowContent()"), HasSubstr("no overload for method takes '1' arguments"));
}

TEST_F(LuaTextHelpersTest, TheTypewriterTypesAndSkipsEachForm) {
  GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("Dialog");
  auto* text = go->AddComponent<Engine::Text>();
  Global("tw", go->AddComponent<Game::Typewriter>());
  Run("tw:ShowContent('ab', 0.05)");
  // The frame lasts two typing intervals of 0.05, but only one character is out after it.
  Engine::World::Step(0.1f);
  EXPECT_EQ(text->text(), "a");
  // Skip completes the text and returns true while something is still being typed. With nothing
  // left to finish it returns false, so a script can use the result to decide whether to move on.
  EXPECT_TRUE(Eval<bool>("tw:Skip()"));
  EXPECT_EQ(text->text(), "ab");
  EXPECT_FALSE(Eval<bool>("tw:Skip()"));
  // The third argument is shown from the start and only the first is typed after it, so 'ab' is
  // there before any frame passes.
  Run("tw:ShowContentAdd('c', 0.05, 'ab')");
  EXPECT_EQ(text->text(), "ab");
  EXPECT_TRUE(Eval<bool>("tw:Skip()"));
  EXPECT_EQ(text->text(), "abc");
  Run("tw:ShowContentAddColor('hi', 0.05, 'P:', '00ff00'); assert(tw:Skip())");
  // The prefix stays outside the colour tag, and the # is added to the value that the script
  // passes.
  EXPECT_EQ(text->text(), "P:<color=#00ff00>hi</color>");
  // The event base's members are there too.
  EXPECT_EQ(Eval<std::string>("type(tw.Trigger)"), "function");
  EXPECT_THAT(Error("tw:ShowContent('ab')"), HasSubstr("no overload for method takes '2' arguments"));
}

TEST_F(LuaTextHelpersTest, LocalizationIsSetUpFromATextAssetAndReadByKey) {
  // A line is split at its first comma only, so the text for hello keeps its own comma. The last
  // line has none; it is reported as a warning and the other entries still load.
  Engine::TextAsset lang("lang", "hello,Hello, you\n7,seven\nbad");
  Global("lang", &lang);
  Run("Game.Localization.SetupData(lang)");
  EXPECT_EQ(Eval<std::string>("Game.Localization.Get('hello')"), "Hello, you");
  EXPECT_EQ(Eval<std::string>("Game.Localization.Get(7)"), "seven");  // a number is looked up as its text
  // A key that is not in the table gives an empty string and not nil, so scripts can use the
  // result as text without a check.
  EXPECT_EQ(Eval<std::string>("Game.Localization.Get('missing')"), "");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "localization data error:bad"), 1u);
}

}  // namespace
