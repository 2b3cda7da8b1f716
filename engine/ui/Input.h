#pragma once
// Pointer input as the engine's Input class reports it: the mouse (or first touch)
// position in screen pixels from the bottom-left corner, and the button states. The
// platform layer (or a test) writes them once per frame. Main thread only.

#include "engine/core/Transform.h"

namespace Engine {

class Input {
 public:
  static Vector3 MousePosition() { return mousePosition_; }
  static void SetMousePosition(const Vector3& p) { mousePosition_ = p; }
  static bool GetMouseButton(int button) { return button >= 0 && button < 3 && buttons_[button]; }
  static void SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) buttons_[button] = down;
  }
  static void Reset() {
    mousePosition_ = Vector3(0);
    buttons_[0] = buttons_[1] = buttons_[2] = false;
  }

 private:
  static inline Vector3 mousePosition_{0, 0, 0};
  static inline bool buttons_[3] = {false, false, false};
};

}  // namespace Engine
