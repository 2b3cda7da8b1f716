// A played effect's handle: its effect id, instance, state and time played.
#include "binding/glue/Glue.h"
#include "ui/effects/UIEffectTool.h"

using Handle = Game::UIEffectTool::Handle;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIEffectTool_HandleWrap,
  Lua::Class<Handle, void, "Game.UIEffectTool.Handle",
    Lua::Var<"effId", &Handle::effId>,
    Lua::Var<"obj", &Handle::obj>,
    Lua::Var<"state", &Handle::state>,
    Lua::Var<"playedTime", &Handle::playedTime>>)
// clang-format on
