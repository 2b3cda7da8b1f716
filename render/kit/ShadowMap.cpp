/*
 * Renders depth from a light's camera into a pooled texture and gives receivers the map together
 * with the matrix that leads from world space into it. ShadowDepthSampleCamera does so for the
 * whole scene through global shader values and can fit its camera to a viewing camera;
 * ShadowCasterQuad does so for one quad through its own copy of the material. In both, Awake finds
 * the parts, enabling creates and binds the texture, and disabling unbinds and returns it. The
 * matrix is refreshed only when a transform's changed flag is up, which is why enabling raises
 * that flag.
 */
#include "render/kit/ShadowMap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "framework/core/LayerExtensions.h"
#include "framework/pools/ShaderHolder.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Orlith {
namespace {

using Engine::RenderTexture;
using Engine::RenderTextureFormat;

// A depth target of `size` with a 24-bit depth buffer, in `preferred` when the device
// has it, else the default colour format; with `hideFlags` (a temporary comes from a
// pool, so its flags are always set: a reused one may carry an earlier user's).
RenderTexture* MakeDepthTarget(const glm::ivec2& size, RenderTextureFormat preferred, const char* name,
                               int hideFlags) {
  const RenderTextureFormat format =
      Engine::SystemInfo::SupportsRenderTextureFormat(preferred) ? preferred : RenderTextureFormat::Default;
  RenderTexture* rt = RenderTexture::GetTemporary(size.x, size.y, 24, format);
  rt->SetName(name);
  rt->SetHideFlags(hideFlags);
  return rt;
}

// World to camera first, then projection. The true asks for the projection as used when drawing
// into a texture, which on some graphics APIs is flipped vertically against drawing to the screen.
glm::mat4 ViewProjection(const Engine::Camera& cam) {
  return Engine::GL::GetGPUProjectionMatrix(cam.ProjectionMatrix(), true) * cam.WorldToCameraMatrix();
}

}  // namespace

// ---------------------------------------------------------------- scene-wide camera

void ShadowDepthSampleCamera::Awake() {
  camera_ = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
  Engine::Camera* cam = camera_.Get();
  if (!cam) {
    Engine::Debug::LogAssertion("ShadowDepthSampleCamera: no camera on '" + gameObject()->Name() + "'");
    return;
  }
  cam->SetReplacementShader(Game::ShaderHolder::Singleton().Find(kShaderName), "");
  // FitToView places the camera on the near face of the fitted box, so the depth range has to
  // start right at the camera.
  if (autoPos) cam->SetNearClipPlane(0.0f);
}

Engine::Camera* ShadowDepthSampleCamera::ViewCam() {
  if (!viewCamera) viewCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
  return viewCamera.Get();
}

Engine::Transform* ShadowDepthSampleCamera::ViewCamTran() {
  Engine::Camera* view = ViewCam();
  if (!view) return nullptr;
  if (!viewTransform_ || viewTransform_.Get() != view->transform())
    viewTransform_ = Engine::Ref<Engine::Transform>(view->transform());
  return viewTransform_.Get();
}

void ShadowDepthSampleCamera::CreateTexture(int hideFlags) {
  RenderTexture* rt = MakeDepthTarget(m_size, RenderTextureFormat::RG16, "ShadowDepthMap", hideFlags);
  texture_ = Engine::Ref<RenderTexture>(rt);
  if (Engine::Camera* cam = camera_.Get()) cam->SetTargetTexture(rt);
  Engine::Shader::SetGlobalTexture(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_MAP_G), rt);
}

void ShadowDepthSampleCamera::ReleaseTexture() {
  // Global and camera let go before the texture returns to the pool, where the next GetTemporary
  // may hand it to someone else.
  Engine::Shader::SetGlobalTexture(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_MAP_G), nullptr);
  if (Engine::Camera* cam = camera_.Get(); cam && cam->targetTexture() == texture_.Get())
    cam->SetTargetTexture(nullptr);
  if (RenderTexture* rt = texture_.Get(); rt && rt->IsTemporary()) RenderTexture::ReleaseTemporary(rt);
  texture_ = nullptr;
}

void ShadowDepthSampleCamera::OnEnable() {
  CreateTexture(Engine::HideFlags::HideAndDontSave);
  Engine::Shader::EnableKeyword(ShaderPropertyName::KW_SHADOW_ON);
  // With the flags up, the next OnPreCull publishes a matrix even if nothing has moved since the
  // component was last enabled.
  transform()->SetHasChanged(true);
  if (Engine::Transform* view = ViewCamTran()) view->SetHasChanged(true);
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_STRENGTH_G),
                                 shadowStrength);
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_SOFT_CLIP_G), softClip);
}

