// The follow target as scripts set it up: every registered member read and written
// from Lua, and a wrong value refused with the glue's text.
#include <string>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/scroll/UIFollowTarget.h"

namespace {

using ::testing::HasSubstr;

class LuaUIFollowTargetTest : public Lua::Testing::LuaBindingTest {
 protected:
};

TEST_F(LuaUIFollowTargetTest, ScriptsReadAndWriteEveryMember) {
  Engine::GameObject* plate = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Plate");
  auto* follow = plate->AddComponent<Game::UIFollowTarget>();
  Engine::GameObject* hero = Engine::GameObject::Create("Hero");
  Global("follow", follow);
  Global("hero", hero->transform());

  // Defaults as the scripts first see them.
  EXPECT_TRUE(Eval<bool>("follow.Target == nil"));
  EXPECT_FLOAT_EQ(Eval<float>("follow.AdaptOffset"), 0.5f);
  EXPECT_FLOAT_EQ(Eval<float>("follow.ScaleMaxY"), 1.0f);
  EXPECT_FALSE(Eval<bool>("follow.AdaptBound"));

  Run("follow.Target = hero; follow.Offset = {x = 0, y = 2, z = 0}");
  Run("follow.AdaptBound = true; follow.AdaptOffset = 0.25; follow.ScaleMaxY = 3");
  EXPECT_EQ(follow->Target(), hero->transform());
  EXPECT_EQ(follow->Offset(), Engine::Vector3(0, 2, 0));
  EXPECT_TRUE(Eval<bool>("follow.Target == hero"));
  EXPECT_FLOAT_EQ(Eval<float>("follow.Offset.y"), 2.0f);
  EXPECT_TRUE(Eval<bool>("follow.AdaptBound"));
  EXPECT_FLOAT_EQ(Eval<float>("follow.AdaptOffset"), 0.25f);
  EXPECT_FLOAT_EQ(Eval<float>("follow.ScaleMaxY"), 3.0f);
  // Equality and the text form come with the class.
  Global("again", follow);
  EXPECT_TRUE(Eval<bool>("follow == again"));
  EXPECT_THAT(Eval<std::string>("tostring(follow)"), HasSubstr("Plate"));

  Run("follow.Target = nil");
  EXPECT_EQ(follow->Target(), nullptr);
  EXPECT_THAT(Error("follow.ScaleMaxY = 'tall'"), HasSubstr("number expected, got string"));
  EXPECT_THAT(Error("follow.Target = 5"), HasSubstr("expected, got number"));
}

}  // namespace
