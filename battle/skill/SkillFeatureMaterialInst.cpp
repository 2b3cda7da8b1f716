/*
 * Clones the caster on the spot, dresses the clone in the feature's material and caches its
 * renderers so that ForeachBlock can change their properties later. Init prepares the renderer
 * list and the property block, and performTrigger makes no copy without that list. Terminate goes
 * through Release, which destroys the copy and hands the list back to its pool.
 */
#include "battle/skill/SkillFeatureMaterialInst.h"

#include "battle/anim/EffectAttacher.h"
#include "battle/skill/SkillManager.h"
#include "battle/skill/SkillPlacement.h"
#include "engine/animation/Animator.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"

namespace Game {

namespace {

void SetEffectsVisible(Engine::GameObject* go, bool visible) {
  for (EffectAttacher* a : go->GetComponentsInChildren<EffectAttacher>(true)) a->SetAllVisible(visible);
}

}  // namespace

SkillFeatureMaterialInst::~SkillFeatureMaterialInst() { GiveBackList(); }

// Release gives the list back but keeps the block, so a reused instance borrows a new list and
// goes on with the same block.
void SkillFeatureMaterialInst::Init() {
  SkillFeatureInst::Init();
  if (!block) block = std::make_unique<Engine::MaterialPropertyBlock>();
  if (!cacheRenderers) cacheRenderers = RendererList::Get();
}

void SkillFeatureMaterialInst::Terminate() {
  terminated = true;
  Release();
}

// The cached renderers belong to the copy, so the list is emptied together with it.
void SkillFeatureMaterialInst::DropImposter() {
  if (Engine::GameObject* go = imposter.Get()) Engine::Object::Destroy(go);
  imposter.Reset();
  if (cacheRenderers) cacheRenderers->clear();
}

void SkillFeatureMaterialInst::GiveBackList() {
  if (cacheRenderers) RendererList::Release(cacheRenderers);
  cacheRenderers.reset();
}

void SkillFeatureMaterialInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureMaterial&>(*data);
  Engine::GameObject* caster = param ? SkillManager::GetGameObjectByIndex(param->playerIdx) : nullptr;
  if (caster && cacheRenderers && f.generateType == SkillFeatureMaterial::GenerateType::OnSite) {
    DropImposter();  // a second performance replaces the copy
    Engine::Transform* ct = caster->transform();
    // The clone takes over the state its source has at that moment, so the caster's effects are
    // hidden before copying and shown again only afterwards.
    SetEffectsVisible(caster, false);
    Engine::GameObject* copy = Engine::Instantiate(caster);
    copy->transform()->SetPositionAndRotation(ct->Position(), ct->Rotation());
    for (Engine::Animator* a : copy->GetComponentsInChildren<Engine::Animator>(true)) a->SetEnabled(false);
    SetEffectsVisible(caster, true);
    imposter = Engine::Ref<Engine::GameObject>(copy);

    std::vector<RendererMaterial*> stacks;
    for (RendererEffect* e : copy->GetComponentsInChildren<RendererEffect>(true)) {
      Engine::GameObject* holder = e->gameObject();
      auto* stack = holder->GetComponent<RendererMaterial>();
      // The copy needs a material stack beside each renderer effect, so a missing one is added.
      if (!stack) stack = holder->AddComponent<RendererMaterial>();
      stacks.push_back(stack);
      if (Engine::Renderer* r = e->RendererCom()) cacheRenderers->emplace_back(r);
    }
    if (f.customPos) {
      bool attach = false;
      // Every anchor moves the same copy, so with several anchors the last one decides. The
      // forward direction is set after the placement so that the caster's facing wins.
      for (Engine::Transform* anchor :
           SkillManager::GetAnchorPos(param, static_cast<int>(f.posAnchor), attach)) {
        SkillPlacement::PlaceAt(copy->transform(), anchor, attach, f.posAnchorOffset);
        copy->transform()->SetForward(ct->Forward());
      }
    }
    if (Engine::Material* m = f.material.Get()) {
      // The material stays the asset's: the stacks are lent it without ownership.
      const std::shared_ptr<Engine::Material> lent(std::shared_ptr<Engine::Material>(), m);
      for (RendererMaterial* stack : stacks) {
        // Replace takes the base layer out first; otherwise the skill material is added over it.
        if (f.changeType == SkillFeatureMaterial::ChangeType::Replace)
          stack->Remove(static_cast<int>(RendererMaterialLayer::Base));
        stack->Add(lent, static_cast<int>(RendererMaterialLayer::SkillMat), true);
      }
    }
  }
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

void SkillFeatureMaterialInst::Release() {
  // Terminate already releases, so a later Release finds the flag set and does nothing.
  if (released) return;
  SkillFeatureInst::Release();
  DropImposter();
  GiveBackList();
}

void SkillFeatureMaterialInst::ForeachBlock(
    const std::function<void(Engine::MaterialPropertyBlock*)>& action) {
  if (!action || !cacheRenderers || !block) return;
  for (const auto& ref : *cacheRenderers) {
    Engine::Renderer* r = ref.Get();
    if (!r) continue;
    // Reading the renderer's current values first keeps the properties that the action does not
    // touch. Renderers destroyed meanwhile are skipped above.
    r->GetPropertyBlock(*block);
    action(block.get());
    r->SetPropertyBlock(block.get());
  }
}

}  // namespace Game
