/*
 * Makes the main-thread task queue's host component known to the engine's component registry by
 * name.
 */
#include "device/channel/ComponentTypes.h"

#include "device/channel/ToMainThread.h"
#include "engine/core/ComponentRegistry.h"

namespace Velmora {

void RegisterDevicePlatformComponentTypes() {
  Engine::ComponentRegistry::Register<ToMainThread>("Velmora.ToMainThread");
}

}  // namespace Velmora
