#include "device/audio/AudioItem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Velmora {

namespace {
// The game's manager overwrites the source range when it is made; a fresh world starts
// from the framework's own range again.
const bool g_rangeFollowsTheWorld = (Engine::World::AddResetHook([] {
                                       AudioManager::SourceMaxDistance = 25;
                                       AudioManager::SourceMinDistance = 1.5f;
                                     }),
                                     true);

class RecordedPlayer final : public IAudioPlayer {
 public:
  void Stop() override { stopped_ = true; }
  bool IsStopped() const override { return stopped_; }
  float Volume() const override { return volume_; }
  void SetVolume(float v) override { volume_ = v; }

 private:
  bool stopped_ = false;
  float volume_ = 1;
};

}  // namespace

std::shared_ptr<IAudioPlayer> AudioManager::Start(AudioItem* item, const glm::vec3& position,
                                                  Engine::Transform* follow) {
  if (Engine::IsNull(item) || Engine::Application::QuitRequested()) return nullptr;
  AudioManager* m = Instance();
  if (!m) return nullptr;
  PlayRecord r;
  r.item = Engine::Ref<AudioItem>(item);
  if (!item->subItems.empty())
    if (Engine::Object* clip = item->subItems.front().Clip()) r.clip = clip->Name();
  r.position = follow ? follow->Position() : position;
  r.follow = Engine::Ref<Engine::Transform>(follow);
  r.player = std::make_shared<RecordedPlayer>();
  m->played_.push_back(r);
  return r.player;
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item) {
  return Start(item, glm::vec3(0), nullptr);
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, const glm::vec3& position) {
  return Start(item, position, nullptr);
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(AudioItem* item, Engine::Transform* follow) {
  return Engine::IsNull(follow) ? Start(item, glm::vec3(0), nullptr) : Start(item, glm::vec3(0), follow);
}

}  // namespace Velmora
