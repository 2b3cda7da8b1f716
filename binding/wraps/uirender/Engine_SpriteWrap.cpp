// Sprites as the scripts hand them between images: engine objects with their name.
#include "binding/glue/Glue.h"
#include "engine/assets/DataAssets.h"

// clang-format off
VELMORA_LUA_WRAPPER(Engine_SpriteWrap,
  Lua::Class<Engine::Sprite, Engine::Object, "Engine.Sprite">)
// clang-format on
