/*
 * Keeps the material layers in a map sorted by key and flattens it into the renderer's material
 * list. Init seeds the base layer from the renderer; Add and Remove then edit the map and mark it
 * dirty, and LateUpdate turns all edits of a frame into one assignment. Revert restores the base
 * list at once, without waiting for LateUpdate. Property copies bypass the map and go to the
 * property block.
 */
#include "render/effects/RendererMaterial.h"

#include "engine/core/GameObject.h"
#include "framework/pools/ListPool.h"
#include "render/effects/ShaderPropertyType.h"

namespace Game {

void RendererMaterial::Init() {
  // A second run would take whatever the renderer shows by then, other layers included, as the
  // base materials.
  if (inited_) return;
  isDirty_ = false;
  inited_ = true;
  materialBST_.clear();
  rendererCom_ = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
  if (Engine::Renderer* r = rendererCom_.Get()) baseMaterials_ = r->sharedMaterials();
  // No regeneration is needed, as the renderer already shows exactly these materials.
  Add(baseMaterials_, static_cast<int>(RendererMaterialLayer::Base), false);
}

// Layer 3 owns keys 30 to 39. Clearing them before each write means a shorter list leaves nothing
// behind: replacing three materials with one leaves only key 30.
void RendererMaterial::RemoveKeys(int layer) {
  for (int i = 0; i < 10; ++i) materialBST_.erase(layer * 10 + i);
}

void RendererMaterial::Add(const MaterialList& materials, int layer, bool needGenerate) {
  RemoveKeys(layer);
  for (size_t i = 0; i < materials.size(); ++i)
    materialBST_[layer * 10 + static_cast<int>(i)] = materials[i];  // past 10 spills into the next layer
  if (needGenerate) isDirty_ = true;
}

void RendererMaterial::Add(const MaterialPtr& material, int layer, bool needGenerate) {
  RemoveKeys(layer);
  materialBST_[layer * 10] = material;
  if (needGenerate) isDirty_ = true;
}

void RendererMaterial::Remove(int layer) {
  RemoveKeys(layer);
  isDirty_ = true;
}

void RendererMaterial::Regenerate() {
  Engine::Renderer* r = rendererCom_.Get();
  if (!r) return;
  auto list = ListPool<MaterialPtr>::Get();
  // Gaps between keys vanish: keys 0, 1 and 100 become material slots 0, 1 and 2.
  for (const auto& [key, mat] : materialBST_) list->push_back(mat);
  r->AssignSharedMaterials(*list);
  ListPool<MaterialPtr>::Release(list);
}

void RendererMaterial::LateUpdate() {
  if (!isDirty_) return;
  Regenerate();
  isDirty_ = false;
}

// Drops every layer except the base. A dirty flag still set from earlier does no harm, since
// LateUpdate then assigns the base list again.
void RendererMaterial::Revert() {
  if (Engine::Renderer* r = rendererCom_.Get()) r->SetSharedMaterials(baseMaterials_);
  materialBST_.clear();
  Add(baseMaterials_, static_cast<int>(RendererMaterialLayer::Base), false);
}

void RendererMaterial::CopyPropertiesFromBase(const MaterialPtr&, const std::vector<std::string>& names) {
  if (!rendererCom_.Get() || baseMaterials_.empty() || !baseMaterials_.front()) return;
  const Engine::Material& base = *baseMaterials_.front();
  Orlith::RendererMaterialPropertyBlock* block = materialPropertyBlock_.Get();
  // An existing component is preferred to a new one, and the reference is looked up again if the
  // block has been destroyed since.
  if (!block) {
    block = GetComponent<Orlith::RendererMaterialPropertyBlock>();
    if (!block) block = gameObject()->AddComponent<Orlith::RendererMaterialPropertyBlock>();
    materialPropertyBlock_ = Engine::Ref<Orlith::RendererMaterialPropertyBlock>(block);
  }
  for (const std::string& name : names) {
    switch (ShaderPropertyType::Lookup(name)) {
      case ShaderPropertyType::Type::Float:
        block->SetFloat(name, base.GetFloat(name), -1);
        break;
      case ShaderPropertyType::Type::Vector:
        block->SetVector(name, base.GetVector(name), -1);
        break;
      case ShaderPropertyType::Type::Texture:
        block->SetTexture(name, base.GetTexture(name), -1);
        break;
      case ShaderPropertyType::Type::None:
        break;
    }
  }
}

void RendererMaterial::CopyPropertiesFromBase(const MaterialList& materials,
                                              const std::vector<std::string>& names) {
  for (const MaterialPtr& m : materials) CopyPropertiesFromBase(m, names);
}

}  // namespace Game
