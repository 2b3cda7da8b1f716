#include "ui/text/ComponentTypes.h"

#include "ui/text/RichText.h"
#include "ui/text/TextMeshEffects.h"

namespace Game {

void RegisterUITextComponentTypes() {
  RichText::RegisterComponentType();
  EasySpace::RegisterComponentType();
  TextSpacing::RegisterComponentType();
  Velmora::UILetterSpacing::RegisterComponentType();
  Velmora::UITextExpand::RegisterComponentType();
  UIVerticalText::RegisterComponentType();
  Velmora::UICurvedText::RegisterComponentType();
  Velmora::UICylinderText::RegisterComponentType();
  UIOutline8::RegisterComponentType();
}

}  // namespace Game
