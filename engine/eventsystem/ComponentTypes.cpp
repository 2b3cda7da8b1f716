#include "engine/eventsystem/ComponentTypes.h"

#include "engine/eventsystem/EventSystem.h"

namespace Engine {

void RegisterEventSystemComponentTypes() { RegisterEventSystemTypes(); }

}  // namespace Engine
