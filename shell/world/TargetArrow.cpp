/*
 * Keeps a queue of pooled arrows between a mover and a goal, laid along a navigation path and
 * handed back from the front as the mover advances. BeginShow stores the goal and enables the
 * component, OnEnable asks the pool for the arrow template, and a coroutine runs Tick at a fixed
 * interval. Tick waits until the template callback has set `arrowResReady`, then has Rebuild lay
 * the trail while `pathGenerated` is false and trims it afterwards. Disabling returns the arrows
 * but keeps the template registered; destruction gives it up.
 */
#include "shell/world/TargetArrow.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"

namespace Game {
namespace {

// Shared by every trail: one path and one sample result.
Engine::NavMeshPath& SharedPath() {
  static Engine::NavMeshPath path;
  return path;
}
Engine::NavMeshHit& SharedHit() {
  static Engine::NavMeshHit hit;
  return hit;
}

constexpr float kSnapRange = 10;

}  // namespace

void TargetArrow::BeginShow(Engine::Transform* fromTransform, const Engine::Vector3& target) {
  from = Engine::Ref(fromTransform);
  targetPos = target;
  if (Enabled()) {
    // Already showing: the new goal needs a new trail.
    pathGenerated = false;
    ReturnAll();
  }
  SetEnabled(true);
}

void TargetArrow::Start() {
  // Start and OnEnable both test IsRunning, so two check loops never run side by side. The first
  // OnEnable leaves the launch to Start.
  if (!check_.IsRunning()) check_ = Engine::StartCoroutine(this, Check());
}

void TargetArrow::OnEnable() {
  pathGenerated = false;
  spacingRefused_ = false;
  ReturnAll();
  EnsureTemplate();
  // Deactivating the object ends its routines; a later enable picks the check up again.
  if (WasStarted() && !check_.IsRunning()) check_ = Engine::StartCoroutine(this, Check());
}

void TargetArrow::OnDisable() {
  ReturnAll();
  pathGenerated = false;
}

void TargetArrow::OnDestroy() {
  // Arrows go back before the template is unregistered, because Return hands them to the pool that
  // holds it.
  ReturnAll();
  if (registered_) {
    if (GameObjectPool* pool = GameObjectPool::Singleton())
      pool->UnregisterPool(ResManager::EffectIdToAssetId(registeredEffId_));
    registered_ = false;
  }
}

void TargetArrow::EnsureTemplate() {
  if (registered_) return;
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) {
    Engine::Debug::LogError("TargetArrow: no GameObjectPool for arrow effect " + std::to_string(arrowEffId));
    return;
  }
  // Set before RegisterPool so that a failure reported during the call can still clear it, and so
  // that another enable while the load is pending does not register twice.
  registered_ = true;
  // The pool answers for the effect asked for, whatever the field holds by then.
  registeredEffId_ = arrowEffId;
  const int effId = arrowEffId;
  // The load may finish after this component is destroyed; the reference then yields null and the
  // callback does nothing.
  Engine::Ref<TargetArrow> self(this);
  pool->RegisterPool(ResManager::EffectIdToAssetId(effId), false, [self, effId](const std::string& error) {
    TargetArrow* me = self.Get();
    if (!me) return;
    if (!error.empty()) {
      // A failed template would hand out null arrows: stay not ready, and let the next
      // enable try again.
      Engine::Debug::LogError("TargetArrow: arrow effect " + std::to_string(effId) + " failed: " + error);
      if (GameObjectPool* p = GameObjectPool::Singleton())
        p->UnregisterPool(ResManager::EffectIdToAssetId(effId));
      me->registered_ = false;
      me->arrowResReady = false;
      return;
    }
    me->arrowResReady = true;
  });
}

Engine::Routine TargetArrow::Check() {
  while (true) {
    co_await Engine::WaitForSeconds{kCheckInterval};
    Tick();
  }
}

