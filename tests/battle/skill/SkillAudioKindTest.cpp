// The audio kind: the feature's sound through the game's audio manager, no
// "Triggered", and the preview play by path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/SkillFeatureAudioPlayInst.h"
#include "device/audio/GameAudioManager.h"
#include "engine/assets/AssetObjects.h"
#include "tests/battle/skill/SkillFixture.h"

namespace {

using Engine::World;
using SkillTest::kDt;

// Replaces the audio manager's path loader with one that answers at once from memory. The loader
// is static, so TearDown puts the default back for later tests.
class SkillAudioKindTest : public SkillTest::SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    Engine::GameObject::Create("Audio")->AddComponent<Game::AudioManager>();
    // Three outcomes are covered: an error for "sfx/missing", an object of the wrong type without
    // an error for "sfx/text", and the playable item for other paths.
    Game::AudioManager::PathLoader() =
        [this](const std::string& path, std::type_index,
               const std::function<void(Engine::Object*, const std::string&)>& done) {
          loads.push_back(path);
          if (path == "sfx/missing") return done(nullptr, "no such sound");
          if (path == "sfx/text") return done(&text, "");
          done(&item, "");
        };
  }
  void TearDown() override {
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    SkillFixture::TearDown();
  }
  // A running total, which is why the preview test compares it before and after each play.
  std::size_t Played() { return Velmora::AudioManager::Instance()->Played().size(); }

  // The loader hands out the addresses of these two objects, so they live as long as the fixture.
  Velmora::AudioItem item{"hit"};
  Engine::TextAsset text{"text", "not a sound"};
  std::vector<std::string> loads;
};

TEST_F(SkillAudioKindTest, PlaysItsSoundOnceAndThrowsNothing) {
  Record<Game::SkillFeatureHitEvent>();
  // The hit event serves as a probe: it waits for the very key the first sound lists as a throw
  // point, so a recorded line would mean the audio feature had thrown it.
  auto a = SkillTest::Doc(R"({
    "audioPlays": [{"animTriggerData": {"eventName": "begin"}, "audioItem": "sfx/hit", "hasThrowTriggerPoints": true,
                    "throwTriggerPoints": [{"key": "SkillFeatureAudioPlayTriggered"}]},
                   {"animTriggerData": {"eventName": "begin"}, "audioItem": ""}],
    "hitEvents": [{"animTriggerData": {"eventName": "SkillFeatureAudioPlayTriggered"}}]})");
  ASSERT_TRUE(PlayInFrame(a.get()));
  World::StepFrames(3, kDt);
  EXPECT_EQ(loads, std::vector<std::string>{"sfx/hit"});  // the empty item loads nothing
  EXPECT_EQ(Played(), 1u);
  EXPECT_TRUE(Lines().empty());  // nothing chained on the sound
  // The chained feature never triggers, so the skill waits on it.
  EXPECT_TRUE(completedAt.empty());
}

TEST_F(SkillAudioKindTest, PreviewPlaysAnItemAndLogsAFailedLoad) {
  struct Case {
    const char* path;
    std::size_t played;
    std::size_t errors;
  };
  // An asset that loads but is no sound plays nothing and does not log the load error; only the
  // failed load logs it, once.
  for (const Case& c : {Case{"sfx/hit", 1, 0}, Case{"sfx/text", 0, 0}, Case{"sfx/missing", 0, 1}}) {
    SCOPED_TRACE(c.path);
    const std::size_t before = Played();
    Engine::Console::Clear();
    Game::SkillFeatureAudioPlayInst::previewPlay(c.path);
    EXPECT_EQ(Played() - before, c.played);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                     "PlayEffect ERROR Path=sfx/missing,error=no such sound"),
              c.errors);
  }
}

}  // namespace
