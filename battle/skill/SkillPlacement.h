#pragma once
// Where skill features put what they make: at an anchor the battle scripts resolved
// (SkillManager::GetAnchorPos), with the feature's offset. With the attach flag the
// object becomes the anchor's child at the offset (rotation identity, scale one);
// without it, it goes to the offset taken from the anchor's local space into world
// space, with the anchor's rotation, and keeps its parent. Main thread only.

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace Game::SkillPlacement {

void PlaceAt(Engine::Transform* obj, Engine::Transform* anchor, bool attach, const glm::vec3& offset);

}  // namespace Game::SkillPlacement
