/*
 * Checks a simulated microphone that copies preset samples into a clip as the real-time clock
 * advances. The tests call Start, move the clock with World::Step, then compare the position,
 * counted in frames, with the clip's data. The microphone's state is static, so SetUp resets the
 * world before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

class MicrophoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Time::SetRealtimeSinceStartup(100);
  }
};

TEST_F(MicrophoneTest, FillsTheClipFromTheInputAsRealTimeRuns) {
  // More than the 16000 frames the clip holds, so the input does not run out first.
  std::vector<float> input(20000);
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<float>(i % 100) / 100.0f;
  Microphone::SetTestInput(input);
  AudioClip* clip = Microphone::Start("", false, 2, 8000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 16000);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(Microphone::GetPosition(""), 0);

  World::Step(0.5f);
  // 0.5 s * 8000 = 4000, so frames 0 to 3999 are filled.
  EXPECT_EQ(Microphone::GetPosition(""), 4000);
  EXPECT_FLOAT_EQ(clip->Data()[3999], input[3999]);
  EXPECT_FLOAT_EQ(clip->Data()[4000], 0.0f);  // not heard yet

  // A clip that does not loop ends the recording when full and holds its position.
  World::Step(3.0f);
  // 3.5 s would give 28000 frames; the position stops at the clip's 16000.
  EXPECT_EQ(Microphone::GetPosition(""), 16000);
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_FLOAT_EQ(clip->Data()[15999], input[15999]);
}

TEST_F(MicrophoneTest, LoopingWrapsAndEndKeepsTheClip) {
  Microphone::SetTestInput(std::vector<float>(30000, 0.25f));
  AudioClip* clip = Microphone::Start("", true, 1, 8000);
  World::Step(1.25f);
  // 1.25 s gives 10000 frames, less one lap of 8000.
  EXPECT_EQ(Microphone::GetPosition(""), 2000);
  EXPECT_TRUE(Microphone::IsRecording(""));
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  World::Step(1.0f);
  EXPECT_EQ(Microphone::GetPosition(""), 2000);
  EXPECT_FLOAT_EQ(clip->Data()[7999], 0.25f);
}

TEST_F(MicrophoneTest, NoDeviceOrBadSettingsStartNothing) {
  EXPECT_EQ(Microphone::Start("", false, 0, 8000), nullptr);
  EXPECT_EQ(Microphone::Start("", false, 8, 0), nullptr);
  EXPECT_EQ(Microphone::Start("Other", false, 8, 8000), nullptr);
  Microphone::SetDevices({});
  EXPECT_TRUE(Microphone::devices().empty());
  EXPECT_EQ(Microphone::Start("", false, 8, 8000), nullptr);
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  // A reset brings back the default device.
  World::Reset();
  EXPECT_EQ(Microphone::devices().size(), 1u);
}

}  // namespace
}  // namespace Engine
