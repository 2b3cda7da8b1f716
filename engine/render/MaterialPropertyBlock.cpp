/*
 * Looks up the overrides a block holds and empties it. A miss gives zero or null, with no fallback
 * to the global shader value as in Material, so callers use the Has methods to tell a stored zero
 * from a missing one.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

float MaterialPropertyBlock::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

glm::mat4 MaterialPropertyBlock::GetMatrix(int id) const {
  auto it = matrices_.find(id);
  return it == matrices_.end() ? glm::mat4(0.0f) : it->second;
}

Object* MaterialPropertyBlock::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.Get();
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  vectors_.clear();
  matrices_.clear();
  textures_.clear();
}

}  // namespace Engine
