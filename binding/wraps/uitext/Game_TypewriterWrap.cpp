// The typewriter as the scripts start and skip it; the end comes as its UI event.
#include "binding/glue/Glue.h"
#include "ui/text/Typewriter.h"

using Game::LuaUIEvent;
using Game::Typewriter;

// clang-format off
VELMORA_LUA_WRAPPER(Game_TypewriterWrap,
  Lua::Class<Typewriter, LuaUIEvent, "Game.Typewriter",
    Lua::Fn<"ShowContent", &Typewriter::ShowContent>,
    Lua::Fn<"ShowContentAdd", &Typewriter::ShowContentAdd>,
    Lua::Fn<"ShowContentAddColor", &Typewriter::ShowContentAddColor>,
    Lua::Fn<"Skip", &Typewriter::Skip>>)
// clang-format on
