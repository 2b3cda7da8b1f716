#pragma once
// The shared UI material modifier and three of its processors. One UIMaterialModifier
// on a graphic's object turns the key its processors write (UIMaterialKey.h) into a
// material built from the "UI/Standard" shader, shared by every graphic with an equal
// key and counted; when the last user lets go the entry goes back to a pool and its
// material serves the next new key. A base material named "UI/Standard" passes
// through untouched. The toolkit asks the modifier whether or not it is enabled; it
// holds at most one reference (under m_PreKey) and gives it back when the key changes
// and when it is destroyed.
//
// Processors (UIGray, UISoftClip, UIModelShowRT) add the modifier when they are added,
// look their graphic up then, and ask it to recompute its material when they are
// enabled or disabled (UISoftClip also when its rectangle changes). The graphic is a
// weak handle. Main thread only; the cache is not locked.

#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/pools/ObjectPool.h"
#include "ui/render/UIMaterialKey.h"

namespace Game {

class UIMaterialModifier : public Engine::UIBehaviour, public Engine::IMaterialModifier {
 public:
  class MaterialRef {
   public:
    MaterialRef() { Init(); }
    // Makes the material when there is none yet, and zeroes the count.
    void Init();
    Engine::Material* Material() const { return material.get(); }
    int RefCount() const { return refcount; }

    std::shared_ptr<Engine::Material> material;
    int refcount = 0;
  };

  UIMaterialModifier() = default;
  UIMaterialModifier(const UIMaterialModifier& other) : Engine::UIBehaviour(other) {}

  Engine::Material* GetModifiedMaterial(Engine::Material* baseMaterial) override {
    return GetRenderMaterial(baseMaterial);
  }
  Engine::Material* GetRenderMaterial(Engine::Material* baseMaterial);
  static void CopyMaterialStencilProperties(const Engine::Material& souMat, Engine::Material& destMat);

  // The key this component holds a reference under, when it holds one.
  const MMTProcesserKey* HeldKey() const { return m_PreKeyDirty ? &m_PreKey : nullptr; }

  // The cache, for tests and diagnostics: entries in use, the count of a key (0 when
  // absent) and the pool of released entries.
  static int CacheCount();
  static int RefCountOf(const MMTProcesserKey& key);
  // The shared material of a key in use, or null (one cache lookup).
  static Engine::Material* Lookup(const MMTProcesserKey& key);
  static ObjectPool<MaterialRef>& Pool();

  void OnDestroy() override;
  static void RegisterComponentType();

 private:
  static void Release(const MMTProcesserKey& key);

  MMTProcesserKey m_PreKey;
  Engine::Ref<Engine::Material> m_Material;
  bool m_PreKeyDirty = false;
};

// Base of the three processors: the graphic lookup and the dirty requests.
class UIMaterialProcessor : public Engine::UIBehaviour, public IMMTProcesser {
 public:
  Engine::Graphic* Graphic() const { return m_Graphic.Get(); }
  void Awake() override;
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 protected:
  UIMaterialProcessor() = default;
  UIMaterialProcessor(const UIMaterialProcessor& other) : Engine::UIBehaviour(other) {}
  void MarkDirty();

  Engine::Ref<Engine::Graphic> m_Graphic;
};

class UIGray : public UIMaterialProcessor {
 public:
  UIGray() = default;
  UIGray(const UIGray& other) : UIMaterialProcessor(other), maskColor(other.maskColor) {}
  bool GetKey(MMTProcesserKey& key) override;
  static void RegisterComponentType();

  Engine::Color maskColor{0, 0, 0, 0};
};

class UISoftClip : public UIMaterialProcessor {
 public:
  UISoftClip() = default;
  UISoftClip(const UISoftClip& other) : UIMaterialProcessor(other), size(other.size) {}
  bool GetKey(MMTProcesserKey& key) override;

  float Left() const { return size.x; }
  void SetLeft(float v) { Set(0, v); }
  float Top() const { return size.y; }
  void SetTop(float v) { Set(1, v); }
  float Right() const { return size.z; }
  void SetRight(float v) { Set(2, v); }
  float Buttom() const { return size.w; }
  void SetButtom(float v) { Set(3, v); }

  // Picks up edits made to `size` directly (an animation).
  void Update() override;
  static void RegisterComponentType();

  glm::vec4 size{0, 0, 0, 0};
  glm::vec4 sizeCache{0, 0, 0, 0};

 private:
  void Set(int axis, float v);
};

class UIModelShowRT : public UIMaterialProcessor {
 public:
  UIModelShowRT() = default;
  UIModelShowRT(const UIModelShowRT& other) : UIMaterialProcessor(other) {}
  // Active: soft clip and model show on. Inactive: only model show is written (off),
  // so a soft clip written before it stays as it was.
  bool GetKey(MMTProcesserKey& key) override;
  static void RegisterComponentType();
};

}  // namespace Game
