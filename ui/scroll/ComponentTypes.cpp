#include "ui/scroll/ComponentTypes.h"

#include "ui/scroll/Accordion.h"
#include "ui/scroll/NestedScrollRect.h"
#include "ui/scroll/PercentSlider.h"
#include "ui/scroll/ScrollLayoutGroup.h"
#include "ui/scroll/ScrollRectPage.h"

namespace Game {

void RegisterScrollComponentTypes() {
  RegisterScrollLayoutGroupTypes();
  ScrollRectPage::RegisterComponentType();
  NestedScrollRect::RegisterComponentType();
  PercentSlider::RegisterComponentType();
  Velmora::AccordionElement::RegisterComponentTypes();
}

}  // namespace Game
