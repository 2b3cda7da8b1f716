// A stage of a virtual camera's pipeline, as the pipeline overrides hand them to the
// scripts. Cast turns a component into the stage.
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::VirtualCameraComponent;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_VirtualCameraComponentWrap,
  Lua::Class<VirtualCameraComponent, Engine::Component, "Engine.VirtualCameraComponent",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<VirtualCameraComponent*>(o); }>>)
// clang-format on
