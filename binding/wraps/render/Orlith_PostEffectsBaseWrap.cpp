// The post-effect base as the scripts see it.
#include "binding/glue/Glue.h"
#include "render/kit/PostEffectsBase.h"

using Orlith::PostEffectsBase;

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_PostEffectsBaseWrap,
  Lua::Class<PostEffectsBase, Engine::Component, "Orlith.PostEffectsBase",
    Lua::Fn<"CheckResources", &PostEffectsBase::CheckResources>,
    Lua::Fn<"Dx11Support", &PostEffectsBase::Dx11Support>>)
// clang-format on
