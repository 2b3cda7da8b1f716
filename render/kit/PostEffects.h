#pragma once
// The kit's four post effects: bloom (configured by the quality tier), depth of field
// (focus driven from Lua), Gaussian blur and radial blur. Each finds its shader by
// name through the shader holder when the scene set none, and draws through the
// passes its shader numbers as listed below. Sizes divided for down-sampling use
// integer division, with a divisor below 1 taken as 1. Main thread only.

#include <memory>

#include "engine/render/Camera.h"
#include "render/kit/PostEffectsBase.h"

namespace Orlith {

class PostEffectBloom : public PostEffectsBase {
 public:
  static constexpr const char* kShaderName = "Orlith/PostEffectBloom";
  enum class DownSampleQuality { Low = 0, Middle = 1, High = 2 };
  enum class BlurQuality { Low = 0, High = 1 };

  bool CheckResources() override;
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
  void Awake() override;
  void OnDisable() override { DestroyMaterial(material_); }

  Engine::Shader* shader = nullptr;
  DownSampleQuality downSampleQuality = DownSampleQuality::Middle;
  int downSampleMultiple = 4;
  float threshhold = 0.25f;
  float intensity = 0.0f;
  BlurQuality blurQuality = BlurQuality::Low;
  float blurSpread = 1.0f;
  int blurIterations = 1;

 protected:
  const char* EffectTypeName() const override { return "Orlith.PostEffectBloom"; }

 private:
  std::shared_ptr<Engine::Material> material_;
};

class PostEffectDepthOfField : public PostEffectsBase {
 public:
  static constexpr const char* kShaderName = "Orlith/PostEffectDepthOfField";

  bool CheckResources() override;
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
  void Awake() override;
  // The camera renders a depth texture while the effect is on.
  void OnEnable() override;
  void OnDisable() override;

  Engine::Shader* shader = nullptr;
  // World units along the view.
  float focusDistance = 0.0f;
  float blendDistance = 0.0f;
  int downSampleMultiple = 4;
  int blurIterations = 1;
  float blurSpread = 1.0f;

 protected:
  const char* EffectTypeName() const override { return "Orlith.PostEffectDepthOfField"; }

 private:
  std::shared_ptr<Engine::Material> material_;
  Engine::Ref<Engine::Camera> camera_;
};

class PostEffectGaussianBlur : public PostEffectsBase {
 public:
  static constexpr const char* kShaderName = "Orlith/PostEffectGaussianBlur";

  bool CheckResources() override;
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
  void Awake() override;
  void OnDisable() override { DestroyMaterial(material_); }

  Engine::Shader* shader = nullptr;
  int blurIteration = 2;
  float blurSpread = -1.48f;
  int downSample = 5;

 protected:
  const char* EffectTypeName() const override { return "Orlith.PostEffectGaussianBlur"; }

 private:
  std::shared_ptr<Engine::Material> material_;
  Engine::Ref<Engine::Camera> camera_;
};

class PostEffectRadialBlur : public PostEffectsBase {
 public:
  static constexpr const char* kShaderName = "Orlith/PostEffectRadialBlur";

  bool CheckResources() override;
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
  void Awake() override;
  void OnDisable() override { DestroyMaterial(material_); }
  // Focus on a world point: its viewport position through the effect's camera.
  void SetFocusWorldPosition(const glm::vec3& worldPos);

  Engine::Shader* shader = nullptr;
  int IterationNum = 6;
  float Intensity = 0.13f;
  float FocusX = 0.5f;
  float FocusY = 0.5f;

 protected:
  const char* EffectTypeName() const override { return "Orlith.PostEffectRadialBlur"; }

 private:
  std::shared_ptr<Engine::Material> material_;
  Engine::Ref<Engine::Camera> camera_;
};

}  // namespace Orlith
