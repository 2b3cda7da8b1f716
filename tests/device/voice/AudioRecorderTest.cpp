/*
 * Drives the static AudioRecorder from a test microphone through a packet file and back into an
 * audio clip. Each World::Step moves the microphone on, whole blocks are encoded with Speex and
 * written as packets, and PlayRecord decodes them again. SetRecordData must come before
 * StartRecord, and StopRecord before playback. The sample conversion and the packet reader are
 * also called directly, with values and headers at their limits.
 */
#include <gtest/gtest.h>
#include <speex/speex.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "device/voice/AudioRecorder.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/device/voice/VoiceTestSupport.h"
#include "tests/support/TempPersistentData.h"

namespace Velmora {
namespace {

using VoiceTest::Packets;
using VoiceTest::PutInt32;

// The recorder's state is static and passes from one test to the next, so the fixture sets it up
// and takes it down around each.
class AudioRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::Time::SetRealtimeSinceStartup(10);
    AudioRecorder::Prepare();
  }
  void TearDown() override {
    // Stop first: a recording still running needs its settings until it has ended. The zeros then
    // leave the next test without usable settings.
    AudioRecorder::StopRecord();
    AudioRecorder::SetRecordData(0, 0);
  }
  // Records `seconds` of input with the clock moved in frames of 0.1 s.
  void RecordFor(double seconds) {
    // Rounding keeps a product such as 2.9999 from losing a frame to truncation.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) Engine::World::Step(0.1f);
  }
  std::vector<float> PlayedSamples() const {
    Engine::AudioClip* clip = AudioRecorder::Source()->clip();
    return clip ? clip->Data() : std::vector<float>{};
  }
  // Destroyed after TearDown, so the recording has been stopped before its folder goes.
  TestSupport::TempPersistentData dir;
};

TEST_F(AudioRecorderTest, WritesOnePacketPerWholeBlockAtTheDefaultBitRate) {
  int bitrate = 0;
  speex_encoder_ctl(RecordUtilty::Encoder(), SPEEX_GET_BITRATE, &bitrate);
  EXPECT_EQ(bitrate, 15000);

  Engine::Microphone::SetTestInput(VoiceTest::SpeechLike(64000));
  AudioRecorder::SetRecordData(8000, 1600);
  ASSERT_TRUE(AudioRecorder::StartRecord());
  EXPECT_EQ(AudioRecorder::InputPath(), dir / "record/record.amr");
  // 31 frames of 0.1 s at 8000 samples a second give 24800.
  RecordFor(3.1);  // the last step sees the microphone at 24800
  EXPECT_EQ(Engine::Microphone::GetPosition(""), 24800);
  EXPECT_EQ(AudioRecorder::StopRecord(), dir / "record/record.amr");

  const auto packets = Packets(VoiceTest::ReadFile(dir / "record/record.amr"));
  // 24800 / 1600 is 15.5. The half block left at the end is not written by StopRecord.
  ASSERT_EQ(packets.size(), 15u);
  for (const auto& p : packets) {
    EXPECT_EQ(p.dataLength, 1600);
    // A block of 1600 samples is 10 Speex frames of 160, or 0.2 s. At 15000 bits a second that is
    // 3000 bits, which makes 375 bytes.
    EXPECT_EQ(p.length, 375);
  }
}

TEST_F(AudioRecorderTest, StopsAtTheMicrophonesEightSeconds) {
  AudioRecorder::SetRecordData(8000, 1600);
  ASSERT_TRUE(AudioRecorder::StartRecord());
  // Two seconds longer than the microphone runs: input ends at 8 x 8000 = 64000 samples, exactly
  // 40 blocks.
  RecordFor(10);
  AudioRecorder::StopRecord();
  // Blocks are taken while a whole one and more has arrived, so the last one of the 40
  // stays behind.
  EXPECT_EQ(Packets(VoiceTest::ReadFile(dir / "record/record.amr")).size(), 39u);
}

