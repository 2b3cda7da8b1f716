// Animation clips as the scripts see them: length and looping.
#include "binding/glue/Glue.h"
#include "engine/animation/AnimationClip.h"

using Engine::AnimationClip;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AnimationClipWrap,
  Lua::Class<AnimationClip, Engine::Object, "Engine.AnimationClip",
    Lua::Var<"length", &AnimationClip::length>,
    Lua::Var<"isLooping", &AnimationClip::isLooping>,
    Lua::Var<"frameRate", &AnimationClip::frameRate>>)
// clang-format on
