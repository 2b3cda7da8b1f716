/*
 * Looks up clip slots and parameters on an animator, treating a null animator as nothing to sample
 * and no parameter found.
 */
#include "battle/anim/AnimatorSampling.h"

#include "engine/core/Debug.h"

namespace Game {

void AnimatorExtensions::SampleAnim(Engine::Animator* animator, Engine::GameObject* sceneObject,
                                    const std::string& animName, float time) {
  if (!animator) return;
  auto controller =
      std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  if (!controller) {
    Engine::Debug::LogError(kNoOverrideController);
    return;
  }
  // For the name "idle" the slot is "d_idle". A slot without a clip leaves the object as it is and
  // logs nothing.
  if (Engine::AnimationClipPtr clip = (*controller)["d_" + animName])
    clip->SampleAnimation(sceneObject, time);
}

bool AnimatorExtensions::HasParamter(const Engine::Animator* animator, const std::string& name) {
  return HasParamter(animator, Engine::Animator::StringToHash(name));
}

bool AnimatorExtensions::HasParamter(const Engine::Animator* animator, int nameHash) {
  if (!animator) return false;
  // Scans the whole parameter list on each call, comparing hashes and ignoring the parameter's
  // type.
  for (const auto& p : animator->parameters())
    if (p.nameHash == nameHash) return true;
  return false;
}

}  // namespace Game
