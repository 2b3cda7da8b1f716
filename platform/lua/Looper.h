#pragma once
// The per-frame looper: a component that drives the scripts' beat tables. When it
// starts it fetches "UpdateBeat", "LateUpdateBeat" and "FixedUpdateBeat" once; a
// missing one is logged as "Lua table {0} not exists" and the looper destroys itself,
// so the scripts get no beats at all. Each frame: the state's update step (frame
// times into "Time"), then UpdateBeat:Call(); LateUpdateBeat:Call() after all
// updates, then the delayed reference releases; FixedUpdateBeat:Call() each physics
// step. A Lua error in a beat, or in a script's metamethod met while storing the
// times or fetching the beats, is logged as an engine error (a failed fetch stops
// the beats like a missing table).

#include "engine/core/Component.h"
#include "platform/lua/LuaRef.h"

namespace Lua {

class LuaLooper : public Engine::MonoBehaviour {
 public:
  // Null stops the beats (the state is closing).
  void SetState(LuaState* state) {
    state_ = state;
    if (!state_) running_ = false;
  }
  LuaState* State() const { return state_; }
  bool Running() const { return running_; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  struct Beat {
    LuaTable table;
    LuaFunction call;
  };
  bool Fetch(const char* name, Beat& beat);
  void Run(Beat& beat);

  LuaState* state_ = nullptr;
  bool running_ = false;
  Beat update_, lateUpdate_, fixedUpdate_;
};

}  // namespace Lua
