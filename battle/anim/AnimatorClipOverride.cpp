/*
 * Swaps an animator's clips through an override controller that Awake builds over the controller
 * already there. Awake records the starting pairs, Flush merges them with the table into one full
 * list, and ApplyOriginal puts the recorded pairs back. Since Flush starts from the recorded pairs
 * and not from the last table applied, changing tables leaves no replacement of the earlier one
 * behind.
 */
#include "battle/anim/AnimatorClipOverride.h"

#include "engine/core/GameObject.h"

namespace Game {

Engine::AnimationClipPtr AnimationClipPairs::GetValClip(const Engine::AnimationClipPtr& clip) const {
  auto it = pairs.find(clip);
  // A pair stored with a null replacement reads the same as a missing pair, so Flush keeps the
  // current clip for both.
  return it != pairs.end() ? it->second : nullptr;
}

void AnimatorClipOverride::Awake() {
  originalOverrides_ = PairListPool::Get();
  dataOverrides_ = PairListPool::Get();
  Engine::Animator* anim = GetComponent<Engine::Animator>();
  if (!anim || !anim->runtimeAnimatorController()) return;
  animator_ = Engine::Ref<Engine::Animator>(anim);
  std::shared_ptr<Engine::RuntimeAnimatorController> own = anim->runtimeAnimatorController();
  controller_ = std::make_shared<Engine::AnimatorOverrideController>(own);
  // Replacements already in force on an earlier override controller are carried over, so they
  // count as the original state that disabling restores.
  if (auto previous = std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(own)) {
    previous->GetOverrides(*originalOverrides_);
    controller_->ApplyOverrides(*originalOverrides_);
  } else {
    controller_->GetOverrides(*originalOverrides_);
  }
  anim->SetRuntimeAnimatorController(controller_);
}

void AnimatorClipOverride::SetOverrideData(AnimationClipPairs* data) {
  if (data == overrideData.Get()) return;
  overrideData = Engine::Ref<AnimationClipPairs>(data);
  Flush();
}

void AnimatorClipOverride::OnEnable() {
  if (overrideData) Flush();
}

void AnimatorClipOverride::OnDisable() { ApplyOriginal(); }

void AnimatorClipOverride::OnDestroy() {
  for (auto* list : {&originalOverrides_, &dataOverrides_})
    if (*list) {
      PairListPool::Release(*list);
      list->reset();
    }
}

void AnimatorClipOverride::Flush() {
  if (!controller_ || !dataOverrides_) return;
  const AnimationClipPairs* table = overrideData.Get();
  if (!table) {
    ApplyOriginal();
    return;
  }
  for (const auto& [base, current] : *originalOverrides_) {
    Engine::AnimationClipPtr replacement = table->GetValClip(base);
    dataOverrides_->emplace_back(base, replacement ? replacement : current);
  }
  controller_->ApplyOverrides(*dataOverrides_);
  // Flush appends to this pooled list, so it must be empty again before the next call.
  dataOverrides_->clear();
}

void AnimatorClipOverride::ApplyOriginal() {
  if (controller_ && originalOverrides_) controller_->ApplyOverrides(*originalOverrides_);
}

}  // namespace Game
