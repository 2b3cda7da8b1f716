/*
 * Runs audio tests in a reset world where sound requests are answered from items built in memory.
 * Both loader hooks of the front end queue each request in one pending list, and the answering
 * helpers take requests off it and call back with an item or an error. By default this happens
 * inside the request; a test that turns this off decides the moment and order itself. The hooks
 * capture the fixture, so a derived TearDown has to call this one, which restores the defaults.
 */
#pragma once
// A fresh world on a set real-time clock, one-second clips, items made in code, and the
// front end's loaders answered when a test chooses (or at once).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/audio/AudioManager.h"
#include "device/audio/GameAudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"

namespace AudioTest {

// Ten of these steps play a one-second clip to its end.
inline constexpr float kDt = 0.1f;

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::Time::SetRealtimeSinceStartup(100);
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    Game::AudioManager::PathLoader() = [this](const std::string& path, std::type_index,
                                              Game::AudioManager::Done done) {
      pending.push_back({path, std::move(done)});
      if (answerAtOnce) AnswerAll();
    };
    Game::AudioManager::AssetIDLoader() = [this](const Velmora::AssetID& id, std::type_index,
                                                 Game::AudioManager::Done done) {
      pending.push_back({id.AssetName(), std::move(done)});
      if (answerAtOnce) AnswerAll();
    };
  }
  void TearDown() override {
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    Game::AudioManager::AssetIDLoader() = Game::AudioManager::DefaultAssetIDLoader();
    // Callbacks that were never answered are dropped before the world they may refer to is reset.
    pending.clear();
    Engine::World::Reset();
    Velmora::LogSystem::RemoveAppender(console);
  }

  Engine::AudioClip* Clip(const std::string& name, float seconds = 1) {
    // One channel at 1000 samples a second, so a length of 0.5 gives 500 samples.
    clips.push_back(Engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000));
    return clips.back().get();
  }
  // An item of one-second variants, one per clip name; known to the loaders by `name`.
  Velmora::AudioItem* Item(
      const std::string& name, const std::vector<std::string>& variants = {"a"},
      Velmora::AudioItem::AudioPlayMode mode = Velmora::AudioItem::AudioPlayMode::SequencePick) {
    auto item = std::make_unique<Velmora::AudioItem>(name);
    item->playMode = mode;
    for (const std::string& v : variants) {
      Velmora::AudioSubItem s;
      s.audioClip = Engine::Ref<Engine::AudioClip>(Clip(v));
      item->subItems.push_back(s);
    }
    Velmora::AudioItem* raw = item.get();
    // The map owns the item and callers get a plain pointer. Reusing a name destroys the earlier
    // item, and pointers to it with it.
    items[name] = std::move(item);
    return raw;
  }

  // Answers the load of `path` (the first still pending): the item of that name, the
  // object given, or the error.
  void Answer(const std::string& path, const std::string& error = "", Engine::Object* object = nullptr) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->path != path) continue;
      // The callback is moved out and its entry erased before the call, because the callback may
      // request another load and so change the list under the iterator.
      auto done = std::move(it->done);
      pending.erase(it);
      auto found = items.find(path);
      // A given object wins over everything. Otherwise the item is sent only if it exists and
      // there is no error; an unknown path without an error text answers null with an empty error.
      done(object ? object : (error.empty() && found != items.end() ? found->second.get() : nullptr), error);
      return;
    }
    ADD_FAILURE() << "no load pending for " << path;
  }
  void AnswerAll() {
    while (!pending.empty()) {
      // Copied because answering erases the front entry. The list is tested anew each round, so
      // loads requested by a callback are answered as well.
      const std::string path = pending.front().path;
      Answer(path, items.count(path) ? "" : "no sound " + path);
    }
  }

  // The pooled sources that are playing, by clip name.
  static std::vector<std::string> PlayingClips() {
    std::vector<std::string> out;
    for (Engine::AudioSource* s : Engine::AudioSource::AllSources())
      if (s->isPlaying()) out.push_back(s->clip()->Name());
    return out;
  }
  static Engine::AudioSource* SourceOf(const std::shared_ptr<Velmora::IAudioPlayer>& p) {
    // A null player, or one that is not an item player, yields null.
    auto* own = dynamic_cast<Velmora::IAudioItemPlayer*>(p.get());
    return own ? own->Source() : nullptr;
  }
  static void Step(int frames = 1) { Engine::World::StepFrames(frames, kDt); }

  // For loads by asset id, path holds the asset name, so one lookup serves both hooks. Equal paths
  // are answered in the order they were requested.
  struct Pending {
    std::string path;
    Game::AudioManager::Done done;
  };
  std::vector<Pending> pending;
  bool answerAtOnce = true;
  // Declared before the items that refer to the clips, so it is destroyed after them.
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  std::map<std::string, std::unique_ptr<Velmora::AudioItem>> items;
  std::shared_ptr<Velmora::ILogAppender> console;
};

}  // namespace AudioTest
