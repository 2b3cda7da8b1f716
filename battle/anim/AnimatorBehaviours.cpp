/*
 * Runs actions and parameter changes when animator states are entered, updated or left, and copies
 * chosen parameters from one animator to another. Parameter names are hashed once and the hashes
 * used from then on, so editing the names later has no effect. The timeline and disable behaviours
 * also carry progress from one update to the next.
 */
#include "battle/anim/AnimatorBehaviours.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Velmora {

void AnimatorStateBehaviour::OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) {
  for (const auto& action : enterActions) action.TriggerAction(a, info);
}

void AnimatorStateBehaviour::OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo& info, int) {
  for (const auto& action : exitActions) action.TriggerAction(a, info);
}

void AnimatorTimelineBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  // Clears the progress of the last visit, so each entry to the state can fire its events again.
  for (auto& e : timelineEvents) {
    e.TriggeredTime = -1;
    e.firedCycles = 0;
  }
}

void AnimatorTimelineBehaviour::OnStateUpdate(Engine::Animator& a, const Engine::AnimatorStateInfo& info,
                                              int) {
  const float t = info.normalizedTime;
  for (auto& e : timelineEvents) {
    // The k-th firing is due at NormalizedTime + k. Counting whole cycles, rather than
    // comparing with the time of the last firing, keeps the event on its point of the
    // cycle however the frames fall.
    const float at = std::max(0.0f, e.NormalizedTime);
    // Without looping an event fires once per visit, however far the time runs on.
    if (!info.loop) {
      if (e.firedCycles == 0 && at <= t) {
        e.firedCycles = 1;
        e.TriggeredTime = t;
        e.Action.TriggerAction(a, info);
      }
      continue;
    }
    // A long frame can make several firings due, and each one runs. With the event at 0.25 and the
    // time jumping from 0 to 2.3, the points 0.25, 1.25 and 2.25 have passed, so the action runs
    // three times in this update.
    while (at + static_cast<float>(e.firedCycles) <= t) {
      ++e.firedCycles;
      e.TriggeredTime = t;
      e.Action.TriggerAction(a, info);
    }
  }
}

void AnimatorBoolBehaviour::OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) {
  if (!enterSetsInited) {
    for (auto& s : enterSets) s.hash = Engine::Animator::StringToHash(s.name);
    enterSetsInited = true;
  }
  for (const auto& s : enterSets) a.SetBool(s.hash, s.data);
}

void AnimatorBoolBehaviour::OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) {
  if (!exitSetsInited) {
    for (auto& s : exitSets) s.hash = Engine::Animator::StringToHash(s.name);
    exitSetsInited = true;
  }
  for (const auto& s : exitSets) a.SetBool(s.hash, s.data);
}

namespace {
// Moves the names into hashes on the first call and empties the list. The flag, not the empty
// list, marks the work as done, so names added afterwards are ignored.
void HashOnce(std::vector<std::string>& names, std::vector<int>& hashes, bool& hashed) {
  if (hashed) return;
  for (const auto& n : names) hashes.push_back(Engine::Animator::StringToHash(n));
  names.clear();
  hashed = true;
}
}  // namespace

void AnimatorResetBehaviour::OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) {
  HashOnce(enterResets, enterHashes_, enterHashed_);
  for (int h : enterHashes_) a.ResetTrigger(h);
}

void AnimatorResetBehaviour::OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) {
  HashOnce(exitResets, exitHashes_, exitHashed_);
  for (int h : exitHashes_) a.ResetTrigger(h);
}

void AnimatorDisableBehaviour::OnStateUpdate(Engine::Animator& a, const Engine::AnimatorStateInfo& info,
                                             int) {
  // Tests the time recorded by the previous update, so the animator goes off one update after the
  // threshold is met. With a threshold of 1 and updates at 0.6 and 1.1, the second records 1.1 and
  // the third disables. The record then returns to 0 for the next run.
  if (normalizeTime <= lastNormalizedTime) {
    a.SetEnabled(false);
    lastNormalizedTime = 0;
  } else {
    lastNormalizedTime = info.normalizedTime;
  }
}

void AnimatorSynchronizer::Awake() {
  own_ = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
  for (auto* list : {&booleanParams, &integerParams, &floatParams}) {
    // Picks the hash list by comparing addresses, so one loop serves all three kinds of parameter.
    auto& hashes = list == &booleanParams ? boolHashes_ : list == &integerParams ? intHashes_ : floatHashes_;
    for (const auto& n : *list) hashes.push_back(Engine::Animator::StringToHash(n));
    // With the names gone, a repeated Awake would add no duplicate hashes.
    list->clear();
  }
}

void AnimatorSynchronizer::Update() {
  Engine::Animator* from = source.Get();
  Engine::Animator* to = own_.Get();
  // If either animator is missing nothing is copied, and the target keeps its last values.
  if (!from || !to) return;
  // One hash serves both sides, so a parameter needs the same name in both animators.
  for (int h : boolHashes_) to->SetBool(h, from->GetBool(h));
  for (int h : intHashes_) to->SetInteger(h, from->GetInteger(h));
  for (int h : floatHashes_) to->SetFloat(h, from->GetFloat(h));
}

}  // namespace Velmora
