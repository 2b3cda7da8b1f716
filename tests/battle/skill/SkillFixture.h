#pragma once
// Shared pieces of the skill tests: a fresh world with both schedulers, skill
// documents from JSON text, a component that runs code inside a frame's update (where
// the battle scripts play skills), and an instance kind that records what it did.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillAssetJson.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"

namespace SkillTest {

inline constexpr float kDt = 0.25f;  // exact in binary

inline std::unique_ptr<Game::SkillAsset> Doc(const std::string& json) {
  std::string error;
  auto a = Game::SkillAssetJson::Read(json, error);
  EXPECT_TRUE(a) << error;
  return a;
}

// Runs queued actions in its Update, inside the frame (made before the players, so it
// runs first in a frame).
struct Driver : Engine::MonoBehaviour {
  std::vector<std::function<void()>> queued;
  void Update() override {
    auto run = std::move(queued);
    queued.clear();
    for (auto& f : run) f();
  }
};

// What a recording instance saw; one log per test.
struct Journal {
  std::vector<std::string> lines;
  static Journal& Get() {
    static Journal j;
    return j;
  }
};

// Records each performance as "<type><index>@<frame>" and throws "Triggered".
class RecordingInst : public Game::SkillFeatureInst {
 public:
  std::function<void(RecordingInst&)> onTerminate;
  void performTrigger(Game::SkillFeatureInst*, Game::SkillPlayParam* p) override {
    Journal::Get().lines.push_back(std::string(Data()->TypeName()) + std::to_string(Index()) + "@" +
                                   std::to_string(Engine::Time::FrameCount()));
    ThrowTrigger(Game::SkillFeatureCommonTriggerKey::Triggered, p);
  }
};

class SkillFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    Journal::Get().lines.clear();
    driver = Engine::GameObject::Create("Driver")->AddComponent<Driver>();
    actor = Engine::GameObject::Create("Actor");
    actor->AddComponent<Engine::Animator>();
    player = Game::SkillAssetPlayer::GetOrCreate(actor);
    completions = 0;
    Game::SkillManager::PlayCompleteDel = [this](Game::SkillAssetPlayer*) {
      ++completions;
      completedAt.push_back(Engine::Time::FrameCount());
    };
  }
  void TearDown() override {
    for (auto t : registered) Game::SkillFeatureInst::RegisterKind(t, nullptr);
    Engine::World::Reset();
    Velmora::LogSystem::RemoveAppender(console);
  }
  template <class Feature>
  void Record() {
    registered.push_back(typeid(Feature));
    Game::SkillFeatureInst::RegisterKind<Feature, RecordingInst>();
  }
  // Plays inside the next frame's update; returns what Play returned.
  bool PlayInFrame(Game::SkillAsset* asset, Game::SkillPlayParam* param = nullptr) {
    bool result = false;
    driver->queued.push_back([&] { result = player->Play(asset, param); });
    Engine::World::Step(kDt);
    playFrame = Engine::Time::FrameCount();
    return result;
  }
  const std::vector<std::string>& Lines() { return Journal::Get().lines; }

  Driver* driver = nullptr;
  Engine::GameObject* actor = nullptr;
  Game::SkillAssetPlayer* player = nullptr;
  int completions = 0;
  std::vector<int> completedAt;
  int playFrame = 0;
  std::vector<std::type_index> registered;
  std::shared_ptr<Velmora::ILogAppender> console;
};

}  // namespace SkillTest
