#include "platform/lua/Looper.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "platform/lua/Stack.h"

namespace Lua {

bool LuaLooper::Fetch(const char* name, Beat& beat) {
  if (!state_) return false;  // an earlier fetch ran a script that closed the host
  try {
    beat.table = state_->GetTable(name, true);
    if (beat.table.IsNone()) return false;
    beat.call = beat.table.GetFunction("Call");
  } catch (const std::exception& e) {  // a script's metamethod on the way failed
    Engine::Debug::LogError(e.what());
    return false;
  }
  if (beat.call.IsNone()) {
    Engine::Debug::LogError(std::string("Lua table ") + name + " not exists");
    return false;
  }
  return true;
}

void LuaLooper::Start() {
  if (!state_ || !Fetch("UpdateBeat", update_) || !Fetch("LateUpdateBeat", lateUpdate_) ||
      !Fetch("FixedUpdateBeat", fixedUpdate_)) {
    update_ = {};
    lateUpdate_ = {};
    fixedUpdate_ = {};
    Engine::Object::Destroy(this);
    return;
  }
  running_ = true;
}

void LuaLooper::Run(Beat& beat) {
  if (!running_ || beat.call.IsNone()) return;
  try {
    beat.call.Call(beat.table);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(e.what());
  }
}

void LuaLooper::Update() {
  if (!running_) return;
  Engine::Ref<LuaLooper> self(this);
  try {
    state_->SetFrameTime(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime(),
                         Engine::Time::FixedDeltaTime());
  } catch (const std::exception& e) {
    Engine::Debug::LogError(e.what());
  }
  // A metamethod on "Time" may have closed the host, and destroyed this looper with it.
  if (self) Run(update_);
}

void LuaLooper::LateUpdate() {
  if (!running_) return;
  Engine::Ref<LuaLooper> self(this);
  Run(lateUpdate_);
  // The beat may have closed the host, and destroyed this looper with it.
  if (self && running_) state_->Collect();
}

void LuaLooper::FixedUpdate() { Run(fixedUpdate_); }

void LuaLooper::OnDestroy() {
  running_ = false;
  update_ = {};
  lateUpdate_ = {};
  fixedUpdate_ = {};
}

}  // namespace Lua
