#include "engine/ui/Text.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Engine {

void Text::RegisterComponentType() { ComponentRegistry::Register<Text>("Text").Field("text", &Text::text_); }

}  // namespace Engine
