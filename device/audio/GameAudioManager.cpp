#include "device/audio/GameAudioManager.h"

#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"

namespace Game {

namespace {
const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("AudioManager"); }
}  // namespace

AudioManager::Loader AudioManager::DefaultPathLoader() {
  return [](const std::string& path, std::type_index type,
            std::function<void(Engine::Object*, const std::string&)> done) {
    ResManager::LoadObject(path, type, std::move(done));
  };
}

AudioManager::Loader& AudioManager::PathLoader() {
  static Loader loader = DefaultPathLoader();
  return loader;
}

void AudioManager::Awake() {
  Velmora::AudioManager::SourceMinDistance = SourceMinDistance;
  Velmora::AudioManager::SourceMaxDistance = SourceMaxDistance;
}

void AudioManager::PlayEffect(const std::string& path) { playEffectInternal(path, nullptr); }

void AudioManager::PlayEffect3D(const std::string& path, Engine::Transform* pos) {
  playEffectInternal(path, pos);
}

void AudioManager::playEffectInternal(const std::string& path, Engine::Transform* pos) {
  if (!m_EffectFlag) return;
  std::weak_ptr<int> life = life_;
  Engine::Ref<Engine::Transform> follow(pos);
  PathLoader()(path, typeid(Velmora::AudioItem),
               [this, life, path, follow](Engine::Object* o, const std::string& error) {
                 if (!error.empty()) {
                   Log().LogError("PlayEffect ERROR Path={0},error={1}", path, error);
                   return;
                 }
                 if (life.expired() || !m_EffectFlag) return;
                 auto* item = dynamic_cast<Velmora::AudioItem*>(o);
                 if (!item) return;
                 auto player = follow ? Velmora::AudioManager::Play(item, follow.Get())
                                      : Velmora::AudioManager::Play(item);
                 if (player) player->SetVolume(m_EffectVolume);
               });
}

void AnimationEventAudio::OnAudio(const std::string& eveKey, Engine::Transform* pos) const {
  AudioManager* m = AudioManager::Singleton();
  if (!m) return;
  for (const Data& d : data)
    if (d.key == eveKey) m->PlayEffect3D(d.path, pos);
}

}  // namespace Game
