// The application as the scripts see it: its settings and paths, its notices (events
// lowMemory and logMessageReceived, the advertising-identifier request) and the
// constructors of its three callback types.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/core/Time.h"

using Engine::Application;

namespace {
// A member registered as a plain Lua function.
template <Lua::FixedName Name, lua_CFunction F>
struct RawFn {
  template <class T, Lua::FixedName Cls>
  static void Register(Lua::LuaState& s) {
    s.RegFunction(Name.c_str(), F);
  }
};
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ApplicationWrap,
  Lua::StaticLib<"Engine.Application",
    Lua::Fn<"Quit", +[] { Application::Quit(); }, +[](int code) { Application::Quit(code); }>,
    Lua::Fn<"RequestAdvertisingIdentifierAsync", &Application::RequestAdvertisingIdentifierAsync>,
    Lua::Var<"targetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate>,
    Lua::Var<"persistentDataPath", &Application::PersistentDataPath>,
    Lua::Var<"streamingAssetsPath", &Application::StreamingAssetsPath>,
    Lua::Var<"dataPath", &Application::DataPath>,
    Lua::Var<"isEditor", &Application::IsEditor>,
    Lua::Var<"version", &Application::Version>,
    Lua::Var<"companyName", &Application::CompanyName>,
    Lua::Var<"productName", &Application::ProductName>,
    Lua::Event<"lowMemory", &Application::lowMemory>,
    Lua::Event<"logMessageReceived", &Application::logMessageReceived>,
    RawFn<"AdvertisingIdHandler", &DelegateFactory::Construct<Application::AdvertisingIdHandler>>,
    RawFn<"LowMemoryHandler", &DelegateFactory::Construct<Application::LowMemoryHandler>>,
    RawFn<"LogMessageHandler", &DelegateFactory::Construct<Application::LogMessageHandler>>>)
// clang-format on
