/*
 * Registers the component types of the UI effects in one call, by running each class's own static
 * registration in turn.
 */
#include "ui/effects/ComponentTypes.h"

#include "ui/effects/CanvasBatching.h"
#include "ui/effects/UI3DDisplay.h"
#include "ui/effects/UIEffectTool.h"
#include "ui/effects/UIGradients.h"
#include "ui/effects/UIImageMirror.h"

namespace Game {

void RegisterUIEffectsComponentTypes() {
  UIGraphicRectCollector::RegisterComponentType();
  UIBatchingDepthCheck::RegisterComponentType();
  UIGraphicGradient::RegisterComponentType();
  UIGraphicGradientHorizontal::RegisterComponentType();
  UIGradientImageHorizontal::RegisterComponentType();
  UIGraphicMaterialAnimFloat::RegisterComponentType();
  // UIBlock and UIImageMirror each appear twice, bare and under Velmora. The qualifier picks the
  // class, so neither line of such a pair stands in for the other.
  UIBlock::RegisterComponentType();
  Velmora::UIGradient::RegisterComponentType();
  Velmora::UIFlippable::RegisterComponentType();
  Velmora::UIBlock::RegisterComponentType();
  Velmora::UIBlockPolygon::RegisterComponentType();
  Velmora::UIImageMirror::RegisterComponentType();
  UIImageMirror::RegisterComponentType();
  UIEffectTool::RegisterComponentType();
  Velmora::UI3DDisplay::RegisterComponentType();
}

}  // namespace Game
