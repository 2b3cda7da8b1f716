// Interaction switches as the scripts flip them.
#include "binding/glue/Glue.h"
#include "ui/widgets/InteractorHandler.h"

using Game::InteractorHandler;

// clang-format off
VELMORA_LUA_WRAPPER(Game_InteractorHandlerWrap,
  Lua::Class<InteractorHandler, Engine::Component, "Game.InteractorHandler",
    Lua::Fn<"Flush", &InteractorHandler::Flush>,
    Lua::Var<"Interactable", &InteractorHandler::Interactable, &InteractorHandler::SetInteractable>>)
// clang-format on
