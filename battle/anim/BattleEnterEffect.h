#pragma once
// The battle entry effect: placed at the main virtual camera (the object tagged
// "MainVirtualCamera") when it starts and whenever it is enabled, and switching the
// camera's motion blur on and off with itself. Main thread only.

#include "battle/anim/MotionBlurEffects.h"
#include "engine/core/GameObject.h"

namespace Game {

class BattleEnterEffect final : public Engine::MonoBehaviour {
 public:
  static constexpr const char* kCameraTag = "MainVirtualCamera";

  BattleEnterEffect() = default;
  BattleEnterEffect(const BattleEnterEffect& other) : MonoBehaviour(other), motionBlur_(other.motionBlur_) {}

  // Set in the scene.
  MotionBlurEffects* MotionBlur() const { return motionBlur_.Get(); }
  void SetMotionBlur(MotionBlurEffects* blur) { motionBlur_ = Engine::Ref<MotionBlurEffects>(blur); }
  Engine::GameObject* Target() const { return target_.Get(); }

  void Start() override { MoveToCamera(); }
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::RefRemap& remap) override { motionBlur_ = remap.Remap(motionBlur_); }

 private:
  friend void RegisterBattleAnimComponentTypes();
  void MoveToCamera();
  Engine::Ref<MotionBlurEffects> motionBlur_;
  Engine::Ref<Engine::GameObject> target_;
};

}  // namespace Game
