#pragma once
// Pinch zoom for the free-look camera: installed as the virtual-camera package's axis
// source when started, it reads the distance change of a two-finger pinch as the
// scroll wheel, and every other axis as 0, so the rig is driven by pinch zoom alone.
// Main thread only.

#include <string>

#include "engine/core/Component.h"

namespace Game {

class FreeLookCameraMgr final : public Engine::MonoBehaviour {
 public:
  static constexpr float kPinchScale = 0.09f;

  // The last pinch distance in pixels; 0 = none.
  float DoubleTouchLastDis = 0.0f;

  // 0 unless the free-look rig on this object has a follow target and the axis is
  // "Mouse ScrollWheel"; then the pinch distance change since the last moving frame
  // times 0.09 (0 for the first moving frame, and without exactly two touches one of
  // which moved this frame, which also forgets the last distance).
  float GetInputAxis(const std::string& axisName);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace Game
