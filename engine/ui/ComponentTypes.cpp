/*
 * Registers the UI component types in one call, mostly by handing over to each class's own
 * function. CanvasRenderer has no such function here: it is registered directly by name, and no
 * fields are listed for it.
 */
#include "engine/ui/ComponentTypes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUIComponentTypes() {
  Canvas::RegisterComponentTypes();
  Text::RegisterComponentType();
  Image::RegisterComponentType();
  RawImage::RegisterComponentType();
  ComponentRegistry::Register<CanvasRenderer>("CanvasRenderer");
  RectMask2D::RegisterComponentType();
  LayoutElement::RegisterComponentType();
  ContentSizeFitter::RegisterComponentType();
  Shadow::RegisterComponentType();
  InputField::RegisterComponentType();
}

}  // namespace Engine
