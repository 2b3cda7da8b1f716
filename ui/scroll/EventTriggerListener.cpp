/*
 * Registers the listener by name alone: its callback chains are not registered as fields.
 */
#include "ui/scroll/EventTriggerListener.h"

#include "engine/core/ComponentRegistry.h"

namespace Velmora {

void EventTriggerListener::RegisterComponentType() {
  Engine::ComponentRegistry::Register<EventTriggerListener>("Velmora.EventTriggerListener");
}

}  // namespace Velmora
