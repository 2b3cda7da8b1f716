#pragma once
// The radial motion blur of the battle entry, a camera image effect. Its four values are
// mirrored in statics shared by every instance: each frame an instance copies the
// statics into its own values, so one change of the statics reaches every camera.
// Main thread only.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Game {

class MotionBlurEffects final : public Engine::MonoBehaviour, public Engine::ImageEffect {
 public:
  static constexpr const char* kShaderName = "Orlith/MotionBlurEffects";

  MotionBlurEffects() = default;
  MotionBlurEffects(const MotionBlurEffects& other)
      : MonoBehaviour(other),
        CurShader(other.CurShader),
        IterationNumber(other.IterationNumber),
        Intensity(other.Intensity),
        OffsetX(other.OffsetX),
        OffsetY(other.OffsetY) {}

  Engine::Shader* CurShader = nullptr;
  glm::vec4 ScreenResolution{0, 0, 0, 0};
  float IterationNumber = 15;
  float Intensity = 0.125f;
  float OffsetX = 0.5f;
  float OffsetY = 0.5f;

  static inline float ChangeValue = 0;   // intensity
  static inline float ChangeValue2 = 0;  // offset x
  static inline float ChangeValue3 = 0;  // offset y
  static inline float ChangeValue4 = 0;  // iteration number

  // The blur material, made from the shader on first use (hidden, never saved).
  Engine::Material* CurMaterial();
  bool HasMaterial() const { return material_ != nullptr; }

  // What the editor calls after its values were edited: they become the statics.
  void OnValidate();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

 private:
  void CopyToStatics();
  std::shared_ptr<Engine::Material> material_;
};

}  // namespace Game
