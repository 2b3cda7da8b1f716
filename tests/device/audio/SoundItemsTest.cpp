// Sound items and players as the pooled audio sources show them: the play gate, the
// pick orders, loops, fades, release back to the pool.
#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "tests/device/audio/AudioFixture.h"

namespace {

using Mode = Velmora::AudioItem::AudioPlayMode;
using Velmora::AudioManager;

class SoundItemsTest : public AudioTest::Fixture {
 protected:
  // Gives an empty string for a released player or a source without a clip, so that a sound that
  // has ended can be compared like any other.
  static std::string ClipOf(const std::shared_ptr<Velmora::IAudioPlayer>& p) {
    Engine::AudioSource* s = SourceOf(p);
    return s && s->clip() ? s->clip()->Name() : "";
  }
  // A refused play gives the one shared empty player and not null, so refusals are told apart by
  // pointer.
  static bool IsEmpty(const std::shared_ptr<Velmora::IAudioPlayer>& p) {
    return p.get() == Velmora::EmptyAudioPlayer::Empty().get();
  }
};

TEST_F(SoundItemsTest, ThePlayGateRefusesTooSoonAndTooManyWithoutCountingTheRefusal) {
  Velmora::AudioItem* spaced = Item("spaced");
  spaced->interval = 0.5f;
  EXPECT_FALSE(IsEmpty(AudioManager::Play(spaced)));
  EXPECT_FLOAT_EQ(spaced->lastPlayTime, 100);
  // At 100.2 s the 0.5 s spacing refuses the play and leaves lastPlayTime at 100. At 100.51 s it
  // passes; had the refusal moved lastPlayTime to 100.2, only 0.31 s would have gone by and this
  // play would be refused as well.
  Engine::World::Step(0.2f);
  EXPECT_TRUE(IsEmpty(AudioManager::Play(spaced)));
  EXPECT_FLOAT_EQ(spaced->lastPlayTime, 100);
  EXPECT_EQ(spaced->playingCount, 1);
  Engine::World::Step(0.31f);
  EXPECT_FALSE(IsEmpty(AudioManager::Play(spaced)));

  Velmora::AudioItem* capped = Item("capped");
  capped->maxCount = 2;
  auto first = AudioManager::Play(capped);
  // Starting half a second apart makes the two sounds end in different frames. After 0.45 s and
  // 0.1 s more the first is at 1.05 s of a one-second clip and over, while the second is at 0.55 s
  // and still counted, so one place is free.
  Engine::World::Step(0.5f);
  auto second = AudioManager::Play(capped);
  auto third = AudioManager::Play(capped);
  EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());
  EXPECT_TRUE(IsEmpty(third));
  EXPECT_FALSE(third->IsPlaying());
  EXPECT_EQ(capped->playingCount, 2);
  Engine::World::Step(0.45f);  // the first sound is at 0.95 s of its second
  EXPECT_TRUE(IsEmpty(AudioManager::Play(capped)));
  Engine::World::Step(0.1f);  // it ended, and is released in this same frame
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(capped->playingCount, 1);
  EXPECT_TRUE(AudioManager::Play(capped)->IsPlaying());

  Velmora::AudioItem* silent = Item("silent", {});
  EXPECT_TRUE(IsEmpty(AudioManager::Play(silent)));
  EXPECT_EQ(silent->playingCount, 0);
  EXPECT_FLOAT_EQ(silent->lastPlayTime, 0);
}

