// Depth of field as the scripts see it: its focus is driven from Lua.
#include "binding/glue/Glue.h"
#include "render/kit/PostEffects.h"

using Orlith::PostEffectDepthOfField;

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_PostEffectDepthOfFieldWrap,
  Lua::Class<PostEffectDepthOfField, Orlith::PostEffectsBase, "Orlith.PostEffectDepthOfField",
    Lua::Fn<"CheckResources", &PostEffectDepthOfField::CheckResources>,
    Lua::Var<"focusDistance", &PostEffectDepthOfField::focusDistance>,
    Lua::Var<"blendDistance", &PostEffectDepthOfField::blendDistance>>)
// clang-format on
