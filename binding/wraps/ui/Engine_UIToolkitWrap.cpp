// The few UI toolkit and camera types that the UI manager's functions take, so that
// scripts can hand them over. Their fuller surfaces grow with the Parts that use them.
#include "binding/glue/Glue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using Engine::Camera;
using Engine::Canvas;
using Engine::RectTransform;

VELMORA_LUA_WRAPPER(Engine_CameraWrap,
  Lua::Class<Camera, Engine::Component, "Engine.Camera",
    Lua::Fn<"WorldToScreenPoint", &Camera::WorldToScreenPoint>,
    Lua::Fn<"ScreenToWorldPoint", &Camera::ScreenToWorldPoint>,
    Lua::Var<"orthographic", &Camera::Orthographic, &Camera::SetOrthographic>,
    Lua::Var<"orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize>,
    Lua::Var<"aspect", &Camera::Aspect, &Camera::SetAspect>>)

VELMORA_LUA_WRAPPER(Engine_CanvasWrap,
  Lua::Class<Canvas, Engine::Component, "Engine.Canvas",
    Lua::Var<"overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting>,
    Lua::Var<"sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder>,
    Lua::Var<"isRootCanvas", &Canvas::IsRootCanvas>,
    Lua::Var<"worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera>>)

VELMORA_LUA_WRAPPER(Engine_RectTransformWrap,
  Lua::Class<RectTransform, Engine::Component, "Engine.RectTransform",
    Lua::Var<"anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>,
    Lua::Var<"sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>,
    Lua::Var<"position", &RectTransform::Position, &RectTransform::SetPosition>>)
