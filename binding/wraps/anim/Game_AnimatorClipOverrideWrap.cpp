// The clip override of a character as the scripts see it: its pair table.
#include "battle/anim/AnimatorClipOverride.h"
#include "binding/glue/Glue.h"

using Game::AnimatorClipOverride;

// clang-format off
VELMORA_LUA_WRAPPER(Game_AnimatorClipOverrideWrap,
  Lua::Class<AnimatorClipOverride, Engine::Component, "Game.AnimatorClipOverride",
    Lua::Fn<"SetOverrideData", &AnimatorClipOverride::SetOverrideData>,
    Lua::Fn<"GetOverrideData", &AnimatorClipOverride::GetOverrideData>>)
// clang-format on
