// Frame animation from numbered atlas sprites, stepped in game time.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/UISpriteAnimTool.h"

namespace {

using Engine::World;
using Game::UISpriteAnimTool;

class UISpriteAnimToolTest : public WidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Engine::GameObject* go = NewUI("Runner");
    image_ = go->AddComponent<Engine::Image>();
    anim_ = go->AddComponent<UISpriteAnimTool>();
    anim_->atlas = Engine::Ref<Engine::SpriteAtlas>(atlas_.get());
    anim_->SetPicNum(3);
    anim_->SetSpeed(0.2f);
  }
  std::string Shown() const { return image_->GetSprite() ? image_->GetSprite()->Name() : "none"; }

  Engine::Image* image_ = nullptr;
  UISpriteAnimTool* anim_ = nullptr;
};

// Each step's time is chosen clear of the frame boundaries, so float sums decide nothing.
TEST_F(UISpriteAnimToolTest, FramesRunOneToPicNumAndAroundOneEveryPeriodOfGameTime) {
  anim_->SetAnimName("run");
  EXPECT_EQ(Shown(), "run1");  // at once, before any frame
  struct Step {
    float dt;
    const char* shown;
  } steps[] = {
      {0.01f, "run2"},  // t 0.01: past the start, next change after 0.21
      {0.10f, "run2"},  // t 0.11
      {0.11f, "run3"},  // t 0.22: next after 0.42
      {0.19f, "run3"},  // t 0.41
      {0.02f, "run1"},  // t 0.43: around again
      {0.21f, "run2"},  // t 0.64
  };
  for (const auto& s : steps) {
    World::Step(s.dt);
    EXPECT_EQ(Shown(), s.shown) << "at t " << Engine::Time::TimeSinceStartup();
  }
}

TEST_F(UISpriteAnimToolTest, ReInitShowsFrameOneUntilTheNextUpdateAndPicNumZeroStops) {
  anim_->SetAnimName("run");
  World::Step(0.01f);
  World::Step(0.21f);
  ASSERT_EQ(Shown(), "run3");
  anim_->ReInit();
  EXPECT_EQ(Shown(), "run1");
  World::Step(0.01f);
  EXPECT_EQ(Shown(), "run2");
  anim_->SetPicNum(0);
  for (int i = 0; i < 5; ++i) World::Step(0.3f);
  EXPECT_EQ(Shown(), "run2");
}

TEST_F(UISpriteAnimToolTest, AMissingFrameKeepsTheSpriteAndTheCacheLastsUntilTheNameChanges) {
  anim_->SetPicNum(4);  // run4 is not in the atlas
  anim_->SetAnimName("run");
  for (float dt : {0.01f, 0.21f, 0.21f}) World::Step(dt);
  ASSERT_EQ(Shown(), "run3");
  // Frame 4 was looked up once, as missing: adding it now changes nothing until the
  // name changes.
  AddSprite("run4", 10, 10);
  for (const char* shown : {"run1", "run2", "run3", "run3"}) {
    World::Step(0.21f);
    EXPECT_EQ(Shown(), shown);
  }
  anim_->SetAnimName("icon_");  // a new name drops the cache
  anim_->SetAnimName("run");
  for (float dt : {0.01f, 0.21f, 0.21f}) World::Step(dt);
  EXPECT_EQ(Shown(), "run4");
}

}  // namespace
