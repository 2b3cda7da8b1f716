/*
 * Runs a controller's layers as state machines, one step per Update. Rebind copies the
 * controller's parameters and clones its behaviours, and ResetStates puts each layer in its
 * default state, to be entered on the next step. Evaluate then steps the layers in order: a
 * requested state comes first, then a pending entry, and otherwise time advances, events fire, and
 * either a transition is taken or the behaviours are updated. Behaviours and event receivers may
 * disable, destroy or rebind the animator from inside a step, so StillRunning is asked again after
 * they have run.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <exception>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Runs one callback and logs what it throws, so the remaining behaviours and receivers still get
// their call. An exception let through would also skip the line in Evaluate that clears stepping_,
// and later steps would then return at once.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

}  // namespace

// Templates may carry an animator; its controller is set by code that loads one.
void Animator::RegisterComponentType() {
  ComponentRegistry::Register<Animator>("Animator")
      .Field("speed", &Animator::speed)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable_);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (Animator::RegisterComponentType(), true);
}  // namespace

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: stable across runs, so hashes can be stored with data.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    // The unsigned char matters: a signed byte above 127 would be sign-extended and change the
    // upper bits of the hash. The result may be negative, so no sign test can tell a valid hash.
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

Animator::Animator() {
  (void)g_registered;
  SetName("Animator");
}
Animator::~Animator() = default;

// The copy takes the settings and the controller, then builds its own parameters, layers and
// behaviour clones. It starts in the default states with default parameter values, wherever the
// other animator is at the time.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      updateMode_(other.updateMode_),
      keepAnimatorStateOnDisable_(other.keepAnimatorStateOnDisable_),
      controller_(other.controller_) {
  Rebind();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  if (stepping_) {
    // Behaviours of the old controller are still on the stack: rebind after the step.
    rebindPending_ = true;
    return;
  }
  Rebind();
}

// Rebuilds everything that depends on the controller and drops current states, parameter values
// and queued Play requests. It destroys the behaviours, so it must not run while one of them is
// being called.
void Animator::Rebind() {
  rebindPending_ = false;
  source_ = controller_ ? controller_->Source() : nullptr;
  params_.clear();
  layers_.clear();
  paramInfos_.clear();
  if (!source_) return;
  for (const auto& p : source_->parameters) {
    Param v;
    v.info = p;
    v.info.nameHash = StringToHash(p.name);
    params_.push_back(std::move(v));
  }
  for (const auto& l : source_->layers) {
    Layer layer;
    layer.name = l.name;
    for (const auto& s : l.states) {
      std::vector<std::unique_ptr<StateMachineBehaviour>> copies;
      // Each animator gets its own clones, so data a behaviour keeps in its members is not shared
      // through the controller. One list is pushed per state, even an empty one, because the lists
      // are indexed by state number.
      for (const auto& proto : s.behaviours)
        if (proto) copies.push_back(proto->Clone());
      layer.behaviours.push_back(std::move(copies));
    }
    layers_.push_back(std::move(layer));
  }
  ResetStates();
}

void Animator::ResetStates() {
  for (auto& p : params_) {
    p.f = p.info.defaultFloat;
    p.i = p.info.defaultInt;
    p.b = p.info.defaultBool;
  }
  if (!source_) return;
  for (size_t li = 0; li < layers_.size() && li < source_->layers.size(); ++li) {
    const auto& def = source_->layers[li];
    Layer& layer = layers_[li];
    layer.state = def.states.empty() ? -1 : 0;
    // Without a default name, or with one that matches no state, the first state stays chosen; a
    // layer without states keeps -1 and is never stepped.
    for (size_t si = 0; si < def.states.size(); ++si)
      if (!def.defaultState.empty() && def.states[si].name == def.defaultState)
        layer.state = static_cast<int>(si);
    layer.time = 0;
    // Entering waits for the next step, so OnStateEnter is called from StepLayer and not from
    // inside a rebind or an enable.
    layer.pendingEnter = layer.state >= 0;
    layer.requestedState = -1;
  }
}

void Animator::OnEnable() {
  // Until WasStarted() holds there is no reset, so parameters and Play requests set before then
  // are kept.
  if (!keepAnimatorStateOnDisable_ && WasStarted()) ResetStates();
}

// --- parameters ----------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  // The list is rebuilt on each call in one shared member, so a reference from an earlier call
  // shows the new contents, and iterators into it do not survive.
  paramInfos_.clear();
  for (const auto& p : params_) paramInfos_.push_back(p.info);
  return paramInfos_;
}

Animator::Param* Animator::FindParam(int id) {
  for (auto& p : params_)
    if (p.info.nameHash == id) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
  for (const auto& p : params_)
    if (p.info.nameHash == id) return &p;
  return nullptr;
}

// The setters' lookup: a missing parameter and one of another type both give a warning and null,
// and the setter then changes nothing. The getters use the untyped lookup and answer false or 0
// without a warning.
Animator::Param* Animator::FindParam(int id, AnimatorControllerParameterType type, const char* what) {
  Param* p = FindParam(id);
  if (!p || p->info.type != type) {
    Debug::LogWarning(std::string("Animator: ") + what + " parameter with hash " + std::to_string(id) +
                      " does not exist on " + (gameObject() ? gameObject()->Name() : Name()));
    return nullptr;
  }
  return p;
}

bool Animator::HasParameter(int id) const { return FindParam(id) != nullptr; }

bool Animator::GetBool(int id) const {
  const Param* p = FindParam(id);
  return p &&
         (p->info.type == AnimatorControllerParameterType::Bool ||
          p->info.type == AnimatorControllerParameterType::Trigger) &&
         p->b;
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "bool")) p->b = value;
}
int Animator::GetInteger(int id) const {
  const Param* p = FindParam(id);
  return p && p->info.type == AnimatorControllerParameterType::Int ? p->i : 0;
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "int")) p->i = value;
}
float Animator::GetFloat(int id) const {
  const Param* p = FindParam(id);
  return p && p->info.type == AnimatorControllerParameterType::Float ? p->f : 0.0f;
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "float")) p->f = value;
}
void Animator::SetTrigger(int id) {
  // The flag stays set across steps until a transition that tests it is taken, ResetTrigger clears
  // it or the states are reset.
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "trigger")) p->b = false;
}

// --- layers and states -----------------------------------------------------------

std::string Animator::GetLayerName(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (layers_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

const AnimatorState* Animator::StateOf(int layer, int state) const {
  if (!source_ || layer < 0 || static_cast<size_t>(layer) >= source_->layers.size()) return nullptr;
  const auto& states = source_->layers[static_cast<size_t>(layer)].states;
  return state >= 0 && static_cast<size_t>(state) < states.size() ? &states[static_cast<size_t>(state)]
                                                                  : nullptr;
}

AnimationClipPtr Animator::GetCurrentClip(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  const AnimatorState* s = StateOf(layer, layers_[static_cast<size_t>(layer)].state);
  // The controller has the last word on which clip stands for the state's motion, so callers
  // should take the clip from here and not from the state.
  return s && s->motion ? controller_->ResolveClip(s->motion) : nullptr;
}

AnimatorStateInfo Animator::InfoOf(int layerIndex) const {
  AnimatorStateInfo info;
  const Layer& layer = layers_[static_cast<size_t>(layerIndex)];
  const AnimatorState* s = StateOf(layerIndex, layer.state);
  if (!s) return info;
  AnimationClipPtr clip = GetCurrentClip(layerIndex);
  info.shortNameHash = StringToHash(s->name);
  info.fullPathHash = StringToHash(layer.name + "." + s->name);
  info.tagHash = StringToHash(s->tag);
  // A state without a clip counts as one second long, so its normalised time equals its seconds
  // and exit times still work.
  info.length = clip ? clip->length : 1.0f;
  info.loop = clip && clip->isLooping;
  info.speed = s->speed;
  info.speedMultiplier = 1.0f;
  // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5, which is two full cycles and
  // a half.
  info.normalizedTime = info.length > 0 ? layer.time / info.length : 0.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoOf(layer);
}

// Only queues the state; the layer's next step enters it, and a later Play on the same layer
// before that replaces the request. A negative layer searches the layers in order and the first
// match wins. The name may be "State" or "Layer.State".
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!source_) return;
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    const auto& states = source_->layers[static_cast<size_t>(li)].states;
    for (size_t si = 0; si < states.size(); ++si) {
      if (states[si].name != stateName &&
          layers_[static_cast<size_t>(li)].name + "." + states[si].name != stateName)
        continue;
      layers_[static_cast<size_t>(li)].requestedState = static_cast<int>(si);
      layers_[static_cast<size_t>(li)].requestedTime = normalizedTime;
      return;
    }
  }
  Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' could not be found");
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!source_) return;
  for (int li = 0; li < layerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    const auto& states = source_->layers[static_cast<size_t>(li)].states;
    for (size_t si = 0; si < states.size(); ++si) {
      if (StringToHash(states[si].name) != stateNameHash &&
          StringToHash(layers_[static_cast<size_t>(li)].name + "." + states[si].name) != stateNameHash)
        continue;
      layers_[static_cast<size_t>(li)].requestedState = static_cast<int>(si);
      layers_[static_cast<size_t>(li)].requestedTime = normalizedTime;
      return;
    }
  }
  Debug::LogWarning("Animator.Play: state with hash " + std::to_string(stateNameHash) +
                    " could not be found");
}

// --- the step --------------------------------------------------------------------

void Animator::Update() {
  Evaluate(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Asked between callbacks. A pending rebind counts as stopped too, which ends the step early so
// that the old controller's behaviours get no further calls.
bool Animator::StillRunning() const { return IsAlive() && !IsDestroying() && Enabled() && !rebindPending_; }

void Animator::Evaluate(float deltaTime) {
  // A behaviour or receiver that calls Evaluate during a step gets no nested step.
  if (!source_ || stepping_) return;
  stepping_ = true;
  const float dt = deltaTime * speed;
  for (int li = 0; li < layerCount() && StillRunning(); ++li) StepLayer(li, dt);
  stepping_ = false;
  // The callbacks have returned by now, so the old behaviours can be destroyed.
  if (rebindPending_ && IsAlive()) Rebind();
}

void Animator::StepLayer(int li, float dt) {
  Layer& layer = layers_[static_cast<size_t>(li)];
  if (layer.requestedState >= 0) {
    const int next = layer.requestedState;
    // Cleared before the callbacks, so that a Play made from OnStateEnter stays queued for the
    // next step and is not wiped.
    layer.requestedState = -1;
    // A state still waiting for its entry never had OnStateEnter, so it gets no OnStateExit
    // either.
    if (!layer.pendingEnter && layer.state >= 0) ExitState(li);
    if (!StillRunning()) return;
    EnterState(li, next, layer.requestedTime);
    return;
  }
  if (layer.state < 0) return;
  // The entering step adds no time: the state begins at 0 and advances from the next step on.
  if (layer.pendingEnter) {
    EnterState(li, layer.state, 0.0f);
    return;
  }
  const AnimatorState* s = StateOf(li, layer.state);
  const float from = layer.time;
  // Both speeds multiply: a delta of 0.1 with animator speed 2 and state speed 0.5 moves the state
  // by 0.1 seconds.
  layer.time += dt * (s ? s->speed : 1.0f);
  RaiseEvents(li, from, layer.time, false);
  if (!StillRunning()) return;

  if (const AnimatorStateTransition* t = FindTransition(li)) {
    const std::string dest = t->destinationState;
    const auto& states = source_->layers[static_cast<size_t>(li)].states;
    int next = -1;
    for (size_t si = 0; si < states.size(); ++si)
      if (states[si].name == dest) next = static_cast<int>(si);
    // At most one transition is taken per step, and the new state gets OnStateEnter now and its
    // first OnStateUpdate in a later step. If the layer has no state of that name, the current one
    // carries on to its update.
    if (next >= 0) {
      ExitState(li);
      if (!StillRunning()) return;
      EnterState(li, next, 0.0f);
      return;
    }
  }
  const AnimatorStateInfo info = InfoOf(li);
  auto& behaviours = layers_[static_cast<size_t>(li)].behaviours[static_cast<size_t>(layer.state)];
  for (size_t i = 0; i < behaviours.size() && StillRunning(); ++i)
    Guarded([&] { behaviours[i]->OnStateUpdate(*this, info, li); });
}

void Animator::EnterState(int li, int state, float normalizedTime) {
  Layer& layer = layers_[static_cast<size_t>(li)];
  layer.state = state;
  layer.pendingEnter = false;
  layer.time = 0;
  // Needed for its length alone: the normalised start can only become seconds once the new state
  // is set. Starting at 0.25 in a 2 second clip gives 0.5 seconds.
  const AnimatorStateInfo start = InfoOf(li);
  layer.time = normalizedTime * start.length;
  const AnimatorStateInfo info = InfoOf(li);
  auto& behaviours = layer.behaviours[static_cast<size_t>(state)];
  for (size_t i = 0; i < behaviours.size() && StillRunning(); ++i)
    Guarded([&] { behaviours[i]->OnStateEnter(*this, info, li); });
  // Events exactly at the entry time are raised here, because the next step's range leaves out its
  // start. Without this an event at time 0 would be missed on entry.
  if (StillRunning())
    RaiseEvents(li, layers_[static_cast<size_t>(li)].time, layers_[static_cast<size_t>(li)].time, true);
}

// Tells the behaviours but leaves the layer's state as it is; the callers follow with EnterState.
// The layer must have a state, since its number indexes the behaviour lists.
void Animator::ExitState(int li) {
  Layer& layer = layers_[static_cast<size_t>(li)];
  const AnimatorStateInfo info = InfoOf(li);
  auto& behaviours = layer.behaviours[static_cast<size_t>(layer.state)];
  for (size_t i = 0; i < behaviours.size() && StillRunning(); ++i)
    Guarded([&] { behaviours[i]->OnStateExit(*this, info, li); });
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t, int li) {
  // Normalised time keeps growing over loops, so an exit time of 0.75 still holds at 2.1 and is
  // not tested anew in each cycle.
  if (t.hasExitTime && InfoOf(li).normalizedTime < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(StringToHash(c.parameter));
    // An unknown parameter fails the whole transition, even under IfNot. Without conditions, the
    // exit time alone decides.
    if (!p) return false;
    using T = AnimatorControllerParameterType;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = (p->info.type == T::Bool || p->info.type == T::Trigger) && p->b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = (p->info.type == T::Bool || p->info.type == T::Trigger) && !p->b;
        break;
      case AnimatorConditionMode::Greater:
        ok = p->info.type == T::Float ? p->f > c.threshold : (p->info.type == T::Int && p->i > c.threshold);
        break;
      case AnimatorConditionMode::Less:
        ok = p->info.type == T::Float ? p->f < c.threshold : (p->info.type == T::Int && p->i < c.threshold);
        break;
      case AnimatorConditionMode::Equals:
        // Equality is for ints only, and the threshold loses its fraction: 2.9 compares as 2.
        ok = p->info.type == T::Int && p->i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = p->info.type == T::Int && p->i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorStateTransition* Animator::FindTransition(int li) {
  const auto& def = source_->layers[static_cast<size_t>(li)];
  const Layer& layer = layers_[static_cast<size_t>(li)];
  const AnimatorState* current = StateOf(li, layer.state);
  const AnimatorStateTransition* chosen = nullptr;
  for (const auto& t : def.anyStateTransitions) {
    // A transition from any state back to the current one is passed over; otherwise it could
    // restart the state on every step while its conditions hold.
    if (current && t.destinationState == current->name) continue;
    if (ConditionsHold(t, li)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen && current)
    for (const auto& t : current->transitions)
      if (ConditionsHold(t, li)) {
        chosen = &t;
        break;
      }
  // Cleared only after the choice, so a transition that was tested but not taken leaves its
  // triggers set for the others.
  if (chosen)  // a transition consumes the triggers it tested
    for (const auto& c : chosen->conditions)
      if (Param* p = FindParam(StringToHash(c.parameter));
          p && p->info.type == AnimatorControllerParameterType::Trigger)
        p->b = false;
  return chosen;
}

void Animator::RaiseEvents(int li, float from, float to, bool includeFrom) {
  AnimationClipPtr clip = GetCurrentClip(li);
  if (!clip || clip->events.empty() || !gameObject()) return;
  const float len = clip->length;
  const AnimatorStateInfo info = InfoOf(li);
  std::vector<AnimationEvent> due;
  for (const auto& e : clip->events) {
    // The start is left out in normal steps, so an event that falls exactly on a step's end is
    // raised by that step and not again by the next.
    auto passes = [&](float at) { return includeFrom ? (at >= from && at <= to) : (at > from && at <= to); };
    if (clip->isLooping && len > 0) {
      // Every cycle's occurrence of the event between the two times.
      long k = static_cast<long>(std::floor((from - e.time) / len));
      // The first occurrence is at the event's own time, so there is no cycle before 0. For
      // example, with length 2, an event at 0.5 and a step from 1.9 to 4.6, k starts at 0: 0.5 is
      // filtered out, 2.5 and 4.5 are raised, and 6.5 ends the loop.
      if (k < 0) k = 0;
      for (; e.time + static_cast<float>(k) * len <= to; ++k)
        if (passes(e.time + static_cast<float>(k) * len)) due.push_back(e);
    } else if (passes(e.time)) {
      due.push_back(e);
    }
  }
  if (due.empty()) return;
  auto receivers = gameObject()->GetComponents<IAnimationEventReceiver>();
  for (auto& e : due) {
    // Written to the copy in `due`, so the clip's own events stay unchanged. The info is that of
    // the step's end, not of the event's own time.
    e.animatorStateInfo = info;
    for (auto* r : receivers) {
      if (!StillRunning()) return;
      Guarded([&] { r->OnAnimationEvent(e); });
    }
  }
}

}  // namespace Engine

namespace Engine {

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  // The base layer has full weight whatever is stored, and SetLayerWeight ignores it; other layers
  // count as 0 until set.
  if (layer == 0) return 1.0f;
  const auto i = static_cast<size_t>(layer);
  return i < layerWeights_.size() ? layerWeights_[i] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Debug::LogWarning("Animator.SetLayerWeight: layer " + std::to_string(layer) + " does not exist");
    return;
  }
  if (layer == 0) return;
  const auto i = static_cast<size_t>(layer);
  // Grows only as far as needed: setting layer 3 first makes four entries, the skipped ones 0. The
  // weight is stored as given, without clamping, and StepLayer does not look at it, so a layer of
  // weight 0 still runs its states and events.
  if (layerWeights_.size() <= i) layerWeights_.resize(i + 1, 0.0f);
  layerWeights_[i] = weight;
}

}  // namespace Engine
