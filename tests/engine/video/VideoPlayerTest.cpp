// The video player's events over the frame clock: preparing, starting, frames, seeks,
// the reference clock, the end of the clip and looping.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"

namespace {

using Engine::VideoPlayer;
using Engine::World;

// The fixture's clip lasts 0.3 s at 10 frames a second, so steps of 0.1 s land on frames 1 and 2
// and then on the end. Each event adds a short word to the log, and tests compare the words in
// order.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    player = Engine::GameObject::Create("screen")->AddComponent<VideoPlayer>();
    // Turned off before any frame runs, so nothing is prepared or played until a test asks for it.
    player->SetPlayOnAwake(false);
    player->SetLength(0.3f);
    player->SetFrameRate(10);
    auto state = [this](const char* name) {
      // A sender other than the fixture's player adds a question mark, which makes the log
      // comparison fail.
      return [this, name](VideoPlayer* p) { log.push_back(std::string(name) + (p == player ? "" : "?")); };
    };
    player->prepareCompleted.Add(state("prepared"));
    player->started.Add(state("started"));
    player->seekCompleted.Add(state("seek"));
    player->loopPointReached.Add(state("end"));
    player->frameReady.Add([this](VideoPlayer*, std::int64_t f) { log.push_back("f" + std::to_string(f)); });
    player->clockResyncOccurred.Add(
        [this](VideoPlayer*, double t) { log.push_back("sync" + std::to_string(t)); });
    player->errorReceived.Add([this](VideoPlayer*, const std::string& m) { log.push_back("error " + m); });
  }
  void TearDown() override { World::Reset(); }
  // Joins the words with spaces and empties the log, so each check sees just the events since the
  // previous call. A bare call throws away events a test does not care about.
  std::string Log() {
    std::string out;
    for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
    log.clear();
    return out;
  }
  VideoPlayer* player = nullptr;
  std::vector<std::string> log;
};

TEST_F(VideoPlayerTest, PrepareCompletesOnTheNextFrameWithoutPlaying) {
  player->Prepare();
  EXPECT_EQ(Log(), "");
  World::Step(0.1f);
  EXPECT_EQ(Log(), "prepared");
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());
  player->Play();  // already prepared: starts at once
  World::Step(0.1f);
  EXPECT_EQ(Log(), "started");
}

TEST_F(VideoPlayerTest, FramesAreReportedOnlyWhenAskedForAndOnlyWhenNew) {
  // Play on an unprepared player prepares first: both events arrive within these two steps, and
  // the clock still reaches 0.2.
  player->Play();
  World::StepFrames(2, 0.1f);
  EXPECT_EQ(Log(), "prepared started");
  player->SetSendFrameReadyEvents(true);
  World::Step(0.04f);  // 0.24: frame 2, first reported
  World::Step(0.04f);  // 0.28: still frame 2
  EXPECT_EQ(Log(), "f2");
}

TEST_F(VideoPlayerTest, LoopingRestartsAndStoppingStartsAgain) {
  player->SetIsLooping(true);
  player->SetSendFrameReadyEvents(true);
  player->Play();
  // The step that reaches the end reports the end but no frame, and the time is back at 0. The
  // next step then gives f1 again.
  World::StepFrames(3, 0.1f);  // 0.1, 0.2, 0.3: the end, back to 0
  EXPECT_EQ(Log(), "prepared started f1 f2 end");
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Time(), 0.0);
  World::Step(0.1f);
  EXPECT_EQ(Log(), "f1");
  // Stopping rewinds but keeps the clip prepared: the log shows started without a second prepared,
  // and playback resumes with f1.
  player->Stop();
  player->Play();
  World::Step(0.1f);
  EXPECT_EQ(Log(), "started f1");
  player->SetIsLooping(false);
  World::StepFrames(2, 0.1f);
  EXPECT_EQ(Log(), "f2 end");
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, SeeksLandAtOnceAndCompleteOnTheNextFrame) {
  player->Play();
  World::Step(0.1f);
  Log();
  // Frame 2 at 10 frames a second is 2 / 10 = 0.2 s. The three seeks made in this frame together
  // produce one seek event on the next step.
  player->SetFrame(2);
  EXPECT_DOUBLE_EQ(player->Time(), 0.2);
  player->SetTime(5);  // past the end: at the end
  // The length is a float, and 0.3f widened to double is not exactly 0.3, hence the tolerance.
  EXPECT_NEAR(player->Time(), 0.3, 1e-6);
  player->SetTime(-1);
  EXPECT_DOUBLE_EQ(player->Time(), 0.0);
  World::Step(0.1f);
  EXPECT_EQ(Log(), "seek");
}

TEST_F(VideoPlayerTest, TheReferenceClockResyncsADriftedPlayer) {
  // A longer clip keeps the 2.0 s reference below inside its range.
  player->SetLength(10);
  player->Play();
  player->SetExternalReferenceTime(0.15);
  World::Step(0.1f);  // 0.1 is within the threshold of 0.15
  EXPECT_EQ(Log(), "prepared started");
  // The player would be at about 0.2 s, far from 2.0, so it jumps. It lands on the reference
  // itself, without adding the step's 0.1 s.
  player->SetExternalReferenceTime(2.0);
  World::Step(0.1f);
  EXPECT_EQ(Log(), "sync2.000000");
  EXPECT_DOUBLE_EQ(player->Time(), 2.0);
}

TEST_F(VideoPlayerTest, AClipOfNoLengthFailsToPrepare) {
  player->SetLength(0);
  // Play itself reports nothing; the error comes with the next step, and started never fires.
  player->Play();
  World::Step(0.1f);
  EXPECT_EQ(Log(), "error VideoPlayer cannot prepare a clip of no length");
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
