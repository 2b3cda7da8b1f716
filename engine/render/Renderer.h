#pragma once
// Renderers: what draws a mesh. The stand-in keeps the state the game reads and
// writes: the enabled flag (from Component), the baked light-map slot with its
// scale and offset in the light-map atlas, the sorting layer and order, the materials,
// and the renderer-wide property block (a copy of what was set, with a count of the
// calls). Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class Renderer : public Component {
 public:
  Renderer() = default;

  // Registers "Renderer" by name, with its materials (bundle materials, shared: a scene
  // gives the renderer the materials it draws with) and its light-map settings as
  // template fields.
  static void RegisterComponentType();
  // Adds those fields to the registration of a renderer kind (the caller includes
  // engine/core/ComponentFields.h and engine/render/MaterialField.h for their codecs).
  template <class T>
  static void AddRendererFields(ComponentRegistry::Builder<T>& type) {
    type.template Field<std::vector<std::shared_ptr<Material>>>("materials", &Renderer::materials_)
        .template Field<int>("lightmapIndex", &Renderer::lightmapIndex_)
        .template Field<glm::vec4>("lightmapScaleOffset", &Renderer::lightmapScaleOffset_)
        .template Field<int>("sortingOrder", &Renderer::sortingOrder_)
        .template Field<int>("sortingLayerID", &Renderer::sortingLayerID_);
  }

  // Order inside the sorting layer: higher draws later (over lower ones).
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The sorting layer's id (0: the default layer).
  int SortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }

  // Index into LightmapSettings' list; -1: no light map.
  int LightmapIndex() const { return lightmapIndex_; }
  void SetLightmapIndex(int index) { lightmapIndex_ = index; }
  // (scale x, scale y, offset x, offset y) of the renderer's area in its light map.
  const glm::vec4& LightmapScaleOffset() const { return lightmapScaleOffset_; }
  void SetLightmapScaleOffset(const glm::vec4& so) { lightmapScaleOffset_ = so; }
  // The same for the real-time (dynamic GI) light map.
  int RealtimeLightmapIndex() const { return realtimeLightmapIndex_; }
  void SetRealtimeLightmapIndex(int index) { realtimeLightmapIndex_ = index; }
  const glm::vec4& RealtimeLightmapScaleOffset() const { return realtimeLightmapScaleOffset_; }
  void SetRealtimeLightmapScaleOffset(const glm::vec4& so) { realtimeLightmapScaleOffset_ = so; }

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_ = false;
  }
  // The same, reusing the renderer's list (no allocation once it has the capacity).
  void AssignSharedMaterials(const std::vector<std::shared_ptr<Material>>& m) {
    materials_.assign(m.begin(), m.end());
    instanced_ = false;
  }
  // The engine's `materials`: the first read replaces every shared material by a copy
  // of its own ("<name> (Instance)"), later reads give those copies. Setting installs
  // the given materials as the renderer's own.
  const std::vector<std::shared_ptr<Material>>& materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_ = true;
  }
  // Copies made by reading `materials` so far.
  int MaterialInstanceCount() const { return instancesMade_; }
  // The first material, or null.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

  // Sets the block for every material of the renderer (a copy is kept); null removes it.
  void SetPropertyBlock(const MaterialPropertyBlock* block);
  // Copies the renderer's block into `out` (empty when there is none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  bool HasPropertyBlock() const { return block_.has_value(); }
  // Calls of SetPropertyBlock so far, with or without a block.
  int PropertyBlockSetCount() const { return blockSets_; }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::optional<MaterialPropertyBlock> block_;
  bool instanced_ = false;
  int instancesMade_ = 0;
  int blockSets_ = 0;
  int lightmapIndex_ = -1;
  glm::vec4 lightmapScaleOffset_{1, 1, 0, 0};
  int realtimeLightmapIndex_ = -1;
  glm::vec4 realtimeLightmapScaleOffset_{1, 1, 0, 0};
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
};

}  // namespace Engine
