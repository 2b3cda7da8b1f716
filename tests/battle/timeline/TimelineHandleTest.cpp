#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/timeline/TimelineHandle.h"
#include "battle/timeline/TimelineTracks.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;
using Game::TimelineHandle;

class TimelineHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    auto* go = GameObject::Create("Story");
    director = go->AddComponent<PlayableDirector>();
    handle = go->AddComponent<TimelineHandle>();
    handle->director = Ref<PlayableDirector>(director);
    asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 3.0;
    director->SetPlayableAsset(asset);
    handle->actionFinish.Add([this] {
      ++finishes;
      remainingAtFinish = director->duration() - lastTime;
    });
    handle->actionPause.Add([this] { ++pauses; });
  }
  // Steps 1/30 s frames, noting the director's time before the handle stops it.
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
      World::Step(1.0f / 30.0f);
      if (director->state() == PlayState::Playing) lastTime = director->time();
    }
  }

  PlayableDirector* director = nullptr;
  TimelineHandle* handle = nullptr;
  std::shared_ptr<TimelineAsset> asset;
  int finishes = 0;
  int pauses = 0;
  double lastTime = 0;
  double remainingAtFinish = -1;
};

TEST_F(TimelineHandleTest, StopsWhenLessThanATenthIsLeftAndFinishesOnce) {
  handle->Play();
  double before = 0;
  while (finishes == 0 && director->time() < 3.0) {
    before = director->time();
    World::Step(1.0f / 30.0f);
    if (director->state() != PlayState::Playing) break;
  }
  // The frame that stopped it was the first with under 0.1 s left.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_GE(3.0 - before, 0.1 - 1e-6);
  EXPECT_LT(3.0 - (before + 1.0 / 30.0), 0.1);
  StepFrames(10);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(handle->IsWatching());
}

