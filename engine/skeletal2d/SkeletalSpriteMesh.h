#pragma once
// The 2D skeletal sprite stand-in: a sprite mesh bent by bones, drawn through the
// mesh renderer on its object (one is added when the object has none). The component,
// not the renderer, owns the sorting layer, sorting order and materials: it hands them
// to its renderer when it is enabled, when they are set, and again before every frame
// is drawn, so a value written to the renderer alone does not last. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SkeletalSpriteMesh : public MonoBehaviour {
 public:
  SkeletalSpriteMesh() = default;
  SkeletalSpriteMesh(const SkeletalSpriteMesh& other)
      : MonoBehaviour(other),
        sortingOrder_(other.sortingOrder_),
        sortingLayerID_(other.sortingLayerID_),
        sharedMaterials_(other.sharedMaterials_) {}

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  int SortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // The first material, or null.
  Material* sharedMaterial() const {
    return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front().get();
  }

  // The renderer it draws through (found or added when first needed).
  Renderer* CachedRenderer();

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // Registers "SkeletalSpriteMesh" with its template fields.
  static void RegisterComponentType();

 private:
  void Apply();
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
  Ref<Renderer> renderer_;
};

}  // namespace Engine
