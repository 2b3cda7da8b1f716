// Virtual cameras as the scripts see them: their targets, their pipeline, the package's
// pipeline overrides (static, nil removes one) and the constructors of both override
// types. Cast turns the component GameObject.GetComponent returns into the camera.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::VirtualCamera;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_VirtualCameraWrap,
  Lua::Class<VirtualCamera, Engine::Component, "Engine.VirtualCamera",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<VirtualCamera*>(o); }>,
    Lua::Fn<"CreatePipeline", &VirtualCamera::CreatePipeline>,
    Lua::Fn<"DestroyPipeline", &VirtualCamera::DestroyPipeline>,
    Lua::Fn<"GetComponentPipeline", &VirtualCamera::ComponentPipeline>,
    Lua::Var<"pipeline", &VirtualCamera::Pipeline>,
    Lua::Var<"Follow", &VirtualCamera::Follow, &VirtualCamera::SetFollow>,
    Lua::Var<"LookAt", &VirtualCamera::LookAt, &VirtualCamera::SetLookAt>,
    Lua::Var<"createPipelineOverride", &VirtualCamera::createPipelineOverride>,
    Lua::Var<"destroyPipelineOverride", &VirtualCamera::destroyPipelineOverride>,
    Lua::CallbackConstructor<"CreatePipelineOverride", VirtualCamera::CreatePipelineOverride>,
    Lua::CallbackConstructor<"DestroyPipelineOverride", VirtualCamera::DestroyPipelineOverride>>)
// clang-format on
