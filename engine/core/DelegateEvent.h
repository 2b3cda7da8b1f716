#pragma once
// An event whose subscribers are of one named callback type: an action of the
// delegate's arguments that also names that type, so a script's function added to it
// becomes a callback of exactly that type (an Event<JoinRoomCompleteEventHandler> takes
// values of that type, not look-alikes of the same signature). Everything else is the
// action's: subscription order, removal by identity, calls during a call.
// Main thread only.

#include "engine/core/Action.h"
#include "engine/core/Delegate.h"

namespace Engine {

template <class D>
class Event;

template <DelegateName Name, class... Args>
class Event<Delegate<Name, void(Args...)>> : public Action<Args...> {
 public:
  using Handler = Delegate<Name, void(Args...)>;
};

}  // namespace Engine
