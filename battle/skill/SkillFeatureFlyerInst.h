#pragma once
// The flyer kind: launches the feature's flyer template (SkillFlyerAsset) from the
// anchors of the play: all at once (Normal), or one target after another with a pause
// between (OneByOne; Chain, where each hop starts from the previous target). The
// instance is complete once its launches are done and every flyer it launched is gone;
// terminating it makes each living flyer hit at index 0 and finish when it finishes at
// its path's end. Release stops a launch sequence still running. Main thread only.

#include <vector>

#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillFlyerAsset.h"
#include "engine/core/Coroutine.h"
#include "framework/pools/ListPool.h"

namespace Game {

class SkillFeatureFlyerInst final : public SkillFeatureInst {
 public:
  using FlyerList = ListPool<Engine::Ref<SkillFlyerAsset>>;

  ~SkillFeatureFlyerInst() override;
  void Init() override;
  void Terminate() override;
  bool IsComplete() const override;
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
  void Release() override;

  int TotalFlyerCount = 0;  // launched so far
  // The flyers launched so far (destroyed ones read as null).
  const std::vector<Engine::Ref<SkillFlyerAsset>>* Flyers() const { return flyers.get(); }
  bool IsLaunching() const { return !launchTasks_.empty(); }

 private:
  // Launches one flyer per anchor of the feature for `param`.
  void LaunchAt(const SkillFlyerAsset& flyer, const SkillPlayParam& param);
  static Engine::Routine LaunchSequence(Engine::Ref<SkillFeatureInst> self, SkillPlayParam param,
                                        unsigned serial);
  void StopLaunches();

  FlyerList::Handle flyers;
  struct Launch {
    unsigned serial;
    Engine::Coroutine handle;
  };
  std::vector<Launch> launchTasks_;
  unsigned nextLaunch_ = 0;
};

}  // namespace Game
