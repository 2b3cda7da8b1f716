// Sprite atlases as the scripts' rich-text loaders hand them back.
#include "binding/glue/Glue.h"
#include "engine/assets/SpriteAtlas.h"

// clang-format off
VELMORA_LUA_WRAPPER(Engine_SpriteAtlasWrap,
  Lua::Class<Engine::SpriteAtlas, Engine::Object, "Engine.SpriteAtlas",
    Lua::Fn<"GetSprite", &Engine::SpriteAtlas::GetSprite>,
    Lua::Var<"spriteCount", &Engine::SpriteAtlas::spriteCount>>)
// clang-format on
