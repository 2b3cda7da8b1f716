// Image sprites as the scripts set them: by atlas name or by sprite.
#include "binding/glue/Glue.h"
#include "ui/widgets/SpriteSetters.h"

using Game::UIImageSpriteSet;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIImageSpriteSetWrap,
  Lua::Class<UIImageSpriteSet, Engine::Component, "Game.UIImageSpriteSet",
    Lua::Var<"SpriteName", &UIImageSpriteSet::SpriteName, &UIImageSpriteSet::SetSpriteName>,
    Lua::Var<"Sprite", &UIImageSpriteSet::Sprite, &UIImageSpriteSet::SetSprite>>)
// clang-format on
