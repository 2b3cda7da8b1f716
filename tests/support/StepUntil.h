#pragma once
// Waiting in a test for work that other threads finish: asset workers, the download
// writer and curl, the sockets' io thread, the SDK stand-in's worker. Frames are stepped
// with a little real time between them until the awaited thing has happened. No count
// of frames is enough for that on a busy machine (the other threads may be starved for
// seconds), so the only bound is a hang guard on the steady clock, far beyond any
// honest wait: a test that reaches it has found a hang.
//
// To show that nothing more happens, step a fixed number of frames instead; that is
// not a wait for anything.

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace TestSupport {

inline constexpr std::chrono::seconds kHangGuard{60};

// Steps frames of `dt` seconds until `done` holds. `done` is asked before every frame,
// so it may also look at each frame as it passes. False only when the guard ran out.
template <class Done>
bool StepUntil(Done&& done, float dt = 0.016f, std::chrono::steady_clock::duration guard = kHangGuard) {
  const auto end = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Engine::World::Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The same without stepping frames, for state that other threads change by themselves.
template <class Done>
bool WaitUntil(Done&& done, std::chrono::steady_clock::duration guard = kHangGuard) {
  const auto end = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace TestSupport
