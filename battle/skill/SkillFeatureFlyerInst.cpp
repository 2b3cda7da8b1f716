/*
 * Turns one trigger of a flyer feature into launched flyers, and keeps references to them to know
 * when the feature is done. performTrigger either launches for the whole parameter at once or
 * starts a coroutine that narrows the parameter to one target per step; both ways end in LaunchAt.
 * A running sequence has an entry in launchTasks_, and IsComplete waits for that list to empty and
 * for the launched flyers to be gone. Init must run before the first trigger, as it borrows the
 * pooled list without which performTrigger launches nothing.
 */
#include "battle/skill/SkillFeatureFlyerInst.h"

#include <algorithm>

#include "battle/skill/SkillManager.h"
#include "engine/core/GameObject.h"
#include "framework/schedule/OrlithScheduler.h"

namespace Game {

namespace {

// Null when the feature, its flyer object or the component on it is absent; performTrigger then
// launches nothing but still raises Triggered.
SkillFlyerAsset* TemplateOf(const SkillFeature* data) {
  const auto* f = static_cast<const SkillFeatureFlyer*>(data);
  Engine::GameObject* go = f ? f->flyer.Get() : nullptr;
  return go ? go->GetComponent<SkillFlyerAsset>() : nullptr;
}

bool Living(const Engine::Ref<SkillFlyerAsset>& f) {
  SkillFlyerAsset* flyer = f.Get();
  return flyer && !flyer->Finished() && !flyer->gameObject()->IsDestroying();
}

}  // namespace

SkillFeatureFlyerInst::~SkillFeatureFlyerInst() {
  StopLaunches();
  if (flyers) FlyerList::Release(flyers);
}

void SkillFeatureFlyerInst::Init() {
  SkillFeatureInst::Init();
  StopLaunches();
  if (!flyers) flyers = FlyerList::Get();
  flyers->clear();
  TotalFlyerCount = 0;
}

void SkillFeatureFlyerInst::StopLaunches() {
  for (const Launch& l : launchTasks_) Orlith::Scheduler::StopRunCoroutine(l.handle);
  launchTasks_.clear();
}

void SkillFeatureFlyerInst::LaunchAt(const SkillFlyerAsset& flyer, const SkillPlayParam& param) {
  const auto& f = static_cast<const SkillFeatureFlyer&>(*data);
  bool attach = false;
  // The anchor lookup takes a mutable parameter, so it gets a copy and the flyers receive param
  // unchanged.
  SkillPlayParam query(param);
  for (Engine::Transform* anchor :
       SkillManager::GetAnchorPos(&query, static_cast<int>(f.posAnchor), attach)) {
    if (released || !flyers) return;  // the scripts stopped the play from the anchor callback
    SkillFlyerAsset* launched =
        flyer.Launch(anchor->TransformPoint(f.posAnchorOffset), anchor->Rotation(), param, this);
    if (!launched) continue;
    flyers->emplace_back(launched);
    ++TotalFlyerCount;
  }
}

// Static and holding only a reference, so self is looked up again after each pause and a destroyed
// instance just ends the routine. For Chain with caster 1 and targets 4, 7, 9 the hops are 1 to 4,
// 4 to 7 and 7 to 9; OneByOne starts each hop from 1.
Engine::Routine SkillFeatureFlyerInst::LaunchSequence(Engine::Ref<SkillFeatureInst> self, SkillPlayParam p,
                                                      unsigned serial) {
  const std::vector<int> targets = p.targetIdxs;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    auto* me = static_cast<SkillFeatureFlyerInst*>(self.Get());
    if (!me || me->released) co_return;
    const auto& f = static_cast<const SkillFeatureFlyer&>(*me->data);
    const bool chain = f.launchType == SkillFlyerLaunchType::Chain;
    const int t = targets[i];
    const int caster = chain && i > 0 ? targets[i - 1] : p.playerIdx;
    std::vector<int> struck;
    for (int b : p.behiterIdx)
      if (b == t) struck.push_back(b);
    SkillPlayParam hop(caster, {t}, std::move(struck), p.playerIdx);
    hop.SkillId = p.SkillId;
    if (SkillFlyerAsset* flyer = TemplateOf(me->data)) me->LaunchAt(*flyer, hop);
    if (i + 1 < targets.size() && f.launchDelayTime > 0) co_await Engine::WaitForSeconds{f.launchDelayTime};
  }
  // IsComplete stays false until this entry is gone.
  if (auto* me = static_cast<SkillFeatureFlyerInst*>(self.Get()))
    std::erase_if(me->launchTasks_, [serial](const Launch& l) { return l.serial == serial; });
}

void SkillFeatureFlyerInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureFlyer&>(*data);
  SkillFlyerAsset* flyer = TemplateOf(data);
  if (flyer && param && flyers) {
    if (f.launchType == SkillFlyerLaunchType::Normal) {
      LaunchAt(*flyer, *param);
    } else {
      // Tracked: it counts toward completion and stops with the instance.
      const unsigned serial = ++nextLaunch_;
      // The entry goes in before the routine starts, because the routine may finish inside
      // RunCoroutine and must find its serial to remove.
      launchTasks_.push_back({serial, {}});
      Engine::Coroutine h = Orlith::Scheduler::RunCoroutine(
          LaunchSequence(Engine::Ref<SkillFeatureInst>(this), *param, serial));
      // A sequence that ended inside the call (no targets, no pauses) took its entry out.
      auto it = std::find_if(launchTasks_.begin(), launchTasks_.end(),
                             [serial](const Launch& l) { return l.serial == serial; });
      if (it != launchTasks_.end()) {
        // Without a running routine nobody would remove the entry later, and the instance would
        // never complete.
        if (h && h.IsRunning())
          it->handle = h;
        else
          launchTasks_.erase(it);
      }
    }
  }
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

bool SkillFeatureFlyerInst::IsComplete() const {
  if (!SkillFeatureInst::IsComplete() || !launchTasks_.empty()) return false;
  return !flyers ||
         std::none_of(flyers->begin(), flyers->end(), [](const auto& f) { return f.Get() != nullptr; });
}

void SkillFeatureFlyerInst::Terminate() {
  terminated = true;
  if (!flyers) return;
  // Only flyers still flying: a finished one has hit already and is on its way out.
  std::vector<Engine::Ref<SkillFlyerAsset>> living;
  for (const auto& f : *flyers)
    if (Living(f)) living.push_back(f);
  // Terminating a flyer reports hits to the scripts, which may release this instance and its list,
  // so the calls walk a separate copy of the references.
  for (const auto& f : living)
    if (SkillFlyerAsset* flyer = f.Get()) flyer->Terminate();
}

void SkillFeatureFlyerInst::Release() {
  if (released) return;
  StopLaunches();
  if (flyers) FlyerList::Release(flyers);
  // Reset after the list goes back, so the destructor does not return it a second time.
  flyers.reset();
  SkillFeatureInst::Release();
}

}  // namespace Game
