/*
 * Keeps a renderer's material list and property block: the list starts out shared, and the first
 * call of materials() swaps in private copies, which stay until another list is assigned.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Engine {

void Renderer::RegisterComponentType() {
  auto type = ComponentRegistry::Register<Renderer>("Renderer");
  AddLightmapFields(type);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!instanced_) {
    instanced_ = true;
    for (auto& m : materials_) {
      // Null slots stay null, so the list's length and indices do not change.
      if (!m) continue;
      auto copy = Material::CreateCopy(*m);
      copy->SetName(m->Name() + " (Instance)");
      m = std::move(copy);
      ++instancesMade_;
    }
  }
  return materials_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  ++blockSets_;
  if (block)
    block_ = *block;
  else
    block_.reset();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  out = block_ ? *block_ : MaterialPropertyBlock{};
}

}  // namespace Engine
