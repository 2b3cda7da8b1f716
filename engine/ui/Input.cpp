/*
 * Holds the current input in static storage: writers set keys, buttons, touches and axes between
 * frames, and queries read them during the next one. Presses and releases are stamped with a frame
 * number, so nothing has to clear them when the frame ends.
 */
#include "engine/ui/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

std::map<std::string, float, std::less<>> BuiltinAxes() {
  return {{"Horizontal", 0.0f},
          {"Vertical", 0.0f},
          {"Mouse X", 0.0f},
          {"Mouse Y", 0.0f},
          {"Mouse ScrollWheel", 0.0f}};
}

}  // namespace

// Repeating the same state changes nothing, so a held key yields one press. A press written during
// frame 10 is stamped 11 and DownNow holds in frame 11 only; a release written before that frame
// gets the same stamp, so both edges are seen.
void detail::InputButtonState::Set(bool down) {
  if (down == held) return;
  held = down;
  // Written between frames: the change is seen by the frame that runs next.
  (down ? downFrame : upFrame) = Time::FrameCount() + 1;
}

bool detail::InputButtonState::DownNow() const { return downFrame == Time::FrameCount(); }
bool detail::InputButtonState::UpNow() const { return upFrame == Time::FrameCount(); }

bool Input::GetKey(KeyCode key) {
  auto it = keys_.find(static_cast<int>(key));
  return it != keys_.end() && it->second.held;
}

bool Input::GetKeyDown(KeyCode key) {
  auto it = keys_.find(static_cast<int>(key));
  return it != keys_.end() && it->second.DownNow();
}

bool Input::GetKeyUp(KeyCode key) {
  auto it = keys_.find(static_cast<int>(key));
  return it != keys_.end() && it->second.UpNow();
}

void Input::SetKey(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  keys_[static_cast<int>(key)].Set(down);
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) {
    Debug::LogError("Index out of bounds: touch " + std::to_string(index));
    return {};
  }
  return touches_[static_cast<size_t>(index)];
}

// Built on first use, so it is ready even for callers in other static initialisers.
std::map<std::string, float, std::less<>>& Input::Axes() {
  static std::map<std::string, float, std::less<>> axes = BuiltinAxes();
  return axes;
}

float Input::GetAxis(std::string_view name) {
  auto& axes = Axes();
  auto it = axes.find(name);
  if (it == axes.end()) {
    Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
    return 0.0f;
  }
  return it->second;
}

void Input::SetAxis(std::string_view name, float value) {
  auto& axes = Axes();
  auto it = axes.find(name);
  if (it == axes.end())
    axes.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Input::HasAxis(std::string_view name) { return Axes().find(name) != Axes().end(); }

// Button states are replaced, not released through Set, so no release is stamped. Axes added by
// SetAxis disappear; the built-in ones return to 0.
void Input::Reset() {
  mousePosition_ = Vector3(0);
  for (ButtonState& b : buttons_) b = ButtonState{};
  keys_.clear();
  touches_.clear();
  Axes() = BuiltinAxes();
}

}  // namespace Engine
