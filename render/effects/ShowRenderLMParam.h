#pragma once
// A diagnostic for light-mapped scenery: while enabled it shows (in its fields) the
// light-map slots and atlas areas of the renderer on its object and the scene's
// light-map list, mode and light probes; values edited meanwhile go back to the renderer
// when it is disabled. Without a renderer it shows the scene's values only. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Lightmaps.h"

namespace Showcase {

class ShowRenderLMParam : public Engine::MonoBehaviour {
 public:
  int lightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
  int realtimeLightmapIndex = -1;
  glm::vec4 realtimeLightmapScaleOffset{1, 1, 0, 0};
  std::vector<Engine::LightmapData> lsLightmaps;
  Engine::LightmapsMode lsLightmapsMode = Engine::LightmapsMode::NonDirectional;
  Engine::Ref<Engine::Object> lsLightProbes;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Showcase
