/*
 * Checks what the game's audio front end asks of the sound framework, by reading the framework's
 * play history instead of listening to sources. The path loader is replaced by a map lookup that
 * answers within the call, so a play or a logged failure can be checked without stepping the
 * world. Animation event bindings go through the same front end and are judged by the same
 * history.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "device/audio/AudioItem.h"
#include "device/audio/GameAudioManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"

namespace {

using Velmora::AudioItem;

// Holds one known sound and one front-end component; any other path counts as missing.
class AudioServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    Game::AudioManager::PathLoader() =
        [this](const std::string& path, std::type_index,
               const std::function<void(Engine::Object*, const std::string&)>& done) {
          auto it = items.find(path);
          if (it == items.end())
            done(nullptr, "no sound " + path);
          else
            done(it->second.get(), "");
        };
    game = Engine::GameObject::Create("Audio")->AddComponent<Game::AudioManager>();
    // A plain object stands in as the clip, since these tests look only at its name in the
    // history.
    clip = Engine::GameObject::Create("slash-clip");
    auto item = std::make_unique<AudioItem>("slash");
    item->subItems.push_back({});
    item->subItems[0].audioClip = Engine::Ref<Engine::Object>(clip);
    // The loader matches this key, not the item's own name, so requests have to use the full path.
    items["sound/slash"] = std::move(item);
  }
  void TearDown() override {
    // The replaced loader captures the fixture and must not outlive it.
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    Engine::World::Reset();
    Velmora::LogSystem::RemoveAppender(console);
  }
  const std::vector<Velmora::AudioManager::PlayRecord>& Played() {
    return Velmora::AudioManager::Instance()->Played();
  }

  std::shared_ptr<Velmora::ILogAppender> console;
  // Owns the items handed out as plain pointers; the world is reset in TearDown while they still
  // exist.
  std::map<std::string, std::unique_ptr<AudioItem>> items;
  Game::AudioManager* game = nullptr;
  Engine::GameObject* clip = nullptr;
};

TEST_F(AudioServicesTest, EffectsPlayOnceUnpositionedOrFollowingAndFailuresAreLogged) {
  EXPECT_EQ(Velmora::AudioManager::Play(nullptr), nullptr);
  game->SetEffectVolume(0.5f);
  game->PlayEffect("sound/slash");
  auto* hand = Engine::GameObject::Create("Hand");
  hand->transform()->SetPosition({1, 2, 3});
  game->PlayEffect3D("sound/slash", hand->transform());
  // The braces check that the path is logged as it stands and not taken for a format placeholder.
  // This request fails, so the history holds two plays, not three.
  game->PlayEffect("sound/{0}");
  ASSERT_EQ(Played().size(), 2u);
  EXPECT_EQ(Played()[0].clip, "slash-clip");
  EXPECT_EQ(Played()[0].position, glm::vec3(0));
  EXPECT_FLOAT_EQ(Played()[0].player->Volume(), 0.5f);
  EXPECT_EQ(Played()[1].follow.Get(), hand->transform());
  EXPECT_EQ(Played()[1].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                   "PlayEffect ERROR Path=sound/{0},error=no sound sound/{0}"),
            1u);
  // With effects off, the request leaves no new record even though the sound exists.
  game->SetEffectFlag(false);
  game->PlayEffect("sound/slash");
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(AudioServicesTest, AnimationEventSoundsPlayEveryMatchingBindingInOrder) {
  Game::AnimationEventAudio audio;
  // Three bindings match "hit" exactly. The middle one fails to load and must not stop the last,
  // which leaves two plays.
  audio.data = {
      {"hit", "sound/slash"}, {"Hit", "sound/slash"}, {"hit", "sound/missing"}, {"hit", "sound/slash"}};
  auto* pos = Engine::GameObject::Create("Pos")->transform();
  audio.OnAudio("hit", pos);
  EXPECT_EQ(Played().size(), 2u);  // ordinal keys: "Hit" is another key; the missing sound is logged
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "PlayEffect ERROR Path=sound/missing"), 1u);
  audio.OnAudio("none", pos);
  EXPECT_EQ(Played().size(), 2u);
  // Only the front end goes; the history belongs to the framework's own manager and can still be
  // read. The game pointer must not be used after this.
  Engine::Object::DestroyImmediate(game->gameObject());
  audio.OnAudio("hit", pos);  // no front end: nothing
  EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
