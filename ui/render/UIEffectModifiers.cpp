/*
 * Implements material effects on top of three reference-counted tables, one per effect. A
 * graphic's material request reaches GetMaterial, which either returns the base material, returns
 * the one already held, or acquires one from the cache and notes its key. Setters and OnDisable
 * give the held material back first and then mark the graphic dirty, so that it asks again. Each
 * successful acquisition must be paired with one release under the same key, or the count no
 * longer matches the users.
 */
#include "ui/render/UIEffectModifiers.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Velmora {
namespace {

using Shared = UIEffectMaterialCache::SharedMaterial;
using FlashKey = UIEffectMaterialCache::FlashMaskKey;

struct Tables {
  std::map<std::uint8_t, Shared> grayscaleMaterials;
  std::map<std::uint8_t, Shared> blurMaterials;
  std::map<FlashKey, Shared> flashMaskMaterials;
};

// The tables are allocated once and never freed, so they outlive static destruction. The reset
// hook empties them in place, which keeps the returned reference valid.
Tables& T() {
  static Tables* t = [] {
    auto* p = new Tables();
    Engine::World::AddResetHook([p] { *p = Tables{}; });
    return p;
  }();
  return *t;
}

// Calls make only when the key is missing. A new entry starts with refCount 1, which already
// counts the caller, so only later callers increment it.
template <class K, class Make>
Engine::Material* Acquire(std::map<K, Shared>& table, const K& key, Make make) {
  auto it = table.find(key);
  if (it != table.end()) {
    ++it->second.refCount;
    return it->second.material.get();
  }
  Shared s;
  s.material = make();
  return table.emplace(key, std::move(s)).first->second.material.get();
}

// An unknown key is ignored, for example after a world reset has emptied the tables. The
// comparison sees the count before the decrement: 2 becomes 1 and the entry stays, 1 means the
// last user has left.
template <class K>
void Release(std::map<K, Shared>& table, const K& key) {
  auto it = table.find(key);
  if (it == table.end()) return;
  // The table owns the material: dropping the entry destroys it.
  if (it->second.refCount-- == 1) table.erase(it);
}

template <class K>
int Users(const std::map<K, Shared>& table, const K& key) {
  auto it = table.find(key);
  return it == table.end() ? 0 : it->second.refCount;
}

// A null texture maps to id 0.
FlashKey KeyOf(Engine::Texture2D* t, std::uint8_t speed) {
  return {Engine::IsNull(t) ? 0 : t->GetInstanceID(), speed};
}

// Keeps the low eight bits, so values outside 0 to 255 wrap: 256 becomes 0 and 300 becomes 44.
std::uint8_t Low8(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

Engine::Material* UIEffectMaterialCache::AcquireGrayscale(std::uint8_t b) {
  return Acquire(T().grayscaleMaterials, b, [b] {
    auto m = Engine::Material::Create("UI/Grayscale");
    // Level 0 leaves the keyword off and the shader's default in place; level 51 gives a lerp of
    // 0.2.
    if (b != 0) {
      m->EnableKeyword("GRAYSCALE_LERP");
      m->SetFloat("_GrayLerp", static_cast<float>(b) / 255.0f);
    }
    return m;
  });
}
void UIEffectMaterialCache::ReleaseGrayscale(std::uint8_t b) { Release(T().grayscaleMaterials, b); }

Engine::Material* UIEffectMaterialCache::AcquireBlur(std::uint8_t b) {
  return Acquire(T().blurMaterials, b, [b] {
    auto m = Engine::Material::Create("UI/Blur");
    // Scales the level into 0 to 0.05: 255 gives 0.05 and 51 gives 0.01.
    m->SetFloat("_Distance", static_cast<float>(b) * 0.05f / 255.0f);
    return m;
  });
}
void UIEffectMaterialCache::ReleaseBlur(std::uint8_t b) { Release(T().blurMaterials, b); }

Engine::Material* UIEffectMaterialCache::AcquireFlashMask(Engine::Texture2D* texture, std::uint8_t speed) {
  return Acquire(T().flashMaskMaterials, KeyOf(texture, speed), [speed] {
    auto m = Engine::Material::Create("UI/Blur");
    m->SetFloat("_Distance", static_cast<float>(speed) / 255.0f);
    return m;
  });
}
void UIEffectMaterialCache::ReleaseFlashMask(Engine::Texture2D* texture, std::uint8_t speed) {
  Release(T().flashMaskMaterials, KeyOf(texture, speed));
}
void UIEffectMaterialCache::ReleaseFlashMask(const FlashMaskKey& key) {
  Release(T().flashMaskMaterials, key);
}

int UIEffectMaterialCache::GrayscaleUsers(std::uint8_t level) { return Users(T().grayscaleMaterials, level); }
int UIEffectMaterialCache::BlurUsers(std::uint8_t level) { return Users(T().blurMaterials, level); }
int UIEffectMaterialCache::FlashMaskUsers(const FlashMaskKey& key) {
  return Users(T().flashMaskMaterials, key);
}

void UIMaterialModifier::MarkDirty() {
  if (Engine::Graphic* g = graphic.Get()) g->SetMaterialDirty();
}

// --- grey scale ---

void UIGrayscale::ReleaseHeld() {
  if (!effectMaterial) return;
  UIEffectMaterialCache::ReleaseGrayscale(acquired_);
  effectMaterial.Reset();
}

// The release has to come before MarkDirty: while a material is held, GetMaterial returns it
// without looking at the level, so the new value would not show.
void UIGrayscale::SetGrayScale(int v) {
  if (grayscale == v) return;
  ReleaseHeld();
  grayscale = v;
  MarkDirty();
}

// Levels from 255 up mean no effect. A component counts as one user however often the graphic
// asks, because a held material is returned without acquiring again.
Engine::Material* UIGrayscale::GetMaterial(Engine::Material* base) {
  if (grayscale > 254) return base;
  if (Engine::Material* m = effectMaterial.Get()) return m;
  acquired_ = Low8(grayscale);
  effectMaterial = UIEffectMaterialCache::AcquireGrayscale(acquired_);
  return effectMaterial.Get();
}

// Marking dirty makes the graphic ask again, and a disabled modifier answers with the base
// material.
void UIGrayscale::OnDisable() {
  ReleaseHeld();
  MarkDirty();
}

// --- blur ---

void UIBlur::ReleaseHeld() {
  if (!effectMaterial) return;
  UIEffectMaterialCache::ReleaseBlur(acquired_);
  effectMaterial.Reset();
}

void UIBlur::SetBlur(int v) {
  if (blur == v) return;
  ReleaseHeld();
  blur = v;
  MarkDirty();
}

// The opposite end from grey scale switches this effect off: 0 and below return the base material.
Engine::Material* UIBlur::GetMaterial(Engine::Material* base) {
  if (blur < 1) return base;
  if (Engine::Material* m = effectMaterial.Get()) return m;
  acquired_ = Low8(blur);
  effectMaterial = UIEffectMaterialCache::AcquireBlur(acquired_);
  return effectMaterial.Get();
}

void UIBlur::OnDisable() {
  ReleaseHeld();
  MarkDirty();
}

// --- flash mask ---

void UIFlashMask::ReleaseHeld() {
  if (!effectMaterial) return;
  // Releases by the stored key, not by the texture, which may have been replaced or destroyed
  // since and would then give another id.
  UIEffectMaterialCache::ReleaseFlashMask(acquired_);
  effectMaterial.Reset();
}

void UIFlashMask::SetMaskTexture(Engine::Texture2D* t) {
  if (maskTexture.Get() == t) return;
  ReleaseHeld();
  maskTexture = t;
  MarkDirty();
}

// The texture is checked before the held material, so losing it brings the base material back at
// once. The speed is read only on acquisition.
Engine::Material* UIFlashMask::GetMaterial(Engine::Material* base) {
  Engine::Texture2D* t = maskTexture.Get();
  if (!t) return base;
  if (Engine::Material* m = effectMaterial.Get()) return m;
  acquired_ = KeyOf(t, Low8(speed));
  effectMaterial = UIEffectMaterialCache::AcquireFlashMask(t, Low8(speed));
  return effectMaterial.Get();
}

void UIFlashMask::OnDisable() {
  ReleaseHeld();
  MarkDirty();
}

void UIGrayscale::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGrayscale>("Velmora.UIGrayscale")
      .Field("grayscale", &UIGrayscale::grayscale);
}
void UIBlur::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIBlur>("Velmora.UIBlur").Field("blur", &UIBlur::blur);
}
void UIFlashMask::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIFlashMask>("Velmora.UIFlashMask")
      .Field("maskTexture", &UIFlashMask::maskTexture)
      .Field("speed", &UIFlashMask::speed);
}

}  // namespace Velmora