void ShadowDepthSampleCamera::OnDisable() {
  Engine::Shader::DisableKeyword(ShaderPropertyName::KW_SHADOW_ON);
  ReleaseTexture();
}

void ShadowDepthSampleCamera::SetShadowStrength(float strength) {
  shadowStrength = strength;
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_STRENGTH_G), strength);
}

void ShadowDepthSampleCamera::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Engine::Debug::LogError("ShadowDepthSampleCamera.SetSize: " + std::to_string(width) + " x " +
                            std::to_string(height) + " refused on '" + gameObject()->Name() +
                            "', both sides must be above 0");
    return;
  }
  m_size = {width, height};
  // While inactive there is no texture to replace; OnEnable picks up the stored size.
  if (!IsActiveAndEnabled()) return;
  ReleaseTexture();
  // Only the map made on enable is hidden: a resized one stays visible to the editor's
  // texture lists, as it always has.
  CreateTexture(Engine::HideFlags::None);
}

void ShadowDepthSampleCamera::SetShadowMixEnable(bool enable) {
  ShaderParamHandler::EnableKeyword(ShaderPropertyName::KW_SHADOW_MIX_ON, enable);
}

void ShadowDepthSampleCamera::AddCullingMask(const std::vector<int>& layers) {
  if (Engine::Camera* cam = camera_.Get())
    cam->SetCullingMask(cam->CullingMask() | LayerMaskExtension::GetMask(layers));
}

void ShadowDepthSampleCamera::RemoveCullingMask(const std::vector<int>& layers) {
  if (Engine::Camera* cam = camera_.Get())
    cam->SetCullingMask(cam->CullingMask() & ~LayerMaskExtension::GetMask(layers));
}

void ShadowDepthSampleCamera::OnPreCull() {
  Engine::Transform* own = transform();
  Engine::Transform* view = autoPos ? ViewCamTran() : nullptr;
  // Either transform moving changes the fit. The else branch serves a light without autoPos or
  // without a view, where only its own movement matters and the camera settings stay untouched.
  if (view && camera_ && (view->hasChanged() || own->hasChanged())) {
    view->SetHasChanged(false);
    FitToView();
    PublishMatrix();
    // Cleared last because FitToView moves this very transform and raises the flag again; cleared
    // earlier, it would trigger a new fit every frame.
    own->SetHasChanged(false);
  } else if (own->hasChanged()) {
    own->SetHasChanged(false);
    PublishMatrix();
  }
}

