#pragma once
// The game's audio front end: one piece of background music at a time (only the latest
// music request plays when loads overlap), effects named by asset path or id, on/off
// switches and volumes for both with listeners told of switch changes, and handles that
// stop an effect before or after it has loaded. The small trigger components that play
// effects through it sit here too. Main thread only; loads complete on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "device/audio/AudioManager.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Action.h"
#include "engine/core/Transform.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/Selectable.h"
#include "framework/assets/AssetID.h"
#include "framework/core/ComponentSingleton.h"

namespace Game {

class AudioManager final : public ComponentSingleton<AudioManager> {
 public:
  // The seams to the asset system: load a path or an asset id and answer once with the
  // object or an error text. Tests put fakes in their place.
  using Done = std::function<void(Engine::Object*, const std::string&)>;
  using Loader = std::function<void(const std::string& path, std::type_index type, Done done)>;
  using AssetLoader = std::function<void(const Velmora::AssetID& id, std::type_index type, Done done)>;
  static Loader& PathLoader();
  static Loader DefaultPathLoader();
  static AssetLoader& AssetIDLoader();
  static AssetLoader DefaultAssetIDLoader();

  // Lets a caller stop one effect, before its load completes (it never starts) or after.
  class AudioManagerHandle {
   public:
    std::shared_ptr<Velmora::IAudioPlayer> AP;
    bool IsStop = false;
    void StopEffect();
  };

  // Component settings: the distance range given to every audio source a sound item sets
  // up, copied to the sound manager when this manager is created.
  float SourceMinDistance = 0;
  float SourceMaxDistance = 0;

  AudioManager() = default;
  // A copy (Instantiate) takes the settings; its switches, music and listeners start anew.
  AudioManager(const AudioManager& other)
      : ComponentSingleton(other),
        SourceMinDistance(other.SourceMinDistance),
        SourceMaxDistance(other.SourceMaxDistance) {}
  void Awake() override;
  void OnDestroy() override;

  bool BgFlag() const { return m_BgFlag; }
  void SetBgFlag(bool v);
  bool EffectFlag() const { return m_EffectFlag; }
  void SetEffectFlag(bool v);
  float BgVolume() const { return m_BgVolume; }
  void SetBgVolume(float v);
  float EffectVolume() const { return m_EffectVolume; }
  void SetEffectVolume(float v) { m_EffectVolume = v; }

  // Told the new value when a switch changes (over the list as it stood when the change
  // began, so a listener may add or remove listeners).
  Engine::Action<bool> OnBgFlagChange;
  Engine::Action<bool> OnEffectFlagChange;

  void PlayBg(const std::string& path);
  void PlayBgByAssetID(const Velmora::AssetID& assetId);
  void PlayBg(Velmora::AudioItem* audioItem);
  void StopBg();
  const std::shared_ptr<Velmora::IAudioPlayer>& BgPlayer() const { return bgPlayer; }

  // Once, with no position.
  void PlayEffect(const std::string& path);
  // Once, following `pos` (at no position when it is null).
  void PlayEffect3D(const std::string& path, Engine::Transform* pos);
  void PlayEffectByAssetID(const Velmora::AssetID& assetID);
  std::shared_ptr<AudioManagerHandle> PlayEffectHandle(const std::string& path);
  std::shared_ptr<AudioManagerHandle> PlayEffectHandle3D(const std::string& path, Engine::Transform* pos);

  void playEffectInternal(const std::string& path, Engine::Transform* pos,
                          const std::shared_ptr<AudioManagerHandle>& handle);
  void onBgLoaded(Velmora::AudioItem* item, const std::string& error, int loadIndex);

 private:
  void StartBg(Velmora::AudioItem* item);

  bool m_BgFlag = true;
  float m_BgVolume = 1;
  bool m_EffectFlag = true;
  float m_EffectVolume = 1;
  std::shared_ptr<Velmora::IAudioPlayer> bgPlayer;
  int m_BgLoadIndex = 0;
  // Loads answer through a weak share of this: one completing after the manager is gone
  // is dropped instead of reaching a freed manager.
  std::shared_ptr<AudioManager*> life_ = std::make_shared<AudioManager*>(this);
};

// Plays a sound when its object is enabled and another when it is disabled.
class AudioEnablePlay : public Engine::MonoBehaviour {
 public:
  std::string enableAudio;
  std::string disableAudio;
  void OnEnable() override;
  void OnDisable() override;
};

// Plays a sound when the pointer clicks it.
class AudioEventClick : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
 public:
  std::string audioPath;
  void OnPointerClick(Engine::PointerEventData& e) override;
};

// Plays one sound when the toggle on its object turns on and another when it turns off.
class AudioTogglePlay : public Engine::MonoBehaviour {
 public:
  AudioTogglePlay() = default;
  AudioTogglePlay(const AudioTogglePlay& other)
      : MonoBehaviour(other), onAudio(other.onAudio), inAudio(other.inAudio) {}
  Engine::Ref<Engine::Toggle> toggle;
  std::string onAudio;
  std::string inAudio;
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(bool isOn);
};

// An animator state's sound: it follows the animated object while the state is active.
class AnimatorAudioBehaviour final : public Engine::StateMachineBehaviourOf<AnimatorAudioBehaviour> {
 public:
  AnimatorAudioBehaviour() = default;
  explicit AnimatorAudioBehaviour(std::string path) : audioPath(std::move(path)) {}
  AnimatorAudioBehaviour(const AnimatorAudioBehaviour& other) : audioPath(other.audioPath) {}
  AnimatorAudioBehaviour& operator=(const AnimatorAudioBehaviour&) = delete;
  ~AnimatorAudioBehaviour() override;

  std::string audioPath;
  std::shared_ptr<AudioManager::AudioManagerHandle> handle;

  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
};

// Sounds bound to animation-event keys, filled in the editor and owned by the battle's
// animation-event handler.
struct AnimationEventAudio {
  struct Data {
    std::string key;   // animation-event key
    std::string path;  // sound asset path
  };
  std::vector<Data> data;
  bool destroyed = false;

  // Every binding whose key equals `eveKey`, in order, plays positioned at `pos`.
  void OnAudio(const std::string& eveKey, Engine::Transform* pos) const;
};

}  // namespace Game
