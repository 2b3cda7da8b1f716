// The audio stand-in: sources report playing and time as a real one would, on the
// real-time clock; clips keep their frames; WAV round trips and refuses malformed files
// naming them; the random stream is seeded; colliders give the nearest bounds point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ComponentTypes.h"
#include "engine/audio/Wav.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Time;
using Engine::World;

class AudioStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // A clock that does not start at zero exposes a source that measures its time from zero
    // instead of from the Play call: it would be 10 seconds out.
    Time::SetRealtimeSinceStartup(10);
    clip = AudioClip::Create("tone", 1000, 1, 1000);  // one second
  }
  void TearDown() override { World::Reset(); }
  // The source takes a raw pointer, and the fixture's shared_ptr keeps the clip alive for the
  // whole test. The clip is set after the component is added, and the tests expect silence until
  // they call Play.
  AudioSource* NewSource() {
    auto* s = Engine::GameObject::Create("Source")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    return s;
  }
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioStandInTest, SourcesPlayFromTheCallWithTheirDelayOnRealTime) {
  // Advances the world by dt, then gives the state expected after it. Steps add up within a case.
  struct Step {
    float dt;
    bool playing;
    float time;
  };
  struct Case {
    const char* name;
    float delay;
    float pitch;
    bool loop;
    float startAt;
    std::vector<Step> steps;
  };
  // Expected time is the start offset plus (elapsed - delay) * pitch, and 0 once the one-second
  // clip has ended. Delayed: 0.4 + 0.2 - 0.5 = 0.1. Double pitch: 0.51 * 2 = 1.02, past the end.
  // Looping: 0.75 + 0.5 = 1.25, which wraps to 0.25.
  const Case cases[] = {
      {"at once",
       0,
       1,
       false,
       0,
       {{0, true, 0}, {0.5f, true, 0.5f}, {0.49f, true, 0.99f}, {0.02f, false, 0}}},
      {"delayed: playing through the delay, time held at the start",
       0.5f,
       1,
       false,
       0,
       {{0.4f, true, 0}, {0.2f, true, 0.1f}, {0.89f, true, 0.99f}, {0.02f, false, 0}}},
      {"from a start offset", 0, 1, false, 0.75f, {{0, true, 0.75f}, {0.2f, true, 0.95f}, {0.1f, false, 0}}},
      {"at double pitch", 0, 2, false, 0, {{0.25f, true, 0.5f}, {0.26f, false, 0}}},
      {"looping wraps round", 0, 1, true, 0, {{0.75f, true, 0.75f}, {0.5f, true, 0.25f}, {2, true, 0.25f}}},
  };
  // Sources of earlier cases stay in the world, so each case takes a new one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* s = NewSource();
    s->SetPitch(c.pitch);
    s->SetLoop(c.loop);
    s->SetTime(c.startAt);
    EXPECT_FALSE(s->isPlaying());
    s->PlayDelayed(c.delay);
    for (const Step& st : c.steps) {
      World::Step(st.dt);
      EXPECT_EQ(s->isPlaying(), st.playing);
      EXPECT_NEAR(s->time(), st.time, 1e-3f);
    }
    // Wrapping round in a loop does not count as another play.
    EXPECT_EQ(s->PlayCount(), 1);
  }
}

TEST_F(AudioStandInTest, TimeScaleDoesNotSlowSoundsAndStopDisableAndNewClipsSilenceThem) {
  AudioSource* s = NewSource();
  // Scaled time stands still from here on, yet the step below moves the sound on by its full half
  // second.
  Time::SetTimeScale(0);
  s->Play();
  World::Step(0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);

  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);  // playOnAwake: an enabled source with a clip plays again
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // on an inactive object nothing sounds
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  s->Play();
  auto other = AudioClip::Create("other", 10, 1, 10);
  // Changing the clip stops the sound; it does not carry on in the new clip at the old time.
  s->SetClip(other.get());
  EXPECT_FALSE(s->isPlaying());
  s->SetClip(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());  // no clip, no sound
}