// Encloses the view frustum in a box aligned to the light's axes and shapes the orthographic
// camera to it. Both cameras must exist, which OnPreCull has checked. For example, lo = (-4, -2,
// 1) and hi = (6, 3, 21) in light space put the camera at (1, 0.5, 1), with far plane 20, aspect
// 10 / 5 = 2 and orthographic size 2.5 times cameraSizeScale.
void ShadowDepthSampleCamera::FitToView() {
  Engine::Camera* viewCam = ViewCam();
  Engine::Camera* cam = camera_.Get();
  Engine::Transform* own = transform();
  Engine::Transform* view = viewCam->transform();
  const Engine::Rect full(0, 0, 1, 1);
  viewNear_ = viewCam->CalculateFrustumCorners(full, viewCam->NearClipPlane());
  viewFar_ = viewCam->CalculateFrustumCorners(full, viewCam->FarClipPlane());

  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (const auto* corners : {&viewNear_, &viewFar_}) {
    for (const glm::vec3& c : *corners) {
      // Corners come in the view camera's local space and go through world space into the light's.
      const glm::vec3 p = own->InverseTransformPoint(view->TransformPoint(c));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  // Corners run round the face: 0 to 1 is the width, 1 to 2 the height and 0 to 2 the diagonal,
  // which the lines below rely on.
  lightNear_ = {glm::vec3(lo.x, lo.y, lo.z), glm::vec3(hi.x, lo.y, lo.z), glm::vec3(hi.x, hi.y, lo.z),
                glm::vec3(lo.x, hi.y, lo.z)};
  lightFar_ = {glm::vec3(lo.x, lo.y, hi.z), glm::vec3(hi.x, lo.y, hi.z), glm::vec3(hi.x, hi.y, hi.z),
               glm::vec3(lo.x, hi.y, hi.z)};

  // The corners are relative to the position before this move; converted afterwards, they would
  // name other world points.
  own->SetPosition(own->TransformPoint(lightNear_[0] + (lightNear_[2] - lightNear_[0]) * 0.5f));
  cam->SetFarClipPlane(hi.z - lo.z);
  const float width = glm::length(lightNear_[0] - lightNear_[1]);
  const float height = glm::length(lightNear_[1] - lightNear_[2]);
  // A view squeezed to a line has no aspect: keep the last one.
  if (height > 0.0f) cam->SetAspect(width / height);
  // Orthographic size is half the visible height.
  cam->SetOrthographicSize(height * 0.5f * cameraSizeScale);
}

void ShadowDepthSampleCamera::PublishMatrix() {
  if (Engine::Camera* cam = camera_.Get())
    Engine::Shader::SetGlobalMatrix(
        ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_VIEW_PROJECTIOIN_MATRIX_G), ViewProjection(*cam));
}

// ---------------------------------------------------------------- local quad

void ShadowCasterQuad::Awake() {
  renderer_ = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
  if (Engine::MeshRenderer* r = renderer_.Get(); r && r->sharedMaterial()) {
    original_ = r->sharedMaterial();
    // The quad works on a copy so that its shadow map, strength and matrix do not show up on other
    // renderers sharing the material. Without a renderer or material, material_ stays null and the
    // other methods skip it.
    material_ = Engine::Material::CreateCopy(*original_);
    material_->SetName(original_->Name() + " (Instance)");
    r->SetSharedMaterial(material_);
  }
  if (Engine::Camera* c = cam.Get())
    c->SetReplacementShader(Game::ShaderHolder::Singleton().Find(kShaderName), "");
}

Engine::Transform* ShadowCasterQuad::CamTran() {
  Engine::Camera* c = cam.Get();
  if (!c) return nullptr;
  if (!camTransform_ || camTransform_.Get() != c->transform())
    camTransform_ = Engine::Ref<Engine::Transform>(c->transform());
  return camTransform_.Get();
}

void ShadowCasterQuad::SetShadowStrength(float strength) {
  shadowStrength = strength;
  if (material_) material_->SetFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_STRENGTH), strength);
}

void ShadowCasterQuad::OnEnable() {
  RenderTexture* rt =
      MakeDepthTarget(m_size, RenderTextureFormat::R8, "ShadowCasterMap", Engine::HideFlags::HideAndDontSave);
  texture_ = Engine::Ref<RenderTexture>(rt);
  Engine::Camera* c = cam.Get();
  if (c) c->SetTargetTexture(rt);
  if (material_) {
    material_->SetTexture(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_MAP),
                          c ? c->targetTexture() : rt);
    material_->SetFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_STRENGTH), shadowStrength);
    material_->SetFloat(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_SOFT_CLIP), softClip);
  }
  // Makes the next OnWillRenderObject write the matrix, as the camera may not have moved.
  if (Engine::Transform* t = CamTran()) t->SetHasChanged(true);
}

void ShadowCasterQuad::OnDisable() {
  if (material_) material_->SetTexture(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_MAP), nullptr);
  if (Engine::Camera* c = cam.Get(); c && c->targetTexture() == texture_.Get()) c->SetTargetTexture(nullptr);
  if (RenderTexture* rt = texture_.Get(); rt && rt->IsTemporary()) RenderTexture::ReleaseTemporary(rt);
  texture_ = nullptr;
}

void ShadowCasterQuad::OnDestroy() {
  if (!material_) return;
  // The renderer gets its own material back, and the instance goes with the quad.
  if (Engine::MeshRenderer* r = renderer_.Get(); r && r->sharedMaterial() == material_)
    r->SetSharedMaterial(original_);
  Engine::Object::DestroyImmediate(material_.get());
  material_.reset();
  original_.reset();
}

void ShadowCasterQuad::OnWillRenderObject() {
  Engine::Transform* t = CamTran();
  // The flag is cleared only once a material can take the matrix, so a pending change is not lost.
  // A non-null t also means cam is set, which the call below relies on.
  if (!t || !t->hasChanged() || !material_) return;
  t->SetHasChanged(false);
  material_->SetMatrix(ShaderPropertyIds::Get(ShaderPropertyName::SHADOW_VIEW_PROJECTIOIN_MATRIX),
                       ViewProjection(*cam.Get()));
}

}  // namespace Orlith
