// Sprite text as the scripts drive it: the text, and the refresh run at once.
#include "binding/glue/Glue.h"
#include "ui/text/SpriteText.h"

using Game::SpriteText;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SpriteTextWrap,
  Lua::Class<SpriteText, Engine::Component, "Game.SpriteText",
    Lua::Fn<"SetDirty", &SpriteText::SetDirty>,
    Lua::Fn<"LateRefresh", &SpriteText::LateRefresh>,
    Lua::Var<"text", &SpriteText::text, &SpriteText::SetText>>)
// clang-format on
