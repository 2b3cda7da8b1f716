#pragma once
// Registers the whole binding surface into a Lua state in one pass, before any script
// runs: every wrapper of wraps/WrapList.inc in its module, then the preloads. Logs
// "Register lua type cost time: {0}". It catches nothing: a failing registration
// propagates to the host, which then stays disabled.

namespace Lua {
class LuaState;
}

class LuaBinder {
 public:
  static void Bind(Lua::LuaState& L);
  // Installs the binder as the Lua host's surface (Game::LuaManager::SetSurface): every
  // host made afterwards runs Bind, then DelegateFactory::Init, on its new state. Also
  // puts the Lua side of the plain classes' script seams in place (binding/seams/). The
  // client calls it at start-up; tests that make a host call it too.
  static void Install();
  // Tests only: one more registration step run at the end of Bind (null for none),
  // to see how the host behaves when a registration fails.
  static void SetExtraRegistration(void (*step)(Lua::LuaState&));
};
