// Toggle activators as the scripts bring them in line with their toggle.
#include "binding/glue/Glue.h"
#include "ui/widgets/UIToggles.h"

using Game::UIToggleActivator;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIToggleActivatorWrap,
  Lua::Class<UIToggleActivator, Engine::Component, "Game.UIToggleActivator",
    Lua::Fn<"Perform", &UIToggleActivator::Perform>,
    Lua::Var<"Actives", &UIToggleActivator::Actives>,
    Lua::Var<"Deactives", &UIToggleActivator::Deactives>>)
// clang-format on
