/*
 * Implements four full-screen effects: bloom, depth of field, Gaussian blur and radial blur. Each
 * OnRenderImage first has CheckResources renew the support state and material, and copies the
 * source through unchanged if that fails. The first three then shrink the image, blur it back and
 * forth between temporary textures and draw the result into the destination, while the radial blur
 * does it in one blit. Passes are chosen by number, so the numbers here must follow the pass order
 * in the shaders. A temporary must be released exactly once, after the last blit that reads it.
 */
#include "render/kit/PostEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Orlith {
namespace {

using Engine::Graphics;
using Engine::RenderTexture;

// Integer down-sampling; a divisor below 1 would divide by zero (or flip the size).
int Divided(int size, int divisor) { return size / std::max(divisor, 1); }

RenderTexture* Temporary(int w, int h, Engine::RenderTextureFormat format) {
  RenderTexture* rt = RenderTexture::GetTemporary(w, h, 0, format);
  rt->SetFilterMode(Engine::FilterMode::Bilinear);
  return rt;
}

}  // namespace

// --- Bloom ---

void PostEffectBloom::Awake() {
  // A shader already assigned by scene data wins; the lookup by name is the fallback.
  if (!shader) shader = FindShader(kShaderName);
}

bool PostEffectBloom::CheckResources() {
  CheckSupport(false);
  material_ = CheckShaderAndCreateMaterial(shader, material_);
  if (!isSupported_) ReportAutoDisable();
  return isSupported_;
}

void PostEffectBloom::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  // Both are tested because the support flag alone does not prove that a material exists.
  if (!CheckResources() || !material_) {
    Graphics::Blit(source, destination);
    return;
  }
  source->SetFilterMode(Engine::FilterMode::Bilinear);
  // A 1920 x 1080 source with a multiple of 4 gives 480 x 270; a multiple of 0 or less keeps the
  // full size.
  const int w = Divided(source->width(), downSampleMultiple);
  const int h = Divided(source->height(), downSampleMultiple);
  RenderTexture* a = Temporary(w, h, source->format());
  // x is the threshold, y the intensity and z the blur offset, still 0 because this blit only
  // shrinks the image.
  material_->SetVector("_Parameter", glm::vec4(threshhold, intensity, 0.0f, 0.0f));
  int downPass = 1;
  if (downSampleQuality == DownSampleQuality::Middle) downPass = 2;
  if (downSampleQuality == DownSampleQuality::High) downPass = 3;
  Graphics::Blit(source, a, material_.get(), downPass);

  // Each quality uses two neighbouring passes, one per half of a blur step: 6 and 7 for High, 4
  // and 5 for Low.
  const int blurPassA = blurQuality == BlurQuality::High ? 6 : 4;
  for (int i = 1; i <= blurIterations; ++i) {
    // The offset widens with each step: a blurSpread of 1.5 over three iterations gives 1.5, 3 and
    // 4.5.
    material_->SetVector("_Parameter",
                         glm::vec4(threshhold, intensity, blurSpread * static_cast<float>(i), 0.0f));
    RenderTexture* b = Temporary(w, h, source->format());
    Graphics::Blit(a, b, material_.get(), blurPassA);
    // Releasing before the next request keeps at most two small textures in use, however many
    // iterations run.
    RenderTexture::ReleaseTemporary(a);
    a = Temporary(w, h, source->format());
    Graphics::Blit(b, a, material_.get(), blurPassA + 1);
    RenderTexture::ReleaseTemporary(b);
  }
  // With no iterations this is the shrunken image, unblurred. It stays bound for the final blit,
  // so its release comes after that.
  material_->SetTexture("_Bloom", a);
  Graphics::Blit(source, destination, material_.get(), 0);
  RenderTexture::ReleaseTemporary(a);
}

// --- Depth of field ---

void PostEffectDepthOfField::Awake() {
  if (!shader) shader = FindShader(kShaderName);
  camera_ = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
}

void PostEffectDepthOfField::OnEnable() {
  PostEffectsBase::OnEnable();
  // The depth bit is added to the modes the camera already has, so those stay on.
  if (Engine::Camera* cam = camera_.Get())
    cam->SetDepthTextureMode(cam->depthTextureMode() | Engine::DepthTextureMode::Depth);
}

void PostEffectDepthOfField::OnDisable() {
  DestroyMaterial(material_);
  if (Engine::Camera* cam = camera_.Get())
    cam->SetDepthTextureMode(cam->depthTextureMode() & ~Engine::DepthTextureMode::Depth);
}

bool PostEffectDepthOfField::CheckResources() {
  CheckSupport(true);
  material_ = CheckShaderAndCreateMaterial(shader, material_);
  if (!isSupported_) ReportAutoDisable();
  return isSupported_;
}

