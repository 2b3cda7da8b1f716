#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

using namespace Engine;

// A mixer that writes down what it is handed each frame.
struct Seen {
  std::vector<float> weights;
  std::vector<double> localTimes;
  Object* binding = nullptr;
  int frames = 0;
  int starts = 0;
  int stops = 0;
};

class RecordingMixer final : public PlayableBehaviour {
 public:
  explicit RecordingMixer(Seen* s) : seen_(s) {}
  void OnGraphStart() override { ++seen_->starts; }
  void OnGraphStop() override { ++seen_->stops; }
  void ProcessFrame(const TrackFrame& f) override {
    ++seen_->frames;
    seen_->binding = f.binding;
    seen_->weights.clear();
    seen_->localTimes.clear();
    for (const auto& in : f.inputs) {
      seen_->weights.push_back(in.weight);
      seen_->localTimes.push_back(in.localTime);
    }
  }

 private:
  Seen* seen_;
};

class RecordingTrack final : public TrackAsset {
 public:
  Seen* seen = nullptr;
  std::string_view TypeName() const override { return "RecordingTrack"; }
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, int) override {
    return std::make_unique<RecordingMixer>(seen);
  }
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  std::shared_ptr<TimelineAsset> OneTrack(Seen* seen) {
    auto asset = std::make_shared<TimelineAsset>();
    auto* t = asset->AddTrack<RecordingTrack>("Rec");
    t->seen = seen;
    TimelineClip c;
    c.start = 1.0;
    c.duration = 1.0;
    c.easeInDuration = 0.5;
    t->clips.push_back(c);
    asset->fixedDuration = 3.0;
    return asset;
  }
};

TEST_F(DirectorTest, PlaysPausesResumesAndStopsAtTheEnd) {
  Seen seen;
  auto* d = GameObject::Create("Director")->AddComponent<PlayableDirector>();
  auto* actor = GameObject::Create("Actor");
  d->SetPlayableAsset(OneTrack(&seen));
  d->SetGenericBinding(d->playableAsset()->tracks[0].get(), actor);
  int stoppedEvents = 0;
  d->stopped.Add([&](PlayableDirector*) { ++stoppedEvents; });
  EXPECT_DOUBLE_EQ(d->duration(), 3.0);

  d->Play();
  EXPECT_EQ(d->state(), PlayState::Playing);
  EXPECT_EQ(seen.starts, 1);
  World::StepFrames(5, 0.25f);  // 1.25 s: a quarter into the clip, half way up its ease in
  EXPECT_NEAR(d->time(), 1.25, 1e-6);
  ASSERT_EQ(seen.weights.size(), 1u);
  EXPECT_NEAR(seen.weights[0], 0.5f, 1e-5);
  EXPECT_NEAR(seen.localTimes[0], 0.25, 1e-6);
  EXPECT_EQ(seen.binding, actor);

  d->Pause();
  World::StepFrames(4, 0.25f);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_NEAR(d->time(), 1.25, 1e-6);
  d->Resume();
  World::StepFrames(4, 0.25f);  // 2.25 s: past the clip
  EXPECT_FLOAT_EQ(seen.weights[0], 0.0f);

  World::StepFrames(4, 0.25f);  // past the end: wrap mode None stops
  EXPECT_EQ(d->state(), PlayState::Stopped);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
  EXPECT_EQ(seen.stops, 1);
  EXPECT_EQ(stoppedEvents, 1);
  EXPECT_FALSE(d->playableGraphValid());
}

TEST_F(DirectorTest, HoldStaysOnTheLastFrameAndReplayBuildsNewInstances) {
  Seen seen;
  auto* d = GameObject::Create("Director")->AddComponent<PlayableDirector>();
  d->SetExtrapolationMode(DirectorWrapMode::Hold);
  d->Play(OneTrack(&seen));
  World::StepFrames(20, 0.25f);
  EXPECT_EQ(d->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(d->time(), 3.0);
  d->Stop();
  d->Play();
  EXPECT_EQ(seen.starts, 2);
  EXPECT_EQ(seen.stops, 1);
}

TEST_F(DirectorTest, WithoutAnAssetNothingHappens) {
  auto* d = GameObject::Create("Director")->AddComponent<PlayableDirector>();
  int events = 0;
  d->played.Add([&](PlayableDirector*) { ++events; });
  d->stopped.Add([&](PlayableDirector*) { ++events; });
  d->Play();
  d->Pause();
  d->Resume();
  d->Stop();
  World::Step(0.1f);
  EXPECT_EQ(d->state(), PlayState::Stopped);
  EXPECT_EQ(events, 0);
}

TEST(TimelineDataTest, ReadsTracksAndNamesTheFailingPart) {
  std::string error;
  auto a = TimelineAsset::FromText(
      R"({"tracks": [{"type": "AnimationTrack", "name": "Hero",
                      "clips": [{"displayName": "Wave", "start": 0.5, "duration": 2,
                                 "asset": {"clip": {"name": "wave", "length": 2}}}]}]})",
      "intro", error);
  ASSERT_TRUE(a) << error;
  EXPECT_DOUBLE_EQ(a->duration(), 2.5);
  ASSERT_EQ(a->outputs().size(), 1u);
  EXPECT_EQ(a->outputs()[0].streamName, "Hero");
  ASSERT_TRUE(a->tracks[0]->clips[0].animationClip());
  EXPECT_EQ(a->tracks[0]->clips[0].animationClip()->Name(), "wave");

  struct Bad {
    const char* text;
    const char* message;
  };
  const Bad cases[] = {
      {"[1]", "timeline: not an object"},
      {R"({"tracks": [{"type": "Nope", "name": "X"}]})", "track 0 'X': unknown track type 'Nope'"},
      {R"({"tracks": [{"type": "AnimationTrack", "name": "H", "clips": [{"displayName": "C", "duration": -1}]}]})",
       "track 0 'H', clip 0 'C': negative duration"},
      {R"({"tracks": [{"type": "AnimationTrack", "name": "H", "clips": [{"asset": {"type": "Zip"}}]}]})",
       "unknown clip type 'Zip'"},
      {R"({"tracks": [{"type": "AnimationTrack", "name": "H", "clips": [{"asset": {"clip": {"name": "w", "length": 1e300}}}]}]})",
       "\"length\" of \"clip\" is outside the range of a float"},
      {R"({"tracks": [{"type": "AnimationTrack", "name": "H", "clips": [{"asset": {"clip": {"name": 3}}}]}]})",
       "\"clip\" needs a text \"name\""},
      {"{", "timeline: not JSON"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(TimelineAsset::FromText(c.text, "bad", error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

class Drawer final : public IGuiDrawer {
 public:
  Color tint;
  void OnGUI() override {
    GUI::DrawTexture(Rect(0, 0, 10, 20), WhiteTexture(), ScaleMode::StretchToFill, true, 0, tint);
  }
};

TEST(GuiPassTest, RecordsTheDrawsOfTheLastPass) {
  World::Reset();
  Drawer drawer;
  drawer.tint = Color(0, 0, 0, 0.5f);
  GuiPass::Add(&drawer);
  World::Step(0.1f);
  ASSERT_EQ(GUI::Draws().size(), 1u);
  EXPECT_EQ(GUI::Draws()[0].rect, Rect(0, 0, 10, 20));
  EXPECT_EQ(GUI::Draws()[0].texture, "white");
  EXPECT_EQ(GUI::Draws()[0].tint, drawer.tint);
  GuiPass::Remove(&drawer);
  World::Step(0.1f);
  EXPECT_TRUE(GUI::Draws().empty());
}

}  // namespace
