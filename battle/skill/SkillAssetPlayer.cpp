/*
 * Plays one SkillAsset at a time on a game object: Play creates or reuses an instance per feature,
 * files it under the keys that start and end it, and raises the begin point. Further keys come
 * from animator events or are thrown by instances; they meet in OnTriggerPoint, which triggers the
 * matching instances and so may raise more. Since Stop or a new Play can happen inside such a
 * dispatch, the loops compare playSerial_, and stopped instances are retired before they are
 * reused. Update notices completion, stops the play and tells SkillManager.
 */
#include "battle/skill/SkillAssetPlayer.h"

#include <charconv>

#include "battle/skill/SkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game {

// ---------------------------------------------------------------- instance to player
// The calls an instance makes into its player live here, with the player.

namespace {

// The shared builder of thrown keys, one per nesting level, so a point raised while
// another key is being matched never overwrites it. Capacity 64 each, kept.
std::string& KeyBuilder(int depth) {
  static std::vector<std::string> builders;
  while (static_cast<int>(builders.size()) <= depth) builders.emplace_back().reserve(64);
  return builders[static_cast<std::size_t>(depth)];
}
int g_throwDepth = 0;

}  // namespace

void SkillFeatureInst::SetPlayer(SkillAssetPlayer* p) { player_ = Engine::Ref<SkillAssetPlayer>(p); }

SkillPlayParam* SkillFeatureInst::PlayerParam() const {
  SkillAssetPlayer* p = Player();
  return p ? p->Param() : nullptr;
}

void SkillFeatureInst::ThrowTrigger(const std::string& pointKey, SkillPlayParam* overrideParam) {
  if (released || !data || !data->hasThrowTriggerPoints) return;
  SkillAssetPlayer* player = Player();
  if (!player) return;
  std::string& key = KeyBuilder(g_throwDepth);
  key.clear();
  // The thrown key is the trigger key, the point and the index: "SkillFeatureEffect", "Triggered"
  // and 2 give "SkillFeatureEffectTriggered2".
  key.append(triggerKey).append(pointKey);
  // The longest int, -2147483648, takes 11 characters, so to_chars has room for any index.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  key.append(digits, end);
  ++g_throwDepth;
  for (const SkillAssetTriggerPoint& p : data->throwTriggerPoints) {
    // A stored key matches when the thrown key begins with it, so "SkillFeatureEffectTriggered"
    // matches whatever the index is. The stored text is what gets dispatched, so features waiting
    // for the point must name that text, not the longer one.
    const std::string& pk = p.Key();
    if (key.compare(0, pk.size(), pk) == 0 && pk.size() <= key.size())
      player->OnTriggerPoint(pk, this, overrideParam);
    if (released) break;  // a stop reached from the dispatch
  }
  --g_throwDepth;
  key.clear();
}

SkillAssetPlayer::~SkillAssetPlayer() {
  UnlistenAll();
  for (auto& inst : featureInstHash_) inst->Release();
}

// The animator is looked up on each call, not just on creation, so a replaced one is picked up
// here. Listen moves the listeners over at the next Play.
SkillAssetPlayer* SkillAssetPlayer::GetOrCreate(Engine::GameObject* obj) {
  if (Engine::IsNull(obj)) return nullptr;
  auto* player = obj->GetComponent<SkillAssetPlayer>();
  if (!player) player = obj->AddComponent<SkillAssetPlayer>();
  player->SetAnimator(obj->GetComponent<Engine::Animator>());
  return player;
}

// Hands out the emptied list of the current nesting level. Callers fetch it before raising
// dispatchDepth_, so a dispatch started inside their loop works on the next level's list and
// leaves theirs alone.
SkillAssetPlayer::InstList& SkillAssetPlayer::Scratch() {
  while (static_cast<int>(scratch_.size()) <= dispatchDepth_) scratch_.emplace_back();
  InstList& list = scratch_[static_cast<std::size_t>(dispatchDepth_)];
  list.clear();
  return list;
}

