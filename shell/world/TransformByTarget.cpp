/*
 * Copies position, rotation and scale from a target transform to this object, each under its own
 * switch. Awake caches the object's transform, prepares the squared threshold and may take the
 * main camera as target. LateUpdate then applies the enabled parts after the frame's ordinary
 * updates, so it sees where they left the target. Without a target nothing changes.
 */
#include "shell/world/TransformByTarget.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Engine {

// A specialization must be declared before the first use that would instantiate it, so keep it
// above RegisterComponentType, which registers `findType`.
template <>
struct EnumNames<Game::TransformByTarget::FindType> {
  static constexpr std::pair<const char*, Game::TransformByTarget::FindType> names[] = {
      {"MainCamera", Game::TransformByTarget::FindType::MainCamera},
      {"None", Game::TransformByTarget::FindType::None}};
};

}  // namespace Engine

namespace Game {

void TransformByTarget::SetSyncPositionPrecision(float v) {
  syncPositionPrecision = v;
  precisionSquared_ = v * v;
}

void TransformByTarget::Awake() {
  self_ = transform();
  // Values set through the registered field bypass the setter, so the square is worked out here as
  // well.
  precisionSquared_ = syncPositionPrecision * syncPositionPrecision;
  if (findType == FindType::MainCamera) {
    // A camera found here replaces a target set in the field; if none is tagged, that target
    // stays.
    if (Engine::GameObject* cam = Engine::GameObject::FindWithTag("MainCamera"))
      target = Engine::Ref(cam->transform());
  }
}

void TransformByTarget::LateUpdate() {
  Engine::Transform* tar = target.Get();
  if (!tar) return;
  if (syncPosition) SyncPositionNow();
  // The offset is added angle by angle, not composed as a rotation: (0, 90, 0) with offset (10, 0,
  // 0) gives (10, 90, 0).
  if (syncRotation) self_->SetRotation(Engine::EulerToQuaternion(tar->EulerAngles() + rotOffset));
  if (syncScale) self_->SetLocalScale(tar->LocalScale());
}

// Needs a live target and a cached `self_`, so it must run after Awake and after a null check such
// as LateUpdate's.
void TransformByTarget::SyncPositionNow() {
  Engine::Transform* tar = target.Get();
  const Engine::Vector3 current = self_->Position();
  Engine::Vector3 pos = current;
  const bool axes[3] = {syncPositionX, syncPositionY, syncPositionZ};
  // A local offset turns and scales with the target. For an unrotated target at (5, 0, 0) with
  // scale 2, offset (1, 0, 0) gives x 7 when local and 6 otherwise.
  const Engine::Vector3 from = localOffset ? tar->TransformPoint(posOffset) : tar->Position() + posOffset;
  for (int i = 0; i < 3; ++i)
    if (axes[i]) pos[i] = from[i];
  if (syncPositionPrecision > 0) {
    const Engine::Vector3 d = pos - current;
    // At precision 0.5 the square is 0.25: a move of 0.3 (0.09) is skipped, one of 0.6 (0.36) is
    // applied. The distance is taken from this object's own position, so slow drift adds up until
    // it passes the threshold.
    if (glm::dot(d, d) < precisionSquared_) return;
  }
  self_->SetPosition(pos);
}

void TransformByTarget::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TransformByTarget>("TransformByTarget")
      .Field("target", &TransformByTarget::target)
      .Field("findType", &TransformByTarget::findType)
      .Field<bool>("syncPosition", &TransformByTarget::syncPosition)
      .Field<bool>("syncPositionX", &TransformByTarget::syncPositionX)
      .Field<bool>("syncPositionY", &TransformByTarget::syncPositionY)
      .Field<bool>("syncPositionZ", &TransformByTarget::syncPositionZ)
      .Field<float>("syncPositionPrecision", &TransformByTarget::syncPositionPrecision)
      .Field<Engine::Vector3>("posOffset", &TransformByTarget::posOffset)
      .Field<bool>("localOffset", &TransformByTarget::localOffset)
      .Field<bool>("syncRotation", &TransformByTarget::syncRotation)
      .Field<Engine::Vector3>("rotOffset", &TransformByTarget::rotOffset)
      .Field<bool>("syncScale", &TransformByTarget::syncScale);
}

}  // namespace Game
