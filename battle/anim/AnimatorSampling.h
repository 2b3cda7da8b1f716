#pragma once
// Animator queries for characters: sampling an overridden clip slot onto an object, and
// whether a parameter exists. Main thread only.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game {

struct AnimatorExtensions {
  static constexpr const char* kNoOverrideController = "错误：没有AnimatorOverrideController";

  // Samples the clip in the slot "d_" + animName of the animator's override controller
  // on `sceneObject` at `time`; logs the error above when the controller is no override.
  static void SampleAnim(Engine::Animator* animator, Engine::GameObject* sceneObject,
                         const std::string& animName, float time);
  static bool HasParamter(const Engine::Animator* animator, const std::string& name);
  static bool HasParamter(const Engine::Animator* animator, int nameHash);
};

}  // namespace Game
