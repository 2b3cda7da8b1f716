// The Lua host as the scripts see it.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/lua/LuaManager.h"

using Game::LuaManager;
using LuaManagerSingleton = Game::ComponentSingleton<LuaManager>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_LuaManagerWrap,
  Lua::Class<LuaManager, LuaManagerSingleton, "Game.LuaManager",
    Lua::Fn<"InitStart", &LuaManager::InitStart>,
    Lua::Fn<"DoFile", &LuaManager::DoFile>,
    Lua::Fn<"GetFunction", &LuaManager::GetFunction>,
    Lua::Fn<"LuaGC", &LuaManager::LuaGC>,
    Lua::Fn<"SetupBundleMap", &LuaManager::SetupBundleMap>,
    Lua::Fn<"callAble", Lua::Pick<bool(const Lua::LuaState*)>(&LuaManager::callAble)>,
    Lua::Fn<"Call",
            +[](Lua::LuaFunction func) { LuaManager::Call(func); },
            +[](std::string_view funcName) { LuaManager::Call(funcName); },
            +[](Lua::LuaTable table, std::string_view name) { LuaManager::Call(table, name); }>,
    Lua::Fn<"Invoke", &LuaManager::InvokeLater>,
    Lua::Var<"Enable", &LuaManager::Enable>,
    Lua::Var<"LuaState", &LuaManager::LuaState>,
    Lua::Var<"BlockUpdate", &LuaManager::BlockUpdate, &LuaManager::SetBlockUpdate>>)
// clang-format on
