/*
 * Registers both scheduler components and the time event by name; the two SchedulerComponent
 * classes share a class name, so the namespace prefix keeps their entries apart.
 */
#include "framework/schedule/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"

namespace Velmora {

void RegisterScheduleComponentTypes() {
  Engine::ComponentRegistry::Register<SchedulerComponent>("Velmora.SchedulerComponent");
  Engine::ComponentRegistry::Register<Orlith::SchedulerComponent>("Orlith.SchedulerComponent");
  Game::TimeEvent::RegisterComponentType();
}

}  // namespace Velmora
