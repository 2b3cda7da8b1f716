/*
 * Steps frames by hand and checks how far each engine clock moves. The frame lengths passed to
 * World drive scaled time, unscaled time and the frame count, and the tests read the result back
 * through Time and WallClock. These clocks are static state shared between tests, so the fixture
 * calls World::Reset on both sides of each one. The tests leave a changed time scale behind and
 * rely on that reset to undo it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

class ClocksTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

TEST_F(ClocksTest, LevelTimeStartsAgainWithEachSingleLoadButNotAnAdditiveOne) {
  for (const char* name : {"Town", "Overlay"})
    SceneManager::RegisterSceneSource(name, [](Scene&, std::string&) { return true; });
  // Four frames of 0.25 s at scale 2 give 4 * 0.25 * 2 = 2.0 s of level time.
  Time::SetTimeScale(2);
  World::StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 2.0f);

  SceneManager::LoadScene("Town");
  World::Step(0.25f);  // the load completes at the end of this frame
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
  World::Step(0.25f);
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.5f);

  // An additive load leaves the level clock running, so it goes from 0.5 to 0.5 + 0.25 * 2 = 1.0.
  SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  World::Step(0.25f);
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 1.0f);

  World::Reset();
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

TEST_F(ClocksTest, RealTimeOnceSetRunsWithTheFramesUntilReset) {
  Time::SetRealtimeSinceStartup(100.0);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 100.0);
  Time::SetTimeScale(0);  // real time ignores the time scale
  World::StepFrames(2, 0.5f);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 101.0);

  World::Reset();
  const double process = Time::RealtimeSinceStartup();
  World::Step(50.0f);  // the process clock does not follow the frames
  EXPECT_LT(Time::RealtimeSinceStartup() - process, 50.0);
}

TEST_F(ClocksTest, FrameCountAndTimeOnceSetCountOnWithTheFramesUntilReset) {
  Time::SetFrameCount(1000);
  // Two frames of 0.5 s take both startup clocks from 10 to 11.
  Time::SetTime(10.0f);
  World::StepFrames(2, 0.5f);
  EXPECT_EQ(Time::FrameCount(), 1002);
  EXPECT_FLOAT_EQ(Time::TimeSinceStartup(), 11.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 11.0f);
  EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 1.0f);  // the level clock keeps its own start

  World::Reset();
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_FLOAT_EQ(Time::TimeSinceStartup(), 0.0f);
}

TEST_F(ClocksTest, WallClockHoldsTheSetTimeToTheMillisecond) {
  WallClock::SetTimeOfDay(0, 15, 0, 250);
  // Three seconds of frames pass, yet the set time of day stays where it was.
  World::StepFrames(3, 1.0f);
  const LocalDateTime now = WallClock::Now();
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 15);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.millisecond, 250);

  // This is the last millisecond of a year, so even a tiny advance would show as a changed year.
  WallClock::Set({2026, 12, 31, 23, 59, 59, 999});
  EXPECT_EQ(WallClock::Now().year, 2026);
  EXPECT_EQ(WallClock::Now().millisecond, 999);

  World::Reset();  // back to the device clock
  const LocalDateTime device = WallClock::Now();
  EXPECT_GE(device.year, 2024);
  EXPECT_GE(device.millisecond, 0);
  EXPECT_LT(device.millisecond, 1000);
}

}  // namespace
