#pragma once
// Scales an element uniformly so that its parent's rectangle, seen at the target
// aspect ratio (width / height), fills it: s = (w / a) / h when the parent is wider
// than the ratio, h × a / w when it is taller, 1 when it matches; s is never below 1.
// blockX / blockY keep the current scale on that axis. A parent that is not a rect
// transform, or that has no area (either side 0 or less), changes nothing. Applied
// when started, when its own rectangle's dimensions change and when the ratio
// changes. Main thread only.

#include "engine/core/Coroutine.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

class AspectRatioScaler : public Engine::UIBehaviour {
 public:
  AspectRatioScaler() = default;
  AspectRatioScaler(const AspectRatioScaler& other)
      : Engine::UIBehaviour(other),
        aspectRatio_(other.aspectRatio_),
        blockX_(other.blockX_),
        blockY_(other.blockY_) {}

  float aspectRatio() const { return aspectRatio_; }
  // A different value is applied at once.
  void SetAspectRatio(float a);
  bool blockX() const { return blockX_; }
  void SetBlockX(bool b) { blockX_ = b; }
  bool blockY() const { return blockY_; }
  void SetBlockY(bool b) { blockY_ = b; }
  Engine::Transform* CacheTran();

  // The parent's rectangle size, (0, 0) when the parent is not a rect transform.
  Engine::Vector2 GetParentSize() const;
  // Applies the scale now (only while active and enabled).
  void UpdateRect();
  // Applies it now, or a frame later with `delayUpdate`.
  void SetDirty(bool delayUpdate);

  void Start() override { UpdateRect(); }
  void OnRectTransformDimensionsChange() override { UpdateRect(); }

  static void RegisterComponentType();

 private:
  Engine::Routine DelayedUpdate();

  float aspectRatio_ = 1.0f;
  bool blockX_ = false;
  bool blockY_ = false;
  Engine::Ref<Engine::Transform> cacheTran_;
};

}  // namespace Game