// How the cut-scene ends under each end mode of the director, with frames of 1/30 s and
// with one long frame over the end. The watch stops it (and the finish is raised) on the
// first frame with under 0.1 s left, held or looping alike; a director that ends by itself
// before the watch sees under 0.1 s left ends the watch with it, and only a Stop finishes.
TEST_F(TimelineHandleTest, EachEndModeEndsAsTheWatchSeesIt) {
  struct Case {
    const char* what;
    DirectorWrapMode mode;
    double duration;
    float longFrameAt;  // -1: frames of 1/30 s throughout; else one 0.5 s frame from this time
    int finishes;
  };
  const Case cases[] = {
      {"hold", DirectorWrapMode::Hold, 3.0, -1, 1},
      {"loop", DirectorWrapMode::Loop, 3.0, -1, 1},
      {"none", DirectorWrapMode::None, 3.0, -1, 1},
      {"hold, a long frame over the end", DirectorWrapMode::Hold, 3.0, 2.75f, 1},
      {"none, ended by the director first", DirectorWrapMode::None, 3.0, 2.75f, 0},
      {"hold, shorter than a tenth", DirectorWrapMode::Hold, 0.05, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    finishes = 0;
    director->SetExtrapolationMode(c.mode);
    asset->fixedDuration = c.duration;
    double lastPlaying = 0;
    bool wound = false;
    handle->Play();
    for (int i = 0; i < 200 && director->state() == PlayState::Playing; ++i) {
      const bool longFrame = c.longFrameAt >= 0 && director->time() >= c.longFrameAt - 1e-6;
      World::Step(longFrame ? 0.5f : 1.0f / 30.0f);
      if (director->state() != PlayState::Playing) break;
      wound = wound || director->time() < lastPlaying;
      lastPlaying = director->time();
    }
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(wound);  // a looping director never went round before it was stopped
    EXPECT_FALSE(handle->IsWatching());
    if (c.longFrameAt < 0 && c.duration > 0.1) {
      EXPECT_LT(c.duration - lastPlaying, 0.1 + 1.0 / 30.0 + 1e-6);
    }
    StepFrames(5);
    EXPECT_EQ(finishes, c.finishes);
  }
}

TEST_F(TimelineHandleTest, PauseRaisesItsEventAndResumeNone) {
  handle->Play();
  StepFrames(10);
  handle->Pause();
  EXPECT_EQ(pauses, 1);
  StepFrames(3);
  EXPECT_FALSE(handle->IsWatching());
  const double pausedAt = director->time();
  handle->Resume();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(handle->IsWatching());
  StepFrames(1);
  EXPECT_GT(director->time(), pausedAt);
}

// A second Play or Resume replaces the running watch instead of starting another.
TEST_F(TimelineHandleTest, ASecondPlayOrResumeKeepsOneWatch) {
  for (const bool viaResume : {false, true}) {
    SCOPED_TRACE(viaResume ? "Resume" : "Play");
    finishes = 0;
    handle->Play();
    StepFrames(2);
    if (viaResume) {
      handle->Pause();
      handle->Resume();
      handle->Resume();
    } else {
      handle->Play();
    }
    StepFrames(1);
    EXPECT_EQ(Engine::RunningCoroutineCount(), 1);
    StepFrames(120);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
  }
}

TEST_F(TimelineHandleTest, WithoutADirectorNothingIsRaised) {
  handle->director.Reset();
  handle->Play();
  handle->Pause();
  handle->Resume();
  handle->Stop();
  StepFrames(5);
  EXPECT_EQ(finishes + pauses, 0);
  EXPECT_FALSE(handle->IsWatching());
}

// The actor arrives a few frames after the request; both of its tracks are bound to it
// and its animation clips follow its profession.
class TimelineResourcesTest : public TimelineHandleTest {
 protected:
  void SetUp() override {
    TimelineHandleTest::SetUp();
    actor = GameObject::Create("Hero");
    for (const char* name : {"Body", "Face"}) {
      auto* t = asset->AddTrack<AnimationTrack>(name);
      TimelineClip c;
      c.displayName = "Wave";
      auto a = std::make_shared<AnimationPlayableAsset>();
      a->clip = authored;
      c.asset = a;
      t->clips.push_back(c);
    }
    TimelineHandle::TrackInfo info;
    info.data.trackNames = {"Body", "Face", "Missing"};
    info.data.resourceKey = "hero";
    info.data.target = Ref<GameObject>(GameObject::Create("Spawn"));
    handle->trackInfo.push_back(info);
    TimelineHandle::ClipInfo ci;
    ci.trackName = "Body";
    ci.datas.push_back({"Wave", variants});
    handle->clipInfo.push_back(ci);
    handle->actionCheckResourceEnd.Add([this] { ++ready; });
  }
  // Requests the resources, answers after three frames with `prof`, waits for the end.
  void Supply(int prof) {
    TimelineHandle::WaitForFuncResource* wait = nullptr;
    handle->RefreshAllResources(
        [&](const std::string& key, TimelineHandle::WaitForFuncResource* w, GameObject* target) {
          EXPECT_EQ(key, "hero");
          EXPECT_EQ(target, handle->trackInfo[0].data.target.Get());
          wait = w;
        });
    ASSERT_NE(wait, nullptr);
    World::StepFrames(3, 0.1f);
    EXPECT_EQ(ready, 0);
    wait->Resources = Ref<Transform>(actor->transform());
    wait->Prof = prof;
    World::StepFrames(2, 0.1f);
    EXPECT_EQ(ready, 1);
  }
  AnimationClip* BodyClip() const { return asset->FindTrack("Body")->clips[0].animationClip(); }

  AnimationClipPtr authored = std::make_shared<AnimationClip>("authored");
  std::vector<AnimationClipPtr> variants{std::make_shared<AnimationClip>("p1"),
                                         std::make_shared<AnimationClip>("p2"),
                                         std::make_shared<AnimationClip>("p3")};
  GameObject* actor = nullptr;
  int ready = 0;
};

TEST_F(TimelineResourcesTest, BindsEveryListedTrackToTheActor) {
  Supply(1);
  EXPECT_EQ(handle->trackInfo[0].resource.Get(), actor->transform());
  EXPECT_EQ(handle->trackInfo[0].Prof(), 1);
  EXPECT_EQ(handle->bindingDict.size(), 2u);
  EXPECT_EQ(director->GetGenericBinding(asset->FindTrack("Body")), actor);
  EXPECT_EQ(director->GetGenericBinding(asset->FindTrack("Face")), actor);
}

TEST_F(TimelineResourcesTest, PicksTheClipOfTheProfession) {
  struct Case {
    int prof;
    const char* clip;
    bool logged;
  };
  const Case cases[] = {{1, "p1", false}, {3, "p3", false}, {0, "authored", true}, {4, "authored", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("profession " + std::to_string(c.prof));
    asset->FindTrack("Body")->clips[0].SetAnimationClip(authored);
    Console::Clear();
    ready = 0;
    Supply(c.prof);
    EXPECT_EQ(BodyClip()->Name(), c.clip);
    // The track no clip list names keeps its authored clip.
    EXPECT_EQ(asset->FindTrack("Face")->clips[0].animationClip(), authored.get());
    EXPECT_EQ(Console::Count(LogType::Error, "has no entry for profession " + std::to_string(c.prof)),
              c.logged ? 1u : 0u);
  }
}

TEST_F(TimelineResourcesTest, WaitsOneFramePerCheckWhileTheActorIsMissing) {
  handle->RefreshAllResources([](const std::string&, TimelineHandle::WaitForFuncResource*, GameObject*) {});
  World::StepFrames(30, 0.1f);
  EXPECT_EQ(ready, 0);
  EXPECT_TRUE(handle->IsLoadingResources());
}

}  // namespace