void PostEffectDepthOfField::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  Engine::Camera* cam = camera_.Get();
  if (!CheckResources() || !material_ || !cam) {
    Graphics::Blit(source, destination);
    return;
  }
  // Distances become fractions of the far plane: a focus distance of 10 with a far plane of 1000
  // gives 0.01. This is why a missing camera makes the effect pass the image through.
  const float farPlane = cam->FarClipPlane();
  material_->SetFloat("_focusDis01", focusDistance / farPlane);
  material_->SetFloat("_blendDis01", blendDistance / farPlane);

  // Pass 0 is given no source image, and its result stays at full size whatever the down-sampling.
  // The texture remains bound as _CoCTex for the later passes, so it is released at the very end.
  RenderTexture* coc = Temporary(source->width(), source->height(), source->format());
  Graphics::Blit(nullptr, coc, material_.get(), 0);

  const int w = Divided(source->width(), downSampleMultiple);
  const int h = Divided(source->height(), downSampleMultiple);
  RenderTexture* d = Temporary(w, h, source->format());
  material_->SetTexture("_CoCTex", coc);
  Graphics::Blit(source, d, material_.get(), 1);
  // Passes 3 and 4 are the two halves of a blur step; pass 2 is kept for the final combination
  // with the sharp source.
  for (int i = 1; i <= blurIterations; ++i) {
    material_->SetFloat("_blurSpread", blurSpread * static_cast<float>(i));
    RenderTexture* e = Temporary(w, h, source->format());
    Graphics::Blit(d, e, material_.get(), 3);
    RenderTexture::ReleaseTemporary(d);
    d = Temporary(w, h, source->format());
    Graphics::Blit(e, d, material_.get(), 4);
    RenderTexture::ReleaseTemporary(e);
  }
  material_->SetTexture("_BlurTex", d);
  Graphics::Blit(source, destination, material_.get(), 2);
  RenderTexture::ReleaseTemporary(coc);
  RenderTexture::ReleaseTemporary(d);
}

// --- Gaussian blur ---

void PostEffectGaussianBlur::Awake() {
  if (!shader) shader = FindShader(kShaderName);
  camera_ = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
}

bool PostEffectGaussianBlur::CheckResources() {
  CheckSupport(false);
  material_ = CheckShaderAndCreateMaterial(shader, material_);
  if (!isSupported_) ReportAutoDisable();
  return isSupported_;
}

void PostEffectGaussianBlur::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  if (!CheckResources() || !material_) {
    Graphics::Blit(source, destination);
    return;
  }
  if (blurIteration < 1) {
    // Without a blur step nothing would write the destination and the frame would
    // show stale content: the image passes through instead.
    Graphics::Blit(source, destination);
    return;
  }
  const int w = Divided(source->width(), downSample);
  const int h = Divided(source->height(), downSample);
  RenderTexture* t = Temporary(w, h, Engine::RenderTextureFormat::Default);
  Graphics::Blit(source, t, material_.get(), 0);
  for (int i = 1; i <= blurIteration; ++i) {
    material_->SetFloat("_BlurSpreadValue", blurSpread * static_cast<float>(i));
    RenderTexture* u = Temporary(w, h, Engine::RenderTextureFormat::Default);
    Graphics::Blit(t, u, material_.get(), 1);
    RenderTexture::ReleaseTemporary(t);
    // The last step writes its second half straight to the destination, saving a temporary. For
    // two iterations the image goes t, u, new t, new u, destination. Handing u to t lets the
    // single release after the loop free the texture still held.
    if (i == blurIteration) {
      Graphics::Blit(u, destination, material_.get(), 2);
      t = u;
    } else {
      t = Temporary(w, h, Engine::RenderTextureFormat::Default);
      Graphics::Blit(u, t, material_.get(), 2);
      RenderTexture::ReleaseTemporary(u);
    }
  }
  RenderTexture::ReleaseTemporary(t);
}

// --- Radial blur ---

void PostEffectRadialBlur::Awake() {
  if (!shader) shader = FindShader(kShaderName);
  camera_ = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
}

bool PostEffectRadialBlur::CheckResources() {
  CheckSupport(false);
  material_ = CheckShaderAndCreateMaterial(shader, material_);
  if (!isSupported_) ReportAutoDisable();
  return isSupported_;
}

// Converts the point once, so a moving camera or target needs a new call. Depth is dropped, and
// without a camera the old focus stays.
void PostEffectRadialBlur::SetFocusWorldPosition(const glm::vec3& worldPos) {
  Engine::Camera* cam = camera_.Get();
  if (!cam) return;
  const glm::vec3 vp = cam->WorldToViewportPoint(worldPos);
  FocusX = vp.x;
  FocusY = vp.y;
}

void PostEffectRadialBlur::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  if (!CheckResources() || !material_) {
    Graphics::Blit(source, destination);
    return;
  }
  // The values are sent again on each render, so a field changed from outside takes effect with
  // the next image.
  material_->SetInt("_IterationNum", IterationNum);
  material_->SetFloat("_Intensity", Intensity);
  material_->SetFloat("_FocusX", FocusX);
  material_->SetFloat("_FocusY", FocusY);
  Graphics::Blit(source, destination, material_.get(), -1);
}

}  // namespace Orlith
