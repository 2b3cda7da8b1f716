/*
 * Finds the ground height by casting down through the height range of the bounding box and then
 * taking the height of the nearby navigation mesh. HeightAt looks up the tagged component and
 * forwards to GetHeight, whose rays use the mask from RaycastMask. Awake puts the object on that
 * same layer so that the rays can meet its collider. The cached mask and the sample record are
 * shared by all instances.
 */
#include "shell/world/TerrainCollider.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Game {
namespace {

// Shared by every ground: the mask (0 until the layer is named) and one sample result.
int& CachedMask() {
  static int mask = 0;
  return mask;
}
Engine::NavMeshHit& SharedHit() {
  static Engine::NavMeshHit hit;
  return hit;
}

}  // namespace

int TerrainCollider::RaycastMask() {
  int& mask = CachedMask();
  if (mask == 0) mask = Engine::LayerMask::GetMask({kLayerName});
  return mask;
}

void TerrainCollider::Awake() {
  const int layer = Engine::LayerMask::NameToLayer(kLayerName);
  // A negative number means the layer name is unknown; the object then keeps the layer it has.
  if (layer >= 0) gameObject()->SetLayer(layer);
}

float TerrainCollider::GetHeight(float x, float z) const {
  // The ray starts one unit above the box and ends one below, so ground exactly at either limit is
  // still crossed. Heights 0 to 10 give a top of 11 and a length of 12, down to -1.
  const float top = edgeMaxPos.y + 1;
  const float length = edgeMaxPos.y - edgeMinPos.y + 2;
  const float d = ResamplePrecision;
  // The exact point comes first, then four neighbours 0.2 away by default. The first hit wins,
  // which bridges a narrow gap in the collider.
  const float probes[5][2] = {{x, z}, {x + d, z}, {x - d, z}, {x, z + d}, {x, z - d}};
  Engine::RaycastHit hit;
  bool found = false;
  for (const auto& p : probes) {
    if (Engine::Physics::Raycast(Engine::Ray({p[0], top, p[1]}, {0, -1, 0}), &hit, length, RaycastMask())) {
      found = true;
      break;
    }
  }
  if (!found) return 0;
  // Only the height of the mesh point is used, even if it lies to the side. With no mesh in range
  // the collider's own height is returned, with an error.
  if (Engine::NavMesh::SamplePosition(hit.point, SharedHit(), SampleRange, Engine::NavMesh::AllAreas))
    return SharedHit().position.y;
  Engine::Debug::LogError("NavMesh SampleFailed!position=" + Engine::ToString(hit.point));
  return hit.point.y;
}

TerrainCollider* TerrainCollider::FindInScene() {
  Engine::GameObject* go = Engine::GameObject::FindWithTag("TerrainCollider");
  return go ? go->GetComponent<TerrainCollider>() : nullptr;
}

float TerrainCollider::HeightAt(float x, float z) {
  if (TerrainCollider* terrain = FindInScene()) return terrain->GetHeight(x, z);
  Engine::Debug::LogError(
      Engine::GameObject::FindWithTag("TerrainCollider")
          ? "TerrainCollider: the object tagged TerrainCollider has no TerrainCollider component"
          : "TerrainCollider: no object tagged TerrainCollider");
  return 0;
}

Engine::Vector3 TerrainCollider::SamplePos(const Engine::Vector3& pos) {
  if (Engine::NavMesh::SamplePosition(pos, SharedHit(), SampleRange, Engine::NavMesh::AllAreas))
    return SharedHit().position;
  return pos;
}

void TerrainCollider::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TerrainCollider>("TerrainCollider")
      .Field<Engine::Vector3>("edgeMinPos", &TerrainCollider::edgeMinPos)
      .Field<Engine::Vector3>("edgeMaxPos", &TerrainCollider::edgeMaxPos);
}

}  // namespace Game
