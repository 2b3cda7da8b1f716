#pragma once
// Full-screen effects run on a camera after it rendered its image. The base checks
// what the device supports and makes each effect's material from its shader: an
// effect the device cannot run, or whose shader is missing or unsupported, disables
// itself (before its first frame, as Start checks once) and the camera's image then
// passes through unchanged. Materials an effect made are destroyed with it; each
// effect also destroys its current material when disabled. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Orlith {

class PostEffectsBase : public Engine::MonoBehaviour, public Engine::ImageEffect {
 public:
  // The base only checks the device; each effect overrides it with its own check.
  virtual bool CheckResources();
  bool Dx11Support() const { return supportDX11_; }
  bool IsSupported() const { return isSupported_; }
  bool SupportsHDRTextures() const { return supportHDRTextures_; }

  // Every material the effect made (destroyed ones included until the effect goes).
  const std::vector<std::shared_ptr<Engine::Material>>& CreatedMaterials() const { return createdMaterials_; }

  // The text the effect is named by in its log lines: "<object> (<effect class>)".
  std::string EffectName() const;

  void OnEnable() override { isSupported_ = true; }
  void Start() override { CheckResources(); }
  void OnDestroy() override;

 protected:
  // The class name in log lines, "Orlith.PostEffectBloom".
  virtual const char* EffectTypeName() const { return "Orlith.PostEffectsBase"; }

  // The device check; false (and the effect disabled) without image effects or, when
  // `needDepth`, without a depth render format.
  bool CheckSupport(bool needDepth);
  // The material for `shader`: `current` when it already uses it, else a new one
  // (hidden, not saved, kept in the created list); null when the shader is missing
  // or unsupported (the effect is then disabled).
  std::shared_ptr<Engine::Material> CheckShaderAndCreateMaterial(Engine::Shader* shader,
                                                                 std::shared_ptr<Engine::Material> current);
  void ReportAutoDisable();
  void NotSupported();
  // Destroys `material` at once and lets go of it.
  static void DestroyMaterial(std::shared_ptr<Engine::Material>& material);
  // The shader by name through the shader holder, when the scene did not set one.
  static Engine::Shader* FindShader(const char* name);

  bool supportHDRTextures_ = true;
  bool supportDX11_ = false;
  bool isSupported_ = true;
  std::vector<std::shared_ptr<Engine::Material>> createdMaterials_;
};

}  // namespace Orlith