// Keeps one listener per event name, however many points wait for it; OnAnimatorEvent picks the
// points. Listeners outlast Stop and serve later plays.
void SkillAssetPlayer::Listen(const std::string& eventName) {
  Engine::Animator* anim = animator_.Get();
  auto it = animListeners_.find(eventName);
  if (it != animListeners_.end()) {
    if (it->second.animator.Get() == anim) return;
    // The actor's animator changed since: move the listener over.
    Velmora::AnimatorExtensions::UnlistenEvent(it->second.animator.Get(), eventName, it->second.handle);
    animListeners_.erase(it);
  }
  if (!anim) return;
  const Velmora::AnimatorListenHandle h = Velmora::AnimatorExtensions::ListenEvent(
      anim, eventName, [this, eventName](const std::string& p, const Engine::AnimatorStateInfo&) {
        OnAnimatorEvent(eventName, p);
      });
  animListeners_[eventName] = {Engine::Ref<Engine::Animator>(anim), h};
}

// The callbacks hold a bare `this`, so this has to run before the player goes away.
void SkillAssetPlayer::UnlistenAll() {
  for (auto& [name, l] : animListeners_)
    if (Engine::Animator* a = l.animator.Get()) Velmora::AnimatorExtensions::UnlistenEvent(a, name, l.handle);
  animListeners_.clear();
}

bool SkillAssetPlayer::Play(SkillAsset* source, SkillPlayParam* param) {
  if (IsPlaying() || Engine::IsNull(source)) return false;
  ++playSerial_;
  Engine::Animator* anim = animator_.Get();
  playingAsset_ = Engine::Ref<SkillAsset>(source);
  // The parameter and, when the same skill plays again, the instances of the last play
  // are reused, so a skill played over and over allocates nothing.
  static const SkillPlayParam kNoTargets;
  if (!param_) param_ = std::make_unique<SkillPlayParam>();
  param_->Assign(param ? *param : kNoTargets);
  // Has to come before the next test: the last play's instances become spares here and are dropped
  // together if the asset or the kind generation has changed. The other way round, instances of
  // another asset would be kept as spares of this one.
  FreeRetired();
  if (spareAsset_.Get() != source || spareGeneration_ != SkillFeatureInst::KindGeneration()) spare_.clear();
  spareAsset_ = Engine::Ref<SkillAsset>(source);
  spareGeneration_ = SkillFeatureInst::KindGeneration();
  param_->anim = anim;
  param_->defaultAnimSpeed = anim ? anim->speed : 1.0f;
  param_->Player = this;

  if (anim)
    source->ForeachTriggerPoint([this](const SkillAssetTriggerPoint& p) {
      if (p.type == SkillAssetTriggerPoint::Type::Anim) Listen(p.param1);
    });

  // featureInstHash_ owns the instances while the two maps hold bare pointers to them, so all
  // three are cleared together in Stop. A feature for which Create returns nothing is left out of
  // the play.
  source->ForeachFeature([this](SkillFeature& f, int index) {
    std::unique_ptr<SkillFeatureInst> inst = TakeSpare(&f, index);
    if (!inst) inst = SkillFeatureInst::Create(&f, index);
    if (!inst) return;
    inst->Init();
    inst->SetPlayer(this);
    featureInsts_[f.animTriggerData.eventName].push_back(inst.get());
    if (f.hasEndTrigger) featureEndInsts_[f.endTriggerData.eventName].push_back(inst.get());
    featureInstHash_.push_back(std::move(inst));
  });

  beginTime_ = Engine::Time::TimeSinceStartup();
  forceCompleted_ = false;
  // Comes last because the dispatch needs the maps, the parameter and the start time. A feature
  // may already stop the play in here; the result is still true.
  OnTriggerPoint(SkillAssetTriggerPoint::BeginPointKey, nullptr, nullptr);
  return true;
}

