#include "engine/ui/ComponentTypes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUIComponentTypes() {
  Canvas::RegisterComponentTypes();
  Text::RegisterComponentType();
}

}  // namespace Engine
