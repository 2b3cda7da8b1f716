#pragma once
// Renderers: what draws a mesh. The stand-in keeps the state the game reads and
// writes: the enabled flag (from Component) and the baked light-map slot with its
// scale and offset in the light-map atlas. Main thread only.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Renderer : public Component {
 public:
  Renderer() = default;

  // Registers "Renderer" by name, with its light-map settings as template fields.
  static void RegisterComponentType();

  // Index into LightmapSettings' list; -1: no light map.
  int LightmapIndex() const { return lightmapIndex_; }
  void SetLightmapIndex(int index) { lightmapIndex_ = index; }
  // (scale x, scale y, offset x, offset y) of the renderer's area in its light map.
  const glm::vec4& LightmapScaleOffset() const { return lightmapScaleOffset_; }
  void SetLightmapScaleOffset(const glm::vec4& so) { lightmapScaleOffset_ = so; }

 private:
  int lightmapIndex_ = -1;
  glm::vec4 lightmapScaleOffset_{1, 1, 0, 0};
};

}  // namespace Engine