void SkillAssetPlayer::OnAnimatorEvent(const std::string& eventName, const std::string& p) {
  SkillAsset* asset = playingAsset_.Get();
  if (!asset) return;
  const unsigned serial = playSerial_;
  ++dispatchDepth_;
  // A point with param1 "attack" and param2 "2" fires for the event "attack" with parameter "2"
  // but not with "3". With param2 empty it fires for both.
  auto fire = [&](const SkillAssetTriggerPoint& point) {
    if (serial != playSerial_) return;  // stopped or replayed from inside the dispatch
    if (point.type != SkillAssetTriggerPoint::Type::Anim || point.param1 != eventName) return;
    if (!point.param2.empty() && point.param2 != p) return;
    OnTriggerPoint(point.Key(), nullptr, nullptr);
  };
  if (asset->triggerPoints)
    for (const auto& point : *asset->triggerPoints) fire(point);
  // Throw points of features are tested as well, so an animator event can raise one without its
  // feature having thrown it.
  asset->ForeachFeature([&](const SkillFeature& f, int) {
    if (!f.hasThrowTriggerPoints) return;
    for (const auto& point : f.throwTriggerPoints) fire(point);
  });
  --dispatchDepth_;
}

// Sets a flag that IsComplete reads; the stop itself follows in Update. Stop cancels waiting
// tasks, so a delay begun in one play cannot complete the next.
Engine::Routine SkillAssetPlayer::ForceCompleteAfter(float delay) {
  // 0 or less: at the end of this frame, so completion is seen next frame at the latest.
  if (delay > 0)
    co_await Engine::WaitForSeconds{delay};
  else
    co_await Engine::WaitForEndOfFrame{};
  forceCompleted_ = true;
}

void SkillAssetPlayer::OnTriggerPoint(const SkillAssetTriggerPoint* point, SkillFeatureInst* source,
                                      SkillPlayParam* overrideParam) {
  if (!point) return;
  OnTriggerPoint(point->Key(), source, overrideParam);
}

void SkillAssetPlayer::OnTriggerPoint(const std::string& pointKey, SkillFeatureInst* source,
                                      SkillPlayParam* overrideParam) {
  SkillAsset* asset = playingAsset_.Get();
  // Without an asset, Stop releases any instances left and changes the serial, which ends dispatch
  // loops further up the stack.
  if (!asset) {
    Stop();
    return;
  }
  const unsigned serial = playSerial_;
  if (asset->isForceComplete && asset->forceCompleteTriggerData.eventName == pointKey) {
    Engine::Coroutine h =
        Engine::StartCoroutine(this, ForceCompleteAfter(asset->forceCompleteTriggerData.delayTime));
    if (h) forceTasks_.push_back(h);
  }
  SkillPlayParam* param = overrideParam ? overrideParam : param_.get();
  if (auto it = featureInsts_.find(pointKey); it != featureInsts_.end()) {
    // The loop runs over a copy because a trigger that reaches Stop empties the list in the map,
    // and a Play after that fills it again.
    InstList& snapshot = Scratch();
    snapshot.assign(it->second.begin(), it->second.end());
    ++dispatchDepth_;
    for (SkillFeatureInst* inst : snapshot) {
      if (serial != playSerial_) break;
      inst->Trigger(source, param);
    }
    --dispatchDepth_;
  }
  if (serial != playSerial_) return;
  // Ends come after starts, so a feature with the same key for both is triggered and then ended
  // within one dispatch.
  if (auto it = featureEndInsts_.find(pointKey); it != featureEndInsts_.end()) {
    InstList& snapshot = Scratch();
    snapshot.assign(it->second.begin(), it->second.end());
    ++dispatchDepth_;
    for (SkillFeatureInst* inst : snapshot) {
      if (serial != playSerial_) break;
      inst->TriggerEnd();
    }
    --dispatchDepth_;
  }
}

