// The skill manager as the scripts see it: the registry, the hit event, the warm-up and
// the static callbacks the battle scripts assign (nil removes one).
#include "battle/skill/SkillManager.h"
#include "binding/callbacks/SkillCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/seams/BattleLuaFunctionTable.h"
#include "binding/wraps/ComponentSingletonClass.h"

using Game::SkillManager;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillManagerWrap,
  Lua::Class<SkillManager, Game::ComponentSingleton<SkillManager>, "Game.SkillManager",
    Lua::Fn<"Register", &SkillManager::Register>,
    Lua::Fn<"Unregister", &SkillManager::Unregister>,
    Lua::Fn<"CheckRegistered", &SkillManager::CheckRegistered>,
    Lua::Fn<"GetAsset", &SkillManager::GetAsset>,
    Lua::Fn<"UnloadUnusedRef", &SkillManager::UnloadUnusedRef>,
    Lua::Fn<"GetGameObjectByIndex", &SkillManager::GetGameObjectByIndex>,
    Lua::Fn<"TriggerSkillEvent", &SkillManager::TriggerSkillEvent>,
    Lua::Fn<"WarmUpLuaFuncs", &SkillManager::WarmUpLuaFuncs>,
    Lua::Var<"GetAnchorPosDel", &SkillManager::GetAnchorPosDel>,
    Lua::Var<"PlayAnimDel", &SkillManager::PlayAnimDel>,
    Lua::Var<"PlayCompleteDel", &SkillManager::PlayCompleteDel>,
    Lua::Var<"HitEventDel", &SkillManager::HitEventDel>,
    Lua::Var<"BeginFlyerPathDel", &SkillManager::BeginFlyerPathDel>,
    Lua::Var<"GetVirtualCameraDel", &SkillManager::GetVirtualCameraDel>,
    Lua::Var<"GetGameObjectByIndexDel", &SkillManager::GetGameObjectByIndexDel>,
    Lua::Var<"BattleLuaFunction", +[] { return Game::BattleLuaFunctionTable::Instance().Table(); }>>)
// clang-format on
