/*
 * Plays named clips on a transform hierarchy. Each clip sits in a state holding its time, speed
 * and enabled flag; Play picks one state, and Update advances the enabled ones and hands their
 * time to Sample, which evaluates the curves and writes the transforms. States are sampled in list
 * order, so where several are enabled and touch the same target, the later one wins.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {
void Animation::RegisterComponentType() {
  ComponentRegistry::Register<Animation>("Animation")
      .Field("playAutomatically", &Animation::playAutomatically_);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (Animation::RegisterComponentType(), true);
}  // namespace

// The copy gets states of its own that share the clips; time, speed and enabled flag are not
// carried over, so a clone does not continue the original's playback.
Animation::Animation(const Animation& other)
    : Component(other), playAutomatically_(other.playAutomatically_), clip_(other.clip_) {
  for (const auto& s : other.states_)
    states_.push_back(std::make_unique<AnimationState>(s->name(), s->clip()));
}

// A state already registered under the clip's name is kept as it is.
void Animation::SetClip(AnimationClipPtr clip) {
  clip_ = std::move(clip);
  if (clip_ && !State(clip_->Name())) AddClip(clip_, clip_->Name());
}

// Replacing a clip destroys the old state, so a pointer obtained from State for that name must not
// be kept across this call.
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

// An unknown name returns before anything is touched, so the current clip plays on. Playing the
// running clip again restarts it from zero.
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
  if (playAutomatically_) Play();
}

// Stopping also rewinds, so an automatic clip starts from its beginning when the component is
// enabled again.
void Animation::OnDisable() { Stop(); }

void Animation::Update() {
  const float dt = Time::DeltaTime();
  for (auto& s : states_) {
    if (!s->enabled) continue;
    s->time += dt * s->speed;
    const AnimationClip* c = s->clip().get();
    if (!c) continue;
    // Loop and PingPong wrap the time; ClampForever holds the last pose and keeps playing.
    const bool wraps = c->isLooping || c->wrapMode == WrapMode::Loop || c->wrapMode == WrapMode::PingPong;
    const bool holds = c->wrapMode == WrapMode::ClampForever;
    const bool ended = !wraps && !holds && s->time >= c->length;
    // With length 1.0, a step from 0.98 to 1.03 is set back to 1.0. The state is disabled only
    // after sampling, so the final pose is still applied.
    if (ended) s->time = c->length;
    // Only the sampled time wraps while the state's own time keeps growing: at time 5 a clip of
    // length 2 is sampled at 1. The length check keeps fmod from dividing by zero, which would
    // give NaN.
    Sample(*c, wraps && c->length > 0 ? std::fmod(s->time, c->length) : std::min(s->time, c->length));
    if (ended) s->enabled = false;
  }
}

void Animation::Sample(const AnimationClip& clip, float time) const {
  if (clip.curves.empty()) return;
  // Gathered per target first, so the four parts of a rotation are set together.
  struct Pose {
    Transform* t;
    Vector3 position, scale;
    Quaternion rotation;
    bool rotated = false;
  };
  std::vector<Pose> poses;
  auto poseOf = [&](Transform* t) -> Pose& {
    for (Pose& p : poses)
      if (p.t == t) return p;
    // Starting from the current transform keeps the components that no curve drives. The returned
    // reference is valid only until the next push_back, so use it at once.
    poses.push_back({t, t->LocalPosition(), t->LocalScale(), t->LocalRotation()});
    return poses.back();
  };
  for (const auto& b : clip.curves) {
    Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
    if (!t) continue;
    const float v = b.curve.Evaluate(time);
    const std::string_view prop = b.property;
    if (prop == "field of view") {
      if (auto* cam = t->gameObject()->GetComponent<Camera>()) cam->SetFieldOfView(v);
      continue;
    }
    const auto dot = prop.find('.');
    // Accepts exactly one character after the first dot: "localPosition.x" has its dot at 13 and
    // size 15, so it passes, while a name without a dot or with a longer suffix is skipped.
    if (dot == std::string_view::npos || dot + 2 != prop.size()) continue;
    const std::string_view group = prop.substr(0, dot);
    const char axis = prop[dot + 1];
    const int i = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : axis == 'w' ? 3 : -1;
    if (i < 0) continue;
    if (group == "localPosition" && i < 3) {
      poseOf(t).position[i] = v;
    } else if (group == "localScale" && i < 3) {
      poseOf(t).scale[i] = v;
    } else if (group == "localRotation") {
      Pose& p = poseOf(t);
      float* q[4] = {&p.rotation.x, &p.rotation.y, &p.rotation.z, &p.rotation.w};
      *q[i] = v;
      p.rotated = true;
    }
  }
  for (Pose& p : poses) {
    p.t->SetLocalPosition(p.position);
    p.t->SetLocalScale(p.scale);
    if (p.rotated) {
      // Curves drive the four parts separately, so the result can leave unit length: halfway on a
      // straight line from (0,0,0,1) to (0,0,1,0) it is about 0.707. Dividing restores a pure
      // rotation, and a zero length falls back to the identity, written with w first.
      const float len = glm::length(p.rotation);
      p.t->SetLocalRotation(len > 0 ? p.rotation / len : Quaternion(1, 0, 0, 0));
    }
  }
}

}  // namespace Engine
