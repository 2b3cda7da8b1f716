#include "render/effects/EffectControl.h"

#include <utility>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Velmora {
void EffectControl::RegisterComponentType() {
  Engine::ComponentRegistry::Register<EffectControl>("Velmora.EffectControl")
      .Field("looping", &EffectControl::looping)
      .Field("delay", &EffectControl::delay)
      .Field("duration", &EffectControl::duration)
      .Field("fadeout", &EffectControl::fadeout);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (EffectControl::RegisterComponentType(), true);

// Calls every subscriber once and forgets them. The list is taken out of the event
// before the call, so a subscriber added during the call (a new run's listener) stays
// for the next time instead of being dropped with the ones just called.
void RaiseOnce(Engine::Action<>& event) {
  if (event.Empty()) return;
  Engine::Action<> subscribers(std::move(event));
  event.Clear();  // NOLINT(bugprone-use-after-move): make the moved-from list empty whatever its state
  subscribers.Invoke();
}

template <class T>
std::vector<T*> Live(const std::vector<Engine::Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  for (const auto& r : refs)
    if (T* p = r.Get()) out.push_back(p);
  return out;
}

// The parts under `root` on objects that are active as far up as the root. Asked while
// the root is being switched on, its descendants may not read as active in the hierarchy
// yet, so activity is judged by each object's own flag up the chain.
template <class T>
std::vector<Engine::Ref<T>> FindParts(Engine::GameObject* root) {
  std::vector<Engine::Ref<T>> out;
  if (!root) return out;
  const Engine::Transform* top = root->transform();
  for (T* p : root->GetComponentsInChildren<T>(true)) {
    bool active = true;
    for (const Engine::Transform* t = p->transform(); t && active; t = t == top ? nullptr : t->Parent())
      active = t->gameObject()->ActiveSelf();
    if (active) out.emplace_back(p);
  }
  return out;
}

// The state of the player's default clip, or null when it has none.
Engine::AnimationState* DefaultState(const Engine::Animation& player) {
  return player.clip() ? player.State(player.clip()->Name()) : nullptr;
}

}  // namespace

EffectControl::EffectControl() {
  (void)g_registered;
  SetName("EffectControl");
}

// The copy finds its own parts when it wakes; the original's belong to the original.
EffectControl::EffectControl(const EffectControl& other)
    : MonoBehaviour(other),
      looping(other.looping),
      delay(other.delay),
      duration(other.duration),
      fadeout(other.fadeout),
      playbackSpeed_(other.playbackSpeed_) {}

void EffectControl::Awake() {
  particles_ = FindParts<Engine::ParticleSystem>(gameObject());
  state_ = State::Stopped;
  elapsed_ = 0;
}

std::vector<Engine::ParticleSystem*> EffectControl::Particles() { return Live(particles_); }

std::vector<Engine::Animator*> EffectControl::Animators() {
  if (!animatorsFound_) {
    animatorsFound_ = true;
    animators_ = FindParts<Engine::Animator>(gameObject());
    for (Engine::Animator* a : Live(animators_)) a->speed = playbackSpeed_;
  }
  return Live(animators_);
}

std::vector<Engine::Animation*> EffectControl::Players() {
  if (!playersFound_) {
    playersFound_ = true;
    players_ = FindParts<Engine::Animation>(gameObject());
    for (Engine::Animation* p : Live(players_))
      if (Engine::AnimationState* s = DefaultState(*p)) s->speed = playbackSpeed_;
  }
  return Live(players_);
}

void EffectControl::SetPlaybackSpeed(float speed) {
  playbackSpeed_ = speed;
  for (Engine::ParticleSystem* p : Particles()) p->main.simulationSpeed = speed;
  for (Engine::Animator* a : Animators()) a->speed = speed;
  for (Engine::Animation* p : Players())
    if (Engine::AnimationState* s = DefaultState(*p)) s->speed = speed;
}

void EffectControl::StopParts() {
  for (Engine::ParticleSystem* p : Particles()) p->Stop(false);
  for (Engine::Animator* a : Animators()) a->gameObject()->SetActive(false);
  for (Engine::Animation* p : Players()) {
    if (p->playAutomatically())
      p->gameObject()->SetActive(false);
    else
      p->Stop();
  }
}

void EffectControl::StartParts() {
  for (Engine::ParticleSystem* p : Particles()) p->Play(false);
  // Switching the object off and on restarts an animator from its default states.
  for (Engine::Animator* a : Animators()) {
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
  }
  for (Engine::Animation* p : Players()) {
    if (p->playAutomatically()) {
      p->gameObject()->SetActive(false);
      p->gameObject()->SetActive(true);
    } else {
      p->Stop();
      p->Play();
    }
  }
}

void EffectControl::Play() {
  if (state_ == State::Playing) Stop();
  state_ = State::Pending;
}

void EffectControl::Stop() {
  state_ = State::Stopped;
  StopParts();
}

void EffectControl::Pause() {
  if (state_ != State::Playing) return;
  for (Engine::ParticleSystem* p : Particles()) p->Pause(false);
  for (Engine::Animator* a : Animators()) a->speed = 0;
  for (Engine::Animation* p : Players())
    if (Engine::AnimationState* s = DefaultState(*p)) s->speed = 0;
  state_ = State::Paused;
}

void EffectControl::Resume() {
  if (state_ != State::Paused) return;
  for (Engine::ParticleSystem* p : Particles()) p->Play(false);
  for (Engine::Animator* a : Animators()) a->speed = playbackSpeed_;
  for (Engine::Animation* p : Players())
    if (Engine::AnimationState* s = DefaultState(*p)) s->speed = playbackSpeed_;
  state_ = State::Playing;
}

void EffectControl::Reset() {
  state_ = State::Stopped;
  elapsed_ = 0;
}

void EffectControl::Update() {
  if (state_ == State::Stopped || state_ == State::Paused) return;
  elapsed_ += Engine::Time::DeltaTime() * playbackSpeed_;
  if (state_ == State::Pending && elapsed_ >= delay) {
    StartParts();
    state_ = State::Playing;
  }
  if (looping) return;
  if (state_ == State::Playing && elapsed_ >= duration) {
    StopParts();
    state_ = State::FadingOut;
    RaiseOnce(FadeoutEvent);
    if (state_ != State::FadingOut) return;
  }
  if (state_ == State::FadingOut && elapsed_ >= duration + fadeout) {
    state_ = State::Stopped;
    RaiseOnce(FinishEvent);
  }
}

}  // namespace Velmora
