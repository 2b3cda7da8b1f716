// The rich text's facade from Lua: loaders the scripts define (called with the tag's
// names, nil and errors included), the loaders called from Lua with their placeholders,
// Bind with a Lua function that receives the clicked link's attributes, and measuring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "platform/lua/LuaException.h"
#include "shell/lua/LuaManager.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextManager.h"
#include "ui/text/RichTextMarkup.h"

namespace {

using ::testing::HasSubstr;

// Runs rich text against the Lua state of a LuaManager component, not the state of the base
// fixture, so HostRun, HostEval and Set take the place of the base's helpers. Setup starts that
// host, builds a text at font size 10 and publishes the text, a sprite and an atlas as Lua
// globals. Scripts define the RichTextLoader table, SetText calls into it while it resolves tags,
// and the tests compare the resulting tags with what Lua recorded.
class RichTextWrapTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    host = Engine::GameObject::Create("Host")->AddComponent<Game::LuaManager>();
    // Set before Start, so that the scripts the host loads from then on are read through the
    // fixture's reader.
    Lua::ScriptReader::SetInstance(&reader_);
    host->LuaState()->Start();
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Rich");
    auto* rt = go->TransformAs<Engine::RectTransform>();
    // With both anchors on the same point the size delta is the whole size, 200 by 100, whatever
    // the parent measures.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({200, 100});
    rich = go->AddComponent<Game::RichText>();
    rich->SetFont(&font);
    rich->SetFontSize(10);

    gold = std::make_unique<Engine::Sprite>("gold");
    atlas = std::make_unique<Engine::SpriteAtlas>("fx");
    auto fire = std::make_unique<Engine::Sprite>("fire");
    // A tag that gives no w takes its width from the sprite, so this 12 is what the first test
    // expects for the atlas tag.
    fire->width = 12;
    fire->height = 6;
    atlas->AddSprite(std::move(fire));
    Set("gold", gold.get());
    Set("fx", atlas.get());
    Set("rich", rich);
  }
  void TearDown() override {
    // The world goes first, while the font and sprites that the text refers to are still alive as
    // members. After this, host and rich no longer point to anything usable.
    Engine::World::Reset();
    LuaBindingTest::TearDown();
  }
  template <class T>
  void Set(const char* name, T* value) {
    lua_State* L = host->LuaState()->L();
    Lua::Stack<T*>::Push(L, value);
    lua_setglobal(L, name);
  }
  void HostRun(const std::string& code) { host->LuaState()->DoString(code, "test"); }
  // Evaluates by assigning to the global __result, since DoString hands nothing back. A failing
  // expression throws from HostRun before anything is pushed, and the value is converted before
  // the pop, while it is still on the stack.
  template <class R>
  R HostEval(const std::string& expression) {
    HostRun("__result = " + expression);
    lua_State* L = host->LuaState()->L();
    lua_getglobal(L, "__result");
    R value = Lua::Stack<R>::Check(L, -1);
    lua_pop(L, 1);
    return value;
  }

  Engine::Font font{"Arial"};
  // Both components belong to their game objects and must not be deleted here; the font, sprite
  // and atlas belong to the fixture.
  Game::LuaManager* host = nullptr;
  Game::RichText* rich = nullptr;
  std::unique_ptr<Engine::Sprite> gold;
  std::unique_ptr<Engine::SpriteAtlas> atlas;
};

