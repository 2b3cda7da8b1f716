/*
 * Plays skill documents on an actor and checks in which frame each feature acts and when the play
 * completes. A test parses JSON, starts it with PlayInFrame and steps the World. It then compares
 * Lines, whose entries give feature type, index and frame, and the completion records with frames
 * counted from playFrame. Features wait for keys: "begin" fires with the play, "Anim_" keys come
 * from animator events, and others are thrown by features that acted or are fired by hand. The
 * later tests stop or restart plays while delays or callbacks are still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/anim/AnimatorEvents.h"
#include "tests/battle/skill/SkillFixture.h"

namespace {

using Engine::World;
using Game::SkillFeatureAnim;
using Game::SkillFeatureEffect;
using Game::SkillFeatureHitEvent;
using Game::SkillPlayParam;
using SkillTest::kDt;

class SkillPlaybackTest : public SkillTest::SkillFixture {
 protected:
  // Goes through the dispatcher of the actor's Animator rather than calling the player, so the
  // listeners the player has added are tested too.
  void Dispatch(const std::string& event, const std::string& param) {
    Velmora::AnimatorExtensions::Dispatcher(actor->GetComponent<Engine::Animator>())
        ->DispatchEvent(event, param, Engine::AnimatorStateInfo{});
  }
};

TEST_F(SkillPlaybackTest, AllBeginSkillCompletesOnTheNextFrameUnlessItsTimeHoldsIt) {
  Record<SkillFeatureAnim>();
  Record<SkillFeatureEffect>();
  struct Case {
    const char* time;
    // With time 0 the features act in the play's frame and completion follows one frame later.
    // With time 1.0 the same features are done just as early, but the play is held until frame 4.
    int frames;  // after the frame of play
  };
  for (const Case& c : {Case{"0", 1}, Case{"1.0", 4}}) {
    SCOPED_TRACE(c.time);
    // The fixture's records add up over the whole test, so each case clears the ones it compares.
    completions = 0;
    completedAt.clear();
    auto a = SkillTest::Doc(std::string(R"({"time": )") + c.time + R"(,
      "anims": [{"animTriggerData": {"eventName": "begin"}}],
      "effects": [{"animTriggerData": {"eventName": "begin"}}, {"animTriggerData": {"eventName": "begin"}}]})");
    ASSERT_TRUE(PlayInFrame(a.get()));
    // Six steps go past both expected frames, so a count of one also shows that a play does not
    // complete twice.
    World::StepFrames(6, kDt);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(completedAt[0] - playFrame, c.frames);
    EXPECT_FALSE(player->IsPlaying());
  }
  // Every instance performed at the end of its play's frame.
  EXPECT_EQ(Lines().size(), 6u);
}

// A throw point fires when its key is a prefix of the key the feature throws. Effect 0 throws
// "SkillFeatureEffectTriggered0", so the points ending in "Triggered0" and "Trig" fire and the one
// ending in "Triggered1" does not.
TEST_F(SkillPlaybackTest, ThrownKeysChainOneFramePerHop) {
  Record<SkillFeatureEffect>();
  Record<SkillFeatureHitEvent>();
  auto a = SkillTest::Doc(R"({
    "effects": [{"animTriggerData": {"eventName": "begin"}, "hasThrowTriggerPoints": true,
                 "throwTriggerPoints": [{"key": "SkillFeatureEffectTriggered0"}, {"key": "SkillFeatureEffectTrig"},
                                        {"key": "SkillFeatureEffectTriggered1"}]}],
    "hitEvents": [{"animTriggerData": {"eventName": "SkillFeatureEffectTriggered0"}, "hasThrowTriggerPoints": true,
                   "throwTriggerPoints": [{"key": "SkillFeatureHitEventTriggered"}]},
                  {"animTriggerData": {"eventName": "SkillFeatureEffectTrig"}},
                  {"animTriggerData": {"eventName": "SkillFeatureHitEventTriggered"}},
                  {"animTriggerData": {"eventName": "SkillFeatureEffectTriggered1"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::StepFrames(4, kDt);
  const std::string n = std::to_string(playFrame);
  const std::string n1 = std::to_string(playFrame + 1);
  const std::string n2 = std::to_string(playFrame + 2);
  // Each hop costs a frame: the effect acts in frame n, the two hit events its points trigger in n
  // + 1, and the one triggered by hit event 0 in n + 2.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"SkillFeatureEffect0@" + n, "SkillFeatureHitEvent0@" + n1,
                                      "SkillFeatureHitEvent1@" + n1, "SkillFeatureHitEvent2@" + n2}));
  // The point keyed "...Triggered1" is no prefix of the thrown key: its feature waits.
  EXPECT_FALSE(player->Instances()[4]->Triggered());
  // Instance 4 is the last hit event, after one effect and three other hit events. As it never
  // triggers, the play cannot complete.
  EXPECT_TRUE(completedAt.empty());
}

// One long frame passes several delays at once: every delayed trigger due in it performs
// in it, in the order its key fired, the keys they throw trigger their features in that
// frame too, and a delayed end due in the same frame ends its feature there.
TEST_F(SkillPlaybackTest, OneLongFramePerformsEveryDelayItPasses) {
  Record<SkillFeatureEffect>();
  Record<SkillFeatureHitEvent>();
  Record<SkillFeatureAnim>();
  // Only effect 1, due after 0.1 s, throws a key. Hit event 0 answers it at once, hit event 1
  // after 0.25 s, and the anim ends 0.5 s after it.
  auto a = SkillTest::Doc(R"({
    "effects": [{"animTriggerData": {"eventName": "begin", "delayTime": 0.75}},
                {"animTriggerData": {"eventName": "begin", "delayTime": 0.1}, "hasThrowTriggerPoints": true,
                 "throwTriggerPoints": [{"key": "SkillFeatureEffectTriggered1"}]},
                {"animTriggerData": {"eventName": "begin", "delayTime": 0.5}}],
    "hitEvents": [{"animTriggerData": {"eventName": "SkillFeatureEffectTriggered1"}},
                  {"animTriggerData": {"eventName": "SkillFeatureEffectTriggered1", "delayTime": 0.25}}],
    "anims": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
               "endTriggerData": {"eventName": "SkillFeatureEffectTriggered1", "delayTime": 0.5}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  const std::string p = std::to_string(playFrame);
  // The anim is the one feature on "begin" without a delay, so it alone acts in the play's frame.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"SkillFeatureAnim0@" + p}));
  World::Step(1.0f);  // past 0.1, 0.5 and 0.75 at once
  const std::string p1 = std::to_string(playFrame + 1);
  // The order is not that of the delays: effect 0, due at 0.75 s, comes before effect 1, due at
  // 0.1 s, because "begin" reached it first.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"SkillFeatureAnim0@" + p, "SkillFeatureEffect0@" + p1,
                                               "SkillFeatureEffect1@" + p1, "SkillFeatureEffect2@" + p1,
                                               "SkillFeatureHitEvent0@" + p1}));
  EXPECT_TRUE(completedAt.empty());  // the second hit event and the anim's end are still due
  EXPECT_FALSE(player->Instances()[0]->Terminated());
  // Delays started by the throw count from the long frame itself and not from the 0.1 s mark
  // inside it, which is why they were still open after the first step.
  World::Step(1.0f);  // past both: 0.25 and 0.5 after the throw
  const std::string p2 = std::to_string(playFrame + 2);
  EXPECT_EQ(Lines().back(), "SkillFeatureHitEvent1@" + p2);
  EXPECT_TRUE(player->Instances()[0]->Terminated());  // the anim, first in feature order
  World::Step(kDt);
  // Completion is noticed one update after the last feature ended, just as in an undelayed play.
  EXPECT_EQ(completedAt, (std::vector<int>{playFrame + 3}));
}

// The anim's end waits for a key that is never fired, so only the forced completion can finish
// these plays.
TEST_F(SkillPlaybackTest, ForcedCompletionBeatsAPendingEndTriggerUnlessIgnored) {
  struct Case {
    const char* delay;
    bool ignore;
    int frames;  // -1: never within the steps; the flag is set 0.5 s after play, seen next update
  };
  // For 0.5 s the delay runs out in the second step and the flag is seen in the third, hence 3. A
  // delay of 0 or -1 sets the flag without waiting, hence 1.
  for (const Case& c :
       {Case{"0.5", false, 3}, Case{"0.5", true, -1}, Case{"0", false, 1}, Case{"-1", false, 1}}) {
    SCOPED_TRACE(std::string(c.delay) + (c.ignore ? " ignored" : ""));
    completedAt.clear();
    // The ignored case leaves its play running, and Play refuses to start while another play is
    // active.
    player->Stop();
    auto a = SkillTest::Doc(std::string(R"({"isForceComplete": true,
      "forceCompleteTriggerData": {"eventName": "begin", "delayTime": )") +
                            c.delay + R"(},
      "anims": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
                 "endTriggerData": {"eventName": "never"}}]})");
    SkillPlayParam param(1, {2}, {});
    param.IsIgnoreForceComplete = c.ignore;
    ASSERT_TRUE(PlayInFrame(a.get(), &param));
    // Eight steps are well past frame 3, so an ignored completion that was merely late would still
    // show up.
    World::StepFrames(8, kDt);
    if (c.frames < 0) {
      EXPECT_TRUE(completedAt.empty());
      EXPECT_TRUE(player->IsPlaying());
    } else {
      EXPECT_EQ(completedAt, (std::vector<int>{playFrame + c.frames}));
    }
  }
}

// A point fires the key "Anim_" + param1 + "_" + param2. An empty param2 accepts any parameter, so
// the event "hit" with "2" fires both "Anim_hit_2" and "Anim_hit_", but not "Anim_hit_1".
TEST_F(SkillPlaybackTest, AnimatorEventsFirePointsByNameAndParameterOnlyWhilePlaying) {
  Record<SkillFeatureHitEvent>();
  auto a = SkillTest::Doc(R"({
    "triggerPoints": [{"param1": "hit", "param2": "2"}, {"param1": "hit", "param2": ""},
                      {"param1": "hit", "param2": "1"}, {"param1": "other"}],
    "hitEvents": [{"animTriggerData": {"eventName": "Anim_hit_2"}}, {"animTriggerData": {"eventName": "Anim_hit_"}},
                  {"animTriggerData": {"eventName": "Anim_hit_1"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  // Four points share two event names, "hit" and "other", and there is one listener for each name.
  EXPECT_EQ(player->ListenerCount(), 2);
  Dispatch("hit", "2");
  World::Step(kDt);
  const auto& insts = player->Instances();
  ASSERT_EQ(insts.size(), 3u);
  EXPECT_TRUE(insts[0]->Triggered());
  EXPECT_TRUE(insts[1]->Triggered());
  EXPECT_FALSE(insts[2]->Triggered());
  // Read after the step, because the features triggered by the event act in the frame that follows
  // the dispatch.
  const std::string f = std::to_string(Engine::Time::FrameCount());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"SkillFeatureHitEvent0@" + f, "SkillFeatureHitEvent1@" + f}));

  player->Stop();
  // This would trigger the third hit event if the play were still active.
  Dispatch("hit", "1");
  World::StepFrames(2, kDt);
  EXPECT_EQ(Lines().size(), 2u);
  // A play ended by Stop does not count as completed.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(player->ListenerCount(), 2);  // listeners stay for the next play
}

TEST_F(SkillPlaybackTest, PlayRefusesWhilePlayingAndNullsNeverCrash) {
  // Waits for a key that is never fired, which keeps the player busy while the second Play is
  // tried.
  auto a = SkillTest::Doc(R"({"anims": [{"animTriggerData": {"eventName": "never"}}]})");
  auto b = SkillTest::Doc(R"({})");
  EXPECT_FALSE(player->Play(nullptr, nullptr));
  ASSERT_TRUE(player->Play(a.get(), nullptr));  // no parameter: no targets
  EXPECT_EQ(player->Param()->PlayerIdx(), 0);
  EXPECT_FALSE(player->Play(b.get(), nullptr));
  EXPECT_EQ(player->PlayingAsset(), a.get());
  // The cast selects the overload that takes a point, since OnTriggerPoint also accepts a key
  // string.
  player->OnTriggerPoint(static_cast<const Game::SkillAssetTriggerPoint*>(nullptr));
  player->Stop();

  // An actor without an animator plays too.
  auto* bare = Game::SkillAssetPlayer::GetOrCreate(Engine::GameObject::Create("Bare"));
  EXPECT_EQ(Game::SkillAssetPlayer::GetOrCreate(nullptr), nullptr);
  ASSERT_TRUE(bare->Play(b.get(), nullptr));
  World::Step(kDt);
  EXPECT_FALSE(bare->IsPlaying());
  // This one completion belongs to the bare actor, whose empty skill has nothing to wait for. The
  // play stopped above adds none.
  EXPECT_EQ(completions, 1);
}

TEST_F(SkillPlaybackTest, TriggerIfHitWithoutHitCountsAsDoneEvenWithAnEndTrigger) {
  Record<SkillFeatureHitEvent>();
  auto a = SkillTest::Doc(R"({"hitEvents": [{"animTriggerData": {"eventName": "begin"}, "triggerIfHit": true,
    "hasEndTrigger": true, "endTriggerData": {"eventName": "end"}}]})");
  // Target 2 is aimed at but is missing from the third argument, the list of those hit, so a
  // triggerIfHit feature must not act.
  SkillPlayParam missed(1, {2}, {});
  ASSERT_TRUE(PlayInFrame(a.get(), &missed));
  player->OnTriggerPoint("end");
  World::StepFrames(2, kDt);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Lines().empty());  // it never acted

  // Target 2 is now in both lists, so the feature acts and its end trigger has to be met before
  // the play can complete.
  SkillPlayParam struck(1, {2}, {2});
  ASSERT_TRUE(PlayInFrame(a.get(), &struck));
  World::StepFrames(2, kDt);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(completions, 1);  // started, waits for its end
  player->OnTriggerPoint("end");
  World::Step(kDt);
  EXPECT_EQ(completions, 2);
}

// Each firing of a key starts its own countdown. Fired before steps 1 and 2 with a 0.5 s delay,
// the feature acts in steps 2 and 3, and the play completes in step 4.
TEST_F(SkillPlaybackTest, RefiredKeyKeepsEveryDelayedTriggerAndReleaseStopsThemAll) {
  Record<SkillFeatureEffect>();
  auto a = SkillTest::Doc(R"({"effects": [{"animTriggerData": {"eventName": "again", "delayTime": 0.5}},
                                          {"animTriggerData": {"eventName": "begin"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  player->OnTriggerPoint("again");
  World::Step(kDt);
  player->OnTriggerPoint("again");
  const auto& insts = player->Instances();
  EXPECT_EQ(insts[0]->PendingTriggerCount(), 2);
  World::Step(kDt);  // the first performs; the second still waits
  EXPECT_EQ(insts[0]->PendingTriggerCount(), 1);
  EXPECT_EQ(completions, 0);
  World::Step(kDt);
  EXPECT_EQ(insts[0]->PendingTriggerCount(), 0);
  World::Step(kDt);
  EXPECT_EQ(completions, 1);
  // One line comes from the "begin" feature and two from the feature whose key was fired twice.
  EXPECT_EQ(Lines().size(), 3u);

  // Released with tasks pending: nothing performs afterwards.
  ASSERT_TRUE(PlayInFrame(a.get()));
  player->OnTriggerPoint("again");
  player->OnTriggerPoint("again");
  player->Stop();
  World::StepFrames(4, kDt);
  EXPECT_EQ(Lines().size(), 4u);  // the begin feature of the second play only
}

// The first play is stopped with two 0.5 s delays open, one for its anim's end and one for its
// forced completion. Neither may reach the play that follows on the same player.
TEST_F(SkillPlaybackTest, StopEndsTheDelayedEndAndTheForcedCompletionOfThatPlay) {
  auto a = SkillTest::Doc(
      R"({"isForceComplete": true, "forceCompleteTriggerData": {"eventName": "begin", "delayTime": 0.5},
    "anims": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
               "endTriggerData": {"eventName": "begin", "delayTime": 0.5}}]})");
  // Its end waits for "finish", which is never fired, so a completion seen below could only come
  // from the first play.
  auto b = SkillTest::Doc(R"({"anims": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
    "endTriggerData": {"eventName": "finish"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  player->Stop();
  ASSERT_TRUE(player->Play(b.get(), nullptr));
  World::StepFrames(6, kDt);
  EXPECT_EQ(completions, 0);  // nothing of the first play completes the second early
  EXPECT_FALSE(player->ForceCompleted());
  EXPECT_FALSE(player->Instances()[0]->Terminated());
  // The second play is still active here, so zero shows that the stopped delays left no coroutine
  // running.
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

// An instance kind whose end runs script code that stops the play and starts another.
class StopAndPlayOnEnd : public SkillTest::RecordingInst {
 public:
  // Static because the player creates the instances itself and the test has no chance to hand one
  // a value. The test owns the asset and must set this before the end trigger fires.
  static inline Game::SkillAsset* next = nullptr;
  void Terminate() override {
    SkillFeatureInst::Terminate();
    // Stop has to come first, as Play refuses while a play is active.
    Player()->Stop();
    Player()->Play(next, nullptr);
  }
};

TEST_F(SkillPlaybackTest, ScriptsMayStopOrPlayFromInsideATriggerPointLoop) {
  registered.push_back(typeid(SkillFeatureHitEvent));
  Game::SkillFeatureInst::RegisterKind<SkillFeatureHitEvent, StopAndPlayOnEnd>();
  Record<SkillFeatureEffect>();
  auto next = SkillTest::Doc(R"({"effects": [{"animTriggerData": {"eventName": "begin"}}]})");
  StopAndPlayOnEnd::next = next.get();
  // Both points listen to "go": the first fires "Anim_go_" and the second its explicit key
  // "second". Both hit events end on the first key, so the play is replaced while another feature
  // and another point are still to be visited.
  auto a = SkillTest::Doc(R"({"triggerPoints": [{"param1": "go"}, {"param1": "go", "key": "second"}],
    "hitEvents": [{"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
                   "endTriggerData": {"eventName": "Anim_go_"}},
                  {"animTriggerData": {"eventName": "begin"}, "hasEndTrigger": true,
                   "endTriggerData": {"eventName": "Anim_go_"}}],
    "effects": [{"animTriggerData": {"eventName": "second"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  Dispatch("go", "");
  EXPECT_EQ(player->PlayingAsset(), next.get());
  World::StepFrames(3, kDt);
  EXPECT_EQ(completions, 1);
  // The first play's own effect at "second" never ran; the next play's did.
  const std::string f = std::to_string(playFrame + 1);
  // The effects of both plays have index 0 and would write the same text, so a leak from the first
  // play would make the count 2.
  EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "SkillFeatureEffect0@" + f), 1);
}

// A kind whose action runs script code that stops the play and plays the same skill
// again, then goes on to throw its point.
class ReplayOnPerform : public SkillTest::RecordingInst {
 public:
  // Counts actions over all instances of this kind. Only the first one replays, otherwise each new
  // play would start another without end.
  static inline int replays = 0;
  void performTrigger(Game::SkillFeatureInst* source, Game::SkillPlayParam* p) override {
    if (replays++ == 0) {
      Game::SkillAssetPlayer* pl = Player();
      // Taken before Stop, which ends the play that the asset is read from.
      Game::SkillAsset* asset = pl->PlayingAsset();
      pl->Stop();
      EXPECT_TRUE(pl->Play(asset, nullptr));
      for (const auto& inst : pl->Instances()) EXPECT_NE(inst.get(), this);  // not reused while performing
    }
    // In the first call this runs on an instance whose play is already stopped. Its throw must not
    // reach the new play, which has a feature waiting for that very key.
    RecordingInst::performTrigger(source, p);
  }
};

TEST_F(SkillPlaybackTest, AnActionThatReplaysItsSkillDoesNotLeakIntoTheNewPlay) {
  registered.push_back(typeid(SkillFeatureHitEvent));
  Game::SkillFeatureInst::RegisterKind<SkillFeatureHitEvent, ReplayOnPerform>();
  // Static state outlives a test, so the count is reset before the play that relies on it.
  ReplayOnPerform::replays = 0;
  auto a = SkillTest::Doc(
      R"({"hitEvents": [{"animTriggerData": {"eventName": "begin"}, "hasThrowTriggerPoints": true,
    "throwTriggerPoints": [{"key": "SkillFeatureHitEventTriggered"}]}],
    "anims": [{"animTriggerData": {"eventName": "SkillFeatureHitEventTriggered"}}]})");
  Record<SkillFeatureAnim>();
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::StepFrames(4, kDt);
  // One action by the instance that replays and one by its successor in the new play.
  EXPECT_EQ(ReplayOnPerform::replays, 2);
  // The released first instance threw nothing: only the second play's chain ran.
  EXPECT_EQ(std::count_if(Lines().begin(), Lines().end(),
                          [](const std::string& l) { return l.rfind("SkillFeatureAnim0@", 0) == 0; }),
            1);
  // Only the second play runs to its end, since the first was stopped from inside its own action.
  EXPECT_EQ(completions, 1);
}

}  // namespace
