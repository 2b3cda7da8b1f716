// The sound components placed in a level built by the bundle builder, with a clip and
// sound items read from the built bundle, behave as those made in code.
#include <gtest/gtest.h>

#include "binding/components/AllComponentTypes.h"
#include "device/audio/AmbienceAudio.h"
#include "device/audio/GameAudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/eventsystem/Selectable.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

// Runs each test on the built level fixture, with the front end's path loader swapped for one that
// writes down the paths it is asked for. Sounds named by path are thus checked by the order of
// requests, while sounds held in the bundle are really loaded and played.
class AudioContentTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Game::RegisterAllDataAssetTypes();
    Engine::Time::SetRealtimeSinceStartup(100);
    // The loader is shared by the whole program and captures this fixture, so it must be in place
    // before a level is loaded and gone before the fixture is destroyed. It answers at once with
    // no clip and an error text, so a path is recorded but nothing sounds from it.
    Game::AudioManager::PathLoader() = [this](const std::string& path, std::type_index,
                                              const Game::AudioManager::Done& done) {
      soundsAsked.push_back(path);
      done(nullptr, "not in this test");
    };
  }
  void TearDown() override {
    // Put back first: a loader left behind would write into the soundsAsked of a destroyed fixture
    // when the next test plays a path.
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    Fixture::TearDown();
  }
  template <class T>
  static T* Get(const std::string& name) {
    // A missing object and a missing component both give null.
    Engine::GameObject* go = BuiltLevel::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Paths in the order they were asked for, repeats included.
  std::vector<std::string> soundsAsked;
};

// The clips and items sit in a subfolder but are loaded by their stem, such as "chime". Wind gives
// its play mode by name and River by number, so both spellings are read.
const BuiltLevel::Files kSounds = {
    {"sounds/chime.clip.json", R"({"channels": 1, "frequency": 1000, "tone": {"hertz": 50, "seconds": 1}})"},
    {"sounds/drop.clip.json", R"({"channels": 2, "frequency": 8, "samples": [0, 0.5, -0.5, 1]})"},
    {"sounds/Wind.sound.json",
     R"({"playMode": "SequenceLoop", "spatialBlend": 0.5, "subItems": [{"audioClip": "chime", "volume": 0.5}]})"},
    {"sounds/River.sound.json", R"({"playMode": 3, "subItems": [{"audioClip": "chime"}]})"},
};

