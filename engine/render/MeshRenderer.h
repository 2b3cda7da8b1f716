#pragma once
// The renderer that draws the mesh of the object's MeshFilter with its materials.
// The stand-in keeps the materials the game sets (shared, one per sub-mesh) and
// draws nothing. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Its materials are the renderer's own (one list, whether it is reached as a Renderer or
// as a MeshRenderer, so what the game or a scene sets is what is drawn).
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

  // The first material, or null without any.
  std::shared_ptr<Material> sharedMaterial() const {
    const auto& m = Renderer::sharedMaterials();
    return m.empty() ? nullptr : m.front();
  }
  // Replaces the first material (adds it when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
};

}  // namespace Engine
