// The radial blur as the scripts see it: they aim it at a world point.
#include "binding/glue/Glue.h"
#include "render/kit/PostEffects.h"

using Orlith::PostEffectRadialBlur;

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_PostEffectRadialBlurWrap,
  Lua::Class<PostEffectRadialBlur, Orlith::PostEffectsBase, "Orlith.PostEffectRadialBlur",
    Lua::Fn<"CheckResources", &PostEffectRadialBlur::CheckResources>,
    Lua::Fn<"SetFocusWorldPosition", &PostEffectRadialBlur::SetFocusWorldPosition>>)
// clang-format on
