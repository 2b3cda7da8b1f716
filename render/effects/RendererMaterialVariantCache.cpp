#include "render/effects/RendererMaterialVariantCache.h"

namespace Velmora {

const std::shared_ptr<Engine::Material>& RendererMaterialVariantCache::GetVariant(
    const Engine::Material& source, int renderQueue, ShaderKeywords keywords) {
  const VariantKey key{source.GetInstanceID(), renderQueue, keywords};
  auto it = variants_.find(key);
  if (it != variants_.end()) {
    if (it->second && it->second->IsAlive()) return it->second;
    variants_.erase(it);
  }
  auto copy = Engine::Material::CreateCopy(source);
  copy->SetHideFlags(Engine::HideFlags::DontSave);
  if (renderQueue != -1) copy->SetRenderQueue(renderQueue);
  for (int index : keywords) {
    const std::string& name = ShaderKeywords::GetKeywordName(index);
    if (!name.empty()) copy->EnableKeyword(name);  // a name never registered enables nothing
  }
  return variants_.emplace(key, std::move(copy)).first->second;
}

}  // namespace Velmora
