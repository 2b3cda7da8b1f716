#pragma once
// Lua routines that wait on the engine's step-wise tasks. The start-up script defines
// coroutine.start / wait / step / waitfor / stop; waiting hands the Lua thread to a
// step-wise routine on the runner component, which resumes it when the wait is over.
// A routine whose runner is gone, or that was stopped, is never resumed. An error in
// a resumed routine is logged as an engine error with its traceback. Main thread only.

#include "engine/core/Component.h"

namespace Lua {

class LuaState;

class Coroutines {
 public:
  // Registers the wait functions in `state`, with `runner` running the waits.
  static void Register(LuaState& state, Engine::MonoBehaviour* runner);
  // Forgets the runner (it is going away): later waits fail with a Lua error.
  static void ClearRunner(LuaState& state);
};

}  // namespace Lua
