#include "battle/skill/SkillFeatureInst.h"

#include <unordered_map>

#include "framework/logging/LogSystem.h"
#include "framework/schedule/OrlithScheduler.h"

namespace Game {

namespace {

const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("SkillFeatureInst"); }

std::unordered_map<std::type_index, SkillFeatureInst::Factory>& Factories() {
  static std::unordered_map<std::type_index, SkillFeatureInst::Factory> f;
  return f;
}

unsigned g_kindGeneration = 0;

}  // namespace

SkillFeatureInst::~SkillFeatureInst() { StopTasks(); }

void SkillFeatureInst::RegisterKind(std::type_index featureType, Factory factory) {
  Factories()[featureType] = std::move(factory);
  ++g_kindGeneration;
}

unsigned SkillFeatureInst::KindGeneration() { return g_kindGeneration; }

std::unique_ptr<SkillFeatureInst> SkillFeatureInst::Create(SkillFeature* feature, int index) {
  if (!feature) {
    Log().LogError("Unknown feature:{0}", "null");
    return nullptr;
  }
  std::unique_ptr<SkillFeatureInst> inst;
  if (auto it = Factories().find(typeid(*feature)); it != Factories().end() && it->second)
    inst = it->second(*feature);
  else
    inst = MakeBuiltIn(*feature);
  if (!inst) {
    Log().LogError("Unknown feature:{0}", feature->TypeName());
    return nullptr;
  }
  inst->data = feature;
  inst->index = index;
  inst->triggerKey = feature->TypeName();
  return inst;
}

void SkillFeatureInst::Init() {
  StopTasks();
  released = terminated = triggered = started = false;
  skippedForNoHit_ = false;
}

bool SkillFeatureInst::IsComplete() const {
  // Skipped for want of a struck target, an instance is done even with an end trigger
  // that will never see it start.
  return triggered && triggerTasks_.empty() && (started == terminated || skippedForNoHit_);
}

void SkillFeatureInst::performTrigger(SkillFeatureInst*, SkillPlayParam*) {}

void SkillFeatureInst::Release() {
  if (released) return;
  released = true;
  StopTasks();
}

void SkillFeatureInst::StopTasks() {
  // Stopping a routine only ends its frame; none of them touches these lists then, so
  // they are walked in place and keep their capacity for the next play.
  for (const Task& t : triggerTasks_) Orlith::Scheduler::StopRunCoroutine(t.handle);
  triggerTasks_.clear();
  for (const Task& t : endTasks_) Orlith::Scheduler::StopRunCoroutine(t.handle);
  endTasks_.clear();
}

void SkillFeatureInst::Forget(std::vector<Task>& tasks, unsigned serial) {
  for (auto it = tasks.begin(); it != tasks.end(); ++it)
    if (it->serial == serial) {
      tasks.erase(it);
      return;
    }
}

Engine::Routine SkillFeatureInst::DelayedTrigger(unsigned serial, float delay,
                                                 Engine::Ref<SkillFeatureInst> source,
                                                 Engine::Ref<SkillPlayParam> param) {
  if (delay > 0)
    co_await Engine::WaitForSeconds{delay};
  else
    co_await Orlith::Scheduler::WaitForEndOfFrame;
  Forget(triggerTasks_, serial);  // this task's own handle only
  if (released) co_return;
  if (data && data->hasEndTrigger) started = true;
  SkillPlayParam* p = param.Get();
  if (!p) p = PlayerParam();  // an override parameter that went meanwhile
  // Counted down even when the kind's action throws (the routine then ends, logged).
  struct Performing {
    int& n;
    explicit Performing(int& c) : n(++c) {}
    ~Performing() { --n; }
    Performing(const Performing&) = delete;
    Performing& operator=(const Performing&) = delete;
  } performing(performing_);
  performTrigger(source.Get(), p);
}

void SkillFeatureInst::Trigger(SkillFeatureInst* source, SkillPlayParam* param) {
  if (released || !data) return;
  triggered = true;
  if (data->triggerIfHit && (!param || param->behiterIdx.empty())) {
    skippedForNoHit_ = true;
    return;
  }
  skippedForNoHit_ = false;
  const unsigned serial = ++nextSerial_;
  // The routine waits before touching anything, so the handle is stored before it runs.
  Engine::Coroutine h = Orlith::Scheduler::RunCoroutine(
      DelayedTrigger(serial, data->animTriggerData.delayTime, Engine::Ref<SkillFeatureInst>(source),
                     Engine::Ref<SkillPlayParam>(param)));
  if (h) triggerTasks_.push_back({serial, h});
}

Engine::Routine SkillFeatureInst::DelayedEnd(unsigned serial, float delay) {
  co_await Engine::WaitForSeconds{delay};
  Forget(endTasks_, serial);
  if (!released) Terminate();
}

void SkillFeatureInst::TriggerEnd() {
  if (released || !data) return;
  if (data->endTriggerData.delayTime > 0) {
    const unsigned serial = ++nextSerial_;
    Engine::Coroutine h = Orlith::Scheduler::RunCoroutine(DelayedEnd(serial, data->endTriggerData.delayTime));
    if (h) endTasks_.push_back({serial, h});
    return;
  }
  Terminate();
}

void SkillFeaturePlainInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  if (!dynamic_cast<const SkillFeatureAudioPlay*>(data))
    ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
