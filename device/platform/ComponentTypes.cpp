/*
 * Registers the ToMainThread component type with the engine's component registry under the name
 * "Velmora.ToMainThread".
 */
#include "device/platform/ComponentTypes.h"

#include "device/platform/ToMainThread.h"
#include "engine/core/ComponentRegistry.h"

namespace Velmora {

void RegisterDevicePlatformComponentTypes() {
  Engine::ComponentRegistry::Register<ToMainThread>("Velmora.ToMainThread");
}

}  // namespace Velmora