TEST_F(AudioStandInTest, ClipsKeepTheirFramesAndWrapRoundTheirEnd) {
  // The three calls zero the frame count, the channels and the frequency in turn.
  EXPECT_EQ(AudioClip::Create("bad", 0, 1, 100), nullptr);
  EXPECT_EQ(AudioClip::Create("bad", 10, 0, 100), nullptr);
  EXPECT_EQ(AudioClip::Create("bad", 10, 1, 0), nullptr);
  auto c = AudioClip::Create("stereo", 4, 2, 8000);
  // Length counts frames, not floats: 8 floats in 2 channels are 4 frames.
  EXPECT_FLOAT_EQ(c->length(), 4.0f / 8000);
  // The last value lies outside -1 to 1 and is read back below as 1.0.
  EXPECT_TRUE(c->SetData({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 2.0f}, 0));
  std::vector<float> out(4);
  EXPECT_TRUE(c->GetData(out, 3));  // frame 3, then round to frame 0
  EXPECT_EQ(out, (std::vector<float>{0.7f, 1.0f, 0.1f, 0.2f}));
  // Offsets count frames, so offset 1 in stereo overwrites floats 2 and 3 and leaves the others
  // alone.
  EXPECT_TRUE(c->SetData({-0.5f, -0.5f}, 1));
  EXPECT_TRUE(c->GetData(out, 0));
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, -0.5f, -0.5f}));
  // The clip has frames 0 to 3, so 4 is the first offset refused; reads wrap, but their start must
  // lie inside the clip.
  EXPECT_FALSE(c->GetData(out, 4));
  EXPECT_FALSE(c->SetData(out, -1));
  std::vector<float> none;
  EXPECT_FALSE(c->GetData(none, 0));
}

// Low byte first whatever the host's byte order: 1000 gives E8 03 00 00.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}

