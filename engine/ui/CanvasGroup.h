#pragma once
// Canvas groups: alpha and interaction settings that apply to everything below them.
// Groups combine by multiplying their alphas from the object up to the first group
// that ignores its parents. Changing a group's settings, or enabling or disabling
// it, reaches every component at and below it as OnCanvasGroupChanged.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;

  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool i);

  // The product of the alphas of the enabled groups on active objects at and above
  // `from`, up to and including the first that ignores its parents; 1 with no group.
  static float CombinedAlpha(const Transform* from);
  // False when any of those groups is not interactable.
  static bool AllowsInteraction(const Transform* from);

  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  friend class Canvas;  // registers the content fields
  void Changed();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Engine
