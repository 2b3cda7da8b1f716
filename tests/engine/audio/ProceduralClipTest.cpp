// Procedural clips: a reader fills a clip made without streaming in blocks at creation,
// and a streamed clip reads through its reader, telling its position handler where a
// read does not continue the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using Engine::AudioClip;

TEST(ProceduralClipTest, ReaderFillsTheClipInBlocksAtCreation) {
  std::vector<std::size_t> sizes;
  std::vector<int> positions;
  int next = 0;
  // Stereo, longer than one block: two reads, the second for what is left.
  constexpr auto kBlock = static_cast<std::size_t>(AudioClip::kReadBlockFrames);
  auto clip = AudioClip::Create(
      "long", AudioClip::kReadBlockFrames + 10, 2, 44100, false,
      [&](std::vector<float>& data) {
        sizes.push_back(data.size());
        for (float& v : data) v = static_cast<float>(next++ % 7) / 10.0f;
        if (sizes.size() == 2) data.resize(3);  // a reader that shrinks the buffer loses nothing
      },
      [&](int p) { positions.push_back(p); });
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2 * kBlock, 20}));
  EXPECT_EQ(positions, (std::vector<int>{0}));
  const std::vector<float>& data = clip->Data();
  ASSERT_EQ(data.size(), 2 * (kBlock + 10));
  const std::size_t second = 2 * kBlock;
  EXPECT_FLOAT_EQ(data[second - 1], static_cast<float>((second - 1) % 7) / 10.0f);
  EXPECT_FLOAT_EQ(data[second + 2], static_cast<float>((second + 2) % 7) / 10.0f);
  EXPECT_FLOAT_EQ(data[second + 3], 0.0f);  // past what the shrunk buffer kept
  EXPECT_FALSE(clip->IsStreamed());
}

TEST(ProceduralClipTest, StreamedClipReadsOnDemand) {
  std::vector<std::string> log;
  auto clip = AudioClip::Create(
      "stream", 10, 1, 1000, true,
      [&](std::vector<float>& data) {
        log.push_back("read" + std::to_string(data.size()));
        for (float& v : data) v = 3.0f;  // clamped
      },
      [&](int p) { log.push_back("at" + std::to_string(p)); });
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->IsStreamed());
  EXPECT_TRUE(log.empty());  // nothing is read before it is asked for
  std::vector<float> buf(4);
  EXPECT_TRUE(clip->GetData(buf, 8));  // 8, 9, round to 0, 1
  EXPECT_EQ(buf, std::vector<float>(4, 1.0f));
  EXPECT_TRUE(clip->GetData(buf, 2));  // continues
  EXPECT_TRUE(clip->GetData(buf, 0));  // jumps back
  EXPECT_FALSE(clip->GetData(buf, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"at8", "read4", "read4", "at0", "read4"}));
  EXPECT_FALSE(clip->SetData({0.5f}, 0));
}

TEST(ProceduralClipTest, WithoutAReaderAClipIsPlain) {
  for (bool stream : {false, true}) {
    auto clip = AudioClip::Create("plain", 4, 1, 1000, stream, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsStreamed());
    EXPECT_TRUE(clip->SetData({0.5f}, 1));
    EXPECT_FLOAT_EQ(clip->Data()[1], 0.5f);
  }
  EXPECT_EQ(AudioClip::Create("none", 0, 1, 1000, false, [](std::vector<float>&) {}), nullptr);
}

}  // namespace
