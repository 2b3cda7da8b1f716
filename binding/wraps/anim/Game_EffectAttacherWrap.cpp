// Effect attachment as the scripts see it.
#include "battle/anim/EffectAttacher.h"
#include "binding/glue/Glue.h"

using Game::EffectAttacher;

// clang-format off
VELMORA_LUA_WRAPPER(Game_EffectAttacherWrap,
  Lua::Class<EffectAttacher, Engine::Component, "Game.EffectAttacher",
    Lua::Fn<"getEditorObject", &EffectAttacher::getEditorObject>,
    Lua::Fn<"ChangeData", &EffectAttacher::ChangeData>,
    Lua::Fn<"CleanData", +[](EffectAttacher& a) { a.CleanData(""); }, &EffectAttacher::CleanData>,
    Lua::Fn<"ClearAllData", &EffectAttacher::ClearAllData>,
    Lua::Fn<"SetVisible", &EffectAttacher::SetVisible>,
    Lua::Fn<"SetAllVisible", &EffectAttacher::SetAllVisible>,
    Lua::Var<"FixedLevel", &EffectAttacher::FixedLevel, &EffectAttacher::SetFixedLevel>>)
// clang-format on
