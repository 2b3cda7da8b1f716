#include "engine/video/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {

void RegisterVideoComponentTypes() { ComponentRegistry::Register<VideoPlayer>("VideoPlayer"); }

}  // namespace Engine
