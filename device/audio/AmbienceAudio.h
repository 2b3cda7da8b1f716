#pragma once
// Sound without script for level and UI authors: a looping ambience that runs while its
// object is active, an area sound heard from the edge of its colliders nearest to the
// listener, and a click sound on a UI element. Main thread only.

#include <memory>
#include <vector>

#include "device/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/physics/Physics.h"
#include "framework/assets/AssetID.h"

namespace Velmora {

class AmbienceAudio : public Engine::MonoBehaviour {
 public:
  AmbienceAudio() = default;
  AmbienceAudio(const AmbienceAudio& other) : MonoBehaviour(other), ambienceSFX(other.ambienceSFX) {}
  Engine::Ref<AudioItem> ambienceSFX;
  std::shared_ptr<IAudioPlayer> player;

  void OnEnable() override { StartAmbience(); }
  void Start() override { StartAmbience(); }
  void OnDisable() override { StopAmbience(); }
  void OnDestroy() override { StopAmbience(); }

 private:
  void StartAmbience();
  void StopAmbience();
};

class AreaAudio : public Engine::MonoBehaviour {
 public:
  AreaAudio() = default;
  AreaAudio(const AreaAudio& other) : MonoBehaviour(other), audioItem(other.audioItem) {}
  Engine::Ref<AudioItem> audioItem;
  std::shared_ptr<IAudioPlayer> player;
  Engine::Ref<Engine::Transform> emitter;  // the child "Audio Source" the sound follows
  Engine::Ref<Engine::AudioListener> listener;
  std::vector<Engine::Ref<Engine::Collider>> colliders;

  void Setup();
  void Awake() override { Setup(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

class ClickSound : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
 public:
  AssetID audioAsset;
  void OnPointerClick(Engine::PointerEventData& e) override;
};

}  // namespace Velmora
