#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
const bool g_registered = [] {
  ComponentRegistry::Register<Animation>("Animation")
      .Field("playAutomatically", &Animation::playAutomatically);
  return true;
}();
}  // namespace

Animation::Animation(const Animation& other)
    : Component(other), playAutomatically(other.playAutomatically), clip_(other.clip_) {
  for (const auto& s : other.states_)
    states_.push_back(std::make_unique<AnimationState>(s->name(), s->clip()));
}

void Animation::SetClip(AnimationClipPtr clip) {
  clip_ = std::move(clip);
  if (clip_ && !State(clip_->Name())) AddClip(clip_, clip_->Name());
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
  if (!clip) return;
  for (auto& s : states_)
    if (s->name() == name) {
      s = std::make_unique<AnimationState>(std::move(name), std::move(clip));
      return;
    }
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::State(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
  const AnimationState* s = State(name);
  return s ? s->clip() : nullptr;
}

bool Animation::Play() { return clip_ && Play(clip_->Name()); }

bool Animation::Play(std::string_view name) {
  AnimationState* target = State(name);
  if (!target) return false;
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
  target->enabled = true;
  return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/) {
  ++crossFadeCount_;
  return Play(name);
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = State(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = State(name);
  return s && s->enabled;
}

void Animation::OnEnable() {
  (void)g_registered;
  if (playAutomatically) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
  const float dt = Time::DeltaTime();
  for (auto& s : states_) {
    if (!s->enabled) continue;
    s->time += dt * s->speed;
    const AnimationClip* c = s->clip().get();
    const bool loops = c && (c->isLooping || c->wrapMode == WrapMode::Loop ||
                             c->wrapMode == WrapMode::PingPong || c->wrapMode == WrapMode::ClampForever);
    if (c && !loops && s->time >= c->length) {
      s->enabled = false;
      s->time = c->length;
    }
  }
}

}  // namespace Engine
