/*
 * Gathers the component registrations of the UI rendering code in one call, so that content can
 * name these types. It must run before content that uses them is loaded; the canvas types go
 * through their own entry.
 */
#include "ui/render/ComponentTypes.h"

#include "ui/render/ClippableRenderer.h"
#include "ui/render/RendererCanvasTypes.h"
#include "ui/render/UIEffectModifiers.h"
#include "ui/render/UIMaterialModifier.h"

namespace Game {

void RegisterUIRenderComponentTypes() {
  RegisterRendererCanvasTypes();
  UIMaterialModifier::RegisterComponentType();
  UIGray::RegisterComponentType();
  UISoftClip::RegisterComponentType();
  UIModelShowRT::RegisterComponentType();
  Velmora::UIGrayscale::RegisterComponentType();
  Velmora::UIBlur::RegisterComponentType();
  Velmora::UIFlashMask::RegisterComponentType();
  ClippableRenderer::RegisterComponentType();
  ClippableSkeletal2DRenderer::RegisterComponentType();
}

}  // namespace Game
