#pragma once
// Particle effects as far as the game switches them: play, pause, stop and clear, a
// duration with looping, a start delay and a simulation speed, and the playing state
// the frame loop advances. No particles are simulated; `particleCount` is a stand-in
// that is non-zero while the effect emits. Main thread only.

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public Component {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
  };

  ParticleSystem() { SetName("ParticleSystem"); }
  ParticleSystem(const ParticleSystem& other) : Component(other), main(other.main) {}

  MainModule main;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return isPlaying() && time_ >= main.startDelay; }
  // Seconds since the effect started playing (delay included), wrapped by a loop.
  float time() const { return time_; }
  int particleCount() const { return alive_ > 0 ? 1 : 0; }
  // True while playing or while emitted particles still live.
  bool IsAlive(bool withChildren = true) const;

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Advances the effect by `t` seconds now (restarting it first when asked) and leaves
  // it paused there, as the engine does.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  // Seconds given to Simulate since the last restart (a restarting call counts its own).
  float simulatedTime() const { return simulated_; }
  int simulateCount() const { return simulateCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void Advance(float dt);

  State state_ = State::Stopped;
  float time_ = 0;
  float alive_ = 0;  // seconds the emitted particles still live after emission stops
  float simulated_ = 0;
  int simulateCount_ = 0;
};

}  // namespace Engine
