// UI canvases as the scripts see them: sorting, the camera they draw with and the hook
// that runs before they are brought up to date.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineUiCallbacks.h"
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
    Lua::Var<"worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera>,
    Lua::Var<"willRenderCanvases", &Canvas::willRenderCanvases>,
    Lua::CallbackConstructor<"PreRenderHook", Canvas::PreRenderHook>>)
// clang-format on
