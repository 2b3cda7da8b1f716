#pragma once
// Plays a buff asset's stages on one actor. Each stage key plays through a BuffInstance
// that shows the stages' effects, renderer effects and animations, knows (through its
// wait job) when all of them have run out, and undoes them on stop. A play with nothing
// to wait for (a looping effect, an effect without an "end") is continuous: it runs
// until stopped and never reports finishing. Main thread only; the waiting runs on the
// kit scheduler, each wait guarded so that it dies with its instance.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/anim/AnimatorEvents.h"
#include "battle/buff/BuffAsset.h"
#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "framework/schedule/WaitJob.h"

namespace Game {

// The callbacks the battle scripts assign for buffs (reached as BuffManager's statics).
struct BuffCallbacks {
  using GetAnchorDelegate = std::function<Engine::GameObject*(BuffAnchorType, Engine::GameObject*)>;
  using PlayAnimDelegate = std::function<void(Engine::Animator*, std::string)>;
  // The object an effect of that anchor is parented under; unset or none: the actor.
  static inline GetAnchorDelegate GetAnchorDel;
  static inline PlayAnimDelegate PlayAnimDel;
};

class BuffPlayer {
 public:
  class BuffInstance {
   public:
    explicit BuffInstance(Engine::GameObject* actor);
    ~BuffInstance();
    BuffInstance(const BuffInstance&) = delete;
    BuffInstance& operator=(const BuffInstance&) = delete;

    // Plays the stages (of one key); OnFinished runs once they have all run out.
    void Play(const std::vector<const BuffStage*>& stages, std::function<void()> OnFinished);
    // Undoes the play now (with force, or when it has run out) or once it runs out; a
    // given `waitForDone` holds a handle until then. With an asset, its renderer effects
    // are reverted too.
    void Stop(bool isForce, WaitJob* waitForDone = nullptr, BuffAsset* asset = nullptr);

    bool Reverted() const { return reverted_; }

    struct AnimEndListener {
      Engine::Ref<Engine::Animator> animator;
      Velmora::AnimatorListenHandle handle = 0;
      std::string animName;
      int waitHandle = -1;
    };

    Engine::Ref<Engine::GameObject> actor;
    Engine::Ref<Engine::Animator> animator;
    float defaultAnimSpeed = 1.0f;
    std::vector<AnimEndListener> animEndEvent;  // pending "end" listeners, one per animation stage
    std::vector<Engine::Ref<Engine::GameObject>> effects;
    Engine::Ref<BuffAsset> buffAsset;
    WaitJob waitJob{"waitJob"};

   private:
    void Revert();
    void OnAnimEnd(const std::string& animName, const std::string& param);
    void RemoveAnimListener(std::size_t index);
    // Runs `then` on the first frame `job` is done, unless this instance is gone by then.
    Engine::Coroutine WhenDone(WaitJob& job, std::function<void()> then);
    static Engine::Routine WaitDone(std::weak_ptr<int> life, WaitJob* job, std::function<void()> then);

    std::vector<Engine::Coroutine> playWatches_;  // cancelled by a revert
    std::vector<Engine::Coroutine> stopWatches_;
    bool reverted_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
  };

  BuffPlayer(Engine::GameObject* go, BuffAsset* asset);
  ~BuffPlayer();
  BuffPlayer(const BuffPlayer&) = delete;
  BuffPlayer& operator=(const BuffPlayer&) = delete;

  bool IsPlaying() const { return !buffInstances.empty(); }
  bool IsPlaying(const std::string& stageKey) const { return buffInstances.count(stageKey) != 0; }
  bool HasStage(const std::string& key) const;

  void Play(const std::string& stageKey, std::function<void()> OnFinished = nullptr);
  void Stop(const std::string& stageKey);
  void Stop();
  // Ends the player: with force at once, otherwise once every stage has run out (its
  // renderer effects are then reverted); OnRemoveAction runs when that is done.
  void Remove(bool isForce = false);
  void Dispose();

  Engine::GameObject* GetGameObject() const { return actor.Get(); }
  void SetGameObject(Engine::GameObject* go) { actor = Engine::Ref<Engine::GameObject>(go); }
  BuffAsset* GetBuffAsset() const { return buffAsset.Get(); }
  void SetBuffAsset(BuffAsset* asset) { buffAsset = Engine::Ref<BuffAsset>(asset); }

  Engine::Ref<Engine::GameObject> actor;
  Engine::Ref<BuffAsset> buffAsset;
  std::function<void()> OnRemoveAction;
  std::map<std::string, std::unique_ptr<BuffInstance>> buffInstances;

 private:
  friend class BuffManager;
  void RunRemoveAction();
  // Keeps a stopped instance until its revert has happened.
  void Retire(std::unique_ptr<BuffInstance> instance);
  static Engine::Routine WaitRemoved(std::weak_ptr<int> life, BuffPlayer* self);

  std::vector<std::unique_ptr<BuffInstance>> retiring_;
  std::unique_ptr<WaitJob> waitForAllBuff_;
  Engine::Coroutine removeWatch_;
  bool assetReleaseChained_ = false;  // the manager's removal has been chained in
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Game
