/*
 * Owns the Lua state from the component's creation until it is closed, and steers calls into it.
 * Awake builds the state, binds the installed surface and then offers Lua stack traces to the
 * logger; InitStart, called later, fills the script map, starts the state and runs the entry
 * script. `lua_` doubles as the enabled flag: it is null after a failed Awake and after Close, and
 * the static helpers test it through the singleton before they touch Lua.
 */
#include "shell/lua/LuaManager.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/logging/Debuger.h"
#include "platform/lua/Coroutines.h"

namespace Game {

namespace {
LuaSurface* installedSurface = nullptr;
}  // namespace

void LuaManager::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LuaManager>("Game.LuaManager")
      .Field("entryLuaFile", &LuaManager::entryLuaFile);
}

// Awake reads this pointer once, so a surface installed after a host was made is not bound to that
// host's state.
void LuaManager::SetSurface(LuaSurface* surface) { installedSurface = surface; }
LuaSurface* LuaManager::Surface() { return installedSurface; }

// After OnDestroy `lua_` is already empty; this covers a component deleted while it still holds a
// state.
LuaManager::~LuaManager() {
  if (lua_) Close();
}

void LuaManager::Awake() {
  // The base registers the singleton as the component is made.
  loader_ = std::make_unique<LuaBundleLoader>();
  lua_ = std::make_unique<Lua::LuaState>();
  try {
    lua_->OpenLibs();
    // Drops whatever opening the libraries left on the stack, so the binding starts from an empty
    // one.
    lua_settop(lua_->L(), 0);
    if (installedSurface) installedSurface->Bind(*lua_);
    Lua::Coroutines::Register(*lua_, this);
  } catch (const std::exception& e) {
    // Disabled rather than half-built: no call helper will reach a partial surface.
    lua_.reset();
    Engine::Debug::LogError(std::string("LuaManager: the Lua host is disabled: ") + e.what());
    return;
  }
  // Script errors logged by the game get the Lua stack trace.
  Debuger::SetTracebackProvider(
      [](const std::string& message) { return Invoke<std::string>("debug.traceback", message); });
}

void LuaManager::OnDestroy() {
  Close();
  ComponentSingleton<LuaManager>::OnDestroy();
}

void LuaManager::InitStart() {
  // The loader survives a failed Awake, so the map is read even for a disabled host, before the
  // check below stops the call.
  if (loader_) loader_->SetupLoadTable();
  if (!lua_) {
    Engine::Debug::LogError("LuaManager::InitStart: the Lua host is disabled");
    return;
  }
  lua_->Start();
  Lua::LuaLooper* looper = gameObject()->AddComponent<Lua::LuaLooper>();
  looper->SetState(lua_.get());
  // Stored before the entry script runs, so that script can already reach the looper through
  // Looper().
  loop_ = looper;
  DoFile(entryLuaFile);
}

void LuaManager::InitLuaPath() {
  if (loader_) loader_->SetupLoadTable();
}

void LuaManager::SetupBundleMap() {
  if (loader_) loader_->SetupLoadTable();
}

void LuaManager::DoFile(std::string_view fileName) {
  if (!lua_) return;
  lua_->DoFile(fileName);
}

Lua::LuaFunction LuaManager::GetFunction(std::string_view funcName) {
  if (!lua_) return {};
  Lua::LuaFunction f = lua_->GetFunction(funcName, true);
  if (f.IsNone())
    Engine::Debug::LogError("LuaManager::GetFunction error!func == NULL!!param funcName=" +
                            std::string(funcName));
  return f;
}

void LuaManager::LuaGC() {
  if (lua_) lua_->FullGC();
}

void LuaManager::Close() {
  // The cached functions belong to the state and go while it still exists; an emptied slot also
  // makes Cached look its name up again.
  for (Lua::LuaFunction* slot : {&uiListenerNoParam_, &uiListenerOneParam_, &uiListenerTwoParam_,
                                 &uiListenerThreeParam_, &createLuaComponent_})
    slot->Dispose();
  if (Lua::LuaLooper* looper = loop_.Get()) {
    looper->SetState(nullptr);
    Engine::Object::Destroy(looper);
  }
  loop_.Reset();
  if (lua_) {
    Debuger::SetTracebackProvider(nullptr);
    Lua::Coroutines::ClearRunner(*lua_);
  }
  // A script that destroyed the host is still running on the state: it closes when
  // that call returns.
  Lua::LuaState::Close(std::move(lua_));
  loader_.reset();
}

namespace {
// `name` is taken by value because the coroutine's frame must own the text across the wait; a
// reference could dangle by the time it is compared.
Engine::Routine DelayedCall(LuaManager* host, std::string name, float seconds) {
  co_await Engine::WaitForSeconds{seconds};
  if (name == "InitStart")
    host->InitStart();
  else if (name == "InitLuaPath")
    host->InitLuaPath();
  else if (name == "SetupBundleMap")
    host->SetupBundleMap();
  else if (name == "LuaGC")
    host->LuaGC();
  else if (name == "Close")
    host->Close();
  else
    Engine::Debug::LogError("LuaManager: no method named " + name + " to invoke");
}
}  // namespace

void LuaManager::InvokeLater(std::string methodName, float seconds) {
  Engine::StartCoroutine(this, DelayedCall(this, std::move(methodName), seconds));
}

bool LuaManager::Enable() {
  LuaManager* m = Singleton();
  return m && m->lua_ != nullptr;
}

bool LuaManager::callAble(const Lua::LuaState* state) {
  LuaManager* m = Singleton();
  return m && m->lua_ && state == m->lua_.get();
}

// An address alone does not identify a state, since a new one may be allocated where a closed one
// stood; the generation tells them apart.
bool LuaManager::callAble(const Lua::LuaRef& ref) {
  LuaManager* m = Singleton();
  return m && m->lua_ && ref.State() == m->lua_.get() && ref.Generation() == m->lua_->Generation();
}

Lua::LuaFunction LuaManager::Cached(Lua::LuaFunction& slot, const char* name) {
  if (slot.IsNone() && lua_) slot = lua_->GetFunction(name, true);
  return slot;
}

// Nothing is cached here: a call by name looks the global up each time, so a function redefined by
// a script takes effect at the next call.
Lua::LuaFunction LuaManager::Lookup(std::string_view globalName) {
  LuaManager* m = Singleton();
  if (!m || !m->lua_) return {};
  return m->lua_->GetFunction(globalName, true);
}

}  // namespace Game
