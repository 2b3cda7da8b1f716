/*
 * Moves a character over the navigation mesh to wherever the user presses. Start caches the agent,
 * hands this object to the scene's virtual camera and warps the agent to the tagged start point;
 * Update turns a press into a camera ray and gives the hit point to the agent as its destination.
 * Without an agent the camera still follows, but nothing is placed and presses are ignored.
 */
#include "shell/world/SceneEditorMainRole.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/vcam/VirtualCamera.h"
#include "shell/world/TerrainCollider.h"

namespace Game {

void SceneEditorMainRole::Start() {
  agent_ = gameObject()->GetComponent<Engine::NavMeshAgent>();
  if (!agent_)
    Engine::Debug::LogError("SceneEditorMainRole: '" + gameObject()->Name() +
                            "' has no NavMeshAgent to walk with");
  if (Engine::VirtualCamera* camera = Engine::VirtualCamera::OfScene(gameObject()->GetScene())) {
    camera->SetFollow(transform());
    camera->SetLookAt(transform());
  }
  Engine::GameObject* start = Engine::GameObject::FindWithTag("EditorSceneStartPoint");
  if (!start || !agent_) return;
  Engine::Vector3 position = start->transform()->Position();
  // 0 means the terrain does not know (or is missing, which HeightAt reports): keep the
  // start point's own height.
  const float height = TerrainCollider::HeightAt(position.x, position.z);
  if (height != 0.0f) position.y = height;
  if (!agent_->Warp(position))
    Engine::Debug::LogError("SceneEditorMainRole: the start point " + Engine::ToString(position) +
                            " is off the navigation mesh");
}

bool SceneEditorMainRole::PressedAt(Engine::Vector3& screen) {
  // Touch is tested first, so its position wins when a button goes down in the same frame. A touch
  // that is held or moving falls through to the button test. `screen` is written only when the
  // result is true.
  if (Engine::Input::TouchCount() > 0) {
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) {
      screen = Engine::Vector3(touch.position, 0.0f);
      return true;
    }
  }
  if (Engine::Input::GetMouseButtonDown(0)) {
    screen = Engine::Input::MousePosition();
    return true;
  }
  return false;
}

void SceneEditorMainRole::Update() {
  Engine::NavMeshAgent* agent = agent_.Get();
  // Runs before the early return below, so the state drops back to 0 once the path is gone, even
  // on frames without a press.
  if (auto* animator = gameObject()->GetComponentInChildren<Engine::Animator>())
    animator->SetInteger("state", agent && agent->hasPath() ? 1 : 0);
  Engine::Vector3 screen;
  if (!agent || !PressedAt(screen)) return;
  Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) {
    Engine::Debug::LogError("SceneEditorMainRole: no main camera to pick the walk target with");
    return;
  }
  Engine::RaycastHit hit;
  // A ray that meets no ground within the pick distance leaves the current destination as it is.
  if (!Engine::Physics::Raycast(camera->ScreenPointToRay(screen), &hit, kPickDistance,
                                Engine::LayerMask::GetMask({TerrainCollider::kLayerName})))
    return;
  agent->SetDestination(hit.point);
}

}  // namespace Game
