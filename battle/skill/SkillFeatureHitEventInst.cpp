#include "battle/skill/SkillFeatureHitEventInst.h"

#include <algorithm>

#include "battle/skill/SkillManager.h"
#include "framework/pools/ListPool.h"

namespace Game {

void SkillFeatureHitEventInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  using Mode = SkillFeatureHitEvent::TriggerMode;
  const auto& f = static_cast<const SkillFeatureHitEvent&>(*data);
  if (param) {
    const std::vector<int>& targets = param->targetIdxs;
    switch (f.triggerMode) {
      case Mode::AllTarget: {
        // A copy, as the scripts may change the parameter's targets from the callback; a
        // pooled list, so that a warm play does not allocate for it.
        const ListPool<int>::Handle snapshot = ListPool<int>::Get();
        snapshot->assign(targets.begin(), targets.end());
        for (int t : *snapshot) SkillManager::OnHitEventTrigger(param->playerIdx, t);
        ListPool<int>::Release(snapshot);
        break;
      }
      case Mode::One:
        if (!targets.empty()) {
          const std::size_t i = std::min(static_cast<std::size_t>(std::max(index, 0)), targets.size() - 1);
          SkillManager::OnHitEventTrigger(param->playerIdx, targets[i]);
        }
        break;
      case Mode::Self:
        SkillManager::OnHitEventTrigger(param->playerIdx, param->playerIdx);
        break;
      case Mode::None:
        break;
    }
  }
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
