#pragma once
// The renderer wrapper: it owns the materials a renderer on the same object draws with
// and, each time a camera is about to draw the object, lets every live render-effect
// manager add keywords and property-block values, then gives the renderer a variant of
// each material carrying the wrapper's render queue and the collected keywords. It can
// also carry custom culling boxes, registering with the culling manager while it has
// them. Main thread only.
//
// RenderEffect and RenderEffectManager are the extension points of that pass: an
// effect says per renderer whether it applies; a manager turns the effects that apply
// into keywords and property-block values. The wrappers with custom boxes register
// with the culling manager (CullingManager.h); their side of it is in
// VelmoraRendererCulling.cpp.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "render/effects/ShaderKeywords.h"

namespace Velmora {

class RenderEffect;
class RenderEffectManager;
class VelmoraRenderer;

using PropertyBlockSlot = std::unique_ptr<Engine::MaterialPropertyBlock>;
using RendererNode = std::list<VelmoraRenderer*>::iterator;
using EffectNode = std::list<RenderEffect*>::iterator;
using ManagerNode = std::list<RenderEffectManager*>::iterator;

class VelmoraRenderer : public Engine::MonoBehaviour, public Engine::RenderObjectHook {
 public:
  // Registers "Velmora.VelmoraRenderer" with `materials` (null: none), `renderQueue` and
  // its custom culling boxes (`customBounds`, null: none), so a scene can set them.
  static void RegisterComponentType();

  using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

  // None (the wrapper does nothing) until set; a null slot stays null. A wrapper runs
  // one pass when it is created, with the materials its scene or template gave it; one
  // made in code gets them only after it woke, so that pass waits for the first
  // materials set and runs then.
  const std::optional<MaterialList>& Materials() const { return materials_; }
  void SetMaterials(std::optional<MaterialList> m);
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int q) {
    if (q != renderQueue_) variantsStale_ = true;
    renderQueue_ = q;
  }
  bool IsStatic() const { return isStatic_; }
  void SetIsStatic(bool s) { isStatic_ = s; }
  const std::optional<std::vector<Engine::Bounds>>& CustomBounds() const { return customBounds_; }
  Engine::Renderer* EngineRenderer() const { return renderer_.Get(); }
  ShaderKeywords Keywords() const { return keywords_; }

  void SetKeyword(int index) { keywords_.SetKeyword(index); }
  void UnsetKeyword(int index) { keywords_.UnsetKeyword(index); }

  void SetCustomBounds(std::vector<Engine::Bounds> boxes);
  void ClearCustomBounds();
  bool IsCullingRegistered() const { return cullingNode_.has_value(); }

  // The per-renderer pass (runs before each camera draws the object).
  void RenderPass();

  // Managers take part in every pass, in the order they were made.
  static ManagerNode AddEffectManager(RenderEffectManager* manager);
  static void RemoveEffectManager(ManagerNode node);
  static const std::list<RenderEffectManager*>& EffectManagers();

  // The property block effect managers made or filled; kept between passes.
  PropertyBlockSlot& PropertyBlock() { return propertyBlock_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnWillRenderObject() override { RenderPass(); }

 private:
  void Unregister();
  // The keywords after every manager's setup.
  [[gnu::noinline]] ShaderKeywords RunEffectManagers();
  // Gives every slot of scratch_ the cache's variant for the current key.
  [[gnu::noinline]] void RefreshVariants(ShaderKeywords working);

  // What each pass reads comes first, kept together (about one cache line).
  Engine::Ref<Engine::Renderer> renderer_;
  ShaderKeywords keywords_;
  // The variants in scratch_ (one per slot, given to the renderer by the last pass)
  // and what they were asked for. Until the materials or the queue are set again, and
  // while the keywords and the cache generation match, a live variant is the one the
  // cache would hand out, so the pass keeps it without asking. Not stale implies the
  // materials are set.
  ShaderKeywords variantKeywords_;
  std::uint32_t variantGeneration_ = 0;
  bool variantsStale_ = true;
  bool isStatic_ = false;
  bool creationPassPending_ = false;
  PropertyBlockSlot propertyBlock_;
  MaterialList scratch_;
  std::optional<MaterialList> materials_;
  int renderQueue_ = -1;
  std::optional<std::vector<Engine::Bounds>> customBounds_;
  std::optional<RendererNode> cullingNode_;
};

// An effect: a component that says, per renderer, whether it applies. It registers
// with its manager while enabled: in the static list when it is static, else in the
// dynamic list. IsStatic and EffectManager must not change during its life.
class RenderEffect : public Engine::MonoBehaviour {
 public:
  virtual bool IsStatic() const = 0;
  virtual RenderEffectManager* EffectManager() const = 0;
  virtual bool IsTakeEffect(VelmoraRenderer& renderer) = 0;

  void Awake() override { Register(); }
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
  void OnDestroy() override;

 private:
  void Register();
  void Unregister();
  std::optional<EffectNode> node_;
};

// A manager turns the effects that apply to a renderer into keywords and block values.
// It joins the wrapper's manager list when made and leaves it when destroyed.
class RenderEffectManager {
 public:
  RenderEffectManager();
  virtual ~RenderEffectManager();
  RenderEffectManager(const RenderEffectManager&) = delete;
  RenderEffectManager& operator=(const RenderEffectManager&) = delete;

  virtual void SetupRendererStart(VelmoraRenderer& renderer, ShaderKeywords& keywords,
                                  PropertyBlockSlot& block) = 0;
  virtual void SetupRendererEffect(VelmoraRenderer& renderer, RenderEffect& effect, ShaderKeywords& keywords,
                                   PropertyBlockSlot& block) = 0;
  virtual void SetupRendererEnd(VelmoraRenderer& renderer, ShaderKeywords& keywords,
                                PropertyBlockSlot& block) = 0;

  void SetupRenderer(VelmoraRenderer& renderer, ShaderKeywords& keywords, PropertyBlockSlot& block);

  EffectNode AddStaticEffect(RenderEffect* effect) {
    return staticEffects_.insert(staticEffects_.end(), effect);
  }
  EffectNode AddDynamicEffect(RenderEffect* effect) {
    return dynamicEffects_.insert(dynamicEffects_.end(), effect);
  }
  void RemoveStaticEffect(EffectNode node) { staticEffects_.erase(node); }
  void RemoveDynamicEffect(EffectNode node) { dynamicEffects_.erase(node); }

  // A destroyed renderer's cache entry goes; a destroyed effect leaves every entry.
  void ForgetRenderer(int rendererId) { staticCache_.erase(rendererId); }
  void ForgetEffect(const RenderEffect* effect);
  std::size_t StaticCacheCount() const { return staticCache_.size(); }

 private:
  std::list<RenderEffect*> staticEffects_;
  std::list<RenderEffect*> dynamicEffects_;
  // Per static renderer (by instance id), the static effects that applied the first time.
  std::unordered_map<int, std::vector<Engine::Ref<RenderEffect>>> staticCache_;
  std::vector<Engine::Ref<RenderEffect>> scratch_;
  ManagerNode node_;
};

}  // namespace Velmora
