#include "render/effects/RendererMaterialVariantCache.h"

namespace Velmora {

const std::shared_ptr<Engine::Material>& RendererMaterialVariantCache::Build(Map::iterator stale,
                                                                             const Engine::Material& source,
                                                                             const VariantKey& key) {
  if (stale != variants_.end()) variants_.erase(stale);
  const int renderQueue = key.renderQueue;
  const ShaderKeywords keywords = key.keywords;
  auto copy = Engine::Material::CreateCopy(source);
  copy->SetHideFlags(Engine::HideFlags::DontSave);
  if (renderQueue != -1) copy->SetRenderQueue(renderQueue);
  for (int index : keywords) {
    const std::string& name = ShaderKeywords::GetKeywordName(index);
    if (!name.empty()) copy->EnableKeyword(name);  // a name never registered enables nothing
  }
  const Engine::ObjectLife* life = copy->Life().get();
  return variants_.emplace(key, Entry{std::move(copy), life}).first->second.variant;
}

}  // namespace Velmora
