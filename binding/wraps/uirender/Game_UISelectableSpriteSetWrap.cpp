// A selectable's state sprites as the scripts set them, by atlas name.
#include "binding/glue/Glue.h"
#include "ui/widgets/SpriteSetters.h"

using Game::UISelectableSpriteSet;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UISelectableSpriteSetWrap,
  Lua::Class<UISelectableSpriteSet, Engine::Component, "Game.UISelectableSpriteSet",
    Lua::Var<"DisabledSprite", &UISelectableSpriteSet::DisabledSprite, &UISelectableSpriteSet::SetDisabledSprite>,
    Lua::Var<"HighlightedSprite", &UISelectableSpriteSet::HighlightedSprite, &UISelectableSpriteSet::SetHighlightedSprite>,
    Lua::Var<"PressedSprite", &UISelectableSpriteSet::PressedSprite, &UISelectableSpriteSet::SetPressedSprite>>)
// clang-format on