TEST_F(AudioRecorderTest, SampleConversion) {
  struct Case {
    float in;
    int16_t out;
  };
  // Values are scaled by 32767 and cut toward zero, so 0.5 gives 16383.5 and then 16383.
  // Out-of-range input is clamped to the 16-bit limits, which is why -2 reaches -32768 while -1
  // stops at -32767. NaN becomes 0.
  const Case cases[] = {{1.0f, 32767},   {-1.0f, -32767},  {2.0f, 32767},
                        {-2.0f, -32768}, {0.5f, 16383},    {-0.5f, -16383},
                        {1e30f, 32767},  {-1e30f, -32768}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    const float in[] = {c.in};
    // A start value that no case expects, so the 0 for NaN has to be a real write.
    int16_t out[] = {1234};
    RecordUtilty::ToShortArray(in, out);
    EXPECT_EQ(out[0], c.out) << c.in;
  }
  // Too short an output, or an empty input, leaves the output alone.
  const float two[] = {1.0f, 1.0f};
  int16_t one[] = {7};
  RecordUtilty::ToShortArray(two, one);
  EXPECT_EQ(one[0], 7);

  const int16_t shorts[] = {32767, -32767, 0};
  float floats[] = {9, 9, 9};
  // The count of 2 limits the conversion; the third element keeps its 9.
  RecordUtilty::ToFloatArray(shorts, floats, 2);
  EXPECT_FLOAT_EQ(floats[0], 1.0f);
  EXPECT_FLOAT_EQ(floats[1], -1.0f);
  EXPECT_FLOAT_EQ(floats[2], 9.0f);
  RecordUtilty::ToFloatArray(shorts, floats, 4);  // longer than the arrays: nothing
  RecordUtilty::ToFloatArray(shorts, floats, 0);
  EXPECT_FLOAT_EQ(floats[2], 9.0f);
}

TEST_F(AudioRecorderTest, RefusesWithoutMicrophoneOrSettingsAndMakesNoFile) {
  struct Case {
    bool microphone;
    int rate, size;
  };
  // One requirement is missing in each case, and that alone must be enough to refuse.
  for (const Case c : {Case{false, 8000, 1600}, Case{true, 0, 1600}, Case{true, 8000, 0}}) {
    Engine::Console::Clear();
    Engine::Microphone::SetDevices(c.microphone ? std::vector<std::string>{"mic"}
                                                : std::vector<std::string>{});
    AudioRecorder::SetRecordData(c.rate, c.size);
    EXPECT_FALSE(AudioRecorder::StartRecord());
    EXPECT_FALSE(AudioRecorder::IsRecording());
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "请检查设备或者参数是否录音参数是否设置"), 1);
    // The checks have to come before the file is created, or a refused start would leave an empty
    // recording behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "record/record.amr"));
  }
}

TEST_F(AudioRecorderTest, AFileThatCannotBeOpenedStartsNoMicrophone) {
  VoiceTest::WriteFile(dir / "record", {1, 2, 3});  // a file where the folder should be
  AudioRecorder::SetRecordData(8000, 1600);
  EXPECT_FALSE(AudioRecorder::StartRecord());
  EXPECT_FALSE(AudioRecorder::IsRecording());
  // A failed open must not leave the microphone running with nowhere to write.
  EXPECT_FALSE(Engine::Microphone::IsRecording(""));
}

TEST_F(AudioRecorderTest, RecordingRefusesASecondStartAndPlayback) {
  AudioRecorder::SetRecordData(8000, 1600);
  ASSERT_TRUE(AudioRecorder::StartRecord());
  EXPECT_FALSE(AudioRecorder::StartRecord());
  EXPECT_FALSE(AudioRecorder::PlayRecord(AudioRecorder::InputPath()));
  AudioRecorder::StopRecord();
  // The same path was refused two lines up, so it was the running recording that blocked playback
  // and not the file.
  EXPECT_TRUE(AudioRecorder::PlayRecord(AudioRecorder::InputPath()));
}

