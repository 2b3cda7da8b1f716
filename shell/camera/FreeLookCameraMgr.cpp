/*
 * Feeds two-finger pinches to the virtual-camera package as scroll-wheel input. Start installs a
 * reader that calls GetInputAxis, which turns the change in finger distance into an axis value.
 * The installed manager is tracked statically, so one destroyed after another took over leaves the
 * newer reader in place.
 */
#include "shell/camera/FreeLookCameraMgr.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game {
namespace {

// The manager whose reader is installed; its destruction takes the reader out.
Engine::Ref<FreeLookCameraMgr>& Installed() {
  static Engine::Ref<FreeLookCameraMgr> installed;
  return installed;
}

}  // namespace

void FreeLookCameraMgr::Start() {
  Installed() = Engine::Ref<FreeLookCameraMgr>(this);
  Engine::Ref<FreeLookCameraMgr> self(this);
  // The reader checks its Ref on each call, so it yields 0 once the manager is gone.
  Engine::CameraInput::SetInputAxisSource([self](const std::string& axisName) {
    FreeLookCameraMgr* mgr = self.Get();
    return mgr ? mgr->GetInputAxis(axisName) : 0.0f;
  });
}

void FreeLookCameraMgr::OnDestroy() {
  if (Installed().Get() != this) return;
  Installed().Reset();
  Engine::CameraInput::SetInputAxisSource(nullptr);
}

float FreeLookCameraMgr::GetInputAxis(const std::string& axisName) {
  const Engine::FreeLookCamera* rig = GetComponent<Engine::FreeLookCamera>();
  if (!rig || !rig->Follow() || axisName != "Mouse ScrollWheel") return 0.0f;
  const std::vector<Engine::Touch>& touches = Engine::Input::Touches();
  if (touches.size() == 2 &&
      (touches[0].phase == Engine::TouchPhase::Moved || touches[1].phase == Engine::TouchPhase::Moved)) {
    const float distance = glm::distance(touches[0].position, touches[1].position);
    // Going from 100 to 150 pixels gives 50 * 0.09 = 4.5; the first sample just sets the baseline,
    // which avoids a jump.
    const float result = DoubleTouchLastDis == 0.0f ? 0.0f : (distance - DoubleTouchLastDis) * kPinchScale;
    DoubleTouchLastDis = distance;
    return result;
  }
  DoubleTouchLastDis = 0.0f;
  return 0.0f;
}

}  // namespace Game