TEST_F(AudioStandInTest, WavRoundTripsAndMalformedFilesAreRefusedByName) {
  auto c = AudioClip::Create("voice", 3, 2, 22050);
  c->SetData({0, 0.5f, -0.5f, 1, -1, 0.25f}, 0);
  const std::string wav = Engine::EncodeWav(*c);
  // A 44-byte header, then 3 frames * 2 channels * 2 bytes = 12.
  EXPECT_EQ(wav.size(), 44u + 12u);
  std::string error;
  auto back = Engine::DecodeWav(wav, "voice", error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->Name(), "voice");
  EXPECT_EQ(back->samples(), 3);
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  // One 16-bit step is about 3e-5, so the tolerance allows for rounding.
  for (std::size_t i = 0; i < c->Data().size(); ++i) EXPECT_NEAR(back->Data()[i], c->Data()[i], 1e-4f);

  // Byte 20 is the format tag, 22 the channels, 34 the bits a sample, 40 the data length.
  auto patch = [&](std::size_t at, const std::string& bytes) {
    // Overwrites without changing the length, so the other offsets stay valid.
    return wav.substr(0, at) + bytes + wav.substr(at + bytes.size());
  };
  const struct {
    // A string and not a char pointer, because the bytes hold zeros; those literals pass their
    // length explicitly. With a data length of 10, 2 of the 12 bytes are left over, too few for
    // another chunk header.
    std::string bytes;
    const char* reason;
  } bad[] = {
      {"", "not a RIFF/WAVE file"},
      {std::string("RIFF\0\0\0\0WAVX", 12), "not a RIFF/WAVE file"},
      {wav.substr(0, 40), "chunk header runs past the end"},
      {patch(40, Le32(1000)), "chunk 'data' runs past the end"},
      {patch(20, std::string("\3\0", 2)), "format 3 is not PCM"},
      {patch(34, std::string("\x08\0", 2)), "8 bits a sample, not 16"},
      {patch(22, std::string("\0\0", 2)), "0 channels"},
      {patch(40, Le32(10)), "a chunk header runs past the end"},
      {wav.substr(0, 36) + "data" + Le32(3) + "abc", "not a whole number of sample frames"},
      {wav.substr(0, 12) + "data" + Le32(4) + "abcd", "no format chunk"},
      {wav.substr(0, 36), "no data chunk"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.reason);
    error.clear();
    EXPECT_EQ(Engine::DecodeWav(b.bytes, "sfx/broken.wav", error), nullptr);
    // rfind from position 0 can only match at the start, so the file name must open the message.
    EXPECT_EQ(error.rfind("sfx/broken.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(b.reason), std::string::npos) << error;
  }
}

TEST_F(AudioStandInTest, BundlesHoldClipsAsWav) {
  Engine::RegisterAudioComponentTypes();
  auto c = AudioClip::Create("chime", 100, 1, 8000);
  c->SetData({0.5f}, 10);
  Engine::BundleContents b;
  b.name = "sounds";
  b.assets.push_back({"assets/sounds/chime.wav", "chime", Engine::AssetKind::Audio, Engine::EncodeWav(*c)});
  // The bundle still loads with this asset in it; the failure appears only when the asset is asked
  // for.
  b.assets.push_back({"assets/sounds/broken.wav", "broken", Engine::AssetKind::Audio, "RIFF"});
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromMemory(Engine::WriteBundle(b));
  ASSERT_NE(bundle, nullptr);
  auto* loaded = bundle->LoadAsset<AudioClip>("chime");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->samples(), 100);
  EXPECT_NEAR(loaded->Data()[10], 0.5f, 1e-4f);
  EXPECT_EQ(bundle->LoadAsset<AudioClip>("broken"), nullptr);
  // This fixture's TearDown only resets the world, so the test unloads its own bundle.
  bundle->Unload(true);
}

TEST_F(AudioStandInTest, TheRandomStreamIsSeededAndItsFloatRangesIncludeBothEnds) {
  Engine::Random::InitState(7);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Engine::Random::Range(-1.0f, 1.0f));
  Engine::Random::InitState(7);
  for (float f : first) EXPECT_EQ(Engine::Random::Range(-1.0f, 1.0f), f);
  for (int i = 0; i < 1000; ++i) {
    const float f = Engine::Random::Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
    // Unlike the float form, the int form leaves out its upper end: 0, 1 or 2.
    const int n = Engine::Random::Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
  }
  EXPECT_EQ(Engine::Random::Range(1.5f, 1.5f), 1.5f);
  // Equal ends return that value, even though the upper end is otherwise excluded.
  EXPECT_EQ(Engine::Random::Range(4, 4), 4);
}

TEST_F(AudioStandInTest, CollidersGiveTheirNearestBoundsPointAndListenersAreFoundByType) {
  auto* go = Engine::GameObject::Create("Box");
  go->transform()->SetPosition({10, 0, 0});
  auto* box = go->AddComponent<Engine::BoxCollider>();
  box->SetSize({2, 2, 2});
  // The box spans 9 to 11 in x and -1 to 1 in y and z. Each axis is clamped on its own, so
  // (20,5,-5) gives (11,1,-1), and a point inside comes back unchanged.
  const struct {
    glm::vec3 from, nearest;
  } cases[] = {{{0, 0, 0}, {9, 0, 0}}, {{10.5f, 0.5f, 0}, {10.5f, 0.5f, 0}}, {{20, 5, -5}, {11, 1, -1}}};
  for (const auto& c : cases) EXPECT_EQ(box->ClosestPointOnBounds(c.from), c.nearest);

  EXPECT_EQ(Engine::GameObject::FindObjectOfType<Engine::AudioListener>(), nullptr);
  auto* ears = Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
  EXPECT_EQ(Engine::GameObject::FindObjectOfType<Engine::AudioListener>(), ears);
}

}  // namespace
