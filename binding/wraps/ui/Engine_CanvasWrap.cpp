// UI canvases as the scripts see them: sorting, the camera they draw with and the hook
// that runs before they are brought up to date.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using Engine::Canvas;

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
VELMORA_LUA_WRAPPER(Engine_CanvasWrap,
  Lua::Class<Canvas, Engine::Component, "Engine.Canvas",
    Lua::Var<"overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting>,
    Lua::Var<"sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder>,
    Lua::Var<"isRootCanvas", &Canvas::IsRootCanvas>,
    Lua::Var<"worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera>,
    Lua::Var<"willRenderCanvases", &Canvas::willRenderCanvases>,
    RawFn<"PreRenderHook", &DelegateFactory::Construct<Canvas::PreRenderHook>>>)
// clang-format on
