/*
 * Registers the trail's time as a field; the widths are set in code.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/ComponentFields.h"

namespace Engine {

void TrailRenderer::RegisterComponentType() {
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer").Field("time", &TrailRenderer::time_);
}

}  // namespace Engine