void TargetArrow::Tick() {
  if (!IsActiveAndEnabled() || !arrowResReady) return;
  Engine::Transform* mover = from.Get();
  if (!mover) return;
  if (!pathGenerated) {
    Rebuild();
    return;
  }
  const Engine::Vector3 at = mover->Position();
  // A loop, because a fast mover can pass several arrows between two ticks.
  while (!arrows.empty()) {
    Engine::GameObject* arrow = arrows.front().Get();
    if (!arrow) {  // destroyed elsewhere
      arrows.pop_front();
      continue;
    }
    // In the arrow's own space z points along the trail, so a positive z means the mover has gone
    // past. For an unscaled arrow at z 4 facing +z, a mover at z 5 gives 1 and the arrow is
    // returned; at z 3 it gives -1 and the loop stops. The distance is in this space too, so
    // scaling the arrow changes what `resetDis` means.
    const Engine::Vector3 local = arrow->transform()->InverseTransformPoint(at);
    if (glm::length(local) > resetDis) {
      Rebuild();
      return;
    }
    if (local.z <= 0) break;
    arrows.pop_front();
    Return(arrow);
  }
  // The trail is used up but the goal is still at least three spacings away, so the next tick lays
  // a new one. Closer than that, the mover finishes without arrows.
  if (arrows.empty() && glm::length(at - targetPos) >= 3 * arrowDis) pathGenerated = false;
}

void TargetArrow::Rebuild() {
  ReturnAll();
  Engine::Transform* mover = from.Get();
  if (!mover) return;
  // Written as a negation so that a NaN spacing is refused too.
  if (!(arrowDis > 0)) {
    // A spacing of 0 or less would lay arrows forever.
    if (!spacingRefused_)
      Engine::Debug::LogError("TargetArrow: arrowDis must be above 0, arrowDis=" + std::to_string(arrowDis));
    spacingRefused_ = true;
    return;
  }
  const Engine::Vector3 fromPos = mover->Position();
  Engine::NavMeshPath& path = SharedPath();
  // `pathGenerated` is set only at the end, so a first build that fails here is tried and logged
  // again on the next tick.
  if (!Engine::NavMesh::CalculatePath(fromPos, targetPos, Engine::NavMesh::AllAreas, path)) {
    Engine::Debug::LogError(
        Velmora::Format("TargetArrow:reseetArrow ERROR,CalculatePath Failed,targetPos={0},fromPos={1}",
                        Engine::ToString(targetPos), Engine::ToString(fromPos)));
    return;
  }
  GameObjectPool* pool = GameObjectPool::Singleton();
  if (!pool) return;
  const Velmora::AssetID id = ResManager::EffectIdToAssetId(registeredEffId_);
  const auto& corners = path.corners();
  int number = 0;
  Engine::Vector3 start = corners.empty() ? fromPos : corners.front();
  // With fewer than two corners no arrow is laid, yet the build counts as done; Tick then judges
  // by distance whether another is due.
  for (size_t i = 1; i < corners.size(); ++i) {
    const Engine::Vector3 segment = corners[i] - start;
    const Engine::Vector3 dir = Engine::Normalize(segment);
    // Rounding keeps the spacing exact and lets the trail miss the corner slightly. At spacing 1 a
    // segment of 2.6 gets 3 arrows, at 0, 1 and 2, and the next one starts at 3, which is 0.4 past
    // the corner. A segment under half a spacing gets none, and `start` stays put, so it merges
    // into the next.
    const int n = Engine::Mathf::RoundToInt(glm::length(segment) / arrowDis);
    for (int k = 0; k < n; ++k) {
      Engine::GameObject* arrow = pool->Get(id, gameObject(), true);
      // A missing arrow leaves a gap but does not shift the others, since positions come from `k`;
      // `number` counts only arrows obtained.
      if (!arrow) continue;
      arrow->SetName(std::to_string(number++));
      Engine::Vector3 p = start + dir * (static_cast<float>(k) * arrowDis);
      if (Engine::NavMesh::SamplePosition(p, SharedHit(), kSnapRange, Engine::NavMesh::AllAreas))
        p = SharedHit().position;
      arrow->transform()->SetPosition(p);
      if (dir != Engine::Vector3(0)) arrow->transform()->SetForward(dir);
      arrows.emplace_back(arrow);
    }
    // The next segment starts where this one's arrows end, not at the corner.
    start += dir * (static_cast<float>(n) * arrowDis);
  }
  pathGenerated = true;
}

// Without a pool the arrow is destroyed, so it does not stay behind in the scene.
void TargetArrow::Return(Engine::GameObject* arrow) {
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    pool->Release(arrow);
  else
    Engine::Object::Destroy(arrow);
}

void TargetArrow::ReturnAll() {
  while (!arrows.empty()) {
    Engine::GameObject* arrow = arrows.front().Get();
    arrows.pop_front();
    if (arrow) Return(arrow);
  }
}

void TargetArrow::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TargetArrow>("TargetArrow")
      .Field<int>("arrowEffId", &TargetArrow::arrowEffId)
      .Field<float>("arrowDis", &TargetArrow::arrowDis)
      .Field<float>("resetDis", &TargetArrow::resetDis);
}

}  // namespace Game