// A forced completion wins unless the parameter ignores it. Otherwise the asset's time is a
// minimum: with time 1.5, a skill whose instances have all finished after 1 second stays
// incomplete for another half second. A time of 0 sets no minimum, and without instances nothing
// else holds completion back.
bool SkillAssetPlayer::IsComplete() const {
  if (forceCompleted_ && !(param_ && param_->IsIgnoreForceComplete)) return true;
  if (SkillAsset* asset = playingAsset_.Get())
    if (asset->time > 0 && Engine::Time::TimeSinceStartup() - beginTime_ < asset->time) return false;
  for (const auto& inst : featureInstHash_)
    if (!inst->IsComplete()) return false;
  return true;
}

void SkillAssetPlayer::ForeachTriggerPoint(
    const std::function<void(const SkillAssetTriggerPoint&)>& action) const {
  if (SkillAsset* asset = playingAsset_.Get()) asset->ForeachTriggerPoint(action);
}

void SkillAssetPlayer::StopForced() {
  std::vector<Engine::Coroutine> tasks;
  tasks.swap(forceTasks_);
  for (const auto& t : tasks) Engine::StopCoroutine(t);
  tasks.clear();
  forceTasks_.swap(tasks);  // keep the capacity
}

void SkillAssetPlayer::Stop() {
  // Raised first, so dispatch loops on the stack end after the instance they are in. The parameter
  // and the animator listeners are left in place for the next play.
  ++playSerial_;
  playingAsset_.Reset();
  StopForced();
  for (auto& inst : featureInstHash_) inst->Release();
  // Freed later: a dispatch or an instance's own task may be on the stack right now.
  for (auto& inst : featureInstHash_) retired_.push_back(std::move(inst));
  featureInstHash_.clear();
  // Just the lists are emptied; the map entries stay, so playing again reuses them.
  for (auto& [key, list] : featureInsts_) list.clear();
  for (auto& [key, list] : featureEndInsts_) list.clear();
  forceCompleted_ = false;
}

void SkillAssetPlayer::FreeRetired() {
  if (dispatchDepth_ != 0 || retired_.empty()) return;
  // One still inside its own performance stays retired until it has returned.
  std::size_t kept = 0;
  // Closes the gaps in place and keeps the order. With four retired instances of which the second
  // and fourth are still performing, those two move to positions 0 and 1, the others become
  // spares, and the list shrinks to 2.
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    if (!retired_[i]->IsPerforming())
      spare_.push_back(std::move(retired_[i]));
    else if (kept++ != i)
      retired_[kept - 1] = std::move(retired_[i]);
  }
  retired_.resize(kept);
}

std::unique_ptr<SkillFeatureInst> SkillAssetPlayer::TakeSpare(const SkillFeature* feature, int index) {
  for (std::size_t i = 0; i < spare_.size(); ++i) {
    if (spare_[i]->Data() != feature || spare_[i]->Index() != index) continue;
    std::unique_ptr<SkillFeatureInst> inst = std::move(spare_[i]);
    // The order of spares does not matter, so the last one fills the gap instead of shifting the
    // rest.
    spare_[i] = std::move(spare_.back());
    spare_.pop_back();
    return inst;
  }
  return nullptr;
}

void SkillAssetPlayer::Update() {
  FreeRetired();
  if (!IsPlaying() || !IsComplete()) return;
  // Stopping before the callback leaves the player free, so the code it reaches can start the next
  // skill at once; Play refuses while one is playing.
  Stop();
  SkillManager::OnSkillPlayComplete(this);
}

// The animator listeners stay registered while disabled. Events that arrive then find no playing
// asset and are ignored.
void SkillAssetPlayer::OnDisable() { Stop(); }

void SkillAssetPlayer::OnDestroy() {
  UnlistenAll();
  if (IsPlaying()) Stop();
}

}  // namespace Game
