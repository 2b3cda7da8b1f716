#include "engine/vcam/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {

void RegisterVirtualCameraComponentTypes() {
  CameraNoise::RegisterComponentType();
  FreeLookCamera::RegisterComponentType();
  VirtualCamera::RegisterComponentType();
}

}  // namespace Engine
