/*
 * Casts rays from a held or main camera against a configurable layer mask and reports what they
 * meet. Adding or removing layers rebuilds the mask that the casts use by default. Casts and edge
 * queries leave their records in class-wide statics, so a later call overwrites the results of an
 * earlier one. The touch queries stand apart from that state and read only the input and event
 * systems.
 */
#include "shell/world/SceneTouchHelper.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Input.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {
namespace {

constexpr float kNavSnapRange = 1000;
constexpr int kGroundSamples = 60;
constexpr float kLevelBand = 0.5f;
constexpr float kMarkerLife = 20;

void NoCamera() {
  Engine::Debug::LogError(
      "SceneTouchHelper: no camera to cast rays from (RayCamera and the main camera are missing)");
}

}  // namespace

Engine::Camera* SceneTouchHelper::RayCamera() {
  if (!rayCamera_.Get()) rayCamera_ = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
  return rayCamera_.Get();
}

// Null is a valid argument: it drops the held camera, and the next RayCamera call takes the main
// one.
void SceneTouchHelper::SetRayCamera(Engine::Camera* camera) {
  rayCamera_ = Engine::Ref<Engine::Camera>(camera);
}

void SceneTouchHelper::AddLayer(const std::vector<int>& layers) {
  castLayers.insert(layers.begin(), layers.end());
  resetLayerMask();
}

void SceneTouchHelper::RemoveLayer(const std::vector<int>& layers) {
  for (int l : layers) castLayers.erase(l);
  resetLayerMask();
}

// Goes from numbers through names because the mask is built from names. With layers 0, 8 and 9 in
// the set and 9 unnamed, the mask covers 0 and 8 only.
void SceneTouchHelper::resetLayerMask() {
  std::vector<std::string> names;
  for (int l : castLayers) {
    std::string n = Engine::LayerMask::LayerToName(l);
    if (!n.empty()) names.push_back(std::move(n));
  }
  castLayerMask = Engine::LayerMask::GetMask(names);
}

bool SceneTouchHelper::Raycast(Vector3& pos, Engine::GameObject*& castObj) {
  return Raycast(castLayerMask, pos, castObj);
}

// Both outputs are cleared first, so every exit leaves them defined. A false result can still
// carry a point from the fallback below, but never an object.
bool SceneTouchHelper::Raycast(int layer, Vector3& pos, Engine::GameObject*& castObj) {
  pos = Vector3(0);
  castObj = nullptr;
  Engine::Camera* cam = RayCamera();
  if (!cam) {
    NoCamera();
    return false;
  }
  const Engine::Ray ray = cam->ScreenPointToRay(Engine::Input::MousePosition());
  if (Engine::Physics::Raycast(ray, &hit, static_cast<float>(RayDistance), layer)) {
    pos = hit.point;
    castObj = hit.collider ? hit.collider->gameObject() : nullptr;
    // Only `pos` moves to the mesh; `hit` keeps the raw collider point, and the object stays the
    // one the ray struck.
    if (Engine::NavMesh::SamplePosition(pos, hit2, kNavSnapRange, Engine::NavMesh::AllAreas))
      pos = hit2.position;
    return true;
  }
  Engine::GameObject* role = Engine::GameObject::FindWithTag("MainRole");
  if (!role) return false;
  const Engine::Transform* t = role->transform();
  const float localHeight = t->LocalPosition().y;
  // Steps along the ray at distances 0 to 59 and takes the first point within half a unit of the
  // character's height. A ray that starts at y 10 and drops 0.8 per step towards height 2 is at
  // 2.8 on step 9 (too high) and at 2.0 on step 10, which is taken.
  for (int i = 0; i < kGroundSamples; ++i) {
    const Vector3 p = ray.GetPoint(static_cast<float>(i));
    if (std::abs(p.y - localHeight) < kLevelBand) {
      targetPos = p;
      break;
    }
  }
  targetPos.y = t->Position().y;
  // The closest edge to the point; else where a walk from the character towards it stops.
  const bool onMesh =
      Engine::NavMesh::FindClosestEdge(targetPos, hit3, Engine::NavMesh::AllAreas) ||
      Engine::NavMesh::Raycast(t->LocalPosition(), targetPos, hit3, Engine::NavMesh::AllAreas);
  if (onMesh) pos = hit3.position;
  return false;
}

bool SceneTouchHelper::RaycastPos(const Vector3& tarpos, Vector3& pos, Engine::GameObject*& castObj) {
  pos = Vector3(0);
  castObj = nullptr;
  Engine::Camera* cam = RayCamera();
  if (!cam) {
    NoCamera();
    return false;
  }
  // Projecting the point to the screen and back gives a ray through it, so the hit is the first
  // collider on that line, which may stand in front of `tarpos`. Unlike Raycast, this does not
  // snap the hit to the mesh and has no fallback.
  const Engine::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(tarpos));
  if (!Engine::Physics::Raycast(ray, &hit, static_cast<float>(RayDistance), castLayerMask)) return false;
  pos = hit.point;
  castObj = hit.collider ? hit.collider->gameObject() : nullptr;
  return true;
}

bool SceneTouchHelper::FindClosestEdge(const Vector3& tarpos) {
  // The edge itself is left in `hit3` for the caller to read.
  return Engine::NavMesh::FindClosestEdge(tarpos, hit3, Engine::NavMesh::AllAreas);
}

void SceneTouchHelper::NewObj(const Vector3& pos, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  // Either branch is there to keep the marker across scene loads; the timed Destroy below ends it.
  if (ResidentObjectManager* resident = ResidentObjectManager::Singleton())
    resident->ResidentObject(go);
  else
    Engine::Object::DontDestroyOnLoad(go);
  go->transform()->SetPosition(pos);
  Engine::Object::Destroy(go, kMarkerLife);
}

bool SceneTouchHelper::IsTouchOnUI() {
  // Only touches count here: with no finger down the answer is false, even if a mouse pointer is
  // over the interface.
  if (Engine::Input::TouchCount() == 0) return false;
  Engine::EventSystem* es = Engine::EventSystem::Current();
  return es && es->IsPointerOverGameObject(Engine::Input::GetTouch(0).fingerId);
}

bool SceneTouchHelper::IsTouching() {
  if (Engine::Input::GetMouseButtonDown(0)) return true;
  return Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began;
}

bool SceneTouchHelper::IsTouchUp() {
  if (Engine::Input::GetMouseButtonUp(0)) return true;
  return Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended;
}

void SceneTouchHelper::Reset() {
  RayDistance = 200;
  castLayers.clear();
  // With an empty mask the default casts hit nothing until layers are added again.
  castLayerMask = 0;
  targetPos = Vector3(0);
  hit = {};
  hit2 = {};
  hit3 = {};
  rayCamera_ = nullptr;
}

}  // namespace Game
