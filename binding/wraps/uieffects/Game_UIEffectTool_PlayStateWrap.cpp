// The play states a handle reports.
#include "binding/glue/Glue.h"
#include "ui/effects/UIEffectTool.h"

using PlayState = Game::UIEffectTool::PlayState;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIEffectTool_PlayStateWrap,
  Lua::Enum<PlayState, "Game.UIEffectTool.PlayState",
    Lua::EnumValue<"WaitLoad", PlayState::WaitLoad>,
    Lua::EnumValue<"Playing", PlayState::Playing>,
    Lua::EnumValue<"Played", PlayState::Played>>)
// clang-format on
