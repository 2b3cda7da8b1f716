/*
 * Fills a Lua state with the classes and callback constructors that scripts use. Install hands the
 * Lua host a surface object whose Bind runs LuaBinder::Bind and then fills the delegate factory.
 * LuaBinder::Bind expands the wrapper and callback lists inside one open outer module: wrappers
 * register at once, callback types get their constructors, and preloaded classes get only an
 * opener that registers them when it is called.
 */
#include "binding/LuaBinder.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "binding/callbacks/CallbackTypes.h"
#include "binding/callbacks/DelegateFactory.h"
#include "binding/glue/Glue.h"
#include "binding/seams/BattleLuaFunctionTable.h"
#include "binding/seams/LuaColourTable.h"
#include "binding/seams/RichTextLoaderFunctions.h"
#include "binding/seams/ScrollItemScripts.h"
#include "binding/wraps/engine/PreloadTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "shell/lua/LuaManager.h"

// The wrapper list is expanded three times in this file. This pass only declares each wrapper, so
// that the later two can name it.
#define VELMORA_LUA_WRAP(module, WrapName) VELMORA_DECLARE_LUA_WRAP(WrapName);
#define VELMORA_LUA_PRELOAD(path, WrapName, Type) VELMORA_DECLARE_LUA_WRAP(WrapName);
#include "binding/wraps/WrapList.inc"
#undef VELMORA_LUA_WRAP
#undef VELMORA_LUA_PRELOAD

namespace {

// Opens each component of a dotted module path, registers, closes them again.
void InModule(Lua::LuaState& L, const char* path, void (*reg)(Lua::LuaState&)) {
  int opened = 0;
  std::string part;
  for (const char* p = path;; ++p) {
    // A dot and the terminator both finish a component: "A.B" opens A, then B inside it, calls reg
    // and closes two modules. An empty path opens none, so reg works on the module already open.
    if (*p == '.' || *p == '\0') {
      if (!part.empty()) {
        L.BeginModule(part.c_str());
        ++opened;
        part.clear();
      }
      if (*p == '\0') break;
    } else {
      part.push_back(*p);
    }
  }
  reg(L);
  while (opened-- > 0) L.EndModule();
}

// The opener of a preloaded class: registers it in its module on first use and
// returns the class table. An exception becomes a Lua error with its message.
template <Lua::FixedName Path, class Wrap, class T>
int PreloadOpener(lua_State* raw) {
  int r = Lua::detail::Run(raw, Path.c_str(), [raw]() -> int {
    Lua::LuaState* L = Lua::LuaState::From(raw);
    // Splits at the last dot: "A.B.C" gives module "A.B", and a path without a dot gives an empty
    // module name.
    const char* dot = std::strrchr(Path.c_str(), '.');
    const std::string module(Path.c_str(), dot ? dot : Path.c_str());
    L->BeginPreModule(module.c_str());
    Wrap::Register(*L);
    L->EndPreModule(L->MetaRef(Lua::ClassOf<T>()));
    return 1;
  });
  // Raised out here because lua_error may leave by longjmp, which would skip the destructor of the
  // string inside the lambda.
  return r >= 0 ? r : lua_error(raw);
}

template <Lua::FixedName Name, class Fn>
void RegisterConstructor(Lua::LuaState& L) {
  L.RegFunction(Name.c_str(), &DelegateFactory::Construct<Fn>, true);  // called on the module or class
}

void (*extraRegistration)(Lua::LuaState&) = nullptr;

class BinderSurface final : public Game::LuaSurface {
 public:
  void Bind(Lua::LuaState& L) override {
    LuaBinder::Bind(L);
    DelegateFactory::Init();
  }
};

}  // namespace

void LuaBinder::Install() {
  // Static because hosts made later still use it through the pointer passed here.
  static BinderSurface surface;
  Game::LuaManager::SetSurface(&surface);
  Game::BattleLuaFunctionTable::Install();
  Game::LuaColourTable::Install();
  Game::RichTextLoaderFunctions::Install();
  Game::ScrollItemScripts::Install();
}

void LuaBinder::SetExtraRegistration(void (*step)(Lua::LuaState&)) { extraRegistration = step; }

void LuaBinder::Bind(Lua::LuaState& L) {
  const double start = Engine::Time::RealtimeSinceStartup();
  lua_State* raw = L.L();
  const int top = lua_gettop(raw);
  // Everything registered here lives as long as the state: a collection cycle run
  // while the surface is being built would only walk it again and again.
  struct PauseCollector {
    lua_State* L;
    // Read before the constructor body stops the collector, so one that was already stopped stays
    // stopped. The destructor also runs when a registration throws.
    bool wasRunning = lua_gc(L, LUA_GCISRUNNING, 0) != 0;
    explicit PauseCollector(lua_State* s) : L(s) { lua_gc(L, LUA_GCSTOP, 0); }
    ~PauseCollector() {
      if (wasRunning) lua_gc(L, LUA_GCRESTART, 0);
    }
    PauseCollector(const PauseCollector&) = delete;
    PauseCollector& operator=(const PauseCollector&) = delete;
  } pause(raw);
  L.BeginModule(nullptr);
#define VELMORA_LUA_WRAP(module, WrapName) InModule(L, module, &WrapName::Register);
#define VELMORA_LUA_PRELOAD(path, WrapName, Type)
#include "binding/wraps/WrapList.inc"
#undef VELMORA_LUA_WRAP
#undef VELMORA_LUA_PRELOAD
  // The Lua constructors of the callback types.
#define VELMORA_LUA_CALLBACK(module, name, Type) InModule(L, module, &RegisterConstructor<name, Type>);
#include "binding/callbacks/CallbackList.inc"
#undef VELMORA_LUA_CALLBACK
  L.BeginPreLoad();
#define VELMORA_LUA_WRAP(module, WrapName)
#define VELMORA_LUA_PRELOAD(path, WrapName, Type) \
  L.AddPreLoad(path, &PreloadOpener<path, WrapName, Type>, Lua::ClassOf<Type>());
#include "binding/wraps/WrapList.inc"
#undef VELMORA_LUA_WRAP
#undef VELMORA_LUA_PRELOAD
  L.EndPreLoad();
  // Runs before the outer module closes, so the step can open modules in it as the wrappers do.
  if (extraRegistration) extraRegistration(L);
  L.EndModule();
  lua_settop(raw, top);
  // Subtracted as doubles and narrowed afterwards: at 100000 seconds of uptime a float could no
  // longer tell milliseconds apart.
  const float cost = static_cast<float>(Engine::Time::RealtimeSinceStartup() - start);
  char text[64];
  std::snprintf(text, sizeof text, "Register lua type cost time: %g", static_cast<double>(cost));
  Engine::Debug::Log(text);
}
