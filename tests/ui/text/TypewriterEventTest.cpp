// The end of a typing reaches the scripts as the typewriter's UI event, once, in the
// step that types the last character; a skipped typing reports nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/shell/lua/LuaHostFixture.h"
#include "ui/text/Typewriter.h"

namespace {

class TypewriterEventTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    LuaHostFixture::SetUp();
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Dialog");
    text_ = go->AddComponent<Engine::Text>();
    writer_ = go->AddComponent<Game::Typewriter>();
    Lua::Stack<Game::Typewriter*>::Push(L(), writer_);
    lua_setglobal(L(), "tw");
    Run("typed = {}; tw.OverrideFunc = function() typed[#typed + 1] = tw.gameObject.name end");
  }
  int Typed() { return Eval<int>("#typed"); }
  Engine::Text* text_ = nullptr;
  Game::Typewriter* writer_ = nullptr;
};

TEST_F(TypewriterEventTest, TheLastCharacterReportsTheEndOnce) {
  writer_->ShowContent("abc", 0.05f);
  const int expected[] = {0, 0, 1, 1, 1};  // after each frame: "a", "ab", "abc" with the report, then nothing
  for (int reports : expected) {
    Engine::World::Step(0.1f);
    EXPECT_EQ(Typed(), reports) << text_->text();
  }
  EXPECT_EQ(text_->text(), "abc");
  EXPECT_EQ(Eval<std::string>("typed[1]"), "Dialog");
}

TEST_F(TypewriterEventTest, ASkippedTypingReportsNothing) {
  writer_->ShowContentAddColor("abc", 0.05f, "", "ff0000");
  Engine::World::Step(0.1f);
  ASSERT_TRUE(writer_->Skip());
  for (int f = 0; f < 3; ++f) Engine::World::Step(0.1f);
  EXPECT_EQ(Typed(), 0);
  EXPECT_EQ(text_->text(), "<color=#ff0000>abc</color>");
}

}  // namespace
