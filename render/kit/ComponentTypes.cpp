#include "render/kit/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/PostEffects.h"
#include "render/kit/Quality.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShadowMap.h"
#include "render/kit/TopLightProjector.h"

namespace Orlith {

void RegisterKitComponentTypes() {
  AdditionLight::RegisterComponentType();
  Quality::RegisterComponentType();
  QualityRenderer::RegisterComponentType();
  Engine::ComponentRegistry::Register<PostEffectBloom>("Orlith.PostEffectBloom");
  Engine::ComponentRegistry::Register<PostEffectDepthOfField>("Orlith.PostEffectDepthOfField");
  Engine::ComponentRegistry::Register<PostEffectGaussianBlur>("Orlith.PostEffectGaussianBlur");
  Engine::ComponentRegistry::Register<PostEffectRadialBlur>("Orlith.PostEffectRadialBlur");
  Engine::ComponentRegistry::Register<RendererMaterialPropertyBlock>("Orlith.RendererMaterialPropertyBlock");
  Engine::ComponentRegistry::Register<ShadowCasterQuad>("Orlith.ShadowCasterQuad");
  Engine::ComponentRegistry::Register<ShadowDepthSampleCamera>("Orlith.ShadowDepthSampleCamera");
  Engine::ComponentRegistry::Register<TopLightProjector>("Orlith.TopLightProjector");
}

}  // namespace Orlith
