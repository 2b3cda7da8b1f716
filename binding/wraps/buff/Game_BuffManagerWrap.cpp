// The buff manager as the scripts see it: players added and removed, and the anchor and
// animation callbacks the battle scripts assign (nil removes one).
#include "battle/buff/BuffManager.h"
#include "binding/callbacks/BuffCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"

using Game::BuffManager;
using Game::BuffPlayer;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BuffManagerWrap,
  Lua::Class<BuffManager, Game::ComponentSingleton<BuffManager>, "Game.BuffManager",
    Lua::Fn<"AddPlayer", +[](BuffManager& m, std::string name, Engine::GameObject* go) { m.AddPlayer(name, go); },
                         +[](BuffManager& m, std::string name, Engine::GameObject* go, BuffManager::CreateCallback onCreate) { m.AddPlayer(name, go, std::move(onCreate)); }>,
    Lua::Fn<"RemovePlayer", +[](BuffManager& m, BuffPlayer* p) { m.RemovePlayer(p, false); },
                            +[](BuffManager& m, BuffPlayer* p, bool isForce) { m.RemovePlayer(p, isForce); }>,
    Lua::Var<"GetAnchorDel", &BuffManager::GetAnchorDel>,
    Lua::Var<"PlayAnimDel", &BuffManager::PlayAnimDel>>)
// clang-format on
