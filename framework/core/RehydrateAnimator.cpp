/*
 * Carries an animator's layer states and parameter values across a disable and the next enable.
 * OnDisable records both and then puts the parameters back to their defaults; OnEnable replays the
 * record and drops it. Awake has to find the animator first, since without one nothing is recorded
 * or restored.
 */
#include "framework/core/RehydrateAnimator.h"

#include "engine/core/GameObject.h"

namespace Game {

void RehydrateAnimator::Awake() { animator_ = GetComponent<Engine::Animator>(); }

void RehydrateAnimator::OnDisable() {
  // Drops any record not yet replayed, so two disables in a row do not pile up entries.
  layers_.clear();
  params_.clear();
  Engine::Animator* a = animator_.Get();
  if (!a) return;
  for (int layer = 0; layer < a->layerCount(); ++layer) {
    const Engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
    // Entries are pushed in layer order because OnEnable uses the position in the list as the
    // layer number.
    layers_.push_back({info.shortNameHash, info.normalizedTime});
  }
  using Type = Engine::AnimatorControllerParameterType;
  for (const auto& p : a->parameters()) {
    ParamValue v{p.nameHash, static_cast<int>(p.type), 0, 0, false};
    switch (p.type) {
      case Type::Float:
        v.f = a->GetFloat(p.nameHash);
        break;
      case Type::Int:
        v.i = a->GetInteger(p.nameHash);
        break;
      case Type::Bool:
      case Type::Trigger:
        v.b = a->GetBool(p.nameHash);
        break;
    }
    params_.push_back(v);
  }
  // The animator's default values.
  for (const auto& p : a->parameters()) {
    switch (p.type) {
      case Type::Float:
        a->SetFloat(p.nameHash, p.defaultFloat);
        break;
      case Type::Int:
        a->SetInteger(p.nameHash, p.defaultInt);
        break;
      case Type::Bool:
        a->SetBool(p.nameHash, p.defaultBool);
        break;
      case Type::Trigger:
        a->ResetTrigger(p.nameHash);
        break;
    }
  }
}

void RehydrateAnimator::OnEnable() {
  Engine::Animator* a = animator_.Get();
  if (!a) return;
  // On a first enable both lists are empty, so the animator is left as it is.
  for (size_t layer = 0; layer < layers_.size(); ++layer)
    a->Play(layers_[layer].shortNameHash, static_cast<int>(layer), layers_[layer].normalizedTime);
  using Type = Engine::AnimatorControllerParameterType;
  for (const auto& v : params_) {
    switch (static_cast<Type>(v.type)) {
      case Type::Float:
        a->SetFloat(v.nameHash, v.f);
        break;
      case Type::Int:
        a->SetInteger(v.nameHash, v.i);
        break;
      case Type::Bool:
        a->SetBool(v.nameHash, v.b);
        break;
      case Type::Trigger:
        // OnDisable has already reset the triggers, so only those that were set need action.
        if (v.b) a->SetTrigger(v.nameHash);
        break;
    }
  }
  layers_.clear();
  params_.clear();
}

}  // namespace Game
