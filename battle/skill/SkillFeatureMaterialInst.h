#pragma once
// The material kind: leaves a still copy of the caster on the spot (its "imposter":
// animators off, attached effects left out) and puts the feature's material on every
// renderer effect of the copy, at the skill-material layer, replacing the base layer or
// on top of it. With customPos the copy moves to the anchors, facing the caster's way.
// Terminating or releasing destroys the copy. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "battle/skill/SkillFeatureInst.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "framework/pools/ListPool.h"

namespace Game {

class SkillFeatureMaterialInst final : public SkillFeatureInst {
 public:
  using RendererList = ListPool<Engine::Ref<Engine::Renderer>>;

  ~SkillFeatureMaterialInst() override;
  void Init() override;
  void Terminate() override;
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
  void Release() override;

  // For each cached renderer in order: its property block is read into one block, the
  // action changes it, and it is written back to that renderer.
  void ForeachBlock(const std::function<void(Engine::MaterialPropertyBlock*)>& action);
  Engine::GameObject* Imposter() const { return imposter.Get(); }
  int CachedRendererCount() const { return cacheRenderers ? static_cast<int>(cacheRenderers->size()) : 0; }

 private:
  void DropImposter();
  void GiveBackList();

  Engine::Ref<Engine::GameObject> imposter;
  RendererList::Handle cacheRenderers;
  std::unique_ptr<Engine::MaterialPropertyBlock> block;
};

}  // namespace Game
