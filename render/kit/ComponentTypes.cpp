/*
 * Registers the kit's components under their string names, binding field names to members so scene
 * or template data can fill them. AdditionLight, Quality and QualityRenderer bring their own
 * registration; the rest are described here. The enum name tables come first because C++ requires
 * a specialization to be declared before the first use that would instantiate it, and the Field
 * calls for enum members are such uses.
 */
#include "render/kit/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ExtraFieldCodecs.h"
#include "engine/render/RenderFields.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/PostEffectFields.h"
#include "render/kit/PostEffects.h"
#include "render/kit/Quality.h"
#include "render/kit/QualityRenderer.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShadowMap.h"
#include "render/kit/TopLightProjector.h"

namespace Engine {

// One table serves two separate enums whose enumerators share their spelling. E is resolved per
// enum, so an enum lacking one of these five sizes fails to compile when its table is used.
template <class E>
struct DepthSizeNames {
  static constexpr std::pair<const char*, E> names[] = {
      {"S128", E::S128}, {"S256", E::S256}, {"S512", E::S512}, {"S1024", E::S1024}, {"S2048", E::S2048}};
};
// Inheriting supplies the `names` member, with values of this enum's own type: "S512" becomes this
// class's S512, not the quad's. A size added to both enums needs just one new row above.
template <>
struct EnumNames<Orlith::ShadowDepthSampleCamera::DepthSize>
    : DepthSizeNames<Orlith::ShadowDepthSampleCamera::DepthSize> {};
template <>
struct EnumNames<Orlith::ShadowCasterQuad::DepthSize> : DepthSizeNames<Orlith::ShadowCasterQuad::DepthSize> {
};

}  // namespace Engine

namespace Orlith {

// The strings are the contract with stored data and are independent of the C++ identifiers: a
// member can be renamed freely, while changing its string cuts off data that uses the old one.
void RegisterKitComponentTypes() {
  // AdditionLight's template fields are private, so their member pointers have to be taken inside
  // the class.
  AdditionLight::RegisterComponentType();
  Quality::RegisterComponentType();
  QualityRenderer::RegisterComponentType();
  // The two quality selectors are read by name through the tables in PostEffectFields.h.
  // "threshhold" must keep this spelling to match the data.
  Engine::ComponentRegistry::Register<PostEffectBloom>("Orlith.PostEffectBloom")
      .Field("shader", &PostEffectBloom::shader)
      .Field("downSampleQuality", &PostEffectBloom::downSampleQuality)
      .Field("downSampleMultiple", &PostEffectBloom::downSampleMultiple)
      .Field("threshhold", &PostEffectBloom::threshhold)
      .Field("intensity", &PostEffectBloom::intensity)
      .Field("blurQuality", &PostEffectBloom::blurQuality)
      .Field("blurSpread", &PostEffectBloom::blurSpread)
      .Field("blurIterations", &PostEffectBloom::blurIterations);
  // Both distances are in the units of the camera's far plane, as the effect divides them by it
  // when rendering.
  Engine::ComponentRegistry::Register<PostEffectDepthOfField>("Orlith.PostEffectDepthOfField")
      .Field("shader", &PostEffectDepthOfField::shader)
      .Field("focusDistance", &PostEffectDepthOfField::focusDistance)
      .Field("blendDistance", &PostEffectDepthOfField::blendDistance)
      .Field("downSampleMultiple", &PostEffectDepthOfField::downSampleMultiple)
      .Field("blurIterations", &PostEffectDepthOfField::blurIterations)
      .Field("blurSpread", &PostEffectDepthOfField::blurSpread);
  Engine::ComponentRegistry::Register<PostEffectGaussianBlur>("Orlith.PostEffectGaussianBlur")
      .Field("shader", &PostEffectGaussianBlur::shader)
      .Field("blurIteration", &PostEffectGaussianBlur::blurIteration)
      .Field("blurSpread", &PostEffectGaussianBlur::blurSpread)
      .Field("downSample", &PostEffectGaussianBlur::downSample);
  // These keys start with capitals, unlike those of the other effects. FocusX and FocusY are
  // starting values, which SetFocusWorldPosition replaces.
  Engine::ComponentRegistry::Register<PostEffectRadialBlur>("Orlith.PostEffectRadialBlur")
      .Field("shader", &PostEffectRadialBlur::shader)
      .Field("IterationNum", &PostEffectRadialBlur::IterationNum)
      .Field("Intensity", &PostEffectRadialBlur::Intensity)
      .Field("FocusX", &PostEffectRadialBlur::FocusX)
      .Field("FocusY", &PostEffectRadialBlur::FocusY);
  // Registered without fields: it can be created by name, but data has nothing to set on it.
  Engine::ComponentRegistry::Register<RendererMaterialPropertyBlock>("Orlith.RendererMaterialPropertyBlock");
  Engine::ComponentRegistry::Register<ShadowCasterQuad>("Orlith.ShadowCasterQuad")
      .Field("cam", &ShadowCasterQuad::cam)
      .Field("shadowStrength", &ShadowCasterQuad::shadowStrength)
      .Field("softClip", &ShadowCasterQuad::softClip)
      .Field("depthSize", &ShadowCasterQuad::depthSize)
      .Field("m_size", &ShadowCasterQuad::m_size);
  Engine::ComponentRegistry::Register<ShadowDepthSampleCamera>("Orlith.ShadowDepthSampleCamera")
      .Field("cameraSizeScale", &ShadowDepthSampleCamera::cameraSizeScale)
      .Field("autoPos", &ShadowDepthSampleCamera::autoPos)
      .Field("viewCamera", &ShadowDepthSampleCamera::viewCamera)
      .Field("shadowStrength", &ShadowDepthSampleCamera::shadowStrength)
      .Field("softClip", &ShadowDepthSampleCamera::softClip)
      .Field("depthSize", &ShadowDepthSampleCamera::depthSize)
      .Field("m_size", &ShadowDepthSampleCamera::m_size);
  Engine::ComponentRegistry::Register<TopLightProjector>("Orlith.TopLightProjector")
      .Field("range", &TopLightProjector::range_);
}

}  // namespace Orlith
