#pragma once
// The renderer that draws the mesh of the object's MeshFilter with its materials.
// The stand-in keeps the materials the game sets (shared, one per sub-mesh) and
// draws nothing. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

  // The first material, or null without any.
  std::shared_ptr<Material> sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
  }
  // Replaces the first material (adds it when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
  }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace Engine
