/*
 * Draws a camera image through a blur material fed with four values and the image size. Start and
 * OnValidate push an instance's values out to the statics and Update pulls them back, so the
 * instance that pushed last decides for all.
 */
#include "battle/anim/MotionBlurEffects.h"

#include "framework/pools/ShaderHolder.h"

namespace Game {

Engine::Material* MotionBlurEffects::CurMaterial() {
  if (!material_) {
    material_ = std::make_shared<Engine::Material>(CurShader);
    material_->SetHideFlags(Engine::HideFlags::HideAndDontSave);
  }
  return material_.get();
}

void MotionBlurEffects::CopyToStatics() {
  ChangeValue = Intensity;
  ChangeValue2 = OffsetX;
  ChangeValue3 = OffsetY;
  ChangeValue4 = IterationNumber;
}

void MotionBlurEffects::OnValidate() { CopyToStatics(); }

void MotionBlurEffects::Start() {
  CopyToStatics();
  CurShader = ShaderHolder::Singleton().Find(kShaderName);
  if (!Engine::SystemInfo::supportsImageEffects()) SetEnabled(false);
}

// A value written straight to a field is overwritten here in the next frame unless OnValidate
// publishes it first.
void MotionBlurEffects::Update() {
  Intensity = ChangeValue;
  OffsetX = ChangeValue2;
  OffsetY = ChangeValue3;
  IterationNumber = ChangeValue4;
}

void MotionBlurEffects::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) {
  // Without a shader no material can be made, so the image passes through unchanged.
  if (!CurShader) {
    Engine::Graphics::Blit(source, destination);
    return;
  }
  Engine::Material* mat = CurMaterial();
  mat->SetFloat("_IterationNumber", IterationNumber);
  mat->SetFloat("_Value", Intensity);
  mat->SetFloat("_Value2", OffsetX);
  mat->SetFloat("_Value3", OffsetY);
  const float w = source ? static_cast<float>(source->width()) : 0.0f;
  const float h = source ? static_cast<float>(source->height()) : 0.0f;
  ScreenResolution = glm::vec4(w, h, 0, 0);
  mat->SetVector("_ScreenResolution", ScreenResolution);
  Engine::Graphics::Blit(source, destination, mat);
}

// Drops the material; CurMaterial makes a new one at the next drawing.
void MotionBlurEffects::OnDisable() { material_.reset(); }

}  // namespace Game
