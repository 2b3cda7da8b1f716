#pragma once
// The run-time instance of one feature of a playing skill. The player creates one per
// feature at play, triggers it when its start point fires, ends it when its end point
// fires and releases it at stop. The base does the timing; each kind (animation,
// effect, flyer, camera, Lua function, material, hit event, audio) overrides
// performTrigger with its action and, where it holds something, Terminate, IsComplete
// and Release.
//
// For the kinds:
//   - performTrigger may run several times in one play (a start key that fires again
//     triggers again): a kind that subscribes a listener or makes an object removes the
//     previous one first;
//   - every kind but audio ends performTrigger with ThrowTrigger(Triggered, param);
//   - nothing performs after Release (the base stops every pending task then);
//   - a kind is made by the factory registered for its feature type (RegisterKind);
//     a feature without a registered factory gets its built-in kind (SkillFeatureKinds.cpp),
//     any other type logs "Unknown feature:"<type>.
// Engine objects only so that script handles read nil once an instance is gone.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillPlayParam.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace Game {

class SkillAssetPlayer;

class SkillFeatureInst : public Engine::Object {
 public:
  using Factory = std::function<std::unique_ptr<SkillFeatureInst>(SkillFeature& feature)>;

  ~SkillFeatureInst() override;

  // The instance kind for the feature's type; null (logged) for an unknown type or a
  // null feature.
  static std::unique_ptr<SkillFeatureInst> Create(SkillFeature* feature, int index);
  // Puts the factory of a kind in place (replacing the plain instance for that type).
  static void RegisterKind(std::type_index featureType, Factory factory);
  // Changes with every registration (players drop instances kept for reuse then).
  static unsigned KindGeneration();
  template <class Feature, class Inst>
  static void RegisterKind() {
    RegisterKind(typeid(Feature), [](SkillFeature&) { return std::make_unique<Inst>(); });
  }

  // Virtual operations, in this order.
  virtual void Init();
  virtual void Terminate() { terminated = true; }
  virtual bool IsComplete() const;
  virtual void performTrigger(SkillFeatureInst* source, SkillPlayParam* param);
  virtual void Release();

  void Start() { started = true; }
  // Start point fired: perform after the feature's delay (or at the end of this frame).
  void Trigger(SkillFeatureInst* source, SkillPlayParam* param);
  // End point fired: terminate after the end delay (or now).
  void TriggerEnd();
  // Raises the feature's throw points whose key starts "<triggerKey><pointKey><index>".
  void ThrowTrigger(const std::string& pointKey, SkillPlayParam* overrideParam = nullptr);

  int Index() const { return index; }
  SkillFeature* Data() const { return data; }
  SkillAssetPlayer* Player() const { return player_.Get(); }
  void SetPlayer(SkillAssetPlayer* p);
  bool Released() const { return released; }
  bool Triggered() const { return triggered; }
  bool Started() const { return started; }
  bool Terminated() const { return terminated; }
  // Delayed performances still waiting (each trigger has its own).
  int PendingTriggerCount() const { return static_cast<int>(triggerTasks_.size()); }
  // Inside its own performTrigger right now (a script it called may have stopped the play).
  bool IsPerforming() const { return performing_ > 0; }

 protected:
  SkillFeatureInst() = default;
  void DestroyNow() override {}
  // The built-in instance kind for the feature's type; null for a type of none of them.
  static std::unique_ptr<SkillFeatureInst> MakeBuiltIn(SkillFeature& feature);

  int index = 0;
  SkillFeature* data = nullptr;
  bool released = false;
  bool triggered = false;
  bool started = false;
  bool terminated = false;
  std::string triggerKey;  // the feature's class name without namespace

 private:
  struct Task {
    unsigned serial;
    Engine::Coroutine handle;
  };
  Engine::Routine DelayedTrigger(unsigned serial, float delay, Engine::Ref<SkillFeatureInst> source,
                                 Engine::Ref<SkillPlayParam> param);
  Engine::Routine DelayedEnd(unsigned serial, float delay);
  static void Forget(std::vector<Task>& tasks, unsigned serial);
  void StopTasks();

  SkillPlayParam* PlayerParam() const;
  Engine::Ref<SkillAssetPlayer> player_;
  std::vector<Task> triggerTasks_;
  std::vector<Task> endTasks_;
  unsigned nextSerial_ = 0;
  bool skippedForNoHit_ = false;
  int performing_ = 0;  // triggered without a struck target: done without acting
};

// The plain instance: no action of its own; throws "Triggered" like every acting kind
// (the audio kind does not). For tests and tools; every feature type has its own kind.
class SkillFeaturePlainInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
};

}  // namespace Game