TEST_F(SoundItemsTest, PickOrdersAreSharedByEveryCallerOfTheItem) {
  Velmora::AudioItem* seq = Item("seq", {"a", "b", "c"});
  std::vector<std::string> heard;
  heard.reserve(4);
  // The place in the sequence belongs to the item, so separate plays at different positions go on
  // from one another and wrap after the third.
  for (int i = 0; i < 4; ++i) heard.push_back(ClipOf(AudioManager::Play(seq, glm::vec3(i, 0, 0))));
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a"}));

  Velmora::AudioItem* shuffled = Item("shuffled", {"a", "b", "c"}, Mode::ShufflePick);
  // Every three plays use each variant once. Several passes are needed to cover the step from one
  // pass to the next, where a new order starts.
  for (int pass = 0; pass < 4; ++pass) {
    std::set<std::string> once;
    for (int i = 0; i < 3; ++i) once.insert(ClipOf(AudioManager::Play(shuffled)));
    EXPECT_EQ(once.size(), 3u) << "pass " << pass;
  }

  Velmora::AudioItem* uniform = Item("uniform", {"a", "b", "c"}, Mode::RandomPick);
  std::set<std::string> drawn;
  for (int i = 0; i < 60; ++i) drawn.insert(ClipOf(AudioManager::Play(uniform)));
  EXPECT_EQ(drawn.size(), 3u);

  // Weights left at their default count as zero once another variant has one, so "never" is not
  // drawn. In the item above no weight is set, and all three variants come up.
  Velmora::AudioItem* weighted = Item("weighted", {"never", "always"}, Mode::RandomPick);
  weighted->subItems[1].weight = 1;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(ClipOf(AudioManager::Play(weighted)), "always");
}

