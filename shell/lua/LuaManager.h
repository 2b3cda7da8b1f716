#pragma once
// The one Lua host. When its component is created it installs the bundle loader as
// the script reader, creates the state, opens LPeg and the JSON modules, registers the
// installed binding surface (SetSurface; the client installs LuaBinder's) and the Lua
// routines' runner. A failed registration leaves the host disabled (no state), never
// half-built; with no surface installed the state has only the Lua libraries.
// InitStart reads the script map, starts the state, attaches the per-frame looper and
// runs the entry script.
//
// The rest of the system calls Lua only through the guarded helpers below: a call
// runs only while the host holds a state and the reference belongs to that very state
// (its generation), so calls through references of a closed or foreign state do
// nothing and Invoke returns the result type's default. A Lua error inside a called
// function comes out as Lua::LuaException; the host does not catch it.
//
// Closing the host (Close, or destroying its component or object) from a script that
// runs on its state disables the host at once; the state itself closes when the
// outermost call into it returns. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/ComponentSingleton.h"
#include "platform/lua/Looper.h"
#include "platform/lua/Lua.h"
#include "shell/lua/LuaBundleLoader.h"
#include "shell/lua/LuaSurface.h"

namespace Game {

class LuaManager : public ComponentSingleton<LuaManager> {
 public:
  LuaManager() = default;
  ~LuaManager() override;

  // Registers "Game.LuaManager", with its entry script as a template field.
  static void RegisterComponentType();

  void Awake() override;
  void OnDestroy() override;

  std::string entryLuaFile = "Main";

  void InitStart();
  void InitLuaPath();
  void SetupBundleMap();
  void DoFile(std::string_view fileName);
  // The global function by (dotted) name; none, with an error line, when missing.
  Lua::LuaFunction GetFunction(std::string_view funcName);
  void LuaGC();
  void Close();
  // The engine behaviour's delayed call of one of the host's own methods by name
  // (scripts call it as Invoke); an unknown name is logged when the time comes.
  void InvokeLater(std::string methodName, float seconds);

  // Always false; setting it has no effect.
  static bool BlockUpdate() { return false; }
  static void SetBlockUpdate(bool) {}
  Lua::LuaState* LuaState() const { return lua_.get(); }
  Lua::LuaLooper* Looper() const { return loop_.Get(); }
  LuaBundleLoader* Loader() const { return loader_.get(); }

  // What every host made afterwards registers into its state (null for nothing). Not
  // owned; it outlives the hosts.
  static void SetSurface(LuaSurface* surface);
  static LuaSurface* Surface();

  // The host exists and holds a state.
  static bool Enable();
  // Enable, and `state` is the host's current state (of the same generation).
  static bool callAble(const Lua::LuaState* state);
  static bool callAble(const Lua::LuaRef& ref);

  // Looked up on first use and kept until Close (a missing one is looked up again).
  Lua::LuaFunction UiListenerNoParam() { return Cached(uiListenerNoParam_, "_UI_EVENT_ROUTER"); }
  Lua::LuaFunction UiListenerOneParam() { return Cached(uiListenerOneParam_, "_UI_EVENT_ROUTER_ONE_PARAM"); }
  Lua::LuaFunction UiListenerTwoParam() { return Cached(uiListenerTwoParam_, "_UI_EVENT_ROUTER_TWO_PARAM"); }
  Lua::LuaFunction UiListenerThreeParam() {
    return Cached(uiListenerThreeParam_, "_UI_EVENT_ROUTER_THREE_PARAM");
  }
  Lua::LuaFunction CreateLuaComponent() {
    return Cached(createLuaComponent_, "CreateLuaBehaviourByTypeName");
  }

  // --- Guarded calls: table form, function form, name form. ---
  template <class... A>
  static void Call(const Lua::LuaTable& table, std::string_view name, const A&... args) {
    if (table.IsNone() || !callAble(table)) return;
    table.Call(name, args...);
  }
  template <class... A>
  static void Call(const Lua::LuaFunction& func, const A&... args) {
    if (func.IsNone() || !callAble(func)) return;
    func.Call(args...);
  }
  template <class... A>
  static void Call(std::string_view globalName, const A&... args) {
    Lua::LuaFunction f = Lookup(globalName);
    if (!f.IsNone()) f.Call(args...);
  }
  template <class R, class... A>
  static R Invoke(const Lua::LuaTable& table, std::string_view name, const A&... args) {
    if (table.IsNone() || !callAble(table)) return R{};
    return table.Invoke<R>(name, args...);
  }
  template <class R, class... A>
  static R Invoke(const Lua::LuaFunction& func, const A&... args) {
    if (func.IsNone() || !callAble(func)) return R{};
    return func.Invoke<R>(args...);
  }
  template <class R, class... A>
  static R Invoke(std::string_view globalName, const A&... args) {
    Lua::LuaFunction f = Lookup(globalName);
    if (f.IsNone()) return R{};
    return f.Invoke<R>(args...);
  }

 private:
  Lua::LuaFunction Cached(Lua::LuaFunction& slot, const char* name);
  // The singleton's global function (logged by the bridge when missing); none when
  // the host is not enabled.
  static Lua::LuaFunction Lookup(std::string_view globalName);

  std::unique_ptr<Lua::LuaState> lua_;
  std::unique_ptr<LuaBundleLoader> loader_;
  Engine::Ref<Lua::LuaLooper> loop_;
  Lua::LuaFunction uiListenerNoParam_, uiListenerOneParam_, uiListenerTwoParam_, uiListenerThreeParam_,
      createLuaComponent_;
};

}  // namespace Game