TEST_F(RichTextWrapTest, TagsResolveThroughTheLoadersTheScriptsDefine) {
  HostRun(R"(
    calls = {}
    RichTextLoader = {
      LoadSprite = function(name, iconType)
        calls[#calls + 1] = name .. "/" .. iconType
        if name == "gold" then return gold end
        return nil
      end,
      LoadSpriteAtlas = function(name)
        calls[#calls + 1] = "atlas " .. name
        if name == "fx" then return fx end
      end,
    })");
  rich->SetText(
      "<s sprite=gold iconType=item w=32 h=32></s><s sprite=gold iconType=item w=8></s>"
      "<s sprite=fire atlas=fx></s><s sprite=none iconType=item w=3></s>");
  // Four tags make three calls: the second gold tag reuses the first result, fire asks only for
  // its atlas, and none is asked for and answered with nil.
  EXPECT_EQ(HostEval<std::string>("table.concat(calls, ',')"), "gold/item,atlas fx,none/item");
  const auto tags = rich->GetSpriteTags();
  // Both gold tags share index 0 and the atlas takes index 1, so the dictionary ends with two
  // entries for four tags.
  EXPECT_EQ(tags[0]->AtlasIndex(), 0);
  EXPECT_EQ(tags[1]->AtlasIndex(), 0);
  EXPECT_EQ(tags[2]->AtlasIndex(), 1);
  EXPECT_FLOAT_EQ(tags[2]->Width(), 12);  // the atlas sprite's own width
  EXPECT_EQ(rich->RTSDic().size(), 2u);   // nil resolved nothing
}

TEST_F(RichTextWrapTest, ALoaderThatRaisesReachesTheCodeThatSetTheTextAndLeavesNoTag) {
  HostRun("RichTextLoader = { LoadSprite = function() error('no icons today') end }");
  try {
    // The link stands before the failing sprite, so the checks below also cover a tag that was
    // already parsed when the loader raised.
    rich->SetText("<a href=1>go</a><s sprite=gold iconType=item w=9></s>");
    ADD_FAILURE() << "the loader's error did not come out";
  } catch (const Lua::LuaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("no icons today"));
  }
  EXPECT_TRUE(rich->LinkTags().empty());
  for (const Game::RichTextSpriteTag* t : rich->GetSpriteTags()) EXPECT_FALSE(t->IsValid());
  // A script without the table: the tag does not resolve and nothing is raised.
  HostRun("RichTextLoader = nil");
  rich->SetText("<s sprite=gold iconType=item w=9></s>");
  EXPECT_TRUE(rich->RTSDic().empty());
  // The unresolved tag appears in the output as three middle dots, although it has no entry in the
  // dictionary.
  EXPECT_EQ(Game::EncodeUtf8(rich->parseOutput()), "\u00B7\u00B7\u00B7");
}

TEST_F(RichTextWrapTest, TheLoadersTakeAPlaceholderAndReturnWhatTheyFound) {
  HostRun(R"(
    RichTextLoader = {
      LoadSprite = function(name, iconType) if name == "gold" then return gold end end,
      LoadSpriteAtlas = function(name) if name == "fx" then return fx end end,
    })");
  // The trailing nil fills the place of an output parameter: the call returns a found flag and
  // then the object. It counts when the overload is chosen, which is why the two-argument call
  // further down raises.
  HostRun("ok1, s1 = Game.RichTextManager.LoadSprite('gold', 'item', nil)");
  EXPECT_TRUE(HostEval<bool>("ok1"));
  EXPECT_TRUE(HostEval<bool>("s1 == gold"));
  HostRun("ok2, s2 = Game.RichTextManager.LoadSprite('silver', 'item', nil)");
  EXPECT_FALSE(HostEval<bool>("ok2"));
  EXPECT_TRUE(HostEval<bool>("s2 == nil"));
  HostRun("ok3, a3 = Game.RichTextManager.LoadSpriteAtlas('fx', nil)");
  EXPECT_TRUE(HostEval<bool>("ok3"));
  EXPECT_EQ(HostEval<std::string>("a3:GetSprite('fire').name"), "fire");
  try {
    HostRun("Game.RichTextManager.LoadSprite('gold', 'item')");
    ADD_FAILURE() << "two arguments were taken";
  } catch (const Lua::LuaException& e) {
    EXPECT_THAT(e.what(), HasSubstr("no overload for method takes '2' arguments"));
  }
}

TEST_F(RichTextWrapTest, BindHandsTheLuaFunctionTheClickedLinksAttributesOrNil) {
  HostRun(R"(
    seen = {}
    Game.RichTextManager.Bind(rich, function(map)
      if map == nil then seen[#seen + 1] = "none" else seen[#seen + 1] = map.href .. "/" .. map._ul end
    end))");
  const Game::RichTextParams params{{"href", "1001"}, {"_ul", "ff0000"}};
  rich->onClick().Invoke(&params);
  // A null map reaches the function as nil, so a handler has to test for it before it reads a
  // field.
  rich->onClick().Invoke(nullptr);
  EXPECT_EQ(HostEval<std::string>("table.concat(seen, ',')"), "1001/ff0000,none");
}

TEST_F(RichTextWrapTest, CalcPreferredHeightTakesAnOptionalWidth) {
  EXPECT_FLOAT_EQ(HostEval<float>("Game.RichTextManager.CalcPreferredHeight(rich, '<a href=1>ab</a>')"), 12);
  // One line at this font size is 12 high. A width of 12 breaks the text into three lines, hence 3
  // * 12 = 36; without the width, the call above gets a single line.
  EXPECT_FLOAT_EQ(HostEval<float>("Game.RichTextManager.CalcPreferredHeight(rich, 'ab ab ab', 12)"), 36);
  // Measuring is not free of side effects: the parse output now holds the last measured string.
  EXPECT_EQ(Game::EncodeUtf8(rich->parseOutput()), "ab ab ab");
}

}  // namespace
