/*
 * Registers the component types of the Lua layer by calling their own registration functions in
 * turn.
 */
#include "shell/lua/ComponentTypes.h"

#include "shell/lua/LuaComponent.h"
#include "shell/lua/LuaManager.h"
#include "shell/lua/LuaUIEvent.h"

namespace Game {

void RegisterLuaComponentTypes() {
  LuaComponent::RegisterComponentType();
  LuaManager::RegisterComponentType();
  RegisterLuaUIEventTypes();
}

}  // namespace Game
