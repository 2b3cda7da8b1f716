/*
 * Replaces slot 0 in a copy of the renderer's material list, then installs the whole list, keeping
 * the other slots.
 */
#include "engine/render/MeshRenderer.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  std::vector<std::shared_ptr<Material>> m = Renderer::sharedMaterials();
  if (m.empty())
    m.push_back(std::move(material));
  else
    m.front() = std::move(material);
  Renderer::SetSharedMaterials(std::move(m));
}

}  // namespace Engine
