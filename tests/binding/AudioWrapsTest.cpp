// The audio front end, its effect handles and its singleton base from Lua.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "binding/wraps/audio/AudioLua.h"
#include "device/audio/GameAudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

// Fixture that gives the audio manager loaders served from memory, so a test needs no asset files
// and decides itself when a load completes. With holdLoads off, a load finishes inside the call
// that asked for it.
class AudioWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    Engine::Time::SetRealtimeSinceStartup(100);
    clip = Engine::AudioClip::Create("theme", 1000, 1, 1000);
    for (const char* name : {"music/theme", "sfx/hit"}) {
      auto item = std::make_unique<Velmora::AudioItem>(name);
      item->playMode = Velmora::AudioItem::AudioPlayMode::SequenceLoop;
      item->subItems.emplace_back();
      // Both items refer to the one clip that the fixture's shared pointer holds.
      item->subItems[0].audioClip = Engine::Ref<Engine::AudioClip>(clip.get());
      items[name] = std::move(item);
    }
    // The loader calls done before it returns, so a test can count playing sources right after the
    // script's play call. A path with no item is answered with a null item and the text "missing".
    Game::AudioManager::PathLoader() = [this](const std::string& path, std::type_index,
                                              const Game::AudioManager::Done& done) {
      if (holdLoads) {
        // The completion copies path and done, because both are references that may be gone by the
        // time the test runs held. Just one load is kept: a second one would overwrite the first.
        held = [this, path, done] { done(items.at(path).get(), ""); };
        return;
      }
      auto it = items.find(path);
      if (it == items.end()) return done(nullptr, "missing");
      done(it->second.get(), "");
    };
    // Loads by asset ID fail at once in these tests, whatever the ID is.
    Game::AudioManager::AssetIDLoader() = [](const Velmora::AssetID&, std::type_index,
                                             const Game::AudioManager::Done& done) {
      done(nullptr, "missing");
    };
    // The component is added after both loaders are replaced, so a load it starts goes to the
    // items above.
    Engine::GameObject::Create("Audio")->AddComponent<Game::AudioManager>();
  }
  void TearDown() override {
    // The loaders live outside the fixture and the path loader captures this, so the defaults must
    // be back before the fixture is destroyed.
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    Game::AudioManager::AssetIDLoader() = Game::AudioManager::DefaultAssetIDLoader();
    LuaBindingTest::TearDown();
  }
  // Counts music and effects together over the sources that exist, so the numbers expected below
  // are totals and not per channel.
  int Playing() {
    int n = 0;
    for (Engine::AudioSource* s : Engine::AudioSource::AllSources()) n += s->isPlaying() ? 1 : 0;
    return n;
  }
  std::shared_ptr<Engine::AudioClip> clip;
  std::map<std::string, std::unique_ptr<Velmora::AudioItem>> items;
  bool holdLoads = false;
  std::function<void()> held;
};

