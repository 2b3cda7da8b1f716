#include "shell/world/SceneEditorMainRole.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"

namespace Game {
namespace {

SceneEditorMainRole::Services& Storage() {
  static SceneEditorMainRole::Services services;
  // What a test or a session wired in goes with its world.
  static const bool hooked = [] {
    Engine::World::AddResetHook([] { services = SceneEditorMainRole::Services{}; });
    return true;
  }();
  (void)hooked;
  return services;
}

}  // namespace

SceneEditorMainRole::Services& SceneEditorMainRole::GetServices() { return Storage(); }

void SceneEditorMainRole::ResetServices() { Storage() = Services{}; }

void SceneEditorMainRole::Start() {
  Services& services = GetServices();
  if (services.followWithCamera) services.followWithCamera(*transform());
  Engine::GameObject* start = Engine::GameObject::FindWithTag("EditorSceneStartPoint");
  if (!start) return;
  glm::vec3 position = start->transform()->Position();
  if (Engine::GameObject* terrain = Engine::GameObject::FindWithTag("TerrainCollider");
      terrain && services.terrainHeight) {
    // 0 means the terrain does not know: keep the start point's own height.
    const float height = services.terrainHeight(*terrain, position.x, position.z);
    if (height != 0.0f) position.y = height;
  }
  if (services.warp) services.warp(*gameObject(), position);
}

void SceneEditorMainRole::Update() {
  Services& services = GetServices();
  if (auto* animator = gameObject()->GetComponentInChildren<Engine::Animator>()) {
    const bool walking = services.hasPath && services.hasPath(*gameObject());
    animator->SetInteger("state", walking ? 1 : 0);
  }
  // A press is the frame the primary button (or the first touch) goes down.
  const bool down = Engine::Input::GetMouseButton(0);
  const bool pressed = down && !pointerWasDown_;
  pointerWasDown_ = down;
  if (!pressed) return;
  Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return;
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), &hit, kPickDistance,
                                Engine::LayerMask::GetMask({"ColliderScene"})))
    return;
  if (services.setDestination) services.setDestination(*gameObject(), hit.point);
}

}  // namespace Game
