#include "engine/vcam/VirtualCamera.h"

#include "engine/core/World.h"
#include "engine/ui/Input.h"

namespace Engine {
namespace {

CameraInput::AxisSource& Source() {
  static CameraInput::AxisSource source = [] {
    World::AddResetHook([] { Source() = nullptr; });
    return CameraInput::AxisSource();
  }();
  return source;
}

}  // namespace

void CameraInput::SetInputAxisSource(AxisSource source) { Source() = std::move(source); }
bool CameraInput::HasInputAxisSource() { return static_cast<bool>(Source()); }

float CameraInput::GetInputAxis(std::string_view axisName) {
  const AxisSource& source = Source();
  if (source) return source(std::string(axisName));
  return Input::GetAxis(axisName);
}

}  // namespace Engine
