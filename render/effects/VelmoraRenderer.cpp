/*
 * Supplies a renderer with keyword-specific material variants before it is drawn. A pass copies
 * the wrapper's keywords, lets the managers in a process-wide list alter the copy, and compares
 * the result with the key the held variants were fetched under; a changed key or a dead variant
 * sends it to the variant cache. Effects influence a pass through their manager, whose static and
 * dynamic lists they join on waking or enabling and leave on disabling or destruction. For static
 * renderers a manager remembers which static effects applied, so wrappers and effects must both be
 * forgotten when destroyed.
 */
#include "render/effects/VelmoraRenderer.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ExtraFieldCodecs.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialField.h"
#include "engine/render/RenderFields.h"
#include "render/effects/RendererMaterialVariantCache.h"

namespace Velmora {
namespace {

// A std::list keeps an entry's iterator valid while other entries come and go, so a manager can
// hold its node from construction to destruction.
std::list<RenderEffectManager*>& Managers() {
  static auto* managers = new std::list<RenderEffectManager*>();  // lives for the process
  return *managers;
}
// Managers().size(), readable without the list's first-use guard (zero before any is made).
std::size_t g_managerCount = 0;

}  // namespace

// --- VelmoraRenderer ---

void VelmoraRenderer::RegisterComponentType() {
  Engine::ComponentRegistry::Register<VelmoraRenderer>("Velmora.VelmoraRenderer")
      .Field("materials", &VelmoraRenderer::materials_)
      .Field("renderQueue", &VelmoraRenderer::renderQueue_)
      .Field("customBounds", &VelmoraRenderer::customBounds_);
}

// The count must move together with the list here and in RemoveEffectManager: RenderPass looks at
// the count alone to decide whether managers run.
ManagerNode VelmoraRenderer::AddEffectManager(RenderEffectManager* manager) {
  ManagerNode node = Managers().insert(Managers().end(), manager);
  ++g_managerCount;
  return node;
}
void VelmoraRenderer::RemoveEffectManager(ManagerNode node) {
  Managers().erase(node);
  --g_managerCount;
}
const std::list<RenderEffectManager*>& VelmoraRenderer::EffectManagers() { return Managers(); }

void VelmoraRenderer::Awake() {
  renderer_ = Engine::Ref<Engine::Renderer>(gameObject()->GetComponent<Engine::Renderer>());
  if (materials_)
    RenderPass();
  else
    creationPassPending_ = true;
}

// The first materials after a material-less Awake trigger the waiting pass at once; later sets
// only mark the variants stale for the next pass. Passing none keeps a waiting pass waiting, and
// the renderer keeps what it was last given.
void VelmoraRenderer::SetMaterials(std::optional<MaterialList> m) {
  materials_ = std::move(m);
  variantsStale_ = true;
  if (!creationPassPending_ || !materials_) return;
  creationPassPending_ = false;
  RenderPass();
}

// The pass's common case (no live manager, variants current) stays short: the rest
// lives in the functions below, kept out of line.
void VelmoraRenderer::RenderPass() {
  if (variantsStale_ && !materials_) return;  // not stale: the materials are set
  const ShaderKeywords working = g_managerCount == 0 ? keywords_ : RunEffectManagers();
  Engine::Renderer* renderer = renderer_.Get();
  if (!renderer) return;  // nothing to give the materials to
  // scratch_ holds what the cache would give while the key holds and no variant died
  // (with the same key a slot is null exactly when its source is).
  bool current = !variantsStale_ && variantKeywords_ == working &&
                 variantGeneration_ == RendererMaterialVariantCache::Generation();
  // Null slots pass and the first destroyed variant ends the scan: {live, null, destroyed} clears
  // current at the third slot.
  for (auto it = scratch_.begin(); current && it != scratch_.end(); ++it) current = !*it || (*it)->IsAlive();
  if (!current) RefreshVariants(working);
  renderer->AssignSharedMaterials(scratch_);
  if (propertyBlock_) renderer->SetPropertyBlock(propertyBlock_.get());
}

// Managers work on a copy, so their keywords last for this pass and keywords_ stays as set. Each
// one sees what those before it left. The property block is handed over itself, so its values
// persist into later passes.
ShaderKeywords VelmoraRenderer::RunEffectManagers() {
  ShaderKeywords working = keywords_;
  for (RenderEffectManager* manager : Managers()) manager->SetupRenderer(*this, working, propertyBlock_);
  return working;
}

// Needs materials_ to be set, which RenderPass has checked whenever the variants are stale.
void VelmoraRenderer::RefreshVariants(ShaderKeywords working) {
  const MaterialList& sources = *materials_;
  auto& cache = RendererMaterialVariantCache::Instance();
  // Has to be worked out before the stale flag is raised below, which would make it false and
  // refetch all slots for one dead variant.
  const bool sameKey = !variantsStale_ && variantKeywords_ == working &&
                       variantGeneration_ == RendererMaterialVariantCache::Generation();
  variantsStale_ = true;  // until every slot has its variant
  if (scratch_.size() != sources.size()) scratch_ = MaterialList(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    // Under the same key only destroyed variants are asked for again (the cache builds
    // them anew).
    if (sameKey && (!scratch_[i] || scratch_[i]->IsAlive())) continue;
    if (sources[i])
      scratch_[i] = cache.GetVariant(*sources[i], renderQueue_, working);
    else
      scratch_[i].reset();
  }
  // The flag and the key are settled after the loop, so a refresh that is cut short by an
  // exception is done again in full.
  variantsStale_ = false;
  variantKeywords_ = working;
  variantGeneration_ = RendererMaterialVariantCache::Generation();
}

void VelmoraRenderer::OnDestroy() {
  Unregister();
  for (RenderEffectManager* manager : Managers()) manager->ForgetRenderer(GetInstanceID());
}

// --- RenderEffect ---

void RenderEffect::Register() {
  // Awake and OnEnable both come here; the held node makes the second call a no-op, so an effect
  // is listed once.
  if (node_) return;
  RenderEffectManager* manager = EffectManager();
  if (!manager) return;
  node_ = IsStatic() ? manager->AddStaticEffect(this) : manager->AddDynamicEffect(this);
}

// IsStatic must answer as it did in Register, because erasing a node from the other list is
// undefined. With no manager left, the node is simply dropped.
void RenderEffect::Unregister() {
  if (!node_) return;
  if (RenderEffectManager* manager = EffectManager()) {
    if (IsStatic())
      manager->RemoveStaticEffect(*node_);
    else
      manager->RemoveDynamicEffect(*node_);
  }
  node_.reset();
}

// Unregister takes the effect off the live list, but static cache entries may still refer to it,
// hence the second step.
void RenderEffect::OnDestroy() {
  Unregister();
  if (RenderEffectManager* manager = EffectManager()) manager->ForgetEffect(this);
}

// --- RenderEffectManager ---

RenderEffectManager::RenderEffectManager() : node_(VelmoraRenderer::AddEffectManager(this)) {
  scratch_.reserve(8);
}

RenderEffectManager::~RenderEffectManager() { VelmoraRenderer::RemoveEffectManager(node_); }

// Order is start, static effects, dynamic effects, end. A static renderer's first pass tests all
// listed static effects and stores those that apply: if 2 of 10 do, later passes test just those
// 2. Effects listed afterwards do not join an existing entry.
void RenderEffectManager::SetupRenderer(VelmoraRenderer& renderer, ShaderKeywords& keywords,
                                        PropertyBlockSlot& block) {
  SetupRendererStart(renderer, keywords, block);
  if (renderer.IsStatic()) {
    auto it = staticCache_.find(renderer.GetInstanceID());
    if (it != staticCache_.end()) {
      for (const Engine::Ref<RenderEffect>& ref : it->second) {
        RenderEffect* effect = ref.Get();  // a destroyed effect is skipped
        if (effect && effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, *effect, keywords, block);
      }
    } else {
      scratch_.clear();
      for (RenderEffect* effect : staticEffects_) {
        if (!effect->IsTakeEffect(renderer)) continue;
        scratch_.emplace_back(effect);
        SetupRendererEffect(renderer, *effect, keywords, block);
      }
      // The cache gets its own copy, leaving scratch_ free for the next renderer. An empty result
      // is stored too, so a renderer without static effects is not scanned again.
      staticCache_.emplace(renderer.GetInstanceID(), scratch_);
    }
  } else {
    for (RenderEffect* effect : staticEffects_)
      if (effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, *effect, keywords, block);
  }
  for (RenderEffect* effect : dynamicEffects_)
    if (effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, *effect, keywords, block);
  SetupRendererEnd(renderer, keywords, block);
}

// Compares the stored pointer itself, so a match does not depend on the effect still counting as
// alive. Emptied entries stay and are not rebuilt.
void RenderEffectManager::ForgetEffect(const RenderEffect* effect) {
  for (auto& [id, effects] : staticCache_)
    std::erase_if(effects,
                  [effect](const Engine::Ref<RenderEffect>& r) { return r.RawUnchecked() == effect; });
}

}  // namespace Velmora
