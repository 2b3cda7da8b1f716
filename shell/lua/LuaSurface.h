#pragma once
// The seam between the Lua host and the binding surface. The host knows only this
// interface: when it makes its state it asks the installed surface to register
// everything the scripts see, before any script runs. The binding layer implements it
// (LuaBinder::Install puts it in place) and the client wires the two at start-up, so
// the host's library never links the wrappers, which themselves wrap the host.

namespace Lua {
class LuaState;
}

namespace Game {

class LuaSurface {
 public:
  virtual ~LuaSurface() = default;
  // Registers the surface into a freshly opened state. A throw leaves the host disabled.
  virtual void Bind(Lua::LuaState& L) = 0;
};

}  // namespace Game
