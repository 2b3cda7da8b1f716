// The UI manager as the scripts see it: reached through its singleton base, with the
// position helpers and the line colour.
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "ui/canvas/UIManager.h"

using Game::UIManager;
using UIManagerSingleton = Game::ComponentSingleton<UIManager>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIManagerWrap,
  Lua::Class<UIManager, UIManagerSingleton, "Game.UIManager",
    Lua::Fn<"PosSceneToUI", &UIManager::PosSceneToUI>,
    Lua::Fn<"CalculateScreenPosition", &UIManager::CalculateScreenPosition>,
    Lua::Fn<"CalculateLocalPointPositon", &UIManager::CalculateLocalPointPositon>,
    Lua::Var<"GQiCaiLineColor", &UIManager::GQiCaiLineColor, &UIManager::SetGQiCaiLineColor>>)
// clang-format on
