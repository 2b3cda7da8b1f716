#include "engine/ui/ComponentTypes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUIComponentTypes() {
  Canvas::RegisterComponentTypes();
  Text::RegisterComponentType();
  Image::RegisterComponentType();
  RawImage::RegisterComponentType();
}

}  // namespace Engine