TEST_F(AudioContentTest, SoundComponentsReadTheirFieldsAndPlayTheBundlesSounds) {
  // Everything below dereferences objects of this level, so a failed load ends the test here.
  // LoadLevel has already stepped one frame when it returns.
  ASSERT_TRUE(LoadLevel(R"({"objects": [
      {"name": "Audio", "components": [{"type": "Game.AudioManager",
          "fields": {"SourceMinDistance": 2, "SourceMaxDistance": 40}}]},
      {"name": "Camera", "transform": {"position": [0, 0, 10]}, "components": [{"type": "AudioListener"}]},
      {"name": "Ambience", "components": [{"type": "Velmora.AmbienceAudio", "fields": {"ambienceSFX": {"asset": "Wind"}}}]},
      {"name": "River", "components": [
          {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [2, 2, 2]}},
          {"type": "Velmora.AreaAudio", "fields": {"audioItem": {"asset": "River"}}}]},
      {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "drop"},
          "loop": true, "volume": 0.3, "pitch": 2, "spatialBlend": 1, "minDistance": 3, "maxDistance": 9,
          "dopplerLevel": 0, "mute": false, "playOnAwake": true, "outputAudioMixerGroup": "Sfx"}}]},
      {"name": "Panel", "components": [{"type": "Game.AudioEnablePlay",
          "fields": {"enableAudio": "sound/open", "disableAudio": "sound/close"}}]},
      {"name": "Button", "components": [
          {"type": "Game.AudioEventClick", "fields": {"audioPath": "sound/click"}},
          {"type": "Velmora.ClickSound", "fields": {"audioAsset": {"bundleName": "level", "assetName": "Wind"}}}]},
      {"name": "Box", "components": [{"type": "Toggle"},
          {"type": "Game.AudioTogglePlay", "fields": {"onAudio": "sound/on", "inAudio": "sound/off"}}]}]})",
                        kSounds));
  // LoadLevel loads one bundle and TearDown unloads them all, so the front one is "level".
  Engine::AssetBundle* bundle = Engine::AssetBundle::GetAllLoadedAssetBundles().front();
  auto* chime = bundle->LoadAsset<Engine::AudioClip>("chime");
  ASSERT_NE(chime, nullptr);
  EXPECT_EQ(chime->samples(), 1000);
  EXPECT_EQ(chime->frequency(), 1000);
  // Sample 5 lies at 5/1000 s, a quarter of the 50 Hz period: 2 * pi * 50 * 5 / 1000 is pi / 2,
  // the sine's peak, so about 0.5 is expected.
  EXPECT_NEAR(chime->Data()[5], 0.5f * std::sin(2 * 3.14159265f * 50 * 5 / 1000), 1e-3f);
  auto* drop = bundle->LoadAsset<Engine::AudioClip>("drop");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->channels(), 2);
  // The count is per channel: four values over two channels make two samples.
  EXPECT_EQ(drop->samples(), 2);
  // Data() runs over all channels, so index 3 is the last of the four values.
  EXPECT_NEAR(drop->Data()[3], 1.0f, 1e-4f);
  auto* wind = bundle->LoadAsset<Velmora::AudioItem>("Wind");
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->playMode, Velmora::AudioItem::AudioPlayMode::SequenceLoop);
  ASSERT_EQ(wind->subItems.size(), 1u);
  EXPECT_EQ(wind->subItems[0].audioClipName, "chime");

  // The ambience plays the bundle's clip through a pooled source set up by its item.
  auto* ambience = Get<Velmora::AmbienceAudio>("Ambience");
  ASSERT_NE(ambience, nullptr);
  // The same object, not an equal one: the field and LoadAsset share one loaded item.
  EXPECT_EQ(ambience->ambienceSFX.Get(), wind);
  ASSERT_NE(ambience->player, nullptr);
  EXPECT_TRUE(ambience->player->IsPlaying());
  auto* source = dynamic_cast<Velmora::IAudioItemPlayer*>(ambience->player.get())->Source();
  EXPECT_EQ(source->clip(), chime);
  EXPECT_TRUE(source->loop());
  // The volume comes from the sub-item, the spatial blend from the item itself.
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 0.5f);
  // The item names no distances; 2 and 40 are those set on the level's Game.AudioManager.
  EXPECT_FLOAT_EQ(source->minDistance(), 2);
  EXPECT_FLOAT_EQ(source->maxDistance(), 40);

  // The area sounds from its box's face nearest the listener.
  Engine::World::Step(0.1f);
  auto* area = Get<Velmora::AreaAudio>("River");
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->emitter.Get(), nullptr);
  // The box spans -1 to 1 on each axis and the listener stands at z = 10, so the nearest point is
  // the middle of the face at z = 1.
  EXPECT_EQ(area->emitter->Position(), glm::vec3(0, 0, 1));
  EXPECT_TRUE(area->player->IsPlaying());

  auto* speaker = Get<Engine::AudioSource>("Speaker");
  ASSERT_NE(speaker, nullptr);
  EXPECT_EQ(speaker->clip(), drop);
  // Nothing here calls play: playOnAwake started it.
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_TRUE(speaker->loop());
  EXPECT_FLOAT_EQ(speaker->volume(), 0.3f);
  EXPECT_FLOAT_EQ(speaker->pitch(), 2);
  EXPECT_FLOAT_EQ(speaker->maxDistance(), 9);
  EXPECT_EQ(speaker->outputAudioMixerGroup(), "Sfx");

  // The triggers play their paths through the front end.
  EXPECT_EQ(soundsAsked, std::vector<std::string>{"sound/open"});
  // Loading the level enabled the panel and asked for "sound/open"; switching it off asks for
  // "sound/close".
  BuiltLevel::Find("Panel")->SetActive(false);
  Engine::PointerEventData click(nullptr);
  click.pointerPress = Engine::Ref<Engine::GameObject>(BuiltLevel::Find("Button"));
  // The handler is called directly, so ClickSound on the same button gets no click, and only its
  // reference is checked below.
  Get<Game::AudioEventClick>("Button")->OnPointerClick(click);
  EXPECT_FALSE(Get<Velmora::ClickSound>("Button")->audioAsset.IsEmpty());
  EXPECT_EQ(Get<Velmora::ClickSound>("Button")->audioAsset.AssetName(), "Wind");
  auto* toggle = Get<Engine::Toggle>("Box");
  // The scene sets no toggle field: the component found the Toggle on its own object.
  EXPECT_EQ(Get<Game::AudioTogglePlay>("Box")->toggle.Get(), toggle);
  toggle->SetIsOn(false);
  // Comparing the whole list also shows that no path was asked for twice or out of turn.
  EXPECT_EQ(soundsAsked, (std::vector<std::string>{"sound/open", "sound/close", "sound/click", "sound/off"}));
}

TEST_F(AudioContentTest, MalformedClipsAndSoundItemsFailTheBuildNamingTheFile) {
  // Each row is one bad file and a part of the message the build must give. The odd clip, for
  // example, has 3 values for 2 channels, which leaves half a sample over.
  const struct {
    const char* file;
    const char* text;
    const char* error;
  } bad[] = {
      {"broken.wav", "RIFF....WAVEjunk", "broken.wav: a chunk header runs past the end of the file"},
      {"short.wav", "not a wave", "short.wav: not a RIFF/WAVE file"},
      {"odd.clip.json", R"({"channels": 2, "samples": [0.1, 0.2, 0.3]})",
       "odd.clip.json: the samples are not a whole"},
      {"words.clip.json", R"({"samples": ["loud"]})", "words.clip.json: \"samples\" holds \"loud\""},
      {"none.clip.json", R"({"channels": 1})", "none.clip.json: no \"samples\" and no \"tone\""},
      {"Bad.sound.json", R"({"playMode": "Sideways"})",
       "Bad.sound.json: Velmora.AudioItem: member 'playMode'"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.file);
    // BuildLevel only adds files, so the previous row's bad file would still be in the sources and
    // could fail this build in place of its own.
    std::filesystem::remove_all(dir);
    // The scene is empty, so the row's file is the one thing that can be refused.
    const auto built = BuildLevel(R"({"objects": []})", {{b.file, b.text}});
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.error.find(b.error), std::string::npos) << built.error;
  }
}

}  // namespace
