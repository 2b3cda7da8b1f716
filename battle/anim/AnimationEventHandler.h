#pragma once
// Effects and sounds bound to the animation events of a character's clips. An event
// "OnEvent" with a key plays every effect binding of that key (a pooled effect, fetched
// asynchronously) and then every sound binding. An effect that arrives after the event
// is advanced by the game time it lost (its particles simulated, its legacy animations
// set ahead), so it looks as if it had started on the event; it then gives itself back
// to the pool through GameObjectAutoDestroy. An arrival after the handler was disabled
// or destroyed, or under an inactive parent, goes straight back. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include "device/audio/GameAudioManager.h"

namespace Game {

struct AnimationEventEffect {
  struct Data {
    std::string key;
    int effectId = 0;
    Engine::Ref<Engine::Transform> parent;  // none: the handler's transform
    bool stateEnd = true;                   // also end when the animator enters another state
  };

  AnimationEventEffect() = default;
  // A copy (a copied handler) has the same bindings and a life of its own.
  AnimationEventEffect(const AnimationEventEffect& other) : data(other.data) {}
  AnimationEventEffect& operator=(const AnimationEventEffect& other) {
    if (this != &other) data = other.data;
    return *this;
  }

  std::vector<Data> data;
  bool destroyed = false;
  bool enabled = false;
  Engine::Ref<Engine::Transform> cacheTran;
  Engine::Ref<Engine::Animator> cacheAnim;

  void OnAwake(Engine::Transform* tran);
  void OnEffect(const std::string& eveKey);

 private:
  void Play(const Data& binding);
  // Arrivals hold this weakly: the record goes with its handler.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class AnimationEventHandler final : public Engine::MonoBehaviour, public Engine::IAnimationEventReceiver {
 public:
  static constexpr const char* kEventFunction = "OnEvent";

  AnimationEventHandler() = default;
  AnimationEventHandler(const AnimationEventHandler& other)
      : MonoBehaviour(other), effects(other.effects), audios(other.audios) {}

  AnimationEventEffect effects;
  AnimationEventAudio audios;
  Engine::Ref<Engine::Transform> cacheTran;

  void OnEvent(const std::string& eveKey);
  void OnAnimationEvent(const Engine::AnimationEvent& evt) override;

  void Awake() override;
  void RemapReferences(const Engine::RefRemap& remap) override;
  void OnEnable() override { effects.enabled = true; }
  void OnDisable() override { effects.enabled = false; }
  void OnDestroy() override {
    effects.destroyed = true;
    audios.destroyed = true;
  }
};

}  // namespace Game
