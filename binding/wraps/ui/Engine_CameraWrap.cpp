// The camera as the scripts see it, so that scripts can hand it to the UI manager's
// functions. Its fuller surface grows with the code that uses it.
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
    Lua::Var<"aspect", &Camera::Aspect, &Camera::SetAspect>>)
// clang-format on
