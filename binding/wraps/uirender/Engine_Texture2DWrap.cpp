// Textures as the scripts hand them to raw images: engine objects with their size.
#include "binding/glue/Glue.h"
#include "engine/assets/AssetObjects.h"

using Engine::Texture2D;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Texture2DWrap,
  Lua::Class<Texture2D, Engine::Object, "Engine.Texture2D",
    Lua::Var<"width", &Texture2D::width, Lua::kReadOnly>,
    Lua::Var<"height", &Texture2D::height, Lua::kReadOnly>>)
// clang-format on
