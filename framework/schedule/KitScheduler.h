#pragma once
// Where the pools run their step-wise tasks: the rendering kit's scheduler.

#include "engine/core/Coroutine.h"
#include "framework/schedule/OrlithScheduler.h"

namespace Game::detail {

inline Engine::Coroutine RunKitRoutine(Engine::Routine routine) {
  return Orlith::Scheduler::RunCoroutine(std::move(routine));
}

}  // namespace Game::detail
