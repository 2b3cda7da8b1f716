/*
 * Registers the component types of the scroll UI with the engine's registry through one call, each
 * type supplying its own name and fields.
 */
#include "ui/scroll/ComponentTypes.h"

#include "ui/scroll/Accordion.h"
#include "ui/scroll/AspectRatioScaler.h"
#include "ui/scroll/EventTriggerListener.h"
#include "ui/scroll/LayoutGroupPandding.h"
#include "ui/scroll/NestedScrollRect.h"
#include "ui/scroll/PercentSlider.h"
#include "ui/scroll/RadialLayout.h"
#include "ui/scroll/ScrollLayoutGroup.h"
#include "ui/scroll/ScrollRectPage.h"
#include "ui/scroll/SrcollRectSizeScale.h"
#include "ui/scroll/UIFollowTarget.h"
#include "ui/scroll/UIRootCanvasSizeSync.h"
#include "ui/scroll/VelmoraUIFollowTarget.h"

namespace Game {

void RegisterScrollComponentTypes() {
  // A free function, because it covers the two lists, the grid and their item source together.
  RegisterScrollLayoutGroupTypes();
  ScrollRectPage::RegisterComponentType();
  NestedScrollRect::RegisterComponentType();
  PercentSlider::RegisterComponentType();
  Velmora::AccordionElement::RegisterComponentTypes();
  // Two classes share this name: unqualified it is the one in Game, and the next line takes the
  // one in Velmora.
  UIFollowTarget::RegisterComponentType();
  Velmora::UIFollowTarget::RegisterComponentType();
  AspectRatioScaler::RegisterComponentType();
  Velmora::RadialLayout::RegisterComponentType();
  LayoutGroupPandding::RegisterComponentType();
  UIRootCanvasSizeSync::RegisterComponentType();
  SrcollRectSizeScale::RegisterComponentType();
  Velmora::EventTriggerListener::RegisterComponentType();
}

}  // namespace Game
