/*
 * Copies the light-map state of the renderer and the scene into public fields on enable, and on
 * disable writes the four renderer values back; the scene's list, mode and probes are read but not
 * written.
 */
#include "render/effects/ShowRenderLMParam.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Showcase {

void ShowRenderLMParam::OnEnable() {
  if (const auto* renderer = GetComponent<Engine::Renderer>()) {
    lightmapIndex = renderer->LightmapIndex();
    lightmapScaleOffset = renderer->LightmapScaleOffset();
    realtimeLightmapIndex = renderer->RealtimeLightmapIndex();
    realtimeLightmapScaleOffset = renderer->RealtimeLightmapScaleOffset();
  }
  lsLightmaps = Engine::LightmapSettings::Lightmaps();
  lsLightmapsMode = Engine::LightmapSettings::Mode();
  lsLightProbes = Engine::LightmapSettings::LightProbes();
}

// The renderer is looked up again here, so one that was added after enabling receives whatever the
// fields hold: index -1 and scale-offset (1, 1, 0, 0) if nothing has filled them.
void ShowRenderLMParam::OnDisable() {
  auto* renderer = GetComponent<Engine::Renderer>();
  if (!renderer) return;
  renderer->SetLightmapIndex(lightmapIndex);
  renderer->SetLightmapScaleOffset(lightmapScaleOffset);
  renderer->SetRealtimeLightmapIndex(realtimeLightmapIndex);
  renderer->SetRealtimeLightmapScaleOffset(realtimeLightmapScaleOffset);
}

}  // namespace Showcase
