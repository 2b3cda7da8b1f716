/*
 * Builds controller data and resolves which clip plays in place of another. A plain controller
 * collects the clips of its layers' states. An override controller stores replacements by the
 * original clip's name and reads the original clips through Source(), so stacked overrides all
 * reach the same innermost controller. Names are hashed with Animator::StringToHash both when a
 * parameter is added and when a state or tag is compared, so the two sides must keep using that
 * one function.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace Engine {

bool AnimatorStateInfo::IsName(const std::string& name) const {
  const int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return Animator::StringToHash(tag) == tagHash; }

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
  for (auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

// Hashes the name before moving it into the parameter. The returned reference points into the
// vector, so a later AddParameter may invalidate it.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string paramName,
                                                              AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.nameHash = Animator::StringToHash(paramName);
  p.name = std::move(paramName);
  p.type = type;
  parameters.push_back(std::move(p));
  return parameters.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers.push_back({});
  layers.back().name = std::move(layerName);
  return layers.back();
}

// Lists a clip shared by several states once, by pointer, in the order of first use.
std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
  std::vector<AnimationClipPtr> out;
  for (const auto& layer : layers)
    for (const auto& state : layer.states)
      if (state.motion && std::find(out.begin(), out.end(), state.motion) == out.end())
        out.push_back(state.motion);
  return out;
}

std::vector<AnimationClipPtr> AnimatorOverrideController::BaseClips() const {
  const AnimatorController* src = Source();
  return src ? src->animationClips() : std::vector<AnimationClipPtr>{};
}

// This controller's replacement wins, otherwise the base is asked with the same original clip. A
// replacement is returned as it is: with A to B and B to C both set here, resolving A gives B.
AnimationClipPtr AnimatorOverrideController::ResolveClip(const AnimationClipPtr& original) const {
  if (!original) return original;
  if (auto it = overrides_.find(original->Name()); it != overrides_.end() && it->second) return it->second;
  return base_ ? base_->ResolveClip(original) : original;
}

AnimationClipPtr AnimatorOverrideController::operator[](std::string_view originalName) const {
  for (const auto& clip : BaseClips())
    if (clip->Name() == originalName) return ResolveClip(clip);
  return nullptr;
}

void AnimatorOverrideController::Set(std::string_view originalName, AnimationClipPtr clip) {
  if (clip)
    overrides_[std::string(originalName)] = std::move(clip);
  else if (auto it = overrides_.find(originalName); it != overrides_.end())
    overrides_.erase(it);
}

// Counts the base's distinct clips, replaced or not, which equals the number of pairs GetOverrides
// gives.
int AnimatorOverrideController::overridesCount() const { return static_cast<int>(BaseClips().size()); }

void AnimatorOverrideController::GetOverrides(
    std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& out) const {
  out.clear();
  for (const auto& clip : BaseClips()) {
    auto it = overrides_.find(clip->Name());
    out.emplace_back(clip, it != overrides_.end() ? it->second : nullptr);
  }
}

// Clips the list does not mention keep their replacement; a pair with a null replacement removes
// one.
void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& overrides) {
  ++applyOverridesCount_;
  for (const auto& [original, replacement] : overrides)
    if (original) Set(original->Name(), replacement);
}

std::vector<AnimationClipPtr> AnimatorOverrideController::animationClips() const {
  std::vector<AnimationClipPtr> out;
  for (const auto& clip : BaseClips()) out.push_back(ResolveClip(clip));
  return out;
}

}  // namespace Engine