TEST_F(AudioWrapsTest, ScriptsSwitchAndPlayMusicAndEffects) {
  Run(R"(
    local am = Game.AudioManager.Singleton()
    assert(Game.AudioManager.IsExisted and am.BgFlag and am.EffectFlag)
    assert(Game.ComponentSingleton_Game_AudioManager.Singleton() == am)
    heard = {}
    bgListener = function(v) heard[#heard + 1] = "bg " .. tostring(v) end
    am.OnBgFlagChange = am.OnBgFlagChange + bgListener
    am.OnEffectFlagChange = am.OnEffectFlagChange + function(v) heard[#heard + 1] = "fx " .. tostring(v) end
    am.BgVolume = 0.5
    am:PlayBg("music/theme")
  )");
  EXPECT_EQ(Playing(), 1);
  EXPECT_FLOAT_EQ(Game::AudioManager::Singleton()->BgPlayer()->Volume(), 0.5f);
  // Switching BgFlag off is heard as "bg false". The listener is then removed, so switching it on
  // adds nothing, and EffectFlag gives "fx false" as the second entry. Removal works because
  // bgListener is the same function value that was added. The last EffectFlag change comes after
  // the assert and is not part of the count.
  Run(R"(
    local am = Game.AudioManager.Singleton()
    am.BgFlag = false
    am.OnBgFlagChange = am.OnBgFlagChange - bgListener
    am.BgFlag = true
    am.EffectFlag = false
    assert(#heard == 2 and heard[1] == "bg false" and heard[2] == "fx false", table.concat(heard, ","))
    am.EffectFlag = true
    am.EffectVolume = 0.25
  )");
  // Setting BgFlag to false stopped the music, and setting it back to true does not start it
  // again.
  EXPECT_EQ(Playing(), 0);
  EXPECT_FLOAT_EQ(Eval<float>("Game.AudioManager.Singleton().EffectVolume"), 0.25f);

  // The item form comes first; a data asset pushed as a plain engine object is one.
  Lua::Stack<Engine::Object*>::Push(L(), items["music/theme"].get());
  lua_setglobal(L(), "theme");
  Run("Game.AudioManager.Singleton():PlayBg(theme)");
  EXPECT_EQ(Playing(), 1);
  Run("Game.AudioManager.Singleton():StopBg()");
  EXPECT_EQ(Playing(), 0);

  auto* hand = Engine::GameObject::Create("Hand");
  Lua::Stack<Engine::Transform*>::Push(L(), hand->transform());
  lua_setglobal(L(), "hand");
  Run(R"(
    local am = Game.AudioManager.Singleton()
    am:PlayEffect("sfx/hit")
    am:PlayEffect3D("sfx/hit", hand)
    am:PlayEffectByAssetID(Velmora.AssetID.New("sfx", "nothing"))
  )");
  // The music was stopped above, so the two are the plain and the 3D effect. The one asked for by
  // asset ID got "missing" and plays nothing, without raising an error in the script.
  EXPECT_EQ(Playing(), 2);
}

TEST_F(AudioWrapsTest, EffectHandlesStopTheirSoundBeforeOrAfterItLoads) {
  // The handle h is a global because the later chunks use it again; a local such as am ends with
  // its chunk.
  Run(R"(
    local am = Game.AudioManager.Singleton()
    h = am:PlayEffectHandle("sfx/hit")
    assert(h.AP ~= nil and h.AP.IsPlaying and not h.IsStop)
    h.AP.Volume = 0.5
  )");
  EXPECT_EQ(Playing(), 1);
  // Stopping ends the sound but leaves the player on the handle: AP can still be read and reports
  // that it is not playing.
  Run("h:StopEffect(); assert(not h.AP.IsPlaying)");
  EXPECT_EQ(Playing(), 0);

  // From here the load stays open, so the handle comes back with no player and is stopped in that
  // state.
  holdLoads = true;
  Run(R"(
    early = Game.AudioManager.Singleton():PlayEffectHandle3D("sfx/hit", nil)
    early:StopEffect()
    assert(early.IsStop and early.AP == nil)
  )");
  // The item arrives after the stop. The handle's IsStop must keep it silent, or a sound the
  // script had already stopped would start late.
  held();
  EXPECT_EQ(Playing(), 0);
  // A handle made by a script has no player, and StopEffect must accept that.
  Run(R"(
    local made = Game.AudioManager.AudioManagerHandle.New()
    made.IsStop = true
    assert(made.IsStop and made.AP == nil)
    made:StopEffect()
    made.AP = h.AP
    assert(made.AP ~= nil)
  )");
}

TEST_F(AudioWrapsTest, WrongArgumentsFailWithTheFixedTexts) {
  EXPECT_THAT(Error("Game.AudioManager.Singleton():PlayBg(3)"),
              HasSubstr("invalid arguments to method: Game.AudioManager.PlayBg"));
  // The single argument counted here is the manager itself, which the colon call passes first.
  EXPECT_THAT(Error("Game.AudioManager.Singleton():PlayEffect()"),
              HasSubstr("no overload for method takes '1' arguments"));
  EXPECT_EQ(Playing(), 0);
}

}  // namespace
