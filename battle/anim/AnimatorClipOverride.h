#pragma once
// Replacing the clips of a character's animator state machine by a pair table. The
// component wraps the animator's controller in an override controller of its own when
// it is made; enabling applies the table (base clip -> replacement; a base clip the
// table does not name keeps its current clip), disabling restores what the controller
// had before. The whole list goes to the controller in one call. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Component.h"
#include "framework/pools/ListPool.h"

namespace Game {

// Base clip -> replacement clip.
class AnimationClipPairs final : public Engine::ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  std::map<Engine::AnimationClipPtr, Engine::AnimationClipPtr> pairs;
  // The replacement of `clip`, or none.
  Engine::AnimationClipPtr GetValClip(const Engine::AnimationClipPtr& clip) const;
};

// Editing-time settings of the tool that builds pair tables; nothing reads it at run time.
class AnimatorClipFormat final : public Engine::ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  std::string keyName;
  std::string formatFolder;
  std::string originFolder;
  std::vector<std::string> animFolders;
  std::string originPath = "Assets/Game/RunTimeRes/actor/role";
  std::string piaodaiPath = "Assets/Game/Res/actor/role";
  std::string commonPath = "Assets/Game/Res/actor/public";
  std::map<std::string, Engine::AnimationClipPtr> clipCache;
  std::vector<AnimationClipPairs*> pairTables;
  std::vector<std::string> paths;
};

class AnimatorClipOverride final : public Engine::MonoBehaviour {
 public:
  using OverrideList = std::vector<std::pair<Engine::AnimationClipPtr, Engine::AnimationClipPtr>>;

  AnimatorClipOverride() = default;
  AnimatorClipOverride(const AnimatorClipOverride& other)
      : MonoBehaviour(other), overrideData(other.overrideData) {}

  // The table in force (may be none). Setting a different one applies it at once, or
  // restores the base clips when it is none.
  Engine::Ref<AnimationClipPairs> overrideData;
  void SetOverrideData(AnimationClipPairs* data);
  AnimationClipPairs* GetOverrideData() const { return overrideData.Get(); }

  // The controller this component put on the animator (none without an animator).
  Engine::AnimatorOverrideController* OverrideController() const { return controller_.get(); }
  const OverrideList* OriginalOverrides() const { return originalOverrides_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using PairListPool = ListPool<std::pair<Engine::AnimationClipPtr, Engine::AnimationClipPtr>>;
  void Flush();
  void ApplyOriginal();

  Engine::Ref<Engine::Animator> animator_;
  std::shared_ptr<Engine::AnimatorOverrideController> controller_;
  PairListPool::Handle originalOverrides_;
  PairListPool::Handle dataOverrides_;
};

}  // namespace Game
