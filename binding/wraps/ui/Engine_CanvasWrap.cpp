// UI canvases as the scripts see them: sorting and the camera they draw with.
#include "binding/glue/Glue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using Engine::Canvas;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_CanvasWrap,
  Lua::Class<Canvas, Engine::Component, "Engine.Canvas",
    Lua::Var<"overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting>,
    Lua::Var<"sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder>,
    Lua::Var<"isRootCanvas", &Canvas::IsRootCanvas>,
    Lua::Var<"worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera>>)
// clang-format on
