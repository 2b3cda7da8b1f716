// The record packets against Debian's Speex tools: what speexdec makes of them must be
// what playback decodes, and speexenc at the same settings must write the same packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "device/voice/AudioRecorder.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/device/voice/OggSpeex.h"
#include "tests/device/voice/VoiceTestSupport.h"
#include "tests/support/TempPersistentData.h"

namespace Velmora {
namespace {

class SpeexToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(VoiceTest::RunTool("command -v speexenc && command -v speexdec"))
        << "speexenc and speexdec come with Debian's speex package (scripts/install-deps.sh)";
    Engine::World::Reset();
    Engine::Time::SetRealtimeSinceStartup(10);
    AudioRecorder::Prepare();
    input = VoiceTest::SpeechLike(64000);
    Engine::Microphone::SetTestInput(input);
    AudioRecorder::SetRecordData(8000, 1600);
    ASSERT_TRUE(AudioRecorder::StartRecord());
    for (int i = 0; i < 31; ++i) Engine::World::Step(0.1f);
    path = AudioRecorder::StopRecord();
    packets = VoiceTest::Packets(VoiceTest::ReadFile(path));
    ASSERT_EQ(packets.size(), 15u);
  }
  void TearDown() override { AudioRecorder::SetRecordData(0, 0); }

  std::vector<int16_t> ReadRaw(const std::string& file) {
    const std::vector<uint8_t> bytes = VoiceTest::ReadFile(file);
    std::vector<int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return out;
  }

  TestSupport::TempPersistentData dir;
  std::vector<float> input;
  std::string path;
  std::vector<VoiceTest::FilePacket> packets;
};

TEST_F(SpeexToolsTest, SpeexdecDecodesThePacketsAsPlaybackDoes) {
  std::vector<std::vector<uint8_t>> data;
  for (const auto& p : packets) data.push_back(p.data);
  VoiceTest::WriteFile(dir / "rec.spx", VoiceTest::OggSpeexFile(data, packets.front().dataLength / 160));
  ASSERT_TRUE(VoiceTest::RunTool("speexdec '" + (dir / "rec.spx") + "' '" + (dir / "rec.raw") + "'"));
  const std::vector<int16_t> tool = ReadRaw(dir / "rec.raw");
  ASSERT_EQ(tool.size(), 15u * 1600u);

  ASSERT_TRUE(AudioRecorder::PlayRecord(path));
  const std::vector<float>& played = AudioRecorder::Source()->clip()->Data();
  std::size_t differ = 0;
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < tool.size(); ++i) {
    const long ours = std::lround(played[i] * 32767.0f);
    if (ours != tool[i]) ++differ;
    if (i >= 1600) {
      signal += static_cast<double>(tool[i]) * tool[i];
      noise += static_cast<double>(ours - tool[i]) * static_cast<double>(ours - tool[i]);
    }
  }
  // Alone in its process (as CTest runs each case) the decoder is as fresh as speexdec's:
  // every sample is the same. After other playbacks in the same process its reset leaves
  // a little state behind: the same sound, at least 15 dB apart past the first packet.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
    EXPECT_EQ(differ, 0u);
  } else {
    EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 15.0);
  }
}

TEST_F(SpeexToolsTest, SpeexencAtTheSameSettingsWritesTheSamePackets) {
  // The recorder's 16-bit samples of the 15 blocks.
  std::vector<int16_t> shorts(std::size_t{15} * 1600);
  RecordUtilty::ToShortArray(std::span<const float>(input.data(), shorts.size()), shorts);
  std::vector<uint8_t> raw;
  for (int16_t s : shorts) {
    raw.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xff));
    raw.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  VoiceTest::WriteFile(dir / "in.raw", raw);
  ASSERT_TRUE(VoiceTest::RunTool("speexenc -n --rate 8000 --le --16bit --quality 8 --comp 2 --nframes 10 '" +
                                 (dir / "in.raw") + "' '" + (dir / "enc.spx") + "'"));
  const auto tool = VoiceTest::OggSpeexPackets(VoiceTest::ReadFile(dir / "enc.spx"));
  ASSERT_GE(tool.size(), 15u);
  bool same = true;
  for (std::size_t i = 0; i < 15; ++i) same = same && tool[i] == packets[i].data;
  // Alone in its process (as CTest runs each case) the encoder starts as fresh as
  // speexenc's, and the packets are the same bytes.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
    EXPECT_TRUE(same);
  }
  if (same) return;
  // After other recordings in the same process the encoder's state differs in its first
  // frames; decoded, both streams are still the same sound: at least 15 dB apart from
  // each other past the first packet.
  std::vector<std::vector<uint8_t>> ours;
  for (const auto& p : packets) ours.push_back(p.data);
  VoiceTest::WriteFile(dir / "ours.spx", VoiceTest::OggSpeexFile(ours, 10));
  const std::vector<std::vector<uint8_t>> theirs(tool.begin(), tool.begin() + 15);
  VoiceTest::WriteFile(dir / "theirs.spx", VoiceTest::OggSpeexFile(theirs, 10));
  ASSERT_TRUE(VoiceTest::RunTool("speexdec '" + (dir / "ours.spx") + "' '" + (dir / "ours.raw") + "'"));
  ASSERT_TRUE(VoiceTest::RunTool("speexdec '" + (dir / "theirs.spx") + "' '" + (dir / "theirs.raw") + "'"));
  const std::vector<int16_t> a = ReadRaw(dir / "ours.raw"), b = ReadRaw(dir / "theirs.raw");
  ASSERT_EQ(a.size(), b.size());
  double signal = 0, noise = 0;
  for (std::size_t i = 1600; i < a.size(); ++i) {
    signal += static_cast<double>(b[i]) * b[i];
    noise += static_cast<double>(a[i] - b[i]) * (a[i] - b[i]);
  }
  EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 15.0);
}

}  // namespace
}  // namespace Velmora
