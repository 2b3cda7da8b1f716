// Free-look rigs as the scripts see them: the follow target, the three rigs, the
// package's rig overrides (static, nil removes one) and the constructors of both override
// types. Cast turns the component GameObject.GetComponent returns into the rig.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::FreeLookCamera;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_FreeLookCameraWrap,
  Lua::Class<FreeLookCamera, Engine::Component, "Engine.FreeLookCamera",
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<FreeLookCamera*>(o); }>,
    Lua::Fn<"CreateRigs", &FreeLookCamera::CreateRigs>,
    Lua::Fn<"DestroyRigs", &FreeLookCamera::DestroyRigs>,
    Lua::Fn<"GetRig", &FreeLookCamera::GetRig>,
    Lua::Var<"Follow", &FreeLookCamera::Follow, &FreeLookCamera::SetFollow>,
    Lua::Var<"createRigOverride", &FreeLookCamera::createRigOverride>,
    Lua::Var<"destroyRigOverride", &FreeLookCamera::destroyRigOverride>,
    Lua::CallbackConstructor<"CreateRigOverride", FreeLookCamera::CreateRigOverride>,
    Lua::CallbackConstructor<"DestroyRigOverride", FreeLookCamera::DestroyRigOverride>>)
// clang-format on
