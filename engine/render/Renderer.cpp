#include "engine/render/Renderer.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Engine {

void Renderer::RegisterComponentType() {
  ComponentRegistry::Register<Renderer>("Renderer")
      .Field("lightmapIndex", &Renderer::lightmapIndex_)
      .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset_);
}

}  // namespace Engine
