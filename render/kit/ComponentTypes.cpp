#include "render/kit/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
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
  Engine::ComponentRegistry::Register<PostEffectBloom>("Orlith.PostEffectBloom")
      .Field("downSampleQuality", &PostEffectBloom::downSampleQuality)
      .Field("downSampleMultiple", &PostEffectBloom::downSampleMultiple)
      .Field("threshhold", &PostEffectBloom::threshhold)
      .Field("intensity", &PostEffectBloom::intensity)
      .Field("blurQuality", &PostEffectBloom::blurQuality)
      .Field("blurSpread", &PostEffectBloom::blurSpread)
      .Field("blurIterations", &PostEffectBloom::blurIterations);
  Engine::ComponentRegistry::Register<PostEffectDepthOfField>("Orlith.PostEffectDepthOfField")
      .Field("focusDistance", &PostEffectDepthOfField::focusDistance)
      .Field("blendDistance", &PostEffectDepthOfField::blendDistance)
      .Field("downSampleMultiple", &PostEffectDepthOfField::downSampleMultiple)
      .Field("blurIterations", &PostEffectDepthOfField::blurIterations)
      .Field("blurSpread", &PostEffectDepthOfField::blurSpread);
  Engine::ComponentRegistry::Register<PostEffectGaussianBlur>("Orlith.PostEffectGaussianBlur")
      .Field("blurIteration", &PostEffectGaussianBlur::blurIteration)
      .Field("blurSpread", &PostEffectGaussianBlur::blurSpread)
      .Field("downSample", &PostEffectGaussianBlur::downSample);
  Engine::ComponentRegistry::Register<PostEffectRadialBlur>("Orlith.PostEffectRadialBlur")
      .Field("IterationNum", &PostEffectRadialBlur::IterationNum)
      .Field("Intensity", &PostEffectRadialBlur::Intensity)
      .Field("FocusX", &PostEffectRadialBlur::FocusX)
      .Field("FocusY", &PostEffectRadialBlur::FocusY);
  Engine::ComponentRegistry::Register<RendererMaterialPropertyBlock>("Orlith.RendererMaterialPropertyBlock");
  Engine::ComponentRegistry::Register<ShadowCasterQuad>("Orlith.ShadowCasterQuad");
  Engine::ComponentRegistry::Register<ShadowDepthSampleCamera>("Orlith.ShadowDepthSampleCamera");
  Engine::ComponentRegistry::Register<TopLightProjector>("Orlith.TopLightProjector");
}

}  // namespace Orlith
