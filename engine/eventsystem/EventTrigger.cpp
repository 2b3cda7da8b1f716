/*
 * Scans the entries in order for one kind; an entry of that kind added by a callback is reached
 * later in the same Execute pass.
 */
#include "engine/eventsystem/EventTrigger.h"

#include "engine/core/ComponentRegistry.h"

namespace Engine {

void EventTrigger::RegisterComponentType() { ComponentRegistry::Register<EventTrigger>("EventTrigger"); }

EventTrigger::Entry& EventTrigger::EntryFor(PointerEvent kind) {
  // If several entries share a kind, the first is returned.
  for (Entry& e : triggers_)
    if (e.eventID == kind) return e;
  Entry& e = triggers_.emplace_back();
  e.eventID = kind;
  return e;
}

void EventTrigger::Execute(PointerEvent kind, BaseEventData& data) {
  // By index: a callback may add entries.
  for (std::size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i].eventID == kind) triggers_[i].callback.Invoke(data);
}

}  // namespace Engine
