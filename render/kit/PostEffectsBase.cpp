#include "render/kit/PostEffectsBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/pools/ShaderHolder.h"

namespace Orlith {

std::string PostEffectsBase::EffectName() const {
  return (gameObject() ? gameObject()->Name() : std::string()) + " (" + EffectTypeName() + ")";
}

bool PostEffectsBase::CheckResources() {
  Engine::Debug::LogWarning("CheckResources () for " + EffectName() + " should be overwritten.");
  return isSupported_;
}

bool PostEffectsBase::CheckSupport(bool needDepth) {
  using Engine::RenderTextureFormat;
  using Engine::SystemInfo;
  isSupported_ = true;
  supportHDRTextures_ = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf);
  supportDX11_ = SystemInfo::graphicsShaderLevel() >= 50 && SystemInfo::supportsComputeShaders();
  if (!SystemInfo::supportsImageEffects() ||
      (needDepth && !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth))) {
    NotSupported();
    return false;
  }
  return true;
}

void PostEffectsBase::NotSupported() {
  SetEnabled(false);
  isSupported_ = false;
}

void PostEffectsBase::ReportAutoDisable() {
  Engine::Debug::LogWarning("The image effect " + EffectName() +
                            " has been disabled as it's not supported on the current platform.");
}

std::shared_ptr<Engine::Material> PostEffectsBase::CheckShaderAndCreateMaterial(
    Engine::Shader* shader, std::shared_ptr<Engine::Material> current) {
  if (!shader) {
    Engine::Debug::Log("Missing shader in " + EffectName());
    SetEnabled(false);
    return nullptr;
  }
  if (shader->isSupported() && current && current->IsAlive() && current->GetShader() == shader)
    return current;
  if (!shader->isSupported()) {
    NotSupported();
    Engine::Debug::Log("The shader " + shader->Name() + " on effect " + EffectName() +
                       " is not supported on this platform!");
    return nullptr;
  }
  auto material = std::make_shared<Engine::Material>(shader);
  material->SetHideFlags(Engine::HideFlags::HideAndDontSave);
  createdMaterials_.push_back(material);
  return material;
}

void PostEffectsBase::DestroyMaterial(std::shared_ptr<Engine::Material>& material) {
  if (material) Engine::Object::DestroyImmediate(material.get());
  material.reset();
}

Engine::Shader* PostEffectsBase::FindShader(const char* name) {
  return Game::ShaderHolder::Singleton().Find(name);
}

void PostEffectsBase::OnDestroy() {
  while (!createdMaterials_.empty()) {
    Engine::Object::DestroyImmediate(createdMaterials_.front().get());
    createdMaterials_.erase(createdMaterials_.begin());
  }
}

}  // namespace Orlith