TEST_F(AudioRecorderTest, PlaysBackBlocksOfMixedSizesCloseToTheInput) {
  const std::vector<float> input = VoiceTest::SpeechLike(64000);
  Engine::Microphone::SetTestInput(input);
  AudioRecorder::SetRecordData(8000, 1600);
  ASSERT_TRUE(AudioRecorder::StartRecord());
  RecordFor(1.1);  // 5 blocks of 1600
  // New settings take effect in the middle of a recording. At 8800 samples five blocks are gone,
  // and the 800 left over are taken at the new size.
  AudioRecorder::SetRecordData(8000, 800);
  RecordFor(1.0);  // then blocks of 800
  const std::string path = AudioRecorder::StopRecord();
  const auto packets = Packets(VoiceTest::ReadFile(path));
  ASSERT_GT(packets.size(), 6u);
  int samples = 0;
  // Each packet stores its own sample count, which lets playback follow the change of block size;
  // the sum is the length of the decoded sound.
  for (const auto& p : packets) samples += p.dataLength;
  EXPECT_EQ(packets.front().dataLength, 1600);
  EXPECT_EQ(packets.back().dataLength, 800);

  ASSERT_TRUE(AudioRecorder::PlayRecord(path));
  EXPECT_TRUE(AudioRecorder::Source()->isPlaying());
  EXPECT_EQ(AudioRecorder::Source()->clip()->Name(), "PlayRecordClip");
  const std::vector<float> out = PlayedSamples();
  // The clip has this fixed length however short the recording is, and the rest stays silent.
  ASSERT_EQ(out.size(), 240000u);
  // The codec delays by its look-ahead; past it the decoded sound follows the input.
  double best = -1;
  int bestDelay = 0;
  for (int delay = 0; delay < 400; ++delay) {
    double xy = 0, xx = 0, yy = 0;
    // The first 1000 samples are skipped while the codec settles. Stopping 400 early keeps i +
    // delay inside the decoded sound, since delay reaches 399 at most.
    for (int i = 1000; i < samples - 400; ++i) {
      xy += input[i] * out[i + delay];
      xx += input[i] * input[i];
      yy += out[i + delay] * out[i + delay];
    }
    // Normalised correlation: 1 means the same shape whatever the loudness, 0 means unrelated.
    const double r = xy / std::sqrt(xx * yy);
    if (r > best) {
      best = r;
      bestDelay = delay;
    }
  }
  // A coarse check: the codec keeps the sound, not the waveform (the speexdec comparison
  // checks the decoding exactly).
  EXPECT_GT(best, 0.4) << "delay " << bestDelay;
  for (std::size_t i = static_cast<std::size_t>(samples); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

TEST_F(AudioRecorderTest, PlaybackRefusesBadPacketHeaders) {
  // The declared length and the number of bytes really appended are separate, so a header can lie:
  // packet(100, 160, 10) promises 100 bytes and carries 10.
  auto packet = [](int32_t length, int32_t dataLength, std::size_t bytes) {
    std::vector<uint8_t> b;
    PutInt32(b, length);
    PutInt32(b, dataLength);
    b.resize(b.size() + bytes, 0x11);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  // A header is 8 bytes, so a length of -8 would move the reader by 8 - 8 = 0 and keep it on the
  // same packet. A packet without data is valid, and so is a sample count larger than the clip,
  // which is cut to the room left.
  const std::vector<Case> cases = {
      {"empty file", {}, true},
      {"sound packet", packet(10, 160, 10), true},
      {"no data at all", packet(0, 160, 0), true},
      {"length -8 would loop", packet(-8, 160, 0), false},
      {"length past the end", packet(100, 160, 10), false},
      {"length beyond its samples", packet(20, 10, 20), false},
      {"negative samples", packet(0, -1, 0), false},
      {"torn header", {1, 0, 0}, false},
      {"huge samples stop at the clip's end", packet(0, std::numeric_limits<int32_t>::max(), 0), true},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "bad.amr";
    VoiceTest::WriteFile(path, c.bytes);
    EXPECT_EQ(AudioRecorder::PlayRecord(path), c.ok) << c.what;
  }
  // What was sound before a bad packet is not lost to a crash: the reader says how far it got.
  std::vector<uint8_t> two = packet(0, 320, 0);
  const std::vector<uint8_t> bad = packet(-8, 0, 0);
  two.insert(two.end(), bad.begin(), bad.end());
  // Filled with 1 so that silence written by the decoder can be told from samples it never
  // touched.
  std::vector<float> clip(1000, 1.0f);
  int written = -1;
  EXPECT_FALSE(RecordData::DecodeInto(two, clip, written));
  // The first packet has no data but still counts for its 320 samples; the refused one adds
  // nothing.
  EXPECT_EQ(written, 320);
  EXPECT_EQ(clip[320], 1.0f);
}

TEST_F(AudioRecorderTest, AnEmptyFilePlaysASilentClip) {
  VoiceTest::WriteFile(dir / "empty.amr", {});
  ASSERT_TRUE(AudioRecorder::PlayRecord(dir / "empty.amr"));
  const std::vector<float> out = PlayedSamples();
  ASSERT_EQ(out.size(), 240000u);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  AudioRecorder::StopPlay();
  EXPECT_FALSE(AudioRecorder::Source()->isPlaying());
  // A missing file is refused, while an empty one counts as a recording without packets.
  EXPECT_FALSE(AudioRecorder::PlayRecord(dir / "missing.amr"));
}

}  // namespace
}  // namespace Velmora
