// The sprite item row as the scripts fill it.
#include "binding/glue/Glue.h"
#include "ui/text/UITextHandler.h"

using Game::UITextHandler;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UITextHandlerWrap,
  Lua::Class<UITextHandler, Engine::Component, "Game.UITextHandler",
    Lua::Fn<"AddColorScheme", &UITextHandler::AddColorScheme>,
    Lua::Fn<"ShowContent", &UITextHandler::ShowContent>,
    Lua::Fn<"OnRecycle", &UITextHandler::OnRecycle>,
    Lua::Fn<"SetDirty", &UITextHandler::SetDirty>>)
// clang-format on
