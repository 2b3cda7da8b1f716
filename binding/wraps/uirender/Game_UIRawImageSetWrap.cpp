// Raw image textures as the scripts set them.
#include "binding/glue/Glue.h"
#include "ui/widgets/SpriteSetters.h"

using Game::UIRawImageSet;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIRawImageSetWrap,
  Lua::Class<UIRawImageSet, Engine::Component, "Game.UIRawImageSet",
    Lua::Var<"Texture", &UIRawImageSet::Texture, &UIRawImageSet::SetTexture>>)
// clang-format on
