/*
 * Puts an object at an anchor, either as its child with a fresh local pose or free-standing with
 * the anchor's rotation; a null object or anchor changes nothing.
 */
#include "battle/skill/SkillPlacement.h"

namespace Game::SkillPlacement {

void PlaceAt(Engine::Transform* obj, Engine::Transform* anchor, bool attach, const glm::vec3& offset) {
  if (!obj || !anchor) return;
  if (attach) {
    obj->SetParent(anchor, false);
    obj->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    obj->SetLocalPosition(offset);
    obj->SetLocalScale(Engine::Vector3(1, 1, 1));
    return;
  }
  obj->SetPositionAndRotation(anchor->TransformPoint(offset), anchor->Rotation());
}

}  // namespace Game::SkillPlacement
