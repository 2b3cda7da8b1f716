// How many bones may move one vertex, as the scripts name it.
#include "binding/glue/Glue.h"
#include "engine/animation/BlendWeights.h"

using Engine::BlendWeights;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_BlendWeightsWrap,
  Lua::Enum<BlendWeights, "Engine.BlendWeights",
    Lua::EnumValue<"OneBone", BlendWeights::OneBone>,
    Lua::EnumValue<"TwoBones", BlendWeights::TwoBones>,
    Lua::EnumValue<"FourBones", BlendWeights::FourBones>>)
// clang-format on
