#include "engine/animation/Animation.h"

#include "engine/core/Time.h"

namespace Engine {

void Animation::AddClip(AnimationClip* clip, const std::string& name) {
  for (auto& [n, c] : clips_) {
    if (n == name) {
      c = Ref<AnimationClip>(clip);
      return;
    }
  }
  clips_.emplace_back(name, Ref<AnimationClip>(clip));
}

AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const auto& [n, c] : clips_)
    if (n == name) return c.Get();
  return nullptr;
}

bool Animation::Play(const std::string& name) {
  if (!GetClip(name)) return false;
  playing_ = name;
  time_ = 0;
  ++plays_;
  return true;
}

void Animation::Update() {
  if (playing_.empty()) return;
  AnimationClip* c = GetClip(playing_);
  if (!c) {
    playing_.clear();
    return;
  }
  time_ += Time::DeltaTime();
  if (!c->isLooping && time_ >= c->length) playing_.clear();
}

}  // namespace Engine
