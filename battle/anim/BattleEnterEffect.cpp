/*
 * Copies the tagged camera's position and rotation once per call, without following it afterwards,
 * and passes its own enabling and disabling on to the motion blur.
 */
#include "battle/anim/BattleEnterEffect.h"

#include "engine/core/GameObject.h"

namespace Game {

void BattleEnterEffect::MoveToCamera() {
  Engine::GameObject* camera = Engine::GameObject::FindWithTag(kCameraTag);
  // Without a tagged camera the pose and the previous target stay unchanged.
  if (!camera) return;
  target_ = Engine::Ref<Engine::GameObject>(camera);
  transform()->SetRotation(camera->transform()->Rotation());
  transform()->SetPosition(camera->transform()->Position());
}

void BattleEnterEffect::OnEnable() {
  MoveToCamera();
  if (MotionBlurEffects* blur = motionBlur_.Get()) blur->SetEnabled(true);
}

void BattleEnterEffect::OnDisable() {
  if (MotionBlurEffects* blur = motionBlur_.Get()) blur->SetEnabled(false);
}

}  // namespace Game
