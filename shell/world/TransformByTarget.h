#pragma once
// Makes its object copy another's position (per axis, with an offset and a dead
// band), rotation and scale after all updates of each frame. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game {

class TransformByTarget : public Engine::MonoBehaviour {
 public:
  enum class FindType { MainCamera, None };

  // Editor fields.
  Engine::Ref<Engine::Transform> target;
  bool syncPosition = true;
  bool syncPositionX = true;
  bool syncPositionY = true;
  bool syncPositionZ = true;
  float syncPositionPrecision = 0;  // dead band in world units
  Engine::Vector3 posOffset{0, 0, 0};
  bool localOffset = false;  // the offset is in the target's local space
  bool syncRotation = false;
  Engine::Vector3 rotOffset{0, 0, 0};  // Euler degrees
  bool syncScale = false;
  FindType findType = FindType::None;

  void SetTarget(Engine::Transform* tar) { target = Engine::Ref<Engine::Transform>(tar); }
  bool SyncPosition() const { return syncPosition; }
  void SetSyncPosition(bool v) { syncPosition = v; }
  bool SyncPositionX() const { return syncPositionX; }
  void SetSyncPositionX(bool v) { syncPositionX = v; }
  bool SyncPositionY() const { return syncPositionY; }
  void SetSyncPositionY(bool v) { syncPositionY = v; }
  bool SyncPositionZ() const { return syncPositionZ; }
  void SetSyncPositionZ(bool v) { syncPositionZ = v; }
  float SyncPositionPrecision() const { return syncPositionPrecision; }
  // Keeps the stored square in step.
  void SetSyncPositionPrecision(float v);
  const Engine::Vector3& PositionOffset() const { return posOffset; }
  void SetPositionOffset(const Engine::Vector3& v) { posOffset = v; }
  bool SyncRotation() const { return syncRotation; }
  void SetSyncRotation(bool v) { syncRotation = v; }
  bool SyncScale() const { return syncScale; }
  void SetSyncScale(bool v) { syncScale = v; }

  void Awake() override;
  // A copied template follows, shows or binds the copy's own objects.
  void RemapReferences(const Engine::RefRemap& remap) override;
  void LateUpdate() override;

  static void RegisterComponentType();

 private:
  void SyncPositionNow();
  Engine::Transform* self_ = nullptr;
  float precisionSquared_ = 0;
};

}  // namespace Game
