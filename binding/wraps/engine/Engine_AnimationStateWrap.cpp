// One clip of a legacy animation player as the scripts see it.
#include "binding/glue/Glue.h"
#include "engine/animation/Animation.h"

using Engine::AnimationState;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AnimationStateWrap,
  Lua::Class<AnimationState, void, "Engine.AnimationState",
    Lua::Var<"name", &AnimationState::name>,
    Lua::Var<"length", &AnimationState::length>,
    Lua::Var<"normalizedTime", &AnimationState::normalizedTime>,
    Lua::Var<"speed", &AnimationState::speed>,
    Lua::Var<"time", &AnimationState::time>,
    Lua::Var<"enabled", &AnimationState::enabled>>)
// clang-format on
