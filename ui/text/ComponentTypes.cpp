/*
 * Gathers the registration of the text components into one call, which runs each listed type's own
 * static RegisterComponentType in turn. A new text component has to be added to the list to be
 * registered from here.
 */
#include "ui/text/ComponentTypes.h"

#include "ui/text/Localization.h"
#include "ui/text/RichText.h"
#include "ui/text/SpriteText.h"
#include "ui/text/TextMeshEffects.h"
#include "ui/text/Typewriter.h"
#include "ui/text/UITextHandler.h"

namespace Game {

void RegisterUITextComponentTypes() {
  RichText::RegisterComponentType();
  SpriteText::RegisterComponentType();
  UITextHandler::RegisterComponentType();
  Typewriter::RegisterComponentType();
  LocalizationText::RegisterComponentType();
  EasySpace::RegisterComponentType();
  TextSpacing::RegisterComponentType();
  // Types from the Velmora namespace need the qualifier here, inside Game.
  Velmora::UILetterSpacing::RegisterComponentType();
  Velmora::UITextExpand::RegisterComponentType();
  UIVerticalText::RegisterComponentType();
  Velmora::UICurvedText::RegisterComponentType();
  Velmora::UICylinderText::RegisterComponentType();
  UIOutline8::RegisterComponentType();
}

}  // namespace Game
