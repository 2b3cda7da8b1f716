// What an animator state's event tells the scripts about the state: a copy, read-only.
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::AnimatorStateInfo;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AnimatorStateInfoWrap,
  Lua::Class<AnimatorStateInfo, void, "Engine.AnimatorStateInfo",
    Lua::Fn<"IsName", +[](AnimatorStateInfo& i, std::string name) { return i.IsName(name); }>,
    Lua::Fn<"IsTag", +[](AnimatorStateInfo& i, std::string tag) { return i.IsTag(tag); }>,
    Lua::Var<"fullPathHash", &AnimatorStateInfo::fullPathHash, Lua::kReadOnly>,
    Lua::Var<"shortNameHash", &AnimatorStateInfo::shortNameHash, Lua::kReadOnly>,
    Lua::Var<"tagHash", &AnimatorStateInfo::tagHash, Lua::kReadOnly>,
    Lua::Var<"normalizedTime", &AnimatorStateInfo::normalizedTime, Lua::kReadOnly>,
    Lua::Var<"length", &AnimatorStateInfo::length, Lua::kReadOnly>,
    Lua::Var<"speed", &AnimatorStateInfo::speed, Lua::kReadOnly>,
    Lua::Var<"speedMultiplier", &AnimatorStateInfo::speedMultiplier, Lua::kReadOnly>,
    Lua::Var<"loop", &AnimatorStateInfo::loop, Lua::kReadOnly>>)
// clang-format on
