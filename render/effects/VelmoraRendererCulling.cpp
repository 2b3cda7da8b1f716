// The wrapper's side of custom culling: it is registered with the culling manager
// while it is enabled and has boxes.
#include "render/effects/CullingManager.h"
#include "render/effects/VelmoraRenderer.h"

namespace Velmora {

void VelmoraRenderer::SetCustomBounds(std::vector<Engine::Bounds> boxes) {
  customBounds_ = std::move(boxes);
  if (cullingNode_)
    CullingManager::Instance().BoundsChanged();
  else
    cullingNode_ = CullingManager::Instance().RegisterRenderer(this);
}

void VelmoraRenderer::ClearCustomBounds() {
  customBounds_.reset();
  Unregister();
}

void VelmoraRenderer::Unregister() {
  if (!cullingNode_) return;
  CullingManager::Instance().UnregisterRenderer(*cullingNode_);
  cullingNode_.reset();
}

void VelmoraRenderer::OnEnable() {
  if (customBounds_ && !cullingNode_) cullingNode_ = CullingManager::Instance().RegisterRenderer(this);
}

void VelmoraRenderer::OnDisable() { Unregister(); }

}  // namespace Velmora
