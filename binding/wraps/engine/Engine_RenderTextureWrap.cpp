// Render targets as the scripts see them: their size, and the pool of temporaries.
#include "binding/glue/Glue.h"
#include "engine/render/RenderTexture.h"

using Engine::RenderTexture;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_RenderTextureWrap,
  Lua::Class<RenderTexture, Engine::Object, "Engine.RenderTexture",
    Lua::Fn<"GetTemporary", +[](int w, int h) { return RenderTexture::GetTemporary(w, h); },
                            +[](int w, int h, int depth) { return RenderTexture::GetTemporary(w, h, depth); }>,
    Lua::Fn<"ReleaseTemporary", &RenderTexture::ReleaseTemporary>,
    Lua::Var<"width", &RenderTexture::width>,
    Lua::Var<"height", &RenderTexture::height>,
    Lua::Var<"depth", &RenderTexture::depth>>)
// clang-format on
