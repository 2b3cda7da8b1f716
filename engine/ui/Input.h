#pragma once
// Input as the engine's Input class reports it: the mouse (or first touch) position in
// screen pixels from the bottom-left corner, mouse buttons and keys with "went down /
// went up this frame", the touches with their phases, and named axes. The platform
// layer (or a test) writes the state between frames; a change written then belongs to
// the next frame, so GetMouseButtonDown is true during the frame that follows the
// press, and no longer in the one after. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace Engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  LeftShift = 304,
  LeftControl = 306,
  Mouse0 = 323,
  Mouse1,
  Mouse2,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

namespace detail {
// A button or key: held now, and the frames in which it went down and up.
struct InputButtonState {
  bool held = false;
  int downFrame = -1;
  int upFrame = -1;
  void Set(bool down);
  bool DownNow() const;
  bool UpNow() const;
};
}  // namespace detail

class Input {
 public:
  static Vector3 MousePosition() { return mousePosition_; }
  static void SetMousePosition(const Vector3& p) { mousePosition_ = p; }

  // Buttons 0 (primary), 1, 2.
  static bool GetMouseButton(int button) { return button >= 0 && button < 3 && buttons_[button].held; }
  static bool GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && buttons_[button].DownNow();
  }
  static bool GetMouseButtonUp(int button) { return button >= 0 && button < 3 && buttons_[button].UpNow(); }
  static void SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) buttons_[button].Set(down);
  }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static void SetKey(KeyCode key, bool down);

  // The touches of this frame, as the platform reported them.
  static int TouchCount() { return static_cast<int>(touches_.size()); }
  // A default touch (and an error in the log) for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches() { return touches_; }
  static void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

  // Named axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y" and "Mouse ScrollWheel"
  // exist from the start at 0; SetAxis adds others. An unknown name logs
  // "Input Axis <name> is not setup." at error level and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  static void SetAxis(std::string_view name, float value);
  static bool HasAxis(std::string_view name);

  // Everything released, no touches, axes back to the built-in ones at 0.
  static void Reset();

 private:
  using ButtonState = detail::InputButtonState;
  static inline Vector3 mousePosition_{0, 0, 0};
  static inline ButtonState buttons_[3] = {};
  static inline std::map<int, ButtonState> keys_;
  static inline std::vector<Touch> touches_;
  static std::map<std::string, float, std::less<>>& Axes();
};

}  // namespace Engine
