/*
 * Runs an effect as a small state machine over a clock, time_, and a countdown of remaining
 * particle life, alive_. Update scales the frame's time and hands it to Advance, which moves the
 * clock while playing and drains the countdown once stopped. The control calls change the same
 * fields, on this system or its object's hierarchy as Targets decides.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {
void ParticleSystem::RegisterComponentType() {
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (ParticleSystem::RegisterComponentType(), true);
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem* p) { return !p->isStopped() || p->alive_ > 0; };
  if (!withChildren || !gameObject()) return alive(this);
  for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (alive(p)) return true;
  return false;
}

void ParticleSystem::Play(bool withChildren) {
  for (auto* p : Targets(withChildren)) {
    // Only a stopped effect rewinds; a paused one resumes from its kept clock.
    if (p->state_ == State::Stopped) {
      p->time_ = 0;
      p->alive_ = 0;
    }
    p->state_ = State::Playing;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (auto* p : Targets(withChildren))
    if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (auto* p : Targets(withChildren)) {
    // Must come before the state change, since isEmitting needs Playing. An effect still in its
    // start delay gets no remaining life.
    if (p->state_ != State::Stopped && p->isEmitting()) p->alive_ = p->main.startLifetime;
    p->state_ = State::Stopped;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->alive_ = 0;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (auto* p : Targets(withChildren)) p->alive_ = 0;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (auto* p : Targets(withChildren)) {
    if (restart) {
      p->time_ = 0;
      p->alive_ = 0;
      p->simulated_ = 0;
    }
    p->simulated_ += t;
    ++p->simulateCount_;
    // Advance does nothing while paused, so the state has to be Playing first. An effect that runs
    // out during t stays Stopped.
    p->state_ = State::Playing;
    p->Advance(t);
    if (p->state_ == State::Playing) p->state_ = State::Paused;
  }
}

void ParticleSystem::OnEnable() {
  (void)g_registered;
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // An inactive effect keeps nothing alive; the next enabling starts it afresh.
  state_ = State::Stopped;
  time_ = 0;
  alive_ = 0;
}

void ParticleSystem::Update() {
  Advance((main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * main.simulationSpeed);
}

void ParticleSystem::Advance(float dt) {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped) {
    alive_ = std::max(0.0f, alive_ - dt);
    return;
  }
  time_ += dt;
  const float end = main.startDelay + main.duration;
  if (time_ < end) return;
  // The duration test keeps the loop below from spinning forever on zero. With delay 1 and
  // duration 5, end is 6 and a time of 13.5 wraps to 3.5, so the delay is not repeated.
  if (main.loop && main.duration > 0) {
    while (time_ >= end) time_ -= main.duration;
  } else {
    state_ = State::Stopped;
    // Takes the overshoot off the lifetime before the clock is clamped: lifetime 5, end 6 and time
    // 7.5 leave 3.5 seconds.
    alive_ = std::max(0.0f, main.startLifetime - (time_ - end));
    time_ = end;
  }
}

}  // namespace Engine
