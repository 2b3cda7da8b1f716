// Rich text labels as the scripts hand them to the rich text's facade.
#include "binding/glue/Glue.h"
#include "ui/text/RichText.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_RichTextWrap,
  Lua::Class<Game::RichText, Engine::Component, "Game.RichText">)
// clang-format on
