#pragma once
// The framework's UI effects: grey scale, blur and flash mask. Each replaces its
// graphic's material, while it is enabled, with an effect material shared by every
// graphic asking for the same level (UIEffectMaterialCache counts the users and drops
// a material with its last one). A component remembers the key it acquired under and
// releases exactly that key, whatever its fields read by then, so a material still in
// use is never dropped. A flash mask without a texture draws with the base material.
// The graphic and the held material are weak handles. Main thread only; the cache is
// not locked.

#include <cstdint>
#include <map>

#include "engine/assets/AssetObjects.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace Velmora {

class UIEffectMaterialCache {
 public:
  struct SharedMaterial {
    std::shared_ptr<Engine::Material> material;
    int refCount = 1;
  };
  struct FlashMaskKey {
    int textureId = 0;
    std::uint8_t speed = 0;
    bool operator==(const FlashMaskKey&) const = default;
    bool operator<(const FlashMaskKey& o) const {
      return textureId != o.textureId ? textureId < o.textureId : speed < o.speed;
    }
  };
  struct FlashMaskKeyComparer {
    bool Equals(const FlashMaskKey& a, const FlashMaskKey& b) const { return a == b; }
    int GetHashCode(const FlashMaskKey& k) const { return (k.textureId * 397) ^ k.speed; }
  };

  // Grey: "UI/Grayscale", level b above 0 enables "GRAYSCALE_LERP" with "_GrayLerp" b / 255.
  static Engine::Material* AcquireGrayscale(std::uint8_t level);
  static void ReleaseGrayscale(std::uint8_t level);
  // Blur: "UI/Blur" with "_Distance" b x 0.05 / 255.
  static Engine::Material* AcquireBlur(std::uint8_t level);
  static void ReleaseBlur(std::uint8_t level);
  // Flash mask: built as a blur entry ("_Distance" speed / 255), one per texture and speed.
  static Engine::Material* AcquireFlashMask(Engine::Texture2D* texture, std::uint8_t speed);
  static void ReleaseFlashMask(Engine::Texture2D* texture, std::uint8_t speed);
  static void ReleaseFlashMask(const FlashMaskKey& key);

  // Users of an entry (0: none), for tests and diagnostics.
  static int GrayscaleUsers(std::uint8_t level);
  static int BlurUsers(std::uint8_t level);
  static int FlashMaskUsers(const FlashMaskKey& key);
};

class UIMaterialModifier : public Engine::UIBehaviour, public Engine::IMaterialModifier {
 public:
  Engine::Material* GetModifiedMaterial(Engine::Material* base) override { return GetRenderMaterial(base); }
  virtual Engine::Material* GetRenderMaterial(Engine::Material* base) {
    return Enabled() ? GetMaterial(base) : base;
  }
  virtual Engine::Material* GetMaterial(Engine::Material* base) = 0;
  void MarkDirty();

  void Awake() override { graphic = gameObject()->GetComponent<Engine::Graphic>(); }
  void OnEnable() override { MarkDirty(); }

  Engine::Ref<Engine::Graphic> graphic;

 protected:
  UIMaterialModifier() = default;
  UIMaterialModifier(const UIMaterialModifier& other) : Engine::UIBehaviour(other) {}
};

class UIGrayscale : public UIMaterialModifier {
 public:
  UIGrayscale() = default;
  UIGrayscale(const UIGrayscale& other) : UIMaterialModifier(other), grayscale(other.grayscale) {}
  int GrayScale() const { return grayscale; }
  void SetGrayScale(int v);
  Engine::Material* GetMaterial(Engine::Material* base) override;
  void OnDisable() override;
  static void RegisterComponentType();

  int grayscale = 0;
  Engine::Ref<Engine::Material> effectMaterial;

 private:
  void ReleaseHeld();
  std::uint8_t acquired_ = 0;
};

class UIBlur : public UIMaterialModifier {
 public:
  UIBlur() = default;
  UIBlur(const UIBlur& other) : UIMaterialModifier(other), blur(other.blur) {}
  int Blur() const { return blur; }
  void SetBlur(int v);
  Engine::Material* GetMaterial(Engine::Material* base) override;
  void OnDisable() override;
  static void RegisterComponentType();

  int blur = 255;
  Engine::Ref<Engine::Material> effectMaterial;

 private:
  void ReleaseHeld();
  std::uint8_t acquired_ = 0;
};

class UIFlashMask : public UIMaterialModifier {
 public:
  UIFlashMask() = default;
  UIFlashMask(const UIFlashMask& other)
      : UIMaterialModifier(other), maskTexture(other.maskTexture), speed(other.speed) {}
  Engine::Texture2D* MaskTexture() const { return maskTexture.Get(); }
  void SetMaskTexture(Engine::Texture2D* t);
  Engine::Material* GetMaterial(Engine::Material* base) override;
  void OnDisable() override;
  static void RegisterComponentType();

  Engine::Ref<Engine::Texture2D> maskTexture;
  int speed = 0;
  Engine::Ref<Engine::Material> effectMaterial;

 private:
  void ReleaseHeld();
  UIEffectMaterialCache::FlashMaskKey acquired_;
};

}  // namespace Velmora
