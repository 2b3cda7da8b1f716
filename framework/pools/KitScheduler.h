#pragma once
// Where the pools run their step-wise tasks: the frame scheduler's routine runner.

#include "engine/core/Coroutine.h"
#include "framework/core/Scheduler.h"

namespace Game::detail {

inline Engine::Coroutine RunKitRoutine(Engine::Routine routine) {
  return Velmora::Scheduler::RunCoroutine(std::move(routine));
}

}  // namespace Game::detail
