// The game's extension forms over several scene objects at once.
#include <vector>

#include "binding/glue/Glue.h"
#include "framework/core/GameObjectExtensions.h"

using Engine::GameObject;

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameObjectStaticExtensionsWrap,
  Lua::StaticLib<"Game.GameObjectStaticExtensions",
    Lua::Fn<"SetGameObjectsActive", +[](std::vector<GameObject*> objs, bool active) {
      Game::GameObjectStaticExtensions::SetGameObjectsActive(&objs, active);
    }>>)
// clang-format on
