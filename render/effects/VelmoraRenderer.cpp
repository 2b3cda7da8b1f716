#include "render/effects/VelmoraRenderer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "render/effects/RendererMaterialVariantCache.h"

namespace Velmora {
namespace {

std::list<RenderEffectManager*>& Managers() {
  static auto* managers = new std::list<RenderEffectManager*>();  // lives for the process
  return *managers;
}

}  // namespace

// --- VelmoraRenderer ---

ManagerNode VelmoraRenderer::AddEffectManager(RenderEffectManager* manager) {
  return Managers().insert(Managers().end(), manager);
}
void VelmoraRenderer::RemoveEffectManager(ManagerNode node) { Managers().erase(node); }
const std::list<RenderEffectManager*>& VelmoraRenderer::EffectManagers() { return Managers(); }

void VelmoraRenderer::Awake() {
  renderer_ = Engine::Ref<Engine::Renderer>(gameObject()->GetComponent<Engine::Renderer>());
  if (materials_)
    RenderPass();
  else
    creationPassPending_ = true;
}

void VelmoraRenderer::SetMaterials(std::optional<MaterialList> m) {
  materials_ = std::move(m);
  if (!creationPassPending_ || !materials_) return;
  creationPassPending_ = false;
  RenderPass();
}

void VelmoraRenderer::RenderPass() {
  if (!materials_) return;
  ShaderKeywords working = keywords_;
  for (RenderEffectManager* manager : Managers()) manager->SetupRenderer(*this, working, propertyBlock_);
  Engine::Renderer* renderer = renderer_.Get();
  if (!renderer) return;  // nothing to give the materials to
  const MaterialList& sources = *materials_;
  if (scratch_.size() != sources.size()) scratch_ = MaterialList(sources.size());
  auto& cache = RendererMaterialVariantCache::Instance();
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sources[i])
      scratch_[i] = cache.GetVariant(*sources[i], renderQueue_, working);
    else
      scratch_[i].reset();
  }
  renderer->AssignSharedMaterials(scratch_);
  if (propertyBlock_) renderer->SetPropertyBlock(propertyBlock_.get());
}

void VelmoraRenderer::SetCustomBounds(std::vector<Engine::Bounds> boxes) {
  customBounds_ = std::move(boxes);
  if (cullingNode_)
    CullingManager::Instance().BoundsChanged();
  else
    cullingNode_ = CullingManager::Instance().RegisterRenderer(this);
}

void VelmoraRenderer::ClearCustomBounds() {
  customBounds_.reset();
  Unregister();
}

void VelmoraRenderer::Unregister() {
  if (!cullingNode_) return;
  CullingManager::Instance().UnregisterRenderer(*cullingNode_);
  cullingNode_.reset();
}

void VelmoraRenderer::OnEnable() {
  if (customBounds_ && !cullingNode_) cullingNode_ = CullingManager::Instance().RegisterRenderer(this);
}

void VelmoraRenderer::OnDisable() { Unregister(); }

void VelmoraRenderer::OnDestroy() {
  Unregister();
  for (RenderEffectManager* manager : Managers()) manager->ForgetRenderer(GetInstanceID());
}

// --- RenderEffect ---

void RenderEffect::Register() {
  if (node_) return;
  RenderEffectManager* manager = EffectManager();
  if (!manager) return;
  node_ = IsStatic() ? manager->AddStaticEffect(this) : manager->AddDynamicEffect(this);
}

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

void RenderEffect::OnDestroy() {
  Unregister();
  if (RenderEffectManager* manager = EffectManager()) manager->ForgetEffect(this);
}

// --- RenderEffectManager ---

RenderEffectManager::RenderEffectManager() : node_(VelmoraRenderer::AddEffectManager(this)) {
  scratch_.reserve(8);
}

RenderEffectManager::~RenderEffectManager() { VelmoraRenderer::RemoveEffectManager(node_); }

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

void RenderEffectManager::ForgetEffect(const RenderEffect* effect) {
  for (auto& [id, effects] : staticCache_)
    std::erase_if(effects,
                  [effect](const Engine::Ref<RenderEffect>& r) { return r.RawUnchecked() == effect; });
}

// --- CullingManager ---

CullingManager::CullingManager() {
  culled_.reserve(64);
  Engine::World::AddResetHook([this] {
    renderers_.clear();
    culled_.clear();
    flatEntries_.clear();
    flatBoxes_.clear();
    flatStale_ = true;
  });
}

void CullingManager::UnregisterRenderer(RendererNode node) {
  VelmoraRenderer* wrapper = *node;
  renderers_.erase(node);
  flatStale_ = true;
  auto it = std::find(culled_.begin(), culled_.end(), wrapper);
  if (it == culled_.end()) return;
  culled_.erase(it);
  if (Engine::Renderer* r = wrapper->EngineRenderer()) r->SetEnabled(true);
}

void CullingManager::RebuildFlat() {
  flatEntries_.clear();
  flatBoxes_.clear();
  for (VelmoraRenderer* wrapper : renderers_) {
    const auto& boxes = wrapper->CustomBounds();
    if (!boxes || boxes->empty()) continue;  // nothing to test: never hidden
    flatBoxes_.insert(flatBoxes_.end(), boxes->begin(), boxes->end());
    flatEntries_.push_back({wrapper, flatBoxes_.size()});
  }
  flatStale_ = false;
}

bool CullingManager::CullFlat(const Engine::Plane* planes) {
  const Engine::Bounds* box = flatBoxes_.data();
  for (const FlatEntry& entry : flatEntries_) {
    const Engine::Bounds* end = flatBoxes_.data() + entry.boxesEnd;
    bool visible = false;
    for (; box != end; ++box) {
      if (Engine::GeometryUtility::TestPlanesAABB(planes, 6, *box)) {
        visible = true;
        break;
      }
    }
    box = end;
    if (visible) continue;
    Engine::Renderer* r = entry.wrapper->EngineRenderer();
    // Only what this cull hides is shown again by the restore.
    if (!r || !r->Enabled()) continue;
    r->SetEnabled(false);
    culled_.push_back(entry.wrapper);
    if (flatStale_) return false;
  }
  return true;
}

void CullingManager::CullingRenderers(const Engine::Plane* planes) {
  if (!culled_.empty())
    Engine::Debug::LogAssertion("CullingManager: a cull started before the previous one was restored");
  // Walking again after the list changed is safe: what this cull hid is disabled by
  // now and skipped, the rest is tested as before.
  do {
    if (flatStale_) RebuildFlat();
  } while (!CullFlat(planes));
}

void CullingManager::RestoreRenderers() {
  for (VelmoraRenderer* wrapper : culled_)
    if (Engine::Renderer* r = wrapper->EngineRenderer()) r->SetEnabled(true);
  culled_.clear();
}

}  // namespace Velmora
