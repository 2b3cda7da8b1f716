// The camera as the scripts see it, so that scripts can hand it to the UI manager's
// functions and follow the render pass through its hooks. Its fuller surface grows
// with the code that uses it.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/render/Camera.h"

using Engine::Camera;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_CameraWrap,
  Lua::Class<Camera, Engine::Component, "Engine.Camera",
    Lua::Fn<"WorldToScreenPoint", &Camera::WorldToScreenPoint>,
    Lua::Fn<"ScreenToWorldPoint", &Camera::ScreenToWorldPoint>,
    Lua::Var<"orthographic", &Camera::Orthographic, &Camera::SetOrthographic>,
    Lua::Var<"orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize>,
    Lua::Var<"aspect", &Camera::Aspect, &Camera::SetAspect>,
    Lua::Fn<"Render", &Camera::Render>,
    Lua::Var<"onPreCull", &Camera::onPreCull>,
    Lua::Var<"onPreRender", &Camera::onPreRender>,
    Lua::Var<"onPostRender", &Camera::onPostRender>,
    Lua::CallbackConstructor<"CameraHook", Camera::CameraHook>>)
// clang-format on
