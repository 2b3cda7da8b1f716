/*
 * Plays stages by giving each running part (clip, effect, animation) a handle of the instance's
 * wait job and polling that job until it is done. Parts hand their handles back through callbacks,
 * and the finished job leads to Revert, which undoes everything. BuffPlayer keeps one instance per
 * stage key, and moves a stopped one that is still running out into a retiring list, so that its
 * watch can finish. Callbacks and watches hold a weak `life` token and check it before they touch
 * the instance or player.
 */
#include "battle/buff/BuffPlayer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/KitScheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "render/effects/RendererEffect.h"

namespace Game {
namespace {

using ClipPool = ResourcePool<Engine::AnimationClip>;

// Passing true includes inactive children. A null actor gives an empty list, so callers can loop
// without a check.
std::vector<RendererEffect*> RendererEffectsOf(Engine::GameObject* actor) {
  return actor ? actor->GetComponentsInChildren<RendererEffect>(true) : std::vector<RendererEffect*>{};
}

bool IsLooping(const Engine::AnimationClip& clip) { return clip.wrapMode == Engine::WrapMode::Loop; }

}  // namespace

// ---------------------------------------------------------------- instance

BuffPlayer::BuffInstance::BuffInstance(Engine::GameObject* go) : actor(go) {
  Engine::Animator* anim = nullptr;
  if (go) {
    anim = go->GetComponent<Engine::Animator>();
    if (!anim) anim = go->GetComponentInChildren<Engine::Animator>(true);
  }
  if (!anim) {
    Engine::Debug::LogError("未找到动画机");
    return;
  }
  animator = Engine::Ref<Engine::Animator>(anim);
  defaultAnimSpeed = anim->speed;
}

// The watches are cancelled first because their callbacks capture this instance.
BuffPlayer::BuffInstance::~BuffInstance() {
  for (auto& w : playWatches_) Engine::StopCoroutine(w);
  for (auto& w : stopWatches_) Engine::StopCoroutine(w);
  if (!animEndEvent.empty()) {
    if (Engine::Animator* anim = animator.Get()) anim->speed = defaultAnimSpeed;
    while (!animEndEvent.empty()) RemoveAnimListener(animEndEvent.size() - 1);
  }
  // An instance dropped with its player (never reverted) still gives its effects back.
  if (GameObjectPool* pool = GameObjectPool::Singleton())
    for (auto& ref : effects)
      if (Engine::GameObject* obj = ref.Get()) {
        // The callback is cleared before the release, since the pooled object may be handed out
        // again and would still report to this instance.
        if (auto* te = obj->GetComponent<TimeEvent>()) te->SetTimeEvent(nullptr);
        pool->Release(obj);
      }
}

Engine::Routine BuffPlayer::BuffInstance::WaitDone(std::weak_ptr<int> life, WaitJob* job,
                                                   std::function<void()> then) {
  while (!life.expired() && !job->Done()) co_await Engine::NextFrame{};
  // `then` may end this instance: nothing of it is touched afterwards.
  if (!life.expired()) then();
}

// The token is copied into the coroutine, so the loop can see that the instance is gone before it
// reads `job`, which may be a member of it.
Engine::Coroutine BuffPlayer::BuffInstance::WhenDone(WaitJob& job, std::function<void()> then) {
  return detail::RunKitRoutine(WaitDone(life_, &job, std::move(then)));
}

void BuffPlayer::BuffInstance::Play(const std::vector<const BuffStage*>& stages,
                                    std::function<void()> OnFinished) {
  // With no stages nothing starts and OnFinished is not called.
  if (stages.empty()) return;
  reverted_ = false;
  bool continuous = false;
  Engine::GameObject* go = actor.Get();
  std::weak_ptr<int> life = life_;
  for (const BuffStage* stage : stages) {
    if (stage->hasRendererEffect) {
      const RendererEffectData& data = stage->rendererEffectData;
      std::shared_ptr<Engine::AnimationClip> clip;
      const bool held = ClipPool::Instance().Get(data.animationClipName, clip, false) && clip;
      // With no loaded clip, or a looping one, there is no end to wait for, so the whole play
      // becomes continuous.
      if (!held || IsLooping(*clip)) {
        for (RendererEffect* effect : RendererEffectsOf(go)) effect->Play(data);
        continuous = true;
      } else {
        // One handle covers all renderers of the stage, so the first clip to end gives it back.
        const int handle = waitJob.Add();
        for (RendererEffect* effect : RendererEffectsOf(go))
          effect->Play(data, [this, life, handle](Engine::AnimationClip*) {
            if (!life.expired()) waitJob.Remove(handle);
          });
      }
    }
    if (stage->hasEffect && stage->effectId != 0) {
      const Velmora::AssetID id = ResManager::EffectIdToAssetId(stage->effectId);
      Engine::GameObject* parent =
          BuffCallbacks::GetAnchorDel ? BuffCallbacks::GetAnchorDel(stage->anchorType, go) : go;
      // Catches an anchor callback that returns null as well.
      if (!parent) parent = go;
      GameObjectPool* pool = GameObjectPool::Singleton();
      Engine::GameObject* obj = (pool && !id.IsEmpty()) ? pool->Get(id, parent, true) : nullptr;
      if (obj) {
        // Remembered so that Revert or the destructor can give the object back to the pool.
        effects.emplace_back(obj);
        TimeEvent* te = obj->GetComponent<TimeEvent>();
        if (te && te->HasEvent("end")) {
          const int handle = waitJob.Add();
          te->SetTimeEvent([this, life, handle](const std::string& key, float) {
            if (key == "end" && !life.expired()) waitJob.Remove(handle);
          });
        } else {
          continuous = true;
        }
      }
    }
    // Without an animator there is nothing to play and nothing to wait for.
    if (stage->hasAnim && animator) {
      Engine::Animator* anim = animator.Get();
      AnimEndListener listener;
      listener.waitHandle = waitJob.Add();
      listener.animName = stage->animName;
      listener.animator = animator;
      // Scales the stored default and not the current speed, so stages do not compound: with a
      // default of 1.2 and a scale of 0.5 the speed is 0.6, however many stages ran before in this
      // play.
      anim->speed = defaultAnimSpeed * stage->animSpeedScale;
      if (BuffCallbacks::PlayAnimDel) BuffCallbacks::PlayAnimDel(anim, stage->animName);
      // The name is copied so that the listener does not depend on the stage, which belongs to the
      // asset.
      const std::string name = stage->animName;
      listener.handle = Velmora::AnimatorExtensions::ListenEvent(
          anim, "end", [this, life, name](const std::string& param, const Engine::AnimatorStateInfo&) {
            if (!life.expired()) OnAnimEnd(name, param);
          });
      animEndEvent.push_back(std::move(listener));
    }
  }
  // One continuous part decides for all: if a one-shot clip and a looping effect share a key, the
  // clip's handle is dropped too. The job then counts as done, so a later Stop reverts at once.
  if (continuous) waitJob.Clear();
  waitJob.Start();
  if (waitJob.Done()) return;  // continuous or nothing to wait for: runs until stopped
  playWatches_.push_back(WhenDone(waitJob, [this, OnFinished = std::move(OnFinished)] {
    Stop(false);
    if (OnFinished) OnFinished();
  }));
}

// Settles one entry per call, so two stages with the same state name need two calls. The speed
// goes back to the default even while other animation stages are pending.
void BuffPlayer::BuffInstance::OnAnimEnd(const std::string& animName, const std::string& param) {
  if (param != animName) return;
  for (std::size_t i = 0; i < animEndEvent.size(); ++i) {
    if (animEndEvent[i].animName != animName) continue;
    if (Engine::Animator* anim = animator.Get()) anim->speed = defaultAnimSpeed;
    waitJob.Remove(animEndEvent[i].waitHandle);
    RemoveAnimListener(i);
    return;
  }
}

// The entry is moved out before the erase, because its animator and handle are still needed to
// unlisten.
void BuffPlayer::BuffInstance::RemoveAnimListener(std::size_t index) {
  AnimEndListener l = std::move(animEndEvent[index]);
  animEndEvent.erase(animEndEvent.begin() + static_cast<std::ptrdiff_t>(index));
  if (Engine::Animator* anim = l.animator.Get())
    Velmora::AnimatorExtensions::UnlistenEvent(anim, "end", l.handle);
}

void BuffPlayer::BuffInstance::Stop(bool isForce, WaitJob* waitForDone, BuffAsset* asset) {
  // Each call replaces the asset, and a call without one clears it, so Revert then leaves the
  // renderer effects alone.
  buffAsset = Engine::Ref<BuffAsset>(asset);
  if (isForce || waitJob.Done()) {
    Revert();
    return;
  }
  const int handle = waitForDone ? waitForDone->Add() : -1;
  // The job's handle goes back only after Revert, so whoever waits on `waitForDone` sees the play
  // already undone.
  stopWatches_.push_back(WhenDone(waitJob, [this, waitForDone, handle] {
    Revert();
    if (waitForDone) waitForDone->Remove(handle);
  }));
}

// Can run again, for example when Stop was called twice while waiting; effects and listeners are
// then already empty.
void BuffPlayer::BuffInstance::Revert() {
  GameObjectPool* pool = GameObjectPool::Singleton();
  for (auto& ref : effects) {
    Engine::GameObject* obj = ref.Get();
    if (!obj) continue;
    if (auto* te = obj->GetComponent<TimeEvent>()) te->SetTimeEvent(nullptr);
    if (pool) pool->Release(obj);
  }
  effects.clear();
  if (BuffAsset* asset = buffAsset.Get()) {
    const std::vector<RendererEffect*> renderers = RendererEffectsOf(actor.Get());
    // Covers all stages of the asset, not just those of this instance's key.
    for (const BuffStage& stage : asset->buffStages)
      if (stage.hasRendererEffect)
        for (RendererEffect* effect : renderers) effect->Revert(false);
  }
  // An empty list needs no reset, as OnAnimEnd has already restored the speed when it removed the
  // entries.
  if (!animEndEvent.empty()) {
    if (Engine::Animator* anim = animator.Get()) anim->speed = defaultAnimSpeed;
    while (!animEndEvent.empty()) RemoveAnimListener(animEndEvent.size() - 1);
  }
  // A play still waiting to finish never reports once undone.
  for (auto& w : playWatches_) Engine::StopCoroutine(w);
  playWatches_.clear();
  // Emptying and starting the job leaves it done, so stop watches still pending get through and
  // hand back their outer handles.
  waitJob.Clear();
  waitJob.Start();
  reverted_ = true;
}

// ---------------------------------------------------------------- player

BuffPlayer::BuffPlayer(Engine::GameObject* go, BuffAsset* asset) : actor(go), buffAsset(asset) {}

// The members then destroy the remaining instances, which release their effects. The removal job
// is destroyed before the retiring instances; their destructors cancel the watches pointing at it
// without using it.
BuffPlayer::~BuffPlayer() { Engine::StopCoroutine(removeWatch_); }

bool BuffPlayer::HasStage(const std::string& key) const {
  const BuffAsset* asset = buffAsset.Get();
  return asset && asset->GetStage(key) != nullptr;
}

void BuffPlayer::Retire(std::unique_ptr<BuffInstance> instance) {
  // Clears out instances that have finished since the last call. One already reverted is not
  // stored and is destroyed on return.
  std::erase_if(retiring_, [](const auto& i) { return i->Reverted(); });
  if (!instance->Reverted()) retiring_.push_back(std::move(instance));
}

void BuffPlayer::Play(const std::string& stageKey, std::function<void()> OnFinished) {
  // Moves a previous play of this key out of the map first; assigning over it would destroy it at
  // once instead of letting it run out.
  Stop(stageKey);
  auto instance = std::make_unique<BuffInstance>(actor.Get());
  BuffInstance* raw = instance.get();
  buffInstances[stageKey] = std::move(instance);
  std::vector<const BuffStage*> stages;
  if (const BuffAsset* asset = buffAsset.Get()) asset->GetStages(stageKey, stages);
  raw->Play(stages, std::move(OnFinished));
}

void BuffPlayer::Stop(const std::string& stageKey) {
  auto it = buffInstances.find(stageKey);
  if (it == buffInstances.end()) return;
  std::unique_ptr<BuffInstance> instance = std::move(it->second);
  buffInstances.erase(it);
  instance->Stop(false);
  Retire(std::move(instance));
}

void BuffPlayer::Stop() {
  // The instances stay in the map, so IsPlaying remains true until Stop with a key or Remove takes
  // them out.
  for (auto& [key, instance] : buffInstances) instance->Stop(false);
}

void BuffPlayer::RunRemoveAction() {
  if (OnRemoveAction) {
    // The action may replace itself or end this player; call a copy.
    std::function<void()> action = OnRemoveAction;
    action();
  }
}

void BuffPlayer::Remove(bool isForce) {
  if (!IsPlaying()) {
    RunRemoveAction();
    return;
  }
  // The instances leave the map: a removed player plays nothing, and a second Remove
  // finds it idle instead of undoing (and unregistering) it twice.
  auto instances = std::move(buffInstances);
  buffInstances.clear();
  if (isForce) {
    for (auto& [key, instance] : instances) instance->Stop(true);
    RunRemoveAction();
    return;
  }
  // A removal still waiting keeps its job (its instances hold handles of it).
  if (!waitForAllBuff_ || waitForAllBuff_->Done())
    waitForAllBuff_ = std::make_unique<WaitJob>("waitForAllBuff");
  // An instance that can revert at once adds no handle: with three instances and one still
  // running, the job waits for one.
  for (auto& [key, instance] : instances) {
    instance->Stop(false, waitForAllBuff_.get(), buffAsset.Get());
    Retire(std::move(instance));
  }
  waitForAllBuff_->Start();
  if (waitForAllBuff_->Done()) {
    RunRemoveAction();
    return;
  }
  // The new watch waits on the same job as an earlier one still pending, so the old one is
  // cancelled to keep the action from running twice.
  Engine::StopCoroutine(removeWatch_);
  removeWatch_ = detail::RunKitRoutine(WaitRemoved(life_, this));
}

Engine::Routine BuffPlayer::WaitRemoved(std::weak_ptr<int> life, BuffPlayer* self) {
  while (!life.expired() && !self->waitForAllBuff_->Done()) co_await Engine::NextFrame{};
  // The token is tested again because the loop also ends when the player is gone, and `self` must
  // not be touched then.
  if (!life.expired()) self->RunRemoveAction();
}

void BuffPlayer::Dispose() { Engine::Debug::LogError("回收Player"); }

}  // namespace Game
