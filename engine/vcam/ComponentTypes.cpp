/*
 * Registers the virtual-camera component types by name; VirtualCamera goes through its own
 * function, which also declares its fields.
 */
#include "engine/vcam/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {

void RegisterVirtualCameraComponentTypes() {
  ComponentRegistry::Register<CameraNoise>("CameraNoise");
  ComponentRegistry::Register<FreeLookCamera>("FreeLookCamera");
  VirtualCamera::RegisterComponentType();
}

}  // namespace Engine
