// The application as the scripts see it: its settings and paths, its notices (events
// lowMemory and logMessageReceived, the advertising-identifier request) and the
// constructors of its three callback types.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/core/Time.h"

using Engine::Application;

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
    Lua::CallbackConstructor<"AdvertisingIdHandler", Application::AdvertisingIdHandler>,
    Lua::CallbackConstructor<"LowMemoryHandler", Application::LowMemoryHandler>,
    Lua::CallbackConstructor<"LogMessageHandler", Application::LogMessageHandler>>)
// clang-format on