TEST_F(SoundItemsTest, LoopsPlayUntilStoppedAndOneShotsEndWithTheirClip) {
  struct Case {
    const char* name;
    Mode mode;
    std::vector<std::string> variants;
    std::vector<std::string> heard;  // the source's clip at 0.5 s, 1.5 s, 2.5 s
  };
  const Case cases[] = {
      {"one variant loops on the source", Mode::SequenceLoop, {"a"}, {"a", "a", "a"}},
      {"two variants alternate", Mode::SequenceLoop, {"a", "b"}, {"a", "b", "a"}},
      {"a one-shot ends", Mode::SequencePick, {"a", "b"}, {"a", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a reset world with the clock set to 100, so that players of the
    // previous case are not heard or counted in LivePlayers.
    Engine::World::Reset();
    Engine::Time::SetRealtimeSinceStartup(100);
    auto p = AudioManager::Play(Item(std::string("loop-") + c.name, c.variants, c.mode));
    std::vector<std::string> heard;
    Engine::World::Step(0.5f);
    for (int i = 0; i < 3; ++i) {
      const auto playing = PlayingClips();
      heard.push_back(playing.empty() ? "" : playing.front());
      Engine::World::Step(1.0f);
    }
    EXPECT_EQ(heard, c.heard);
    p->Stop();
    Step();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(PlayingClips().empty());
    EXPECT_EQ(AudioManager::Instance()->LivePlayers(), 0u);
  }
}

TEST_F(SoundItemsTest, FadesAreTimedOnRealTimeFromPlayAndFromStop) {
  Velmora::AudioItem* item = Item("fading", {"a"}, Mode::SequenceLoop);
  item->subItems[0].fadeInTime = 1;
  item->subItems[0].fadeOutTime = 1;
  item->subItems[0].delay = 0.4f;
  auto p = AudioManager::Play(item);
  Engine::AudioSource* s = SourceOf(p);
  // Half a second after Play the fade of 1 s is half done, although the 0.4 s delay leaves the
  // clip itself only 0.1 s in. Counted from the end of the delay, the volume would be 0.1.
  Engine::World::Step(0.5f);  // the fade-in counts from Play, through the delay
  EXPECT_NEAR(s->volume(), 0.5f, 0.01f);
  EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
  Engine::World::Step(0.6f);
  EXPECT_FLOAT_EQ(s->volume(), 1);
  p->Stop();
  // A stopped sound with a fade is still playing while it fades: 0.25 s into 1 s gives 0.75. At
  // 1.05 s the fade is over and the player counts as finished.
  Engine::World::Step(0.25f);
  EXPECT_NEAR(s->volume(), 0.75f, 0.01f);
  EXPECT_TRUE(p->IsPlaying());
  Engine::World::Step(0.8f);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(item->playingCount, 1);  // released on the next frame
  Step();
  EXPECT_EQ(item->playingCount, 0);
}

TEST_F(SoundItemsTest, AFadeOutBegunAtRealTimeZeroStillEnds) {
  // Here the fade-out begins at exactly 0 s, so a start time of 0 must count as a real one and not
  // as "no fade begun". With a fade of 0.5 s, 0.25 s gives half volume and 0.55 s is past the end.
  Engine::Time::SetRealtimeSinceStartup(0);
  Velmora::AudioItem* item = Item("early", {"a"}, Mode::SequenceLoop);
  item->subItems[0].fadeOutTime = 0.5f;
  auto p = AudioManager::Play(item);
  Engine::World::Step(0);  // a first frame, still at 0 s
  p->Stop();
  Engine::World::Step(0.25f);
  EXPECT_NEAR(SourceOf(p)->volume(), 0.5f, 0.01f);
  Engine::World::Step(0.3f);
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(SoundItemsTest, AStopWithoutFadeIsImmediateAndTheSourceIsParkedForTheNextPlay) {
  Velmora::AudioItem* item = Item("clack", {"a"}, Mode::SequenceLoop);
  auto p = AudioManager::Play(item);
  Engine::AudioSource* s = SourceOf(p);
  EXPECT_EQ(s->gameObject()->Name(), "clack");
  EXPECT_TRUE(s->loop());
  p->Stop();
  EXPECT_FALSE(s->isPlaying());
  // The source goes quiet within Stop, but the player stays in the live list until the next frame
  // releases it. After that frame the source is renamed, cleared and parked.
  EXPECT_EQ(AudioManager::Instance()->LivePlayers(), 1u);
  Step();
  EXPECT_EQ(AudioManager::Instance()->LivePlayers(), 0u);
  EXPECT_EQ(s->gameObject()->Name(), "Free Audio Source");
  EXPECT_FALSE(s->gameObject()->ActiveSelf());
  EXPECT_EQ(s->clip(), nullptr);
  EXPECT_EQ(s->transform()->Parent()->gameObject()->Name(), "Audio Source Pool");
  EXPECT_EQ(SourceOf(p), nullptr);  // a released player reaches no pooled source
  p->Stop();
  p->SetVolume(0.1f);

  const std::size_t sources = Engine::AudioSource::AllSources().size();
  auto again = AudioManager::Play(item);
  EXPECT_EQ(SourceOf(again), s);
  EXPECT_EQ(Engine::AudioSource::AllSources().size(), sources);
  EXPECT_TRUE(s->gameObject()->ActiveSelf());
  EXPECT_EQ(s->gameObject()->Name(), "clack");
  p->Stop();  // the old handle does not reach the source's new player
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SoundItemsTest, VolumeRedrawsTheRandomSpreadAndTheEmptyPlayerDoesNothing) {
  Velmora::AudioItem* item = Item("spread");
  item->volume = 0.5f;
  item->subItems[0].randomVolume = 0.5f;
  Engine::Random::InitState(3);
  auto p = AudioManager::Play(item);
  std::set<float> volumes;
  for (int i = 0; i < 4; ++i) {
    p->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(p->Volume(), 0.8f);
    // The source's volume is the item's 0.5 times a random factor from 0.5 to 1.5 times the
    // player's 0.8, so from 0.2 to 0.6; the small margin allows for float rounding. Volume still
    // reports the 0.8 that was set.
    const float v = SourceOf(p)->volume();
    EXPECT_GE(v, 0.5f * 0.5f * 0.8f - 1e-6f);
    EXPECT_LE(v, 0.5f * 1.5f * 0.8f + 1e-6f);
    volumes.insert(v);
  }
  EXPECT_GT(volumes.size(), 1u);

  const auto& empty = Velmora::EmptyAudioPlayer::Empty();
  EXPECT_FALSE(empty->IsPlaying());
  // Refused callers all hold this same object, so a volume set through it must not stick.
  empty->SetVolume(0.2f);
  EXPECT_EQ(empty->Volume(), 1);
  EXPECT_EQ(empty->WaitFinish(), nullptr);
  EXPECT_TRUE(IsEmpty(AudioManager::Play(nullptr)));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "AudioManager.Play: the sound item is missing"),
            1u);
}

TEST_F(SoundItemsTest, ShuffleLoopsPlayEveryVariantAPassAndAreCountedOnlyWhenTheyPlay) {
  Velmora::AudioItem* item = Item("shuffle-loop", {"a", "b", "c"}, Mode::ShuffleLoop);
  // With a cap of one, a loop that passed the play gate again for each variant would be refused by
  // its own count. The sound is counted once, for as long as it lasts.
  item->maxCount = 1;
  auto p = AudioManager::Play(item);
  std::set<std::string> heard;
  Engine::World::Step(0.5f);
  for (int i = 0; i < 3; ++i) {
    heard.insert(ClipOf(p));
    Engine::World::Step(1.0f);
  }
  EXPECT_EQ(heard.size(), 3u);
  p->Stop();
  Step();
  EXPECT_EQ(item->playingCount, 0);
  EXPECT_TRUE(AudioManager::Play(item)->IsPlaying());  // the item is not silenced for good
}

TEST_F(SoundItemsTest, APositionedLoopOverSeveralVariantsStaysWhereItWasPut) {
  Velmora::AudioItem* item = Item("brook", {"a", "b"}, Mode::SequenceLoop);
  auto p = AudioManager::Play(item, glm::vec3(5, 0, 2));
  Engine::AudioSource* s = SourceOf(p);
  // Samples at 0.6, 1.2 and 1.8 s straddle the change from "a" to "b" at one second, so a position
  // given only to the first variant would show up as a difference.
  for (int i = 0; i < 3; ++i) {
    Engine::World::Step(0.6f);
    EXPECT_EQ(s->transform()->Position(), glm::vec3(5, 0, 2)) << "at " << ClipOf(p);
  }
  EXPECT_EQ(ClipOf(p), "b");

  auto* walker = Engine::GameObject::Create("Walker");
  walker->transform()->SetPosition({1, 2, 3});
  auto follower = AudioManager::Play(Item("steps", {"a", "b"}, Mode::SequenceLoop), walker->transform());
  // A transform is followed, not read once: it moves after Play, and the source has its new
  // position a frame later.
  walker->transform()->SetPosition({4, 5, 6});
  Step();
  EXPECT_EQ(SourceOf(follower)->transform()->Position(), glm::vec3(4, 5, 6));
}

TEST_F(SoundItemsTest, WaitFinishCompletesWhenTheSoundEnds) {
  auto p = AudioManager::Play(Item("short"));
  auto wait = p->WaitFinish();
  ASSERT_NE(wait, nullptr);
  Engine::World::Step(0.5f);
  EXPECT_FALSE(wait->IsDone());
  Engine::World::Step(0.6f);
  EXPECT_TRUE(wait->IsDone());
}

TEST_F(SoundItemsTest, ItemsAreReadFromTheirDocumentAndRefusedNamingTheMember) {
  std::string error;
  auto item = Velmora::AudioItem::FromJson(R"({"type": "Velmora.AudioItem", "playMode": "RandomLoop",
      "volume": 0.5, "interval": 0.25, "maxCount": 3, "spatialBlend": 1, "outputAudioMixerGroup": "Sfx",
      "subItems": [{"audioClip": "rain", "weight": 2, "fadeOutTime": 0.5}, {"audioClip": "wind"}]})",
                                           error);
  ASSERT_NE(item, nullptr) << error;
  EXPECT_EQ(item->playMode, Mode::RandomLoop);
  EXPECT_FLOAT_EQ(item->Volume(), 0.5f);
  EXPECT_EQ(item->maxCount, 3);
  ASSERT_EQ(item->subItems.size(), 2u);
  EXPECT_EQ(item->subItems[0].audioClipName, "rain");
  EXPECT_FLOAT_EQ(item->subItems[0].Weight(), 2);
  EXPECT_FLOAT_EQ(item->GetSubItem(1).volume, 1);

  // Each bad document gives null and a message that opens with the type and names the culprit. The
  // last one is cut off before its value, so only the type is looked for in its message.
  const struct {
    const char* doc;
    const char* named;
  } bad[] = {{R"({"playMode": "Backwards"})", "Backwards"},
             {R"({"playMode": 7})", "7 is not a play mode"},
             {R"({"subItems": [{"volume": "loud"}]})", "member 'volume'"},
             {R"({"loudness": 1})", "'loudness'"},
             {R"([1])", "not an object"},
             {R"({"volume":)", "Velmora.AudioItem"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.doc);
    error.clear();
    EXPECT_EQ(Velmora::AudioItem::FromJson(b.doc, error), nullptr);
    EXPECT_NE(error.find(b.named), std::string::npos) << error;
    EXPECT_EQ(error.rfind("Velmora.AudioItem: ", 0), 0u) << error;
  }
}

}  // namespace
