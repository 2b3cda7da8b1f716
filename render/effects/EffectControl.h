#pragma once
// One timeline for a whole visual effect: the component sits on the effect's root and
// drives every particle system, animator and legacy animation player below it (active
// ones, found once). The effect waits `delay` seconds, plays its parts until
// `duration`, stops them and fades out for `fadeout` more seconds, then finishes;
// looping effects play until stopped. Effect time advances by frame time × playback
// speed, and that speed is also given to every part.
//
// The fade-out and finish events are one-shot: each subscriber is called once, when the
// event next fires. Subscribers added while the event is being raised belong to the next
// run. Main thread only.

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace Velmora {

class EffectControl : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  enum class State { Stopped = 0, Pending = 1, Playing = 2, Paused = 3, FadingOut = 4 };

  EffectControl();
  EffectControl(const EffectControl& other);

  bool looping = false;
  float delay = 0.0f;     // effect time at which the parts start
  float duration = 5.0f;  // effect time at which the parts stop and the fade-out begins
  float fadeout = 1.0f;   // from the stop to the finish

  Engine::Action<> FadeoutEvent;
  Engine::Action<> FinishEvent;

  bool IsLooping() const { return looping; }
  void SetIsLooping(bool value) { looping = value; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  float Duration() const { return duration; }
  float Fadeout() const { return fadeout; }
  float PlaybackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed);

  State CurrentState() const { return state_; }
  float Elapsed() const { return elapsed_; }

  // Starts a run from the current effect time (a run in progress is stopped first);
  // Reset first to start from time zero.
  void Play();
  void Stop();
  // Only while Playing.
  void Pause();
  // Only while Paused.
  void Resume();
  void Reset();

  void Awake() override;
  void Update() override;

 private:
  std::vector<Engine::ParticleSystem*> Particles();
  std::vector<Engine::Animator*> Animators();
  std::vector<Engine::Animation*> Players();
  void StopParts();
  void StartParts();

  State state_ = State::Stopped;
  float elapsed_ = 0.0f;
  float playbackSpeed_ = 1.0f;
  // Parts can be destroyed while the effect lives: held by handle and skipped once gone.
  std::vector<Engine::Ref<Engine::ParticleSystem>> particles_;
  std::vector<Engine::Ref<Engine::Animator>> animators_;
  std::vector<Engine::Ref<Engine::Animation>> players_;
  bool animatorsFound_ = false;
  bool playersFound_ = false;
};

}  // namespace Velmora
