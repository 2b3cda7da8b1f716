// The Gaussian blur as the scripts see it.
#include "binding/glue/Glue.h"
#include "render/kit/PostEffects.h"

using Orlith::PostEffectGaussianBlur;

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_PostEffectGaussianBlurWrap,
  Lua::Class<PostEffectGaussianBlur, Orlith::PostEffectsBase, "Orlith.PostEffectGaussianBlur",
    Lua::Fn<"CheckResources", &PostEffectGaussianBlur::CheckResources>>)
// clang-format on
