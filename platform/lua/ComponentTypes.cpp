/*
 * Registers the Lua looper with the engine's component registry under its name.
 */
#include "platform/lua/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/lua/Looper.h"

namespace Lua {

void RegisterComponentTypes() { Engine::ComponentRegistry::Register<LuaLooper>("Lua.LuaLooper"); }

}  // namespace Lua
