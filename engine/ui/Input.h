#pragma once
// Pointer input as the engine's Input class reports it: the mouse (or first touch)
// position in screen pixels from the bottom-left corner, the button states, the touches
// of this frame and the named axes ("Mouse X", "Mouse ScrollWheel", ...). The platform
// layer (or a test) writes them once per frame. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  TouchPhase phase = TouchPhase::Stationary;
};

class Input {
 public:
  static int touchCount() { return static_cast<int>(touches_.size()); }
  // The touch at `index` of this frame (a default touch past the count).
  static Touch GetTouch(int index) {
    return index >= 0 && index < touchCount() ? touches_[static_cast<size_t>(index)] : Touch{};
  }
  static void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  // 0 for an axis nobody set.
  static float GetAxis(std::string_view name) {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  static void SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

  static Vector3 MousePosition() { return mousePosition_; }
  static void SetMousePosition(const Vector3& p) { mousePosition_ = p; }
  static bool GetMouseButton(int button) { return button >= 0 && button < 3 && buttons_[button]; }
  static void SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) buttons_[button] = down;
  }
  static void Reset() {
    mousePosition_ = Vector3(0);
    buttons_[0] = buttons_[1] = buttons_[2] = false;
    touches_.clear();
    axes_.clear();
  }

 private:
  static inline Vector3 mousePosition_{0, 0, 0};
  static inline bool buttons_[3] = {false, false, false};
  static inline std::vector<Touch> touches_;
  static inline std::map<std::string, float, std::less<>> axes_;
};

}  // namespace Engine
