#pragma once
// What an animator hands its avatar's rig besides states: layer weights, the inverse-
// kinematics goals, the look-at and the match target. The stand-in moves no bones; it
// keeps the last values set so tests (and cut-scene tracks) can read them back.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarTarget { Root = 0, Body = 1, LeftFoot = 2, RightFoot = 3, LeftHand = 4, RightHand = 5 };

struct AnimatorRig {
  struct Goal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  std::array<Goal, 4> goals{};
  glm::vec3 lookAtPosition{0.0f};
  float lookAtWeight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;
  AvatarTarget target = AvatarTarget::Root;
  float targetNormalizedTime = 0;

  Goal& Of(AvatarIKGoal g) { return goals[static_cast<size_t>(g)]; }
  const Goal& Of(AvatarIKGoal g) const { return goals[static_cast<size_t>(g)]; }
};

}  // namespace Engine
