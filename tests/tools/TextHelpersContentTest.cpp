// Sprite text, the sprite item row, the typewriter and localized labels placed in a
// level built by the bundle builder behave as they do made in code: the sprite font is
// a data asset of the level's bundle, the templates are objects of the level's tree.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binding/components/AllComponentTypes.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/text/Localization.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Typewriter.h"
#include "ui/text/UITextHandler.h"
#include "ui/widgets/SpriteSetters.h"

namespace {

using BuiltLevel::Find;

// The symbol table is two parallel lists in which the entry at one position of _keys takes the
// sprite name at the same position of _values, so "1" shows d1. Those names have to exist among
// the atlas sprites.
const char* kFont = R"({"type": "Game.SpriteFont",
  "atlas": {"texture": "digits", "sprites": [{"name": "d0", "rect": [0, 0, 10, 20]},
    {"name": "d1", "rect": [10, 0, 10, 20]}, {"name": "d2", "rect": [20, 0, 10, 20]}]},
  "symbols": {"_keys": ["0", "1", "2"], "_values": ["d0", "d1", "d2"]}})";

// The two numbered sprites share the prefix num_, which the row's content string below relies on
// to name them by digit.
const char* kAtlas = R"({"type": "SpriteAtlas", "texture": "icons", "sprites": [
  {"name": "num_1", "rect": [0, 0, 8, 8]}, {"name": "num_2", "rect": [8, 0, 8, 8]},
  {"name": "crit", "rect": [16, 0, 8, 8]}]})";

// The templates sit under an inactive parent, so they are not shown themselves and serve only as
// sources for copies. The asset names "digits" and "icons" match the file names handed to
// LoadLevel without their .asset.json ending, and the object paths start at Templates, leaving out
// UIRoot.
const char* kScene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
    {"name": "Templates", "active": false, "transform": {"type": "RectTransform"}, "children": [
      {"name": "Glyph", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
      {"name": "Item", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
        {"type": "Game.UIImageSpriteSet", "fields": {"atlas": {"asset": "icons"}}}]}]},
    {"name": "Digits", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.SpriteText", "fields": {"m_Text": "120", "m_Font": {"asset": "digits"},
        "cloneImg": {"path": "Templates/Glyph", "component": "Image"}}}]},
    {"name": "Row", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.UITextHandler", "fields": {"m_TextItem": {"path": "Templates/Item"}, "m_TimeInterval": 0.5}}]},
    {"name": "Dialog", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"},
      {"type": "Game.Typewriter", "fields": {"onEventData": {"funcName": "OnTyped"}}}]},
    {"name": "Title", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"},
      {"type": "Game.LocalizationText", "fields": {"key": "title"}}]}]}]})";

class TextHelpersContentTest : public BuiltLevel::Fixture {
 protected:
  // The sprite font is a data asset, so its type has to be registered before either test builds a
  // bundle that contains one.
  void SetUp() override {
    Fixture::SetUp();
    Game::RegisterAllDataAssetTypes();
  }
  // The label table is static and outlives the test, so it is emptied here to keep its entries
  // from reaching the next one.
  void TearDown() override {
    Game::Localization::data().clear();
    Fixture::TearDown();
  }
};

TEST_F(TextHelpersContentTest, ABuiltLevelShowsSpriteTextItemsTypingAndLocalizedLabels) {
  Engine::TextAsset lang("lang", "// labels\ntitle,The Title");
  // The table is filled before the level loads, so the key "title" already has its value when the
  // Title label comes up. The label's text is checked at the end of the test.
  Game::Localization::SetupData(&lang);
  ASSERT_TRUE(LoadLevel(kScene, {{"digits.asset.json", kFont}, {"icons.asset.json", kAtlas}}));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  // The sprite text set in the scene shows after the level's first frame, in the font's sprites.
  auto* digits = Find("Digits")->GetComponent<Game::SpriteText>();
  // Loading alone makes no images. They appear in the step that follows, so this check has to come
  // before it.
  EXPECT_TRUE(digits->images().empty());
  Engine::World::Step(0.02f);
  digits = Find("Digits")->GetComponent<Game::SpriteText>();
  ASSERT_NE(digits->m_Font.Get(), nullptr);
  std::vector<std::string> shown;
  // The text "120" passes through the symbol table one character at a time and gives d1, d2, d0.
  // An image without a sprite is recorded as an empty name, so it fails the comparison instead of
  // crashing the test.
  for (const auto& image : digits->images())
    shown.push_back(image->GetSprite() ? image->GetSprite()->Name() : "");
  EXPECT_EQ(shown, (std::vector<std::string>{"d1", "d2", "d0"}));
  // The three copies are children of Digits itself, one for each character, while the template
  // stays under Templates.
  EXPECT_EQ(Find("Digits")->transform()->ChildCount(), 3);

  auto* row = Find("Row")->GetComponent<Game::UITextHandler>();
  EXPECT_FLOAT_EQ(row->m_TimeInterval, 0.5f);
  // The bar separates two entries. In the first, num_ is a prefix joined to each character of
  // "12", giving num_1 and num_2. In the second, Whole makes the rest a single sprite name, giving
  // crit.
  row->ShowContent("num_@12|Whole@crit");
  Engine::World::Step(0.02f);
  std::vector<std::string> items;
  for (const auto& item : row->items()) {
    // The copies come from a template under an inactive parent, so it is worth checking that each
    // one is active in the row.
    EXPECT_TRUE(item->ActiveSelf());
    items.push_back(item->GetComponent<Game::UIImageSpriteSet>()->SpriteName());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"num_1", "num_2", "crit"}));

  auto* writer = Find("Dialog")->GetComponent<Game::Typewriter>();
  EXPECT_EQ(writer->onEventData.funcName, "OnTyped");
  // The interval is 0.01 and a step lasts 0.02, yet the first step shows only "h" and the second
  // "hi". Here a frame adds one character even when its time covers two intervals.
  writer->ShowContent("hi", 0.01f);
  Engine::World::Step(0.02f);
  EXPECT_EQ(Find("Dialog")->GetComponent<Engine::Text>()->text(), "h");
  Engine::World::Step(0.02f);
  EXPECT_EQ(Find("Dialog")->GetComponent<Engine::Text>()->text(), "hi");
  // Both characters are already out, so there is nothing left to skip and the call answers false.
  EXPECT_FALSE(writer->Skip());

  EXPECT_EQ(Find("Title")->GetComponent<Engine::Text>()->text(), "The Title");
}

TEST_F(TextHelpersContentTest, TheBuilderRefusesABadSpriteFontNamingTheFile) {
  // Only the build runs here and no level is booted. The symbols field is malformed, with a number
  // as a key and no _values list. The error has to name both the file and the quoted field, so
  // that whoever edits the asset can find the place.
  const auto built =
      BuildLevel(R"({"objects": []})",
                 {{"digits.asset.json", R"({"type": "Game.SpriteFont", "symbols": {"_keys": [1]}})"}});
  EXPECT_FALSE(built.ok);
  EXPECT_NE(built.error.find("digits"), std::string::npos) << built.error;
  EXPECT_NE(built.error.find("\"symbols\""), std::string::npos) << built.error;
}

}  // namespace
