/*
 * Takes no ownership of the material or texture, and recomputes the inherited alpha from the
 * parents on each call.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

void CanvasRenderer::SetMaterial(Material* m, Object* texture) {
  material_ = Ref<Material>(m);
  texture_ = Ref<Object>(texture);
}

float CanvasRenderer::GetInheritedAlpha() const { return alpha_ * CanvasGroup::CombinedAlpha(transform()); }

}  // namespace Engine
