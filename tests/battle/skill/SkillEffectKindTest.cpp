// The effect kind: pooled effects placed at anchors, given back on their "end" event,
// and the end-event wait of endEventComplete.
#include <gtest/gtest.h>

#include <string>

#include "tests/battle/skill/SkillKindsFixture.h"

namespace {

using Engine::World;
using SkillTest::kDt;

// Plays skills with one pooled effect and checks when the play completes, where the instances land
// and what a failed pool load leaves behind. A test sets up anchors and templates, builds the
// document with EffectDoc and then calls Prepare, because loads are merely queued until Prepare
// answers them. After that the skill is played inside a frame and the world is stepped by 0.25 s
// at a time.
class SkillEffectKindTest : public SkillTest::SkillKindsFixture {
 protected:
  std::unique_ptr<Game::SkillAsset> EffectDoc(int effect, bool endEventComplete) {
    return SkillTest::Doc(R"({"effects": [{"animTriggerData": {"eventName": "begin"}, "effectId": )" +
                          std::to_string(effect) + R"(, "endEventComplete": )" +
                          (endEventComplete ? "true" : "false") +
                          R"(, "posAnchor": 1, "posAnchorOffset": [0, 0, 2]}]})");
  }
};

TEST_F(SkillEffectKindTest, CompletionFollowsTheEndEventOnlyWhenOneCanArrive) {
  struct Case {
    const char* name;
    float endTime;  // of the template's time event; -1: no time event, -2: one without "end"
    bool endEventComplete;
    int anchorCount;
    // At 0.25 s a frame the end at 0.5 s is two steps away; waiting for it gives 3, where a play
    // that waits for nothing gives 1.
    int framesToComplete;  // after the frame of play
    bool logsMissingTimeEvent;
  };
  const Case cases[] = {
      {"plain effect", 0.5f, false, 2, 1, false},        {"waits for end", 0.5f, true, 1, 3, false},
      {"nothing placed", 0.5f, true, 0, 1, false},       {"no time event", -1, true, 1, 1, true},
      {"time event without end", -2, true, 1, 1, false},
  };
  int effect = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++effect;
    // The fixture hands out whatever anchors it holds for the kind, so one left from an earlier
    // case would place an effect in the case that expects none.
    anchors.clear();
    completedAt.clear();
    Engine::Console::Clear();
    for (int i = 0; i < c.anchorCount; ++i) Anchor(1, {float(i), 0, 0});
    AddEffect(effect, c.endTime);
    auto a = EffectDoc(effect, c.endEventComplete);
    Prepare(a.get());
    ASSERT_TRUE(PlayInFrame(a.get()));
    // These 1.25 s let the end at 0.5 s park the plain effect's two instances too, although that
    // play completes one frame after it began.
    World::StepFrames(5, kDt);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(completedAt[0] - playFrame, c.framesToComplete);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                     "SkillFeatureEffectInst:Trigger ERROR:战斗特效effect " +
                                         std::to_string(effect) +
                                         "必须挂有TimeEvent并添加end事件，否则无法正常回收"),
              c.logsMissingTimeEvent ? 1u : 0u);
    // Effects with an "end" went back to the pool; the others stay out.
    EXPECT_EQ(Parked(effect), c.endTime >= 0 ? c.anchorCount : 0);
  }
}

TEST_F(SkillEffectKindTest, EffectsArePlacedAtTheAnchorsWithTheOffset) {
  AddEffect(31, 5);
  // A quarter turn about y carries the offset (0, 0, 2) to (2, 0, 0), so the effect is expected at
  // 1 + 2 = 3 on world x.
  Engine::Transform* a0 = Anchor(1, {1, 0, 0}, {0, 90, 0});
  for (bool attached : {false, true}) {
    SCOPED_TRACE(attached);
    attach = attached;
    auto a = EffectDoc(31, false);
    Prepare(a.get());
    ASSERT_TRUE(PlayInFrame(a.get()));
    World::Step(kDt);
    auto placed = a0->gameObject()->GetComponentsInChildren<Game::TimeEvent>();
    Engine::Transform* t = nullptr;
    if (attached) {
      ASSERT_EQ(placed.size(), 1u);
      t = placed[0]->transform();
      EXPECT_EQ(t->LocalPosition(), Engine::Vector3(0, 0, 2));
      EXPECT_EQ(t->LocalScale(), Engine::Vector3(1, 1, 1));
    } else {
      EXPECT_TRUE(placed.empty());  // no parent change
      auto all = Engine::GameObject::Find("effect 31");
      ASSERT_NE(all, nullptr);
      t = all->transform();
    }
    // The offset runs along the anchor's turned z axis: world x.
    EXPECT_NEAR(t->Position().x, 3, 1e-4);
    EXPECT_NEAR(t->Position().z, 0, 1e-4);
    EXPECT_NEAR(t->EulerAngles().y, 90, 1e-3);
    player->Stop();
    // The effect's own end is 5 s away, so the test gives the instance back itself before the next
    // round.
    pool->Release(t->gameObject());
  }
}

TEST_F(SkillEffectKindTest, APoolThatFailsToRegisterIsLoggedAndPlacesNothing) {
  auto a = EffectDoc(99, false);  // no template 99: the load fails
  // With an anchor present, the absent effect is down to the failed pool and not to having nowhere
  // to go.
  Anchor(1, {0, 0, 0});
  Prepare(a.get());
  EXPECT_EQ(
      Engine::Console::Count(
          Engine::LogType::Error,
          "SkillFeatureEffect:OnInit Reg Res Pool ERROR:PoolObj Loaded failed!AssetID=effect/99.prefab"),
      1u);
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::StepFrames(2, kDt);
  EXPECT_EQ(completedAt.size(), 1u);
  EXPECT_EQ(Engine::GameObject::Find("effect 99"), nullptr);
}

}  // namespace
